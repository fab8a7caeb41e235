#pragma once

#include <memory>

class KDVAppDelegate;

// What the program's entry point does before the platform launches the application: the
// storyboards are registered and a new KDVAppDelegate becomes the application object's
// delegate. The caller then launches (platform::Application::launch).
std::shared_ptr<KDVAppDelegate> installApplicationDelegate();
