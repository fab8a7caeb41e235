#pragma once

namespace platform {
class Storyboard;
}  // namespace platform

// The scenes of the profile tab's storyboard that the web shell makes: the profile page
// (Storyboards::profilePageScene) with its segues, and the feedback screen.
namespace ProfileScenes {

inline constexpr const char* feedbackScene = "RVNFeedbackViewController";

void registerProfileScenes(platform::Storyboard& storyboard);

}  // namespace ProfileScenes
