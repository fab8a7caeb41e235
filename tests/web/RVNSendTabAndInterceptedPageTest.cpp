// The send tab's and the intercepted page's navigation policies as tables of addresses, the
// intercepted page's profile-rooted rules, the receiver's number from a picked person, and the
// send tab's launch parcel. The screens answer through their real policies, on the launched
// application against the sandbox.
#include "RVNConsignmentTest.h"

#include "app/AppEvents.h"
#include "app/KDVAppDelegate.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/TabBarController.h"
#include "support/ScriptedPage.h"
#include "web/RVNInterceptURLViewController.h"
#include "web/RVNProfileScreen.h"
#include "web/RVNSendeViewController.h"
#include "web/WebScenes.h"

namespace consignment_test {
namespace {

using Policy = platform::NavigationActionPolicy;
using Kind = platform::NavigationType;

// A screen with the profile screen's role, at the bottom of a stack.
class TestProfileScreen : public platform::ViewController, public RVNProfileScreen {
public:
    std::string className() const override { return "TestProfileScreen"; }
};

// The address an intercepted page (or the top of a stack) opens; empty for anything else.
std::string interceptedAddressOf(const std::shared_ptr<platform::ViewController>& screen) {
    // Takes either the page itself or the stack it was presented in. A null screen fails both
    // casts and gives the empty text, so callers can pass "nothing presented" without a check.
    auto shown = screen;
    if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(screen)) shown = stack->topViewController();
    auto page = std::dynamic_pointer_cast<RVNInterceptURLViewController>(shown);
    return page ? page->interceptURL().value_or("") : std::string();
}

// The background image of the back button on the screen's left; empty without one.
std::string leftButtonImage(platform::ViewController& screen) {
    for (const auto& item : screen.navigationItem().leftBarButtonItems()) {
        // Items without a platform button as their custom view are passed over, so an ordinary
        // titled item on the left does not count as a back button.
        if (const auto* button = dynamic_cast<const platform::Button*>(item->customView().get())) {
            return button->backgroundImage().name;
        }
    }
    return {};
}

// Builds the question a web view would ask its policy. Nothing is loaded by making it, so
// addresses with foreign schemes can be used as well.
platform::NavigationAction actionFor(const std::string& address, Kind kind) {
    platform::NavigationAction action;
    action.request = platform::URLRequest::withURL(address);
    action.navigationType = kind;
    return action;
}

// The application is launched logged in for each test, and the rows of a table then share that one
// launch. Whatever a row leaves on the screen has to be cleared before the next.
class RVNSendTabAndInterceptedPageTest : public RVNConsignmentTest {
protected:
    void SetUp() override { launchLoggedIn(); }

    std::string site(const std::string& path) const { return app.carrier().baseURL() + path; }
    std::string otherHost(const std::string& path) const {
        std::string base = app.carrier().baseURL();
        base.replace(base.find("127.0.0.1"), 9, "localhost");
        return base + path;
    }
    std::shared_ptr<platform::NavigationController> sendStack() const {
        return std::dynamic_pointer_cast<platform::NavigationController>(app.tabs()->viewControllers().at(1));
    }
    // Selects the tab before taking its bottom screen, so that the screen is shown and has its web
    // view. The check is an EXPECT because the fatal assertions cannot be used in a function that
    // returns a value.
    std::shared_ptr<RVNSendeViewController> sendScreen() {
        app.tabs()->setSelectedIndex(1);
        EXPECT_TRUE(app.settle());
        return std::dynamic_pointer_cast<RVNSendeViewController>(sendStack()->viewControllers().front());
    }
    std::shared_ptr<platform::Storyboard> sending() const {
        return platform::ScreenEnvironment::current().storyboard("Sending_iphone");
    }
    // Back to the send tab's list with nothing presented or pushed.
    void closeEverything() {
        // Alerts, the presented screen and the pushed screens are cleared in turn, because the
        // tables read all three as the answer of a row. Anything left behind would be taken for
        // the next row's result.
        for (const auto& alert : app.alertViews()) alert->dismissWithClickedButtonIndex(0, false);
        if (app.tabs()->presentedViewController()) app.tabs()->dismissViewControllerAnimated(false);
        sendStack()->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(app.settle());
    }
    // An intercepted page for the address, presented in its stack of its own; with a profile
    // screen at the bottom of that stack when profileRooted.
    std::shared_ptr<RVNInterceptURLViewController> presentIntercepted(const std::string& address, bool profileRooted) {
        auto page = std::dynamic_pointer_cast<RVNInterceptURLViewController>(
            sending()->instantiateViewControllerWithIdentifier(WebScenes::interceptURLPageScene));
        // The address is set before the stack is presented, so the page has it when its view first
        // appears.
        page->setInterceptURL(address);
        std::vector<std::shared_ptr<platform::ViewController>> screens;
        // The order decides the role: the profile screen has to be at the bottom with the page
        // above it, which is what isProfileRooted is later checked against.
        if (profileRooted) screens.push_back(std::make_shared<TestProfileScreen>());
        screens.push_back(page);
        auto stack = std::make_shared<platform::NavigationController>();
        stack->setViewControllers(screens, false);
        app.tabs()->presentViewController(stack, false);
        EXPECT_TRUE(app.settle());
        // The route handler takes the stack at the page's first route.
        page->webTab()->routeHandler()->handleRoute(nlohmann::json::object());
        return page;
    }
};

TEST_F(RVNSendTabAndInterceptedPageTest, theSendTabAnswersEachNavigationWithTheFirstRuleThatApplies) {
    const std::string sende = site("/sporing/sende");
    const std::string terms = sende + "/vilkar.html?versjon=2";
    // One question to the policy with its whole expected outcome. An empty text in the last three
    // fields means that nothing of that kind may happen, so each row also checks the outcomes it
    // does not name.
    struct Case {
        // Each entry is tried as a regular expression and can also match by being equal to the
        // address. The two ways lead to different ends: a pattern match presents the page, an
        // equal address pushes it.
        std::vector<std::string> intercepted;
        std::string address;
        Kind kind;
        Policy policy;
        const char* rule;
        std::string presented;  // the address of the intercepted page "interceptURLSegue" opens
        std::string pushed;     // the address of the one "interceptURLPushSegue" pushes
        std::string offered;    // the address offered to the browser
    };
    // Take the terms address with "?versjon=2". As a pattern, "html?versjon" makes the "l"
    // optional and leaves no place for a literal question mark, so it misses its own text;
    // equality then catches it and the page is pushed. With "&utskrift=1" added neither way
    // matches, and the address loads as an ordinary page. The external address is offered to the
    // browser when tapped, but loads when the navigation is of another kind.
    const std::vector<Case> cases = {
        {{}, "jockey://event/0?%7B%7D", Kind::other, Policy::cancel, "bridge address", "", "", ""},
        {{sende}, sende + "/index.html?size=stor", Kind::linkActivated, Policy::cancel, "intercepted address pattern",
         sende + "/index.html?size=stor", "", ""},
        // Case-insensitive, from the start of the address.
        {{"HTTP://127\\.0\\.0\\.1:\\d+/SPORING/SENDE"}, sende + "/x", Kind::other, Policy::cancel,
         "intercepted address pattern", sende + "/x", "", ""},
        {{"sporing/sende"}, sende + "/x", Kind::linkActivated, Policy::allow, "page address", "", "", ""},
        // The "?" is a quantifier: the entry does not match itself as a pattern.
        {{terms}, terms, Kind::linkActivated, Policy::cancel, "intercepted address", "", terms, ""},
        {{terms}, terms + "&utskrift=1", Kind::linkActivated, Policy::allow, "page address", "", "", ""},
        // A pattern that does not compile can still be equal.
        {{sende + "/("}, sende + "/(", Kind::linkActivated, Policy::cancel, "intercepted address", "", sende + "/(",
         ""},
        {{}, site("/sporing/customer-service.html?target=external"), Kind::linkActivated, Policy::cancel,
         "external link", "", "", site("/sporing/customer-service.html?target=external")},
        {{}, site("/sporing/customer-service.html?target=external"), Kind::other, Policy::allow, "page address", "",
         "", ""},
        {{}, site("/sporing/sent.html"), Kind::linkActivated, Policy::allow, "page address", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto screen = sendScreen();
        ASSERT_TRUE(screen);
        // Set for each row, even when empty, because the same screen is used again and would
        // otherwise keep the list of the row before.
        screen->setInterceptURLs(c.intercepted);
        // Asking the policy also carries out its side effects, such as presenting, pushing or
        // showing the alert. They are given time to finish before the result is read.
        const auto decision = screen->navigationPolicy().decideWithRule({*screen->webView(), actionFor(c.address, c.kind)});
        EXPECT_EQ(decision.policy, c.policy);
        EXPECT_EQ(decision.rule, c.rule);
        ASSERT_TRUE(app.settle());
        EXPECT_EQ(interceptedAddressOf(app.tabs()->presentedViewController()), c.presented);
        const auto& stack = sendStack()->viewControllers();
        // With one screen in the stack nothing was pushed, and null stands for that.
        EXPECT_EQ(interceptedAddressOf(stack.size() > 1 ? stack.back() : nullptr), c.pushed);
        EXPECT_EQ(!app.alertViews().empty(), !c.offered.empty());
        // The remembered address is compared only for rows that offer one, since the alert's
        // answer needs it then.
        if (!c.offered.empty()) {
            EXPECT_EQ(screen->currentTappedInterceptPushURL().value_or(""), c.offered);
        }
        closeEverything();
    }
}

TEST_F(RVNSendTabAndInterceptedPageTest, theInterceptedPageDecidesWhichLinksLeaveAndWhichPagesGetABackButton) {
    const std::string start = site("/sporing/sende/index.html");
    const std::string payment = otherHost("/sporing/sende/betaling.html");
    // The first field chooses between two sets of rules, so the same address can have two
    // outcomes. The last two fields describe the screen after the answer, which a policy value
    // alone would not show.
    struct Case {
        bool profileRooted;
        std::string address;
        Kind kind;
        Policy policy;
        const char* rule;
        bool offered;                 // the open-in-browser alert shows
        const char* leftImage;        // the screen's left button afterwards ("" for none)
    };
    // The address with "target=external" shows how the conditions combine. On the page's own host
    // it loads; on another host it leaves when tapped, but loads with a back button when not
    // tapped; and under a profile screen it loads even when tapped. The payment page is on the
    // other host too but lacks the target, so it stays inside and gets the back button.
    const std::vector<Case> cases = {
        {false, "jockey://event/0?%7B%7D", Kind::other, Policy::cancel, "bridge address", false, ""},
        {false, site("/sporing/customer-service.html?target=external"), Kind::linkActivated, Policy::allow,
         "page address", false, ""},
        {false, otherHost("/hjelp.html?target=external"), Kind::linkActivated, Policy::cancel,
         "external link to another host", true, ""},
        {false, otherHost("/hjelp.html?target=external"), Kind::other, Policy::allow, "page address", false, "back"},
        {false, payment, Kind::linkActivated, Policy::allow, "page address", false, "back"},
        {false, "geo:59.9111,10.7528", Kind::linkActivated, Policy::cancel, "application address", false, ""},
        // Profile-rooted: the identity provider's cancel link reloads, terms links leave.
        {true, site("/id/cancel"), Kind::linkActivated, Policy::cancel, "identity provider cancel link", false, "back"},
        {true, site(""), Kind::linkActivated, Policy::cancel, "identity provider cancel link", false, "back"},
        {true, "http://kundesenter.example.no", Kind::linkActivated, Policy::cancel, "terms link", true, "back"},
        {true, "http://kundesenter.example.no/cancel", Kind::linkActivated, Policy::allow, "page address", false, ""},
        {true, site("/id/vilkar.html"), Kind::linkActivated, Policy::cancel, "terms link", true, "back"},
        {true, site("/id/kundeservice/kontakt"), Kind::linkActivated, Policy::cancel, "terms link", true, "back"},
        {true, site("/id/cancel"), Kind::other, Policy::allow, "page address", false, ""},
        {true, otherHost("/hjelp.html?target=external"), Kind::linkActivated, Policy::allow, "page address", false,
         "back"},
        {true, site("/id/profile/rediger"), Kind::linkActivated, Policy::allow, "page address", false, ""},
    };
    // The returned screen is not needed; the call brings the send tab forward, so that the pages
    // are presented over it.
    sendScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE((c.profileRooted ? "profile-rooted " : "") + c.address);
        // Each row gets a new page, because the left button and the remembered address stay on the
        // page and would carry over to the next row.
        auto page = presentIntercepted(start, c.profileRooted);
        // Without this check a wrongly built stack would be judged by the other set of rules, and
        // the failure would seem to lie in the policy.
        ASSERT_EQ(page->isProfileRooted(), c.profileRooted);
        // The rule that answers, then the whole answer as the web view gets it.
        const auto action = actionFor(c.address, c.kind);
        // This first question names the rule but may already show the alert. The alert is
        // therefore dismissed before the page is asked again, or the check below could count the
        // alert of the first question.
        EXPECT_EQ(page->navigationPolicy().decideWithRule({*page->webView(), action}).rule, c.rule);
        for (const auto& alert : app.alertViews()) alert->dismissWithClickedButtonIndex(0, false);
        std::vector<Policy> answers;
        page->decidePolicyForNavigationAction(*page->webView(), action, [&answers](Policy p) { answers.push_back(p); });
        // Comparing the whole list checks that the answer was given exactly once, and before the
        // call returned, since nothing is run in between.
        EXPECT_EQ(answers, std::vector<Policy>{c.policy});
        EXPECT_EQ(!app.alertViews().empty(), c.offered);
        // The address is remembered only together with the offer; after every other answer the
        // field has to be empty.
        EXPECT_EQ(page->currentTappedURL().value_or(""), c.offered ? c.address : "");
        EXPECT_EQ(leftButtonImage(*page), c.leftImage);
        closeEverything();
    }
}

TEST_F(RVNSendTabAndInterceptedPageTest, aPickedPersonGivesThePhoneValueOrTheNoNumberText) {
    // The identifier is the position of the chosen number in the list, and -1 means that none was
    // chosen. The last field is the text that should be sent.
    struct Case {
        std::vector<std::string> phones;
        int identifier;
        const char* sent;
    };
    // With two numbers, identifier 1 gives the second and -1 the first. Identifier 3 lies beyond a
    // list of one and falls back to the first number, while an empty list gives the fixed text
    // whatever the identifier is.
    const std::vector<Case> cases = {
        {{}, -1, "no phone number"},
        {{}, 0, "no phone number"},
        {{"+4790000001", "+4791112222"}, -1, "+4790000001"},
        {{"+4790000001", "+4791112222"}, 1, "+4791112222"},
        {{"+4790000001"}, 3, "+4790000001"},
    };
    sendScreen();
    auto page = presentIntercepted(site("/sporing/sende/mottaker.html"), false);
    std::vector<nlohmann::json> posted;
    // Subscribed before the first person is picked, so that the notifications can be matched to
    // the cases by position.
    auto subscription = AppEvents::subscribe(AppEvents::getReceiverContactNotification,
                                             [&posted](const platform::Notification& n) { posted.push_back(n.userInfo); });
    auto pageHost = testing_support::ScriptedPage::attachTo(page->webView());
    for (const auto& c : cases) {
        platform::Person person;
        person.displayName = "Test";
        person.phones = c.phones;
        page->didSelectPerson(person, c.identifier);
        ASSERT_TRUE(app.settle());
    }
    ASSERT_EQ(posted.size(), cases.size());
    std::vector<std::string> toPage;
    // Other messages to the page are left out, so they cannot shift the positions. The "?" appears
    // when a message has no phone number, which keeps that apart from an empty one.
    for (const auto& trigger : pageHost->triggers()) {
        if (trigger.type == "getReceiver") toPage.push_back(trigger.payload.value("phoneNumber", "?"));
    }
    // The counts are checked fatally, because the loop below indexes both lists by the position of
    // the case.
    ASSERT_EQ(toPage.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(posted[i], (nlohmann::json{{"phoneNumber", cases[i].sent}}));
        EXPECT_EQ(toPage[i], cases[i].sent);
    }
}

// Unlike the fixture above, this one does not launch during its set-up: the parcel has to be
// handed to the application delegate before the launch for it to be opened at the start.
class RVNSendTabLaunchTest : public RVNConsignmentTest {};

TEST_F(RVNSendTabLaunchTest, aLaunchMessageForASentParcelOpensItOnTheSendPageOneSecondAfterTheTabShows) {
    constexpr const char* parcel = "70702005553333333";
    ASSERT_TRUE(app.storeLoggedInUser());
    app.delegate().setPackageIDToOpenOnStart(parcel);
    app.delegate().setPackageDirectionOnSentPackage("sent");
    ASSERT_TRUE(app.launch());
    // The received tab selects the send tab a second later, whose page then loads.
    app.advance(1.05);
    ASSERT_EQ(app.tabs()->selectedIndex(), 1u);
    const auto stack = std::dynamic_pointer_cast<platform::NavigationController>(app.tabs()->viewControllers().at(1));
    const auto send = std::dynamic_pointer_cast<RVNSendeViewController>(stack->viewControllers().front());
    ASSERT_TRUE(send && send->webView());
    // The scripted page is attached after the send tab has come up and before the message is due,
    // so it can show both the silence and the message.
    auto sendPage = testing_support::ScriptedPage::attachTo(send->webView());
    // The clock stands at 1.05 seconds after the launch. Adding 0.9 gives 1.95, just short of one
    // second after the tab was selected at about 1.0, so nothing may have been sent. Another 0.2
    // gives 2.15, by which time the message has to be there, once.
    app.advance(0.9);
    EXPECT_TRUE(sendPage->triggers().empty());
    app.advance(0.2);
    ASSERT_EQ(sendPage->triggers().size(), 1u);
    EXPECT_EQ(sendPage->triggers()[0].type, "openPackage");
    EXPECT_EQ(sendPage->triggers()[0].payload, (nlohmann::json{{"packageId", parcel}}));
    // The received tab's page gets none.
    EXPECT_TRUE(app.triggers("openPackage").empty());
}

}  // namespace
}  // namespace consignment_test
