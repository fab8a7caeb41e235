/*
 * Fills the storyboard with the profile page and the feedback screen, each made by its own
 * factory, and ties them together with segues. The feedback screen is pushed onto the stack, while
 * an intercepted page opens modally over the profile page, next to the segues shared by the web
 * screens.
 */
#include "web/ProfileScenes.h"

#include "platform/screen/Storyboard.h"
#include "web/RVNConsignmentViewController+Storyboard.h"
#include "web/RVNFeedbackViewController.h"
#include "web/RVNProfileViewController.h"

namespace ProfileScenes {

// The intercepted-page scene that "interceptURLSegue" opens is registered beside these.
void registerProfileScenes(platform::Storyboard& storyboard) {
    using Kind = platform::StoryboardSegue::Kind;
    const std::string scene = Storyboards::profilePageScene;
    storyboard.addScene(scene, [] { return std::make_shared<RVNProfileViewController>(); });
    RVNSharedWebViewController::addWebViewSegues(storyboard, scene);
    storyboard.addScene(feedbackScene, [] { return std::make_shared<RVNFeedbackViewController>(); });
    storyboard.addSegue(scene, RVNProfileViewController::feedbackPushSegue, {feedbackScene, Kind::push, {}});
    storyboard.addSegue(scene, RVNProfileViewController::interceptURLSegue,
                        {ConsignmentScenes::interceptURLScene, Kind::modal, {}});
}

}  // namespace ProfileScenes
