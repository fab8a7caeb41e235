// The device's address book and what the user does on the share screens' table header and
// alert text fields.
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "ContactsSetup.h"
#include "ScreenLocator.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/Button.h"
#include "platform/screen/TableView.h"
#include "platform/screen/ViewController.h"

namespace sim {
namespace {

// Takes exactly one word, the file's path, and swaps the source of the environment's contacts
// service; the application's own state is not touched here.
void contacts(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    useContactsFile(host.environment(), arguments.word(0));
}

// Each check relies on arguments.fail() not returning, since the lines after it dereference what
// was just tested. The checks run from the screen to its table to the table's header view, so the
// message names the first thing that is absent.
void header(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    const std::size_t section = arguments.index(0);
    auto screen = ScreenLocator::frontScreen();
    if (!screen) arguments.fail("no screen is showing");
    auto table = ScreenLocator::tableViewIn(*screen);
    if (!table) arguments.fail("the front screen " + screen->className() + " shows no table");
    auto headerView = std::dynamic_pointer_cast<platform::Button>(table->tableHeaderView());
    // A table has one header view, above its first section, so "header 0" is the only index that
    // can succeed. A header view that is not a Button counts as none, because the cast gives null.
    if (section != 0 || !headerView) {
        arguments.fail("the table has no header view to tap above section " + std::to_string(section));
    }
    if (!headerView->tap()) arguments.fail("the header view cannot be tapped");
}

// A word as typed; a JSON string (in double quotes) for a text with blanks.
std::string typedText(const Arguments& arguments, std::size_t index) {
    const std::string& word = arguments.word(index);
    // Only a leading double quote selects JSON: Anna is taken as it stands, while "Anna B" in
    // quotes is parsed and loses them. The empty test comes first because front() needs at least
    // one character.
    if (word.empty() || word.front() != '"') return word;
    const auto value = arguments.json(index);
    if (!value.is_string()) arguments.fail("the text is not a JSON string");
    return value.get<std::string>();
}

void alertType(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    const std::size_t index = arguments.index(0);
    auto alert = ScreenLocator::frontAlertView();
    if (!alert) arguments.fail("no alert with text fields is showing");
    auto field = alert->textFieldAtIndex(static_cast<int>(index));
    if (!field) arguments.fail("the alert has no text field " + std::to_string(index));
    // The text is decoded only here, so an absent alert or field is reported before a malformed
    // text.
    if (!field->userType(typedText(arguments, 1))) arguments.fail("the alert's text field takes no typing");
}

}  // namespace

// Handlers share one signature to fit this table, which is why header and alertType take a host
// they do not use.
std::vector<CommandSpec> contactCommands() {
    return {
        {"contacts", "contacts <vcf file>", false, contacts, "the device's address book is this vCard file"},
        {"header", "header <section>", true, header, "the user taps the table's header view above the section"},
        {"alert-type", "alert-type <field index> <text>", true, alertType,
         "the user types into the front alert's text field"},
    };
}

}  // namespace sim
