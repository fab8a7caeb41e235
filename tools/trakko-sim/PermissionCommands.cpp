/*
 * Answers a permission on behalf of the user: the first word picks a permission kind, the second
 * must be one of that kind's own states, and the pair goes to the current permission center.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/permission/PermissionKind.h"

namespace sim {
namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string list;
    // The separator goes in front of a word once the list has text, so "a" and "b" give "a|b"
    // without a trailing bar.
    for (const auto& word : words) list += (list.empty() ? "" : "|") + word;
    return list.empty() ? "none" : list;
}

void permission(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    const platform::PermissionKind* kind = platform::PermissionKind::find(arguments.word(0));
    // Control must not come back from fail, because kind is dereferenced right after.
    if (!kind) arguments.fail("\"" + arguments.word(0) + "\" is not one of " + joined(platform::PermissionKind::names()));
    const std::string& state = arguments.choice(1, kind->states);
    platform::PermissionCenter::current().answer(kind->name, state);
}

}  // namespace

std::vector<CommandSpec> permissionCommands() {
    return {
        {"permission", "permission <kind> <state>", false, permission,
         "answers the kind's pending system prompt, or sets its state when none is pending"},
    };
}

}  // namespace sim
