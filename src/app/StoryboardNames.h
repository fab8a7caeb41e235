#pragma once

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

}  // namespace Storyboards
