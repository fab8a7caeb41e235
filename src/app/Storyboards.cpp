/*
 * Builds ten storyboards in code and registers them: four tab names times two device suffixes,
 * plus the main and welcome ones. Scenes are added as factories, so screens are made when a
 * factory runs and not at registration. Where a tab or the profile page can be supplied from
 * outside, a placeholder is added first and the registrar, if there is one, runs after it on the
 * same storyboard.
 */
#include "app/Storyboards.h"

#include <memory>
#include <string>

#include "app/LocalizedText.h"
#include "app/RVNMyProfileTableViewController.h"
#include "app/RVNPlaceholderViewController.h"
#include "app/RVNTabBarController.h"
#include "app/TabLayout.h"
#include "platform/screen/Storyboard.h"
#include "ui/RVNWelcomeViewController.h"

namespace Storyboards {
namespace {

// These must match the suffixes that RVNTabBarController.cpp appends when it looks a tab up; a
// mismatch ends there in the missing-storyboard error.
constexpr const char* deviceSuffixes[] = {"_iphone", "_ipad"};
constexpr const char* profilePageTitleKey = "PROFILE_HEADER_TEXT";

platform::Storyboard::Factory placeholder(std::string titleKey) {
    // Only the key is captured, so the title is looked up when the screen is made.
    return [titleKey] { return std::make_shared<RVNPlaceholderViewController>(localizedString(titleKey)); };
}

std::string tabTitleKey(const std::string& name) {
    auto item = TabLayout::itemForStoryboard(name);
    // A name without a layout serves as its own title key.
    return item ? item->titleKey : name;
}

void addWelcomeScene(platform::Storyboard& storyboard) {
    storyboard.addScene(welcomeScene, [] { return std::make_shared<RVNWelcomeViewController>(); });
}

void addMenuScene(platform::Storyboard& storyboard) {
    storyboard.addScene(menuScene, [] { return std::make_shared<RVNMyProfileTableViewController>(); });
}

// The tab's own screen when its registrar adds one, else the empty screen.
void fillTab(platform::Storyboard& storyboard, const std::string& name, const SceneRegistrar& registrar) {
    storyboard.addScene(placeholderScene, placeholder(tabTitleKey(name)));
    storyboard.setInitialScene(placeholderScene);
    // Runs last so that the registrar can add its scene and make it the initial one. If it leaves
    // the initial scene alone, the tab keeps the empty screen.
    if (registrar) registrar(storyboard);
}

void fillTrakko(platform::Storyboard& storyboard, const SceneRegistrars& registrars) {
    fillTab(storyboard, trakko, registrars.trakko);
    addWelcomeScene(storyboard);
    // Both segues start from consignmentScene, which is not added in this function; the registrar
    // has to add it under that identifier for them to have a source.
    storyboard.addSegue(consignmentScene, showWelcomeSegue, {welcomeScene, platform::StoryboardSegue::Kind::modal, {}});
    addMenuScene(storyboard);
    storyboard.addSegue(consignmentScene, menuSegue, {menuScene, platform::StoryboardSegue::Kind::push, {}});
}

void fillProfile(platform::Storyboard& storyboard, const SceneRegistrars& registrars) {
    addMenuScene(storyboard);
    // Unlike the other tabs, this one starts at the menu; the placeholder stands only for the page
    // behind it.
    storyboard.setInitialScene(menuScene);
    storyboard.addScene(profilePageScene, placeholder(profilePageTitleKey));
    if (registrars.profilePage) registrars.profilePage(storyboard);
    // Starts at the menu and carries the identifier held by its profile row, the one the session
    // check guards. A page supplied by the registrar is reached only under profilePageScene.
    storyboard.addSegue(menuScene, profileSegue, {profilePageScene, platform::StoryboardSegue::Kind::push, {}});
}

void registerTabStoryboards(const std::string& name,
                            const std::function<void(platform::Storyboard&)>& fill) {
    // Each suffix gets a fresh storyboard, so fill, and any registrar it calls, runs twice:
    // "Profile" gives "Profile_iphone" and "Profile_ipad".
    for (const char* suffix : deviceSuffixes) {
        auto storyboard = std::make_shared<platform::Storyboard>(name + suffix);
        fill(*storyboard);
        platform::Storyboard::registerStoryboard(storyboard);
    }
}

void registerMain() {
    auto storyboard = std::make_shared<platform::Storyboard>(mainStoryboard);
    storyboard->addScene(tabBarScene, [] {
        auto tabs = std::make_shared<RVNTabBarController>();
        // The controller is made in code, so this call is explicit, and it comes before the return
        // so that the tabs exist when the view loads. It instantiates the tab storyboards, which
        // must be registered before this factory runs.
        tabs->awakeFromNib();
        return tabs;
    });
    storyboard->setInitialScene(tabBarScene);
    platform::Storyboard::registerStoryboard(storyboard);
}

void registerWelcome() {
    auto storyboard = std::make_shared<platform::Storyboard>(welcomeStoryboard);
    // The same scene is also in the Trakko storyboards, as the target of a modal segue; here it is
    // the starting screen.
    addWelcomeScene(*storyboard);
    storyboard->setInitialScene(welcomeScene);
    platform::Storyboard::registerStoryboard(storyboard);
}

}  // namespace

void registerStoryboards(const SceneRegistrars& registrars) {
    // Capturing registrars by reference is enough because registerTabStoryboards calls the
    // function before it returns and does not store it.
    registerTabStoryboards(trakko, [&](platform::Storyboard& storyboard) { fillTrakko(storyboard, registrars); });
    registerTabStoryboards(sending, [&](platform::Storyboard& storyboard) {
        fillTab(storyboard, sending, registrars.sending);
    });
    registerTabStoryboards(zararodiza, [&](platform::Storyboard& storyboard) {
        fillTab(storyboard, zararodiza, registrars.zararodiza);
    });
    registerTabStoryboards(profile, [&](platform::Storyboard& storyboard) { fillProfile(storyboard, registrars); });
    registerMain();
    registerWelcome();
}

}  // namespace Storyboards
