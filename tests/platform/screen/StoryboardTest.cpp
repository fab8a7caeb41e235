/*
 * Checks that a storyboard builds screens from its scenes, runs the segues between them and is
 * found by name for a kind of device. A segue first lets its source prepare the new destination,
 * then pushes it, presents it or hands it to a custom step, depending on its kind. A triggered
 * segue or a selected table row asks the source for permission beforehand, while a direct perform
 * call does not. Registered storyboards belong to the current test environment, so every test
 * starts without those of the one before.
 */
#include "platform/screen/Storyboard.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ScreenTestSupport.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/screen/TableViewController.h"

namespace platform::screen_test {
namespace {

// A source screen that decides whether its segues may run and logs what it prepares.
class SegueSource : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    bool allow = true;
    // Kept so that a test can check that the screen finally shown is the very object that was
    // prepared.
    std::shared_ptr<ViewController> preparedDestination;

    // Logs before answering, so a refused segue still leaves a trace of the question.
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::any&) override {
        write("should " + identifier);
        return allow;
    }
    void prepareForSegue(StoryboardSegue& segue, const std::any& sender) override {
        preparedDestination = segue.destinationViewController();
        // The type is compared first because `std::any_cast` throws on a mismatch, and many tests
        // pass an empty sender. The match is exact: a pointer stored as
        // `std::shared_ptr<SegueSource>` would not count as the source.
        const bool fromSelf = sender.type() == typeid(std::shared_ptr<ViewController>) &&
                              std::any_cast<std::shared_ptr<ViewController>>(sender).get() == this;
        write("prepare " + segue.identifier() + (fromSelf ? " fromSelf" : ""));
        // The destination is made but not yet shown.
        write(segue.destinationViewController()->navigationController() ? "destinationShown"
                                                                        : "destinationNew");
    }
};

class StoryboardSegues : public ScreenModelTest {
protected:
    std::shared_ptr<Storyboard> board = std::make_shared<Storyboard>("Main");
    // Null until the "list" scene is made, and replaced whenever that scene is made again, so it
    // names the latest one.
    std::shared_ptr<SegueSource> source;

    void SetUp() override {
        board->addScene("list", [this] {
            auto made = std::make_shared<SegueSource>("Source", log);
            source = made;
            return made;
        });
        board->addScene("detail", [this] { return screen("Detail"); });
        // The segue's destination is the stack itself, with Compose as its root, so the presented
        // screen is a `NavigationController`.
        board->addScene("compose", [this] {
            return std::make_shared<NavigationController>(screen("Compose"));
        });
        board->setInitialScene("list");
        board->addSegue("list", "detailPush", {"detail", StoryboardSegue::Kind::push});
        board->addSegue("list", "composeSegue", {"compose", StoryboardSegue::Kind::modal});
        // The custom step shows nothing and just logs. Its unchecked cast holds because the
        // "detail" scene makes a `RecordingScreen`.
        board->addSegue(
            "list", "custom",
            {"detail", StoryboardSegue::Kind::custom, [this](StoryboardSegue& s) {
                 log->push_back(
                     "custom to " +
                     static_cast<RecordingScreen&>(*s.destinationViewController()).name());
             }});
    }

    // Must run before a test uses `source`. The log is cleared on the way, so the source's own
    // appearance is not in later expectations.
    std::shared_ptr<NavigationController> showInitialScene() {
        auto initial = board->instantiateInitialViewController();
        return showStack(initial);
    }
    // Converts to the base pointer type before wrapping, as `prepareForSegue` recognises no other
    // type.
    std::any selfSender() { return std::shared_ptr<ViewController>(source); }
};

TEST_F(StoryboardSegues, screensMadeByAStoryboardKnowItAndTheirScene) {
    auto made = board->instantiateViewControllerWithIdentifier("detail");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->storyboard(), board);
    EXPECT_EQ(made->storyboardIdentifier(), "detail");
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier("missing"), nullptr);
    EXPECT_EQ(board->instantiateInitialViewController()->storyboardIdentifier(), "list");
}

TEST_F(StoryboardSegues, aPushSeguePreparesThenPushesTheDestinationAnimated) {
    auto stack = showInitialScene();
    ASSERT_TRUE(source->performSegueWithIdentifier("detailPush", selfSender()));
    // Preparation comes before `Detail.viewDidLoad`, so a source can fill in the destination
    // before its view loads. No "should" entry appears, since this call does not ask.
    EXPECT_EQ(takeLog(),
              (Log{"Source.prepare detailPush fromSelf", "Source.destinationNew",
                   "Detail.viewDidLoad", "Source.viewWillDisappear", "Detail.viewWillAppear"}));
    // The stack already counts the destination as its top while the animation is still running.
    EXPECT_EQ(stack->topViewController(), source->preparedDestination);
    settle();
    EXPECT_EQ(takeLog(), (Log{"Source.viewDidDisappear", "Detail.viewDidAppear"}));
}

TEST_F(StoryboardSegues, aModalSeguePresentsItsDestination) {
    showInitialScene();
    ASSERT_TRUE(source->performSegueWithIdentifier("composeSegue", {}));
    auto presented =
        std::dynamic_pointer_cast<NavigationController>(source->presentedViewController());
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(presented, source->preparedDestination);
    EXPECT_EQ(static_cast<RecordingScreen&>(*presented->topViewController()).name(), "Compose");
}

TEST_F(StoryboardSegues, aCustomSegueRunsTheStoryboardsStep) {
    showInitialScene();
    ASSERT_TRUE(source->performSegueWithIdentifier("custom", {}));
    // As the last entry it also shows that no appearance calls follow the custom step.
    EXPECT_EQ(log->back(), "custom to Detail");
}

TEST_F(StoryboardSegues, aPushSegueWithoutAStackPresentsInstead) {
    auto initial = board->instantiateInitialViewController();
    // The source becomes the window's root with no navigation stack around it, so the push has
    // nowhere to go.
    window.setRootViewController(initial);
    window.makeKeyAndVisible();
    ASSERT_TRUE(source->performSegueWithIdentifier("detailPush", {}));
    EXPECT_EQ(source->presentedViewController(), source->preparedDestination);
}

TEST_F(StoryboardSegues, aSegueTheSceneDoesNotHaveDoesNothing) {
    showInitialScene();
    EXPECT_FALSE(source->performSegueWithIdentifier("otherSegue", {}));
    // The identifier exists on the board, but this screen was not made by a storyboard and so has
    // no segues to find.
    EXPECT_FALSE(screen("Loose")->performSegueWithIdentifier("detailPush", {}));
    EXPECT_TRUE(log->empty());
}

TEST_F(StoryboardSegues, theProgrammaticCallDoesNotAskButAStoryboardControlDoes) {
    auto stack = showInitialScene();
    source->allow = false;
    EXPECT_FALSE(source->triggerSegueWithIdentifier("detailPush", {}));
    // The question is the only entry: after a refusal nothing is prepared and no destination
    // loads.
    EXPECT_EQ(takeLog(), (Log{"Source.should detailPush"}));
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(source->performSegueWithIdentifier("detailPush", {}));
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    source->allow = true;
    // Returns to one screen, so that the count of 2 at the end can come only from the second
    // trigger.
    stack->popToRootViewControllerAnimated(false);
    log->clear();
    EXPECT_TRUE(source->triggerSegueWithIdentifier("detailPush", {}));
    EXPECT_EQ(log->front(), "Source.should detailPush");
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

class MenuScreen : public TableViewController {
public:
    std::vector<std::string> asked;
    bool shouldPerformSegueWithIdentifier(const std::string& identifier,
                                          const std::any& sender) override {
        asked.push_back(identifier);
        // For a row the sender is the selected cell. Any other sender type would make this cast
        // throw.
        return std::any_cast<std::shared_ptr<TableViewCell>>(sender)->text() != "Locked";
    }
};

TEST_F(StoryboardSegues, aMenuRowFollowsItsSegueWhenTheScreenAgrees) {
    auto menu = std::make_shared<MenuScreen>();
    // Hands out the same menu each time, so the test can keep using its own pointer to the screen
    // on display.
    board->addScene("menu", [&] { return menu; });
    board->addSegue("menu", "accountSegue", {"detail", StoryboardSegue::Kind::push});
    board->addSegue("menu", "lockedSegue", {"detail", StoryboardSegue::Kind::push});
    auto stack = showStack(board->instantiateViewControllerWithIdentifier("menu"));
    menu->setStaticSections(
        {{TableViewCell::withText("Account", "accountSegue"), TableViewCell::withText("Help")},
         {TableViewCell::withText("Log out"), TableViewCell::withText("Locked", "lockedSegue")}});
    TableView& table = menu->tableView();
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(1), 2);
    EXPECT_EQ(table.cellForRowAtIndexPath({1, 0})->text(), "Log out");
    // Sections 0 and 1 exist, so section 2 is refused, as is row 5 in a section of two rows.
    EXPECT_FALSE(table.selectRow({2, 0}));
    EXPECT_FALSE(table.selectRow({0, 5}));
    // Help has no segue: the row is selected, yet the screen is not asked.
    EXPECT_TRUE(table.selectRow({0, 1}));
    EXPECT_TRUE(menu->asked.empty());
    // Selecting succeeds although the screen then refuses the segue. The result speaks for the
    // row, and the stack stays at one screen.
    EXPECT_TRUE(table.selectRow({1, 1}));
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(table.selectRow({0, 0}));
    EXPECT_EQ(menu->asked, (std::vector<std::string>{"lockedSegue", "accountSegue"}));
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(table.indexPathForSelectedRow(), (std::optional<IndexPath>{IndexPath{0, 0}}));
}

struct LookupCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> registered;
    UserInterfaceIdiom idiom;
    std::string found;  // empty: none
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const LookupCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class StoryboardLookup : public ScreenModelTest,
                         public ::testing::WithParamInterface<LookupCase> {};

TEST_P(StoryboardLookup, theDevicesOwnVariantComesFirst) {
    for (const auto& name : GetParam().registered)
        Storyboard::registerStoryboard(std::make_shared<Storyboard>(name));
    auto found = Storyboard::storyboardWithName("Main", GetParam().idiom);
    if (GetParam().found.empty()) {
        EXPECT_EQ(found, nullptr);
    } else {
        // Stops the test here on null, before the pointer is used below.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), GetParam().found);
    }
}

// With all three names registered, a phone gets "Main_iphone". Without that variant it falls back
// to "Main", and with "Main_ipad" alone it gets nothing, because another device's variant is no
// substitute.
INSTANTIATE_TEST_SUITE_P(
    Names, StoryboardLookup,
    ::testing::Values(
        LookupCase{"phoneVariant",
                   {"Main", "Main_iphone", "Main_ipad"},
                   UserInterfaceIdiom::phone,
                   "Main_iphone"},
        LookupCase{"padVariant",
                   {"Main", "Main_iphone", "Main_ipad"},
                   UserInterfaceIdiom::pad,
                   "Main_ipad"},
        LookupCase{"plainNameOnAPhone", {"Main", "Main_ipad"}, UserInterfaceIdiom::phone, "Main"},
        LookupCase{"plainNameOnAPad", {"Main", "Main_iphone"}, UserInterfaceIdiom::pad, "Main"},
        LookupCase{"otherDevicesVariantIsNotUsed", {"Main_ipad"}, UserInterfaceIdiom::phone, ""},
        LookupCase{"nothingRegistered", {}, UserInterfaceIdiom::pad, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// Uses no fixture, since the test has to end one environment before it creates the next.
TEST(StoryboardRegistry, eachEnvironmentHasItsOwnStoryboards) {
    {
        testing_support::TestEnvironment first;
        Storyboard::registerStoryboard(std::make_shared<Storyboard>("Account"));
        // Proves that the registration worked, so the null found later is due to the new
        // environment.
        EXPECT_NE(Storyboard::storyboardWithName("Account", UserInterfaceIdiom::phone), nullptr);
    }
    testing_support::TestEnvironment second;
    EXPECT_EQ(Storyboard::storyboardWithName("Account", UserInterfaceIdiom::phone), nullptr);
}

}  // namespace
}  // namespace platform::screen_test
