#pragma once

#include <string>
#include <vector>

namespace platform {

// A kind of permission the user grants through a system prompt ("location", "notifications",
// ...) and the states it can be in, the first being the undetermined one. Each platform piece
// registers its own kind from its source file with a Registration at namespace scope.
struct PermissionKind {
    std::string name;
    std::vector<std::string> states;

    struct Registration {
        Registration(std::string name, std::vector<std::string> states);
    };

    // The registered kind of the name; none when no linked piece registered it.
    static const PermissionKind* find(const std::string& name);
    static std::vector<std::string> names();
    bool allows(const std::string& state) const;
};

}  // namespace platform
