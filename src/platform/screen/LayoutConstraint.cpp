/*
 * Builds constraints between views, installs them in the view tree and describes them as text.
 * make() fills in the data without touching the views; activate() then finds the owning view and
 * hands the constraint to it, and deactivate() asks that owner to let it go. Nothing here computes
 * a frame.
 */
#include "platform/screen/LayoutConstraint.h"

#include <cstdio>

#include "platform/screen/View.h"

namespace platform {
namespace {

// Walks up from first, starting with first itself, so the first match is also the nearest. Two
// views in separate trees run out of superviews and give null.
std::shared_ptr<View> commonAncestor(const std::shared_ptr<View>& first,
                                     const std::shared_ptr<View>& second) {
    for (auto candidate = first; candidate; candidate = candidate->superview()) {
        if (second->isDescendantOfView(*candidate)) return candidate;
    }
    return nullptr;
}

const char* relationText(LayoutConstraint::Relation relation) {
    switch (relation) {
        case LayoutConstraint::Relation::lessThanOrEqual:
            return "<=";
        case LayoutConstraint::Relation::greaterThanOrEqual:
            return ">=";
        case LayoutConstraint::Relation::equal:
            break;
    }
    return "==";
}

// %g keeps six significant digits and drops trailing zeros, so 44.0 prints as 44 and 0.5 as 0.5;
// its longest output fits the buffer.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const std::shared_ptr<View>& first,
                                                         Attribute firstAttribute,
                                                         Relation relation,
                                                         const std::shared_ptr<View>& second,
                                                         Attribute secondAttribute,
                                                         double multiplier, double constant) {
    // Plain new, because the constructor is private and std::make_shared could not reach it.
    std::shared_ptr<LayoutConstraint> constraint(new LayoutConstraint());
    constraint->first_ = first;
    constraint->firstAttribute_ = firstAttribute;
    constraint->relation_ = relation;
    constraint->second_ = second;
    // An expired weak pointer looks the same as one that was not set, so the presence of a second
    // item is recorded separately for activate().
    constraint->hasSecond_ = second != nullptr;
    constraint->secondAttribute_ = second ? secondAttribute : Attribute::notAnAttribute;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    return constraint;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const std::shared_ptr<View>& first,
                                                         Attribute attribute, double constant) {
    return make(first, attribute, Relation::equal, nullptr, Attribute::notAnAttribute, 1, constant);
}

bool LayoutConstraint::involves(const View& view) const {
    return first_.lock().get() == &view || second_.lock().get() == &view;
}

bool LayoutConstraint::activate() {
    auto first = first_.lock();
    if (!first) return false;
    auto second = second_.lock();
    // A relation whose second item is gone must not be taken for a size constraint, which would
    // install it in the first item.
    if (hasSecond_ && !second) return false;
    auto owner = second ? commonAncestor(first, second) : first;
    if (!owner) return false;
    owner->addConstraint(shared_from_this());
    return true;
}

void LayoutConstraint::deactivate() {
    // The constraint is found again by its own shared pointer; without a living owner the call
    // does nothing.
    if (auto owner = owner_.lock()) owner->removeConstraint(shared_from_this());
}

const char* LayoutConstraint::attributeName(Attribute attribute) {
    switch (attribute) {
        case Attribute::left:
            return "left";
        case Attribute::right:
            return "right";
        case Attribute::top:
            return "top";
        case Attribute::bottom:
            return "bottom";
        case Attribute::leading:
            return "leading";
        case Attribute::trailing:
            return "trailing";
        case Attribute::width:
            return "width";
        case Attribute::height:
            return "height";
        case Attribute::centerX:
            return "centerX";
        case Attribute::centerY:
            return "centerY";
        case Attribute::notAnAttribute:
            break;
    }
    return "none";
}

// A size constraint reads like "Label.width == 44", without the multiplier. An item that has been
// destroyed has no class name left to print, so the first one shows as "(gone)".
std::string LayoutConstraint::description() const {
    auto first = first_.lock();
    auto second = second_.lock();
    std::string text = (first ? first->className() : std::string("(gone)")) + "." +
                       attributeName(firstAttribute_) + " " + relationText(relation_) + " ";
    if (!second) return text + number(constant_);
    return text + second->className() + "." + attributeName(secondAttribute_) + " × " +
           number(multiplier_) + " + " + number(constant_);
}

}  // namespace platform
