/*
 * Registers factories that build the share screens on demand, and the push segue that links them.
 * The stack's factory asks the storyboard for its root screen only when it runs, so that scene may
 * be registered after it.
 */
#include "sharing/ShareScenes.h"

#include "platform/Application.h"
#include "platform/ApplicationAppearance.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"
#include "sharing/RVNAddressBookViewController.h"
#include "sharing/RVNAddressDetailTableViewController.h"
#include "web/RVNConsignmentViewController+Storyboard.h"

namespace ShareScenes {

void registerShareScenes(platform::Storyboard& storyboard) {
    // The storyboard keeps the factory, so a strong pointer captured in it would keep the
    // storyboard alive forever.
    std::weak_ptr<platform::Storyboard> weak = storyboard.shared_from_this();
    storyboard.addScene(ConsignmentScenes::shareScene, [weak]() -> std::shared_ptr<platform::ViewController> {
        auto board = weak.lock();
        // A storyboard that is gone and a root scene that can't be made both end in null, before
        // any stack is built.
        auto root = board ? board->instantiateViewControllerWithIdentifier(addressBookScene) : nullptr;
        if (!root) return nullptr;
        auto stack = std::make_shared<platform::NavigationController>(std::move(root));
        // The appearance's bar colour, as every navigation bar of the application has it.
        stack->navigationBar().setBarTintColor(platform::Application::sharedApplication().appearance().navigationBarTintColor);
        stack->navigationBar().setTintColor(platform::Color::white());
        return stack;
    });
    storyboard.addScene(addressBookScene, [] { return std::make_shared<RVNAddressBookViewController>(); });
    storyboard.addScene(addressDetailScene, [] { return std::make_shared<RVNAddressDetailTableViewController>(); });
    storyboard.addSegue(addressBookScene, RVNAddressBookViewController::writeConsignmentNameSegue,
                        {addressDetailScene, platform::StoryboardSegue::Kind::push, {}});
}

}  // namespace ShareScenes
