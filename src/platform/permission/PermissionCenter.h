#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The device's permission states and the system prompts that ask for them. A piece asks with
// request(); while its kind is undetermined the prompt waits until the user answers it
// (answer(), the console's `permission`). Every change of a state is posted as
// permissionStateDidChangeNotification with "kind" and "state". One per environment; main
// thread only.
class PermissionCenter {
public:
    using Completion = std::function<void(const std::string& state)>;

    struct Prompt {
        std::string kind;    // "location"
        std::string prompt;  // what the prompt asks for: "location-always"
    };

    static constexpr const char* permissionStateDidChangeNotification = "PermissionStateDidChangeNotification";

    static PermissionCenter& current();

    // The kind's state; its first registered state (undetermined) when never set.
    std::string state(const std::string& kind) const;
    bool isDetermined(const std::string& kind) const;
    // Shows the prompt when the kind is undetermined and returns true; the completion gets the
    // answer. Otherwise shows nothing, returns false and never calls the completion.
    bool request(const std::string& kind, const std::string& prompt, Completion completion = {});
    // The prompts showing, oldest first.
    std::vector<Prompt> pending() const;
    // The user's answer to the oldest pending prompt of the kind, or, with none pending, the
    // state set in the device's settings. Every prompt of the kind closes with that answer.
    void answer(const std::string& kind, const std::string& state);

private:
    struct Waiting {
        Prompt prompt;
        Completion completion;
    };

    void setState(const std::string& kind, const std::string& state);

    std::map<std::string, std::string> states_;
    std::vector<Waiting> waiting_;
};

}  // namespace platform
