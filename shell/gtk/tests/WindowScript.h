#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gtk_testing {

// What a console script printed and returned when it ran against the real window.
struct WindowScriptRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the script's text against a window on the in-process sandbox, as `trakko --script`
// does, and closes the window afterwards; `name` names the script in messages. A settings
// file's values replace the sandbox's, as `--settings FILE` does.
WindowScriptRun runWindowScript(const std::string& text, const std::string& name,
                                const std::optional<std::filesystem::path>& settingsFile = std::nullopt);

}  // namespace gtk_testing
