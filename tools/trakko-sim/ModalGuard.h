#pragma once

namespace sim {

class Arguments;

// A tap on a screen while an alert shows is refused, as a modal alert refuses it on a phone:
// fails the command when an alert view or a presented alert is showing.
void refuseUnderAlert(const Arguments& arguments);

}  // namespace sim
