#pragma once

#include <memory>

#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/View.h"

// Constraint helpers that every view offers (equalities with multiplier 1). The receiver is
// the view the constraints are installed in.

// view.centerY = receiver.centerY.
void rvn_addConstraintCenterYForView(platform::View& receiver, const std::shared_ptr<platform::View>& view);
// Removes the receiver's constraints whose first or second item is the view.
void rvn_removeAllConstraintsForView(platform::View& receiver, const platform::View& view);
// Removes the container's constraints that involve the container and constrain the same
// attribute as the new one (by their first attribute, or else their second), then adds it.
void replaceIfExistsConstraintForContainingView(platform::View& container,
                                                const std::shared_ptr<platform::LayoutConstraint>& costraint);
// view.centerX = receiver.centerX, then view.centerY = receiver.centerY, each replacing.
void addConstraintCenterView(platform::View& receiver, const std::shared_ptr<platform::View>& view);
// receiver.width = width, then receiver.height = height, each replacing.
void addSizeConstraint(platform::View& receiver, double width, double height);
// view.left = receiver.left + distance.
void addLeftConstraint(platform::View& receiver, double distance, const std::shared_ptr<platform::View>& forContainedView);
