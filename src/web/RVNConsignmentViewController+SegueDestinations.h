#pragma once

// The received-parcels screen's segue destinations: the roles every parcel web screen's
// destinations adopt.
#include "web/RVNSegueDestinations.h"
