/*
 * Console commands that act as the web page in front: submit a login, send an event, follow a
 * link, confirm messages. The handlers only check and convert their arguments; the host does the
 * work and answers with a Refusal, which failOnRefusal turns into a failure of the command.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"

namespace sim {
namespace {

constexpr const char* externalTarget = "target=external";

// The address with the query member that marks a link for the system browser, before any
// fragment.
std::string markedExternal(const std::string& url) {
    // "/a?b=1#c" becomes "/a?b=1&target=external#c", and "/a" becomes "/a?target=external". The
    // question mark is looked for only before the fragment, since one behind the "#" starts no
    // query.
    const auto fragment = url.find('#');
    const std::string address = url.substr(0, fragment);
    // The test is needed because substr throws when it starts at npos.
    const std::string rest = fragment == std::string::npos ? std::string() : url.substr(fragment);
    const char separator = address.find('?') == std::string::npos ? '?' : '&';
    return address + separator + externalTarget + rest;
}

// An empty Refusal means that the host accepted the action; otherwise it holds the message to fail
// with.
void failOnRefusal(const Arguments& arguments, const Refusal& refusal) {
    if (refusal) arguments.fail(*refusal);
}

void login(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    failOnRefusal(arguments, host.submitLogin(arguments.word(0), arguments.word(1)));
}

void pageEvent(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 2);
    // Without a payload the event carries an empty object, not null.
    const nlohmann::json payload = arguments.has(1) ? arguments.json(1) : nlohmann::json::object();
    failOnRefusal(arguments, host.sendPageEvent(arguments.word(0), payload));
}

void link(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 2);
    const bool external = arguments.has(1) && arguments.choice(1, {"external"}) == "external";
    failOnRefusal(arguments, host.followLink(external ? markedExternal(arguments.word(0)) : arguments.word(0)));
}

void confirm(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 1);
    // No id is passed on as nullopt, which stands for all messages.
    const std::optional<long long> id = arguments.has(0) ? std::optional<long long>(arguments.integer(0)) : std::nullopt;
    failOnRefusal(arguments, host.confirmMessages(id));
}

}  // namespace

std::vector<CommandSpec> pageCommands() {
    return {
        {"login", "login <user> <password>", true, login,
         "submits the front page's login form with this user name and password"},
        {"page", "page <event type> [<json payload>]", true, pageEvent,
         "the front page sends a bridge event to native code"},
        {"link", "link <url> [external]", true, link,
         "the front page follows a link; external marks it target=external"},
        {"confirm", "confirm [<id>]", true, confirm,
         "the front page confirms the native messages it received: all, or the one with that id"},
    };
}

}  // namespace sim
