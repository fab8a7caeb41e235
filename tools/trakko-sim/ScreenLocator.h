#pragma once

#include <memory>
#include <vector>

namespace platform {
class AlertController;
class AlertView;
class NavigationController;
class TabBarController;
class TableView;
class View;
class ViewController;
class WebView;
class Window;
}  // namespace platform

namespace sim {

// Finds what the user sees in the current environment's key window. A layer is the root
// screen or a screen presented above it (alerts aside); each layer shows its visible
// content: the top screen of a navigation stack, the selected screen of a tab screen.
namespace ScreenLocator {

platform::Window* window();
std::shared_ptr<platform::ViewController> rootScreen();
std::shared_ptr<platform::TabBarController> tabScreen();
// The screens presented above the root, in order (front last), alerts included.
std::vector<std::shared_ptr<platform::ViewController>> presentedChain();
// The visible content of every layer, front first.
std::vector<std::shared_ptr<platform::ViewController>> layers();
// The screen in front (none before launch).
std::shared_ptr<platform::ViewController> frontScreen();
// The visible content screen of a container (the screen itself for a plain one).
std::shared_ptr<platform::ViewController> visibleContent(const std::shared_ptr<platform::ViewController>& screen);
// The navigation stack of the first layer that has one.
std::shared_ptr<platform::NavigationController> frontmostNavigationController();

// The alert in front: the newest alert view on screen, else a presented alert controller.
std::shared_ptr<platform::AlertView> frontAlertView();
std::shared_ptr<platform::AlertController> frontAlertController();

// The first view of the type in the screen's view hierarchy, depth first.
std::shared_ptr<platform::WebView> webViewIn(platform::ViewController& screen);
std::shared_ptr<platform::TableView> tableViewIn(platform::ViewController& screen);
// The table the user's row taps reach: that of an overlay that shows, else the first visible
// table of the screen.
std::shared_ptr<platform::TableView> frontTableIn(platform::ViewController& screen);

// Every screen of the window: the root's hierarchy and what is presented, containers first.
std::vector<std::shared_ptr<platform::ViewController>> allScreens();
// The innermost screen whose view holds the view; none for a view outside every screen.
std::shared_ptr<platform::ViewController> ownerOf(const platform::View& view);

}  // namespace ScreenLocator
}  // namespace sim
