#pragma once

#include <functional>

namespace platform {
class Storyboard;
}  // namespace platform

// The application's storyboards, made in code and registered in the current screen
// environment by name: "Main" (the tab screen), "Welcome", and for each tab
// "Trakko", "Sending", "Zararodiza" and "Profile" with the suffixes "_iphone" and "_ipad".
namespace Storyboards {

inline constexpr const char* mainStoryboard = "Main";
inline constexpr const char* welcomeStoryboard = "Welcome";
inline constexpr const char* trakko = "Trakko";
inline constexpr const char* sending = "Sending";
inline constexpr const char* zararodiza = "Zararodiza";
inline constexpr const char* profile = "Profile";

// Scene identifiers.
inline constexpr const char* tabBarScene = "RVNTabBarController";
inline constexpr const char* consignmentScene = "RVNConsignmentViewController";
inline constexpr const char* welcomeScene = "RVNWelcomeViewController";
inline constexpr const char* placeholderScene = "RVNPlaceholderViewController";
inline constexpr const char* menuScene = "RVNMyProfileTableViewController";
inline constexpr const char* profilePageScene = "RVNProfileViewController";

// Segues.
inline constexpr const char* showWelcomeSegue = "showWelcomeSegue";
inline constexpr const char* profileSegue = "profileSegue";
inline constexpr const char* menuSegue = "menuSegue";

// Fills a tab storyboard with the scenes of screens that their own subsystem builds. A
// registrar sets the storyboard's initial scene; without one the tab shows an empty screen
// titled with the tab's title.
using SceneRegistrar = std::function<void(platform::Storyboard&)>;
struct SceneRegistrars {
    SceneRegistrar trakko;
    SceneRegistrar sending;
    SceneRegistrar zararodiza;
    SceneRegistrar profilePage;
};

// Registers every storyboard, both device variants of each tab storyboard. The "Trakko"
// storyboards also get the welcome scene and, from the received-parcels scene, the modal
// segue "showWelcomeSegue" to it, and the menu scene with the push segue "menuSegue".
void registerStoryboards(const SceneRegistrars& registrars);

// Registers the storyboards with the screens of every subsystem that exists.
void registerApplicationStoryboards();

}  // namespace Storyboards

// Defined with the received-parcels screen: adds its scene under
// Storyboards::consignmentScene and makes it the initial scene, with the segues it starts.
void registerConsignmentScenes(platform::Storyboard& storyboard);
