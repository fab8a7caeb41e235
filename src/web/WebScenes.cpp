/*
 * Fills a storyboard with factories for the send tab and the intercepted pages, and links them by
 * scene name. The factories run when a scene is instantiated, not at registration, so a scene may
 * name another that is added later.
 */
#include "web/WebScenes.h"

#include "platform/Application.h"
#include "platform/ApplicationAppearance.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"
#include "web/RVNConsignmentViewController+Storyboard.h"
#include "web/RVNInterceptURLViewController.h"
#include "web/RVNSendeViewController.h"

namespace WebScenes {

void registerSendeScenes(platform::Storyboard& storyboard) {
    using Kind = platform::StoryboardSegue::Kind;
    storyboard.addScene(sendeScene, [] { return std::make_shared<RVNSendeViewController>(); });
    storyboard.setInitialScene(sendeScene);
    RVNSharedWebViewController::addWebViewSegues(storyboard, sendeScene);
    // The modal route opens the page inside its own navigation stack, while the push below uses
    // the bare page because it joins the stack already there.
    storyboard.addSegue(sendeScene, RVNSendeViewController::interceptURLSegue, {interceptURLStackScene, Kind::modal, {}});
    storyboard.addSegue(sendeScene, RVNSendeViewController::interceptURLPushSegue, {interceptURLPageScene, Kind::push, {}});
    storyboard.addSegue(sendeScene, RVNSendeViewController::mapSegue,
                        {ConsignmentScenes::pickupPointOnMapScene, Kind::push, {}});
    storyboard.addSegue(sendeScene, RVNSendeViewController::shareSegue, {ConsignmentScenes::shareScene, Kind::modal, {}});
}

void registerInterceptURLScenes(platform::Storyboard& storyboard) {
    // The storyboard keeps the factory, so a strong pointer inside it would be a cycle.
    // shared_from_this also requires the storyboard to be owned by a shared pointer.
    std::weak_ptr<platform::Storyboard> weak = storyboard.shared_from_this();
    storyboard.addScene(interceptURLStackScene, [weak]() -> std::shared_ptr<platform::ViewController> {
        auto board = weak.lock();
        // The root page comes from the storyboard's own page scene, so the stack and the push show
        // the same kind of screen. If the storyboard is gone or yields no page, the factory
        // returns null and not an empty stack.
        auto root = board ? board->instantiateViewControllerWithIdentifier(interceptURLPageScene) : nullptr;
        if (!root) return nullptr;
        auto stack = std::make_shared<platform::NavigationController>(std::move(root));
        stack->navigationBar().setBarTintColor(platform::Application::sharedApplication().appearance().navigationBarTintColor);
        stack->navigationBar().setTintColor(platform::Color::white());
        return stack;
    });
    storyboard.addScene(interceptURLPageScene, [] { return std::make_shared<RVNInterceptURLViewController>(); });
    // Linked to the page scene, not the stack scene, so further pages are pushed into the open
    // stack.
    RVNSharedWebViewController::addWebViewSegues(storyboard, interceptURLPageScene);
}

}  // namespace WebScenes
