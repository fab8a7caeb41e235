#pragma once

#include <memory>

#include "platform/screen/NavigationItem.h"
#include "platform/screen/ViewController.h"

inline constexpr const char* refreshImageName = "refresh";
inline constexpr const char* refreshArgument = "refresh";

// Makes a refresh button (icon "refresh", argument and callback event "refresh", calling the
// screen's performButtonAction) the item's right bar button, animated.
void rvn_addRefreshButtonToTarget(platform::NavigationItem& navigationItem,
                                  const std::shared_ptr<platform::ViewController>& target);
