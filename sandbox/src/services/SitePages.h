#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The hosted site: every file below the site folder at its own path, the page state in every
// HTML file, and the parcel pages built from templates:
//   /sporing/receive/packages/<id>.html  ->  sporing/receive/packages/_package.html
//   /sporing/sent/packages/<id>.html     ->  sporing/sent/packages/_package.html
//   /sporing/receive/search.html?q=<id>  ->  sporing/receive/search.html, with that parcel
// Registered last: it answers every path no other service took.
void addSitePages(Router& router, SandboxContext& context);

}  // namespace sandbox
