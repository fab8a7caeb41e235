/*
 * Stores scenes and segues by identifier and builds screens from them on request. A segue lookup
 * starts from the scene identifier stamped on the source screen when it was made, then makes the
 * destination through the same factory path. Storyboards themselves are found by name in a screen
 * environment, the current one unless the caller passes another.
 */
#include "platform/screen/Storyboard.h"

#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/ViewController.h"

namespace platform {
namespace {

const char* idiomSuffix(UserInterfaceIdiom idiom) {
    // Every idiom other than pad gets the phone suffix.
    return idiom == UserInterfaceIdiom::pad ? "_ipad" : "_iphone";
}

}  // namespace

Storyboard::Storyboard(std::string name) : name_(std::move(name)) {}

void Storyboard::addScene(std::string identifier, Factory factory) {
    // Adding an identifier again replaces the earlier factory.
    scenes_[std::move(identifier)] = std::move(factory);
}

void Storyboard::addSegue(std::string sourceScene, std::string identifier,
                          SegueDefinition definition) {
    segues_[{std::move(sourceScene), std::move(identifier)}] = std::move(definition);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier) {
    auto found = scenes_.find(identifier);
    // An empty factory counts as an unknown scene, since calling an empty std::function would
    // throw.
    if (found == scenes_.end() || !found->second) return nullptr;
    auto screen = found->second();
    if (!screen) return nullptr;
    // Set after the factory returns, so these values are not yet in place while the factory runs.
    // shared_from_this needs a storyboard that is owned by a shared_ptr.
    screen->storyboard_ = shared_from_this();
    screen->sceneIdentifier_ = identifier;
    return screen;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    return instantiateViewControllerWithIdentifier(initialScene_);
}

std::shared_ptr<StoryboardSegue> Storyboard::segueWithIdentifier(
    const std::string& identifier, const std::shared_ptr<ViewController>& source) {
    if (!source) return nullptr;
    // The key pairs scene and segue, so two scenes can use the same segue identifier for different
    // destinations.
    auto found = segues_.find({source->storyboardIdentifier(), identifier});
    if (found == segues_.end()) return nullptr;
    auto destination = instantiateViewControllerWithIdentifier(found->second.destination);
    if (!destination) return nullptr;
    return std::make_shared<StoryboardSegue>(identifier, source, std::move(destination),
                                             found->second.kind, found->second.perform);
}

void Storyboard::registerStoryboard(std::shared_ptr<Storyboard> storyboard) {
    ScreenEnvironment::current().registerStoryboard(std::move(storyboard));
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const std::string& name,
                                                           UserInterfaceIdiom idiom) {
    return storyboardWithName(name, idiom, ScreenEnvironment::current());
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const std::string& name,
                                                           UserInterfaceIdiom idiom,
                                                           const ScreenEnvironment& environment) {
    // "Main" on a pad tries "Main_ipad" first, then "Main".
    if (auto variant = environment.storyboard(name + idiomSuffix(idiom))) return variant;
    return environment.storyboard(name);
}

}  // namespace platform
