#pragma once

#include "core/Router.h"

namespace sandbox {

// "/tiles/<z>/<x>/<y>.png": the map tiles the sandbox draws itself (TilePainter), 256 pixels
// square, for any standard z/x/y raster client; 404 outside the tiling. The requests meet
// armed faults but are not recorded.
void addMapTileService(Router& router);

}  // namespace sandbox
