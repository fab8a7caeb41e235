/*
 * Keeps a program-wide table of permission kinds by name, filled by Registration objects and read
 * through find() and names(). Registering a name again replaces the earlier entry.
 */
#include "platform/permission/PermissionKind.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

std::map<std::string, PermissionKind>& registry() {
    // Created on first use, because registrations in other source files may run before this file's
    // own statics would be initialised.
    static std::map<std::string, PermissionKind> kinds;
    return kinds;
}

}  // namespace

PermissionKind::Registration::Registration(std::string name, std::vector<std::string> states) {
    // Copied because name is moved from in the next statement.
    const std::string key = name;
    registry()[key] = PermissionKind{std::move(name), std::move(states)};
}

const PermissionKind* PermissionKind::find(const std::string& name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : &found->second;
}

std::vector<std::string> PermissionKind::names() {
    std::vector<std::string> all;
    for (const auto& [name, kind] : registry()) all.push_back(name);
    return all;
}

bool PermissionKind::allows(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace platform
