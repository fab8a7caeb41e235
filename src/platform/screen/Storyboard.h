#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/screen/StoryboardSegue.h"
#include "platform/screen/UserInterfaceIdiom.h"

namespace platform {

class ScreenEnvironment;
class ViewController;

// A named set of screen layouts: scenes (identifier → a factory that makes the screen), an
// initial scene, and the segues each scene starts (segue identifier → destination scene and
// kind). Screens made here know their storyboard and scene, so performSegueWithIdentifier
// finds their segues. Create storyboards with std::make_shared and register them by name.
class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;
    struct SegueDefinition {
        std::string destination;
        StoryboardSegue::Kind kind = StoryboardSegue::Kind::push;
        StoryboardSegue::CustomPerform perform;  // for custom segues
    };

    explicit Storyboard(std::string name);

    const std::string& name() const { return name_; }
    void addScene(std::string identifier, Factory factory);
    void setInitialScene(std::string identifier) { initialScene_ = std::move(identifier); }
    const std::string& initialScene() const { return initialScene_; }
    bool hasScene(const std::string& identifier) const { return scenes_.count(identifier) != 0; }
    void addSegue(std::string sourceScene, std::string identifier, SegueDefinition definition);

    // A new screen for the scene; none for an unknown scene or a factory that made none.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(
        const std::string& identifier);
    std::shared_ptr<ViewController> instantiateInitialViewController();
    // The segue of the source's scene with its destination made; none when the scene has no
    // such segue or the destination cannot be made.
    std::shared_ptr<StoryboardSegue> segueWithIdentifier(
        const std::string& identifier, const std::shared_ptr<ViewController>& source);

    // The registry of the current screen environment.
    static void registerStoryboard(std::shared_ptr<Storyboard> storyboard);
    // The device's own variant first ("Main_iphone" on phones, "Main_ipad" on tablets), then
    // the plain name; none when neither is registered.
    static std::shared_ptr<Storyboard> storyboardWithName(const std::string& name,
                                                          UserInterfaceIdiom idiom);
    static std::shared_ptr<Storyboard> storyboardWithName(const std::string& name,
                                                          UserInterfaceIdiom idiom,
                                                          const ScreenEnvironment& environment);

private:
    std::string name_;
    std::map<std::string, Factory> scenes_;
    std::string initialScene_;
    std::map<std::pair<std::string, std::string>, SegueDefinition> segues_;
};

}  // namespace platform
