/*
 * Builds equalities between a child view and the receiver, or fixed sizes for the receiver, and
 * installs them in the receiver. The centring and size helpers go through a shared replace step,
 * which drops what the receiver held on the same attribute before adding. The centre-Y and left
 * helpers add without looking at what is already installed.
 */
#include "ui/ViewConstraintHelpers.h"

#include <vector>

using platform::LayoutConstraint;
using platform::View;
using Attribute = LayoutConstraint::Attribute;
using Relation = LayoutConstraint::Relation;

namespace {

// The view must already be owned by a shared_ptr, or shared_from_this fails.
std::shared_ptr<View> self(View& view) { return view.shared_from_this(); }

std::shared_ptr<LayoutConstraint> equal(const std::shared_ptr<View>& first, Attribute attribute,
                                        const std::shared_ptr<View>& second, double constant = 0) {
    return LayoutConstraint::make(first, attribute, Relation::equal, second, attribute, 1, constant);
}

}  // namespace

void rvn_addConstraintCenterYForView(View& receiver, const std::shared_ptr<View>& view) {
    receiver.addConstraint(equal(view, Attribute::centerY, self(receiver)));
}

void rvn_removeAllConstraintsForView(View& receiver, const View& view) {
    // Collected first, so that nothing is removed while the loop walks the constraints.
    std::vector<std::shared_ptr<LayoutConstraint>> involved;
    for (const auto& constraint : receiver.constraints()) {
        if (constraint->involves(view)) involved.push_back(constraint);
    }
    receiver.removeConstraints(involved);
}

void replaceIfExistsConstraintForContainingView(View& container,
                                                const std::shared_ptr<LayoutConstraint>& costraint) {
    const Attribute attribute = costraint->firstAttribute();
    std::vector<std::shared_ptr<LayoutConstraint>> replaced;
    for (const auto& existing : container.constraints()) {
        // A constraint between two children only is kept, even on the same attribute.
        if (!existing->involves(container)) continue;
        // Either side counts: a new centerX constraint also displaces child.left =
        // container.centerX, whose second attribute matches.
        if (existing->firstAttribute() == attribute || existing->secondAttribute() == attribute) {
            replaced.push_back(existing);
        }
    }
    // The old ones go first, so old and new are not installed together.
    container.removeConstraints(replaced);
    container.addConstraint(costraint);
}

void addConstraintCenterView(View& receiver, const std::shared_ptr<View>& view) {
    replaceIfExistsConstraintForContainingView(receiver, equal(view, Attribute::centerX, self(receiver)));
    // This call leaves the centerX constraint just added alone, because its attributes differ.
    replaceIfExistsConstraintForContainingView(receiver, equal(view, Attribute::centerY, self(receiver)));
}

void addSizeConstraint(View& receiver, double width, double height) {
    replaceIfExistsConstraintForContainingView(receiver, LayoutConstraint::make(self(receiver), Attribute::width, width));
    replaceIfExistsConstraintForContainingView(receiver, LayoutConstraint::make(self(receiver), Attribute::height, height));
}

void addLeftConstraint(View& receiver, double distance, const std::shared_ptr<View>& forContainedView) {
    receiver.addConstraint(equal(forContainedView, Attribute::left, self(receiver), distance));
}
