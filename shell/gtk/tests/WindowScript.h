#pragma once

#include <string>

namespace gtk_testing {

// What a console script printed and returned when it ran against the real window.
struct WindowScriptRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the script's text against a window on the in-process sandbox, as `trakko --script`
// does, and closes the window afterwards; `name` names the script in messages.
WindowScriptRun runWindowScript(const std::string& text, const std::string& name);

}  // namespace gtk_testing
