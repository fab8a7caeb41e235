#pragma once

#include <httplib.h>

#include "core/StopFlag.h"
#include "sandbox/Fault.h"

namespace sandbox {

// Waits the fault's delay, then answers as the fault says. False when the request is to be
// handled normally after all (a pure delay).
bool answerWithFault(const Fault& fault, const httplib::Request& req, httplib::Response& res,
                     StopFlag& stopping);

}  // namespace sandbox
