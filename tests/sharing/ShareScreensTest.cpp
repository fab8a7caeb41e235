// The share screens on the whole application against the sandbox: the page's "share" event,
// the address book, the check's next step, naming and sending on phones and tablets.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/AppEvents.h"
#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Device.h"
#include "platform/StringFormat.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/contacts/VCardFileSource.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/screen/NavigationController.h"
#include "sharing/RVNAddressBookViewController.h"
#include "sharing/RVNAddressDetailTableViewController.h"
#include "platform/Localization.h"
#include "sharing/RVNShareTitle.h"
#include "support/AppTestHarness.h"
#include "support/TempDir.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* parcel = "70702005551234567";
constexpr const char* checkPath = "/api/receive/share/check/v1.json";
constexpr const char* olaPhone = "+4798765432";  // a user of the app in the sandbox

// The N line puts the last name first: "Ola" and "Nordmann" give "N:Nordmann;Ola;;;" and "FN:Ola
// Nordmann". With both names empty the two lines are left out altogether, which makes a contact
// without a name.
std::string card(const std::string& first, const std::string& last, const std::vector<std::string>& lines) {
    std::string text = "BEGIN:VCARD\nVERSION:3.0\n";
    if (!first.empty() || !last.empty()) text += "N:" + last + ";" + first + ";;;\nFN:" + first + " " + last + "\n";
    for (const auto& line : lines) text += line + "\n";
    return text + "END:VCARD\n";
}

// One contact for each situation: Anna has two values, Arne none, Ola one that belongs to a user
// of the app, the fourth has no name, and Øystein needs a letter outside A to Z. On screen Anna is
// row {0, 0} and Ola {1, 0}, and the tests tap them by these positions.
std::string addressBookFile() {
    return card("Anna", "Lie", {"EMAIL:anna@example.no", "TEL:+4790000001"}) + card("Arne", "Aas", {}) +
           card("Ola", "Nordmann", {std::string("TEL:") + olaPhone}) + card("", "", {"TEL:+4790000009"}) +
           card("Øystein", "Ødegård", {"TEL:91234500"});
}

struct ShareScreensTest : ::testing::Test {
    testing_support::AppTestHarness app;
    testing_support::TempDir directory;

    std::string text(const char* key) { return app.environment().localization().lookup(key); }

    // Can be called again within a test: the file is overwritten, a new source is set and the
    // permission gets the new state. A state of "notDetermined" leaves the question open, so that
    // the screen has to ask.
    void useContacts(const std::string& vcards, const std::string& state = "authorized") {
        const auto path = directory.path() / "contacts.vcf";
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the source gets its path.
        std::ofstream(path, std::ios::binary) << vcards;
        auto& contacts = platform::DeviceContacts::current();
        contacts.setSource(std::make_shared<platform::VCardFileSource>(path));
        platform::PermissionCenter::current().answer("contacts", state);
    }

    // The ASSERT macros return from the function they stand in, which therefore has to be void. A
    // failure ends this function but not the test that called it.
    void launch() {
        ASSERT_TRUE(app.storeLoggedInUser());
        ASSERT_TRUE(app.launch());
    }

    std::shared_ptr<platform::NavigationController> shareStack() const {
        const auto presented = app.presented();
        // The presented chain has its front screen last, so walking it backwards finds the topmost
        // navigation controller. A null result is also how the tests see that the share screens
        // have closed.
        for (auto it = presented.rbegin(); it != presented.rend(); ++it) {
            if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(*it)) return stack;
        }
        return nullptr;
    }

    // Needs launch() first, because the scripted page is attached there. The result is null when
    // no stack was presented or its first screen is of another type.
    std::shared_ptr<RVNAddressBookViewController> openShareScreens() {
        EXPECT_TRUE(app.page()->sendEvent(7, "share", {{"packageId", parcel}}));
        app.advance(0.5);
        auto stack = shareStack();
        if (!stack) return nullptr;
        // The address book is the root of the stack, so it is taken from the front and not from
        // the top.
        return std::dynamic_pointer_cast<RVNAddressBookViewController>(stack->viewControllers().front());
    }

    // Looks only at the top of the stack, so null also means that the address book is still in
    // front and no naming screen was pushed.
    std::shared_ptr<RVNAddressDetailTableViewController> detail() const {
        auto stack = shareStack();
        return stack ? std::dynamic_pointer_cast<RVNAddressDetailTableViewController>(stack->topViewController()) : nullptr;
    }

    // The last visible alert counts as the front one, so after a second alert has come up a new
    // call is needed to get it.
    std::shared_ptr<platform::AlertView> frontAlert() const {
        const auto& alerts = app.alertViews();
        return alerts.empty() ? nullptr : alerts.back();
    }

    void tapRow(RVNAddressBookViewController& screen, platform::IndexPath path) {
        ASSERT_TRUE(screen.tableView()->selectRow(path));
        // Half a second is passed in small steps with a settle after each, so the check's network
        // answer and whatever it sets off on the screen are handled before the test goes on.
        app.advance(0.5);
    }

    // The index titles serve as the list of sections: their number is the number of lettered
    // groups shown.
    std::vector<std::string> titles(RVNAddressBookViewController& screen) { return screen.tableView()->sectionIndexTitles(); }

    // Read from the sandbox's own record, so a test sees what arrived there and not what the
    // screen meant to send.
    nlohmann::json shares() const { return app.carrier().submissions("shares"); }
};

TEST_F(ShareScreensTest, theShareEventPresentsTheAddressBookInLetteredSections) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->consignmentSharer());
    EXPECT_EQ(screen->consignmentSharer()->consignemntID(), parcel);
    EXPECT_EQ(screen->title(), text(RVNAddressBookViewController::titleKey));
    EXPECT_EQ(screen->searchBar()->placeholder(), text(RVNAddressBookViewController::searchPlaceholderKey));
    // Anna and Arne share the section "A", so four named contacts make three sections. Arne is
    // listed although he has neither an address nor a number.
    EXPECT_THAT(titles(*screen), ElementsAre("A", "O", "Ø"));  // the nameless contact is left out
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    // Row {0, 0} is Anna, whose two values give her the cell kind for several values.
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 0})->reuseIdentifier(), "multipleValuesCell");
    // The first header is taller than the one after it: 30 against 20.
    EXPECT_EQ(screen->tableView()->heightForHeaderInSection(0), 30);
    EXPECT_EQ(screen->tableView()->heightForHeaderInSection(1), 20);
    EXPECT_FALSE(screen->noContentLabel());
}

TEST_F(ShareScreensTest, aNotFoundContactWithTwoValuesIsCheckedWithBothListsAndListsItsValuesOnce) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    tapRow(*screen, {0, 0});
    const auto checks = app.requests(checkPath);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].formValue("email[]"), "anna@example.no");
    EXPECT_EQ(checks[0].formValue("phoneNumber[]"), "+4790000001");
    EXPECT_EQ(checks[0].formValue("packageId"), parcel);
    // The section had two rows, Anna and Arne. Her two values are inserted below her, so the order
    // is now Anna, address, number, Arne.
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 1})->text(), "anna@example.no");
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 2})->text(), "+4790000001");

    // A second tap on the contact asks the service again, but the values already listed are not
    // inserted twice: the count of rows stays at 4.
    tapRow(*screen, {0, 0});
    EXPECT_EQ(app.requests(checkPath).size(), 2u);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_FALSE(detail());
}

TEST_F(ShareScreensTest, aListedValueIsNamedAndSentAloneWithoutACheck) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    tapRow(*screen, {0, 0});
    // Row 2 is Anna's phone number only because the first tap inserted her values. Without that
    // tap the section has just rows 0 and 1.
    tapRow(*screen, {0, 2});
    // The one request comes from the tap on the contact. A listed value goes straight to the
    // naming screen.
    EXPECT_EQ(app.requests(checkPath).size(), 1u);
    auto named = detail();
    ASSERT_TRUE(named);
    // The header carries the contact's name and not the number, while the SMS title follows from
    // the value that was tapped.
    EXPECT_EQ(named->headerLabel()->text(), RVNShareTitle::titleWithKey(RVNShareTitle::smsKey, "Anna Lie"));
    named->textField()->userType("Sko");
    named->textField()->userReturn();  // the keyboard's send key
    app.advance(0.5);
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_EQ(shares()[0]["phoneNumbers"], nlohmann::json::array({"+4790000001"}));
    // Anna's address was part of the check but must not be part of the share, since only her
    // number was chosen.
    EXPECT_EQ(shares()[0]["emails"], nlohmann::json::array());
    EXPECT_EQ(shares()[0]["text"], "Sko");
}

TEST_F(ShareScreensTest, aFoundOneValueContactIsNamedWithThePushTitleAndTheShareReachesTheSandbox) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    tapRow(*screen, {1, 0});  // Ola, a user of the app
    auto named = detail();
    ASSERT_TRUE(named);
    EXPECT_EQ(named->shareType(), RVNShareTypePush);
    EXPECT_EQ(named->headerLabel()->text(), RVNShareTitle::titleWithKey(RVNShareTitle::hasAppKey, "Ola Nordmann"));
    EXPECT_EQ(named->title(), text(RVNAddressDetailTableViewController::titleKey));
    EXPECT_TRUE(named->textField()->isFirstResponder());
    // The text is inset by 10 on the left and on the right: a width of 200 leaves 180, and the
    // height does not change.
    EXPECT_EQ(named->textField()->textRectForBounds({0, 0, 200, 44}), (platform::Rect{10, 0, 180, 44}));

    named->textField()->userType("Julegave");
    ASSERT_TRUE(named->shareToButton()->tap());
    app.advance(0.5);
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_EQ(shares()[0]["packageId"], parcel);
    EXPECT_EQ(shares()[0]["phoneNumbers"], nlohmann::json::array({olaPhone}));
    EXPECT_EQ(shares()[0]["text"], "Julegave");
    // The share to a user of the app is recorded with the method "id", where a share to an address
    // that is not registered is recorded with "email".
    EXPECT_EQ(shares()[0]["method"], "id");
    auto alert = frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), platform::stringWithFormat(text("SHARE_TITLE_ALERT_SUCCESSFUL"), {"Ola Nordmann"}));
    EXPECT_FALSE(named->textField()->isFirstResponder());
    // The share screens close after the success alert is answered, so the button has to be tapped
    // before the stack is looked for.
    ASSERT_TRUE(alert->tapButtonAtIndex(0));
    app.advance(1);
    EXPECT_FALSE(shareStack());
}

TEST_F(ShareScreensTest, aContactWithoutValuesIsToldToTypeAnAddress) {
    // Arne is the only contact in this book, which makes him row {0, 0}.
    useContacts(card("Arne", "Aas", {}));
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    tapRow(*screen, {0, 0});
    auto alert = frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), text(RVNAddressBookViewController::noContactInfoTitleKey));
    // The message is compared with literal Norwegian text, unlike the title, so this test depends
    // on the language the environment starts with.
    EXPECT_EQ(alert->message(), "Skriv inn mail/telefonummer å dele pakken til");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok");
    // With no address and no number there is nothing to ask the service about, so no request may
    // be made.
    EXPECT_THAT(app.requests(checkPath), IsEmpty());
}

TEST_F(ShareScreensTest, typedTextShowsTheShareToHeaderOnlyForAnAddressOrALongEnoughNumber) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    auto& search = *screen->searchBar();
    // Seven digits are one too few and eight are enough, so the two inputs stand on either side of
    // the limit. Emptying the field takes the header away again.
    search.userType("1234567");
    EXPECT_FALSE(screen->tableView()->tableHeaderView());
    search.userType("12345678");
    ASSERT_TRUE(screen->tableView()->tableHeaderView());
    search.userType("");
    EXPECT_FALSE(screen->tableView()->tableHeaderView());
    // The lower-case "øy" finds Øystein, so the search ignores case for letters outside ASCII too.
    // No header is expected from such text, as it is neither an address nor a number.
    search.userType("øy");
    EXPECT_THAT(titles(*screen), ElementsAre("Ø"));
    search.userType("");
    search.userType("kari@example.no");
    EXPECT_TRUE(screen->tableView()->tableHeaderView());
    // The typed address matches no contact, so the list is empty while the header is what remains
    // to tap.
    EXPECT_THAT(titles(*screen), IsEmpty());
}

TEST_F(ShareScreensTest, aTypedValueIsCheckedAloneAndReachesTheDetailScreenWithShareTypeNone) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    screen->searchBar()->userType("ny@example.no");
    // The header is itself the button. The cast gives null for another kind of view, which the
    // next line catches.
    auto header = std::dynamic_pointer_cast<platform::Button>(screen->tableView()->tableHeaderView());
    ASSERT_TRUE(header);
    ASSERT_TRUE(header->tap());
    app.advance(0.5);
    const auto checks = app.requests(checkPath);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].formValue("email[]"), "ny@example.no");
    // Only the list that fits the typed value is sent, and the other field is absent.
    EXPECT_THAT(checks[0].formValues("phoneNumber[]"), IsEmpty());
    auto named = detail();
    ASSERT_TRUE(named);
    // The address is not registered, and the naming screen gets the none type instead of the email
    // type. Its header then uses the general text with the typed value filled in, as there is no
    // contact name.
    EXPECT_EQ(named->shareType(), RVNShareTypeNone);
    EXPECT_EQ(named->headerLabel()->text(), platform::stringWithFormat(text("SHARE_HEADER_TITLE"), {"ny@example.no"}));
    ASSERT_TRUE(named->shareToButton()->tap());
    app.advance(0.5);
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_EQ(shares()[0]["emails"], nlohmann::json::array({"ny@example.no"}));
    EXPECT_EQ(shares()[0]["method"], "email");
}

TEST_F(ShareScreensTest, accessStatesAndTheNoContentLabel) {
    struct Case {
        const char* what;
        std::string vcards;
        std::string state;
        std::optional<std::string> answer;  // to the prompt, when one shows
        bool label;
        std::size_t sections;
    };
    // A permission refused beforehand shows no label, while a refusal given to the prompt shows
    // it, as an empty book does. The three sections after a grant are "A", "O" and "Ø".
    const std::vector<Case> cases = {
        {"authorized, empty book", "", "authorized", std::nullopt, true, 0},
        {"denied", addressBookFile(), "denied", std::nullopt, false, 0},
        {"asked and granted", addressBookFile(), "notDetermined", "authorized", false, 3},
        {"asked and refused", addressBookFile(), "notDetermined", "denied", true, 0},
    };
    // Has to come before the launch: the loop counts the pending prompts and expects 0 or 1, so a
    // waiting question about notifications would upset the count.
    platform::PermissionCenter::current().answer("notifications", "granted");  // no other prompt
    launch();
    // The application is launched once and the share screens are opened anew for each case, with
    // the contacts and the permission state set just before.
    for (const auto& test : cases) {
        useContacts(test.vcards, test.state);
        auto screen = openShareScreens();
        ASSERT_TRUE(screen) << test.what;
        auto& permissions = platform::PermissionCenter::current();
        ASSERT_EQ(permissions.pending().size(), test.answer ? 1u : 0u) << test.what;
        if (test.answer) {
            // While the question is unanswered the list must stay empty, even though the book has
            // contacts.
            EXPECT_EQ(titles(*screen).size(), 0u) << test.what;
            permissions.answer("contacts", *test.answer);
            app.advance(0.5);
        }
        EXPECT_EQ(static_cast<bool>(screen->noContentLabel()), test.label) << test.what;
        if (screen->noContentLabel()) {
            EXPECT_EQ(screen->noContentLabel()->text(), text(RVNAddressBookViewController::noContentKey));
            EXPECT_EQ(screen->noContentLabel()->frame().size, (platform::Size{180, 45}));
        }
        EXPECT_EQ(titles(*screen).size(), test.sections) << test.what;
        // Each round has to close its screens. A stack left open would be found by the next
        // round's search and could be taken for the new one.
        screen->closeButtonTapped();
        app.advance(1);
        ASSERT_FALSE(shareStack()) << test.what;
    }
}

TEST_F(ShareScreensTest, onATabletTheParcelIsNamedAndSentInAnAlert) {
    // Set before the launch, so that the application starts as a tablet and no screen is built for
    // a phone first.
    app.environment().device().setUserInterfaceIdiom(platform::UserInterfaceIdiom::pad);
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    tapRow(*screen, {1, 0});
    // No naming screen is pushed on a tablet. The alert takes over its title and its text field.
    EXPECT_FALSE(detail());
    auto alert = frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), RVNShareTitle::titleWithKey(RVNShareTitle::hasAppKey, "Ola Nordmann"));
    EXPECT_EQ(alert->message(), "");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), text(RVNAddressBookViewController::abortKey));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), text(RVNAddressBookViewController::shareKey));
    ASSERT_EQ(alert->numberOfTextFields(), 1);
    alert->textFieldAtIndex(0)->userType("Pakke");
    // Button 0 aborts and button 1 shares, so index 1 is the one that sends the text typed above.
    ASSERT_TRUE(alert->tapButtonAtIndex(1));
    app.advance(0.5);
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_EQ(shares()[0]["text"], "Pakke");
    // The tapped row must not stay selected after the send.
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    // Fetched again because the variable above still holds the naming alert.
    auto success = frontAlert();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->title(), platform::stringWithFormat(text("SHARE_TITLE_ALERT_SUCCESSFUL"), {"Ola Nordmann"}));
    ASSERT_TRUE(success->tapButtonAtIndex(0));
    app.advance(1);
    EXPECT_FALSE(shareStack());
}

TEST_F(ShareScreensTest, anInvalidRefreshTokenShowsTheFailureClosesTheScreensAndLogsOut) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    // The stored token is copied and only its refresh token gets a value unknown to the sandbox.
    // It is swapped in after the screens have opened, so the launch still ran with the working
    // login and the tap on Ola meets the bad token.
    auto token = *RVNOAuthTokenStore::oAuthToken();
    token = RVNOAuthToken::oAuthTokenWithAccessToken(token.accessToken, token.idToken, std::string("unknown-refresh"),
                                                     token.tokenType, 0);
    RVNOAuthTokenStore::setOauthToken(token);
    // Declared before the subscription, so it is destroyed after it, and the handler's reference
    // stays valid for as long as the subscription lives.
    std::vector<std::string> events;
    auto logout = AppEvents::subscribe(AppEvents::logoutNotification,
                                       [&events](const platform::Notification&) { events.push_back("logout"); });
    tapRow(*screen, {1, 0});
    app.advance(1);
    auto alert = frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), platform::stringWithFormat(text("SHARE_TITLE_ALERT_UNSUCCESSFUL"), {"Ola Nordmann"}));
    // No alert button is tapped here: the screens close by themselves while the failure alert is
    // still showing.
    EXPECT_FALSE(shareStack());
    EXPECT_THAT(events, testing::Contains("logout"));
}

TEST_F(ShareScreensTest, aFailedCheckWithAUsableTokenLeavesTheScreensOpen) {
    useContacts(addressBookFile());
    launch();
    auto screen = openShareScreens();
    ASSERT_TRUE(screen);
    // The fault is added after the launch and for the check path alone, so login and page loading
    // work and just the check answers 503.
    sandbox::Fault fault;
    fault.status = 503;
    app.carrier().addFault(checkPath, fault);
    tapRow(*screen, {1, 0});
    auto alert = frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), platform::stringWithFormat(text("SHARE_TITLE_ALERT_UNSUCCESSFUL"), {"Ola Nordmann"}));
    ASSERT_TRUE(alert->tapButtonAtIndex(0));
    app.advance(1);
    // The failure alert is the same as for an invalid refresh token, but after it is answered the
    // stack is still open and the token still stored, so the user can try again.
    EXPECT_TRUE(shareStack());
    EXPECT_TRUE(RVNOAuthTokenStore::oAuthToken());
}

}  // namespace
