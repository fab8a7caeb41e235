#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The web session's pages: the one-time start address "/id/session/start/<token>" (sets the
// session cookie, then redirects twice to a small page) and the log-out page
// "/id/logout/<clientID>" (clears the session, then redirects to the app's
// "http://localhost/loggedout").
void addSessionPages(Router& router, SandboxContext& context);

}  // namespace sandbox
