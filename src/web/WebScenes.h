#pragma once

namespace platform {
class Storyboard;
}  // namespace platform

// The scenes of the send tab and of the intercepted pages, for the storyboards that show them.
namespace WebScenes {

inline constexpr const char* sendeScene = "RVNSendeViewController";
// A navigation stack whose top screen is the intercepted page ("interceptURLSegue").
inline constexpr const char* interceptURLStackScene = "RVNInterceptURLViewController";
// The intercepted page alone ("interceptURLPushSegue", and the pages it pushes).
inline constexpr const char* interceptURLPageScene = "RVNInterceptURLPage";

// The send tab's scene as the initial scene, with its segues.
void registerSendeScenes(platform::Storyboard& storyboard);
// Both intercepted-page scenes, with the pushes inside the intercepted stack.
void registerInterceptURLScenes(platform::Storyboard& storyboard);

}  // namespace WebScenes
