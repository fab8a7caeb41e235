#pragma once

#include <functional>

#include "app/StoryboardNames.h"

namespace platform {
class Storyboard;
}  // namespace platform

// The application's storyboards, made in code and registered in the current screen
// environment under the names of StoryboardNames.h.
namespace Storyboards {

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
