#pragma once

#include <memory>
#include <string>

namespace platform {

class View;

// A layout relation kept as data: first.attribute (relation) second.attribute × multiplier +
// constant. The model records constraints and answers questions about them; it does not
// solve them (frames are set explicitly), a rendering back end may.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    enum class Attribute {
        notAnAttribute,
        left,
        right,
        top,
        bottom,
        leading,
        trailing,
        width,
        height,
        centerX,
        centerY
    };
    enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };

    // first.firstAttribute = second.secondAttribute × multiplier + constant. The items are
    // held weakly: a constraint never keeps a view alive.
    static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View>& first,
                                                  Attribute firstAttribute, Relation relation,
                                                  const std::shared_ptr<View>& second,
                                                  Attribute secondAttribute, double multiplier = 1,
                                                  double constant = 0);
    // first.attribute = constant (a size constraint: no second item).
    static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View>& first,
                                                  Attribute attribute, double constant);

    std::shared_ptr<View> firstItem() const { return first_.lock(); }
    std::shared_ptr<View> secondItem() const { return second_.lock(); }
    Attribute firstAttribute() const { return firstAttribute_; }
    Attribute secondAttribute() const { return secondAttribute_; }
    Relation relation() const { return relation_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    void setConstant(double constant) { constant_ = constant; }
    double priority() const { return priority_; }
    void setPriority(double priority) { priority_ = priority; }

    // True when the given view is the first or the second item.
    bool involves(const View& view) const;

    // Installed in a view (the owner). activate() installs it in the nearest common ancestor
    // of its items (the first item itself when there is no second); false when they share
    // none or an item is gone. deactivate() removes it from its owner.
    bool isActive() const { return owner_.lock() != nullptr; }
    bool activate();
    void deactivate();
    std::shared_ptr<View> owner() const { return owner_.lock(); }

    // "first.centerY == second.centerY × 1 + 0", for dumps and test messages.
    std::string description() const;
    static const char* attributeName(Attribute attribute);

private:
    friend class View;
    LayoutConstraint() = default;

    std::weak_ptr<View> first_;
    std::weak_ptr<View> second_;
    bool hasSecond_ = false;
    Attribute firstAttribute_ = Attribute::notAnAttribute;
    Attribute secondAttribute_ = Attribute::notAnAttribute;
    Relation relation_ = Relation::equal;
    double multiplier_ = 1;
    double constant_ = 0;
    double priority_ = 1000;
    std::weak_ptr<View> owner_;
};

}  // namespace platform
