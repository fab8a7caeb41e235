/*
 * Checks the helpers that place a child view within its parent, either by moving its frame or by
 * installing layout constraints. Every test starts from a 320 by 400 container that already holds
 * a 100 by 50 child, and the expected numbers follow from those sizes. Frame tests call a helper
 * and read the frame back at once. Constraint tests call the adding helpers, some of them twice,
 * and then inspect the constraint list of the view that holds the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/View.h"
#include "support/TestEnvironment.h"
#include "ui/ViewConstraintHelpers.h"
#include "ui/ViewFrameCentering.h"

namespace {

using platform::LayoutConstraint;
using platform::Rect;
using platform::View;
using Attribute = LayoutConstraint::Attribute;

class ViewLayoutHelpersTest : public ::testing::Test {
protected:
    // Declared ahead of the views, so it is constructed before them and destroyed after them.
    testing_support::TestEnvironment env;
    std::shared_ptr<View> container = std::make_shared<View>(Rect{0, 0, 320, 400});
    std::shared_ptr<View> child = std::make_shared<View>(Rect{0, 0, 100, 50});
    void SetUp() override { container->addSubview(child); }

    // Matches on the first attribute alone, whichever view the constraint belongs to, and keeps
    // the order of the view's own list.
    std::vector<std::shared_ptr<LayoutConstraint>> constraintsOn(const View& view, Attribute attribute) const {
        std::vector<std::shared_ptr<LayoutConstraint>> found;
        for (const auto& constraint : view.constraints()) {
            if (constraint->firstAttribute() == attribute) found.push_back(constraint);
        }
        return found;
    }
};

TEST_F(ViewLayoutHelpersTest, centeringVerticallyWithAnOffsetUsesTheSuperviewsHeight) {
    container->setFrame({0, 0, 320, 400});
    child->setFrame({5, 0, 100, 50});
    // The centred y is (400 - 50) / 2 = 175, and adding 40 gives 215. The x of 5 must survive.
    centerYInSuperviewThenAddY(*child, 40);
    EXPECT_EQ(child->frame(), (Rect{5, 215, 100, 50}));
}

TEST_F(ViewLayoutHelpersTest, centeringMovesOnlyTheOrigin) {
    centerXInSuperview(*child);
    EXPECT_EQ(child->frame(), (Rect{110, 0, 100, 50}));
    // The helpers change the frame in place, so it is put back; otherwise x would still be 110 in
    // the next check.
    child->setFrame({0, 0, 100, 50});
    centerYInSuperview(*child);
    EXPECT_EQ(child->frame(), (Rect{0, 175, 100, 50}));
    child->setFrame({0, 0, 100, 50});
    centerXandYInSuperview(*child);
    EXPECT_EQ(child->frame(), (Rect{110, 175, 100, 50}));
}

TEST_F(ViewLayoutHelpersTest, centeringWithoutASuperviewDoesNothing) {
    auto alone = std::make_shared<View>(Rect{1, 2, 3, 4});
    centerXandYInSuperview(*alone);
    centerYInSuperviewThenAddY(*alone, 10);
    EXPECT_EQ(alone->frame(), (Rect{1, 2, 3, 4}));
}

// Both constraints are held by the container and tie the child to it. A second call must leave two
// entries, not four.
TEST_F(ViewLayoutHelpersTest, centeringTwiceKeepsOneConstraintPerAxis) {
    addConstraintCenterView(*container, child);
    addConstraintCenterView(*container, child);
    ASSERT_EQ(container->constraints().size(), 2u);
    for (auto attribute : {Attribute::centerX, Attribute::centerY}) {
        const auto found = constraintsOn(*container, attribute);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->firstItem(), child);
        EXPECT_EQ(found[0]->secondItem(), container);
        EXPECT_EQ(found[0]->secondAttribute(), attribute);
    }
}

TEST_F(ViewLayoutHelpersTest, aNewSizeReplacesTheOldOne) {
    addSizeConstraint(*child, 100, 44);
    addSizeConstraint(*child, 140, 44);
    // Width and height sit on the child itself with no second item, and the repeated call replaces
    // both, even the unchanged 44.
    ASSERT_EQ(child->constraints().size(), 2u);
    EXPECT_EQ(constraintsOn(*child, Attribute::width).at(0)->constant(), 140);
    EXPECT_EQ(constraintsOn(*child, Attribute::height).at(0)->constant(), 44);
    EXPECT_EQ(constraintsOn(*child, Attribute::width).at(0)->secondItem(), nullptr);
}

TEST_F(ViewLayoutHelpersTest, replacingLeavesConstraintsOfOtherAttributes) {
    addLeftConstraint(*container, 40, child);
    rvn_addConstraintCenterYForView(*container, child);
    replaceIfExistsConstraintForContainingView(
        *container, LayoutConstraint::make(child, Attribute::centerX, LayoutConstraint::Relation::equal, container,
                                           Attribute::centerX));
    EXPECT_EQ(container->constraints().size(), 3u);
    const auto left = constraintsOn(*container, Attribute::left);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->constant(), 40);
    EXPECT_EQ(left[0]->firstItem(), child);
}

TEST_F(ViewLayoutHelpersTest, removingAViewsConstraintsKeepsTheOthers) {
    auto other = std::make_shared<View>();
    container->addSubview(other);
    // Removal with nothing installed must be harmless. Later the child's two constraints go, while
    // the other view's vertical one stays although it shares the centerY attribute.
    rvn_removeAllConstraintsForView(*container, *child);
    EXPECT_TRUE(container->constraints().empty());
    addConstraintCenterView(*container, child);
    rvn_addConstraintCenterYForView(*container, other);
    rvn_removeAllConstraintsForView(*container, *child);
    ASSERT_EQ(container->constraints().size(), 1u);
    EXPECT_EQ(container->constraints()[0]->firstItem(), other);
}

}  // namespace
