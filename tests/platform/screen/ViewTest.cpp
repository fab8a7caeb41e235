/*
 * Checks the view tree by building small trees, changing them and reading back order, frames,
 * links and recorded events. Tagged views make the subview order easy to compare as a list of
 * numbers. The later groups build on that tree: constraints pick their owner by common ancestor,
 * snapshots get pixels from the renderer set on the root, and that renderer hears about changes to
 * the views attached below it. Several tests let a view die on purpose, to show which links keep
 * it alive and which turn null.
 */
#include "platform/screen/View.h"

#include <gtest/gtest.h>

#include "platform/screen/ImageView.h"
#include "platform/screen/Label.h"
#include "platform/screen/Picture.h"
#include "platform/screen/RecordingRenderer.h"

namespace platform {
namespace {

std::shared_ptr<View> viewTagged(int tag, Rect frame = {}) {
    auto view = std::make_shared<View>(frame);
    view->setTag(tag);
    return view;
}

// Lists direct subviews from back to front, so the last number is the view on top.
std::vector<int> tagsOf(const View& parent) {
    std::vector<int> tags;
    for (const auto& subview : parent.subviews()) tags.push_back(subview->tag());
    return tags;
}

TEST(ViewHierarchy, insertBelowTopmostPutsTheViewUnderTheLastSubview) {
    auto parent = viewTagged(0);
    parent->addSubview(viewTagged(1));
    parent->addSubview(viewTagged(2));
    auto web = viewTagged(9);
    // The last subview is the topmost, so the new view lands between 1 and 2.
    parent->insertSubviewBelowSubview(web, parent->subviews().back());
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 9, 2}));
    EXPECT_EQ(web->superview(), parent);
}

TEST(ViewHierarchy, insertBelowMovesAViewFromAnotherSuperview) {
    auto first = viewTagged(0);
    auto second = viewTagged(0);
    auto web = viewTagged(9);
    first->addSubview(web);
    auto screenshot = viewTagged(4242);
    second->addSubview(screenshot);
    // A view has one superview at a time: inserting it here also takes it out of the first
    // parent's list.
    second->insertSubviewBelowSubview(web, screenshot);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(tagsOf(*second), (std::vector<int>{9, 4242}));
}

TEST(ViewHierarchy, insertBelowAMissingSiblingAddsOnTop) {
    auto parent = viewTagged(0);
    parent->addSubview(viewTagged(1));
    // Neither a null sibling nor one that is not a subview of this parent gives a position, so the
    // view goes on top. The second call therefore puts 8 above 9.
    parent->insertSubviewBelowSubview(viewTagged(9), nullptr);
    parent->insertSubviewBelowSubview(viewTagged(8), viewTagged(5));
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 9, 8}));
}

TEST(ViewHierarchy, insertBelowItselfKeepsTheViewInTheTree) {
    auto parent = viewTagged(0);
    auto web = viewTagged(9);
    parent->addSubview(viewTagged(1));
    parent->addSubview(web);
    // The view is its own reference point. Taking it out first would lose the position to insert
    // at, so the order has to survive this call unchanged.
    parent->insertSubviewBelowSubview(web, web);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 9}));
}

TEST(ViewHierarchy, bringToFrontAndSendToBackReorder) {
    auto parent = viewTagged(0);
    auto a = viewTagged(1);
    parent->addSubview(a);
    parent->addSubview(viewTagged(2));
    auto c = viewTagged(3);
    parent->addSubview(c);
    // From {1, 2, 3}, moving view 1 to the end gives {2, 3, 1}.
    parent->bringSubviewToFront(a);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 3, 1}));
    parent->sendSubviewToBack(c);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 2, 1}));
    // View 3 leaves its place at the back before it is put directly after view 1: {3, 2, 1}
    // becomes {2, 1, 3}.
    parent->insertSubviewAboveSubview(c, a);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 1, 3}));
}

TEST(ViewHierarchy, aViewCannotBecomeItsOwnDescendant) {
    auto parent = viewTagged(1);
    auto child = viewTagged(2);
    parent->addSubview(child);
    // Both calls are ignored. A loop in the tree would leave walks up or down it without an end.
    child->addSubview(parent);
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(parent->superview(), nullptr);
}

TEST(ViewHierarchy, viewWithTagSearchesSelfThenDepthFirst) {
    auto root = viewTagged(7);
    auto branch = viewTagged(1);
    auto deep = viewTagged(808);
    branch->addSubview(deep);
    root->addSubview(branch);
    auto later = viewTagged(808);
    root->addSubview(later);
    EXPECT_EQ(root->viewWithTag(7), root);
    // Both views carry tag 808. The deeper one wins because its whole branch is searched before
    // the next sibling.
    EXPECT_EQ(root->viewWithTag(808), deep);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    // With the first match detached, the same search goes on to the later sibling.
    deep->removeFromSuperview();
    EXPECT_EQ(root->viewWithTag(808), later);
    EXPECT_EQ(deep->superview(), nullptr);
}

TEST(ViewHierarchy, subviewsOutliveTheirSuperviewWithoutADanglingLink) {
    auto child = viewTagged(2);
    {
        // The parent dies at the end of this block while the test still holds the child, whose
        // link upwards must then read null.
        auto parent = viewTagged(1);
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ViewGeometry, flexibleSubviewsFollowTheSuperviewsSize) {
    auto parent = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto filling = std::make_shared<View>(Rect{0, 0, 320, 568});
    filling->setAutoresizingMask(View::flexibleWidth | View::flexibleHeight);
    auto bottomBar = std::make_shared<View>(Rect{0, 519, 320, 49});
    bottomBar->setAutoresizingMask(View::flexibleWidth | View::flexibleTopMargin);
    auto fixed = std::make_shared<View>(Rect{10, 10, 50, 50});
    parent->addSubview(filling);
    parent->addSubview(bottomBar);
    parent->addSubview(fixed);
    // The width grows by 248 and the height shrinks by 248. The filling view takes up both, the
    // bar keeps its height of 49 and moves up from 519 to 271, and the view without a mask stays
    // put.
    parent->setFrame({0, 0, 568, 320});
    EXPECT_EQ(filling->frame(), (Rect{0, 0, 568, 320}));
    EXPECT_EQ(bottomBar->frame(), (Rect{0, 271, 568, 49}));
    EXPECT_EQ(fixed->frame(), (Rect{10, 10, 50, 50}));
}

TEST(ViewGeometry, boundsKeepTheCentreAndCentreMovesTheFrame) {
    View view(Rect{100, 100, 50, 50});
    // The centre is (125, 125), so a size of 100 by 20 puts the origin at 125 - 50 = 75 and 125 -
    // 10 = 115.
    view.setBounds({0, 0, 100, 20});
    EXPECT_EQ(view.frame(), (Rect{75, 115, 100, 20}));
    // Half the size is taken off the new centre: 50 - 50 = 0 and 50 - 10 = 40.
    view.setCenter({50, 50});
    EXPECT_EQ(view.frame(), (Rect{0, 40, 100, 20}));
}

TEST(ViewGeometry, alphaIsClampedAndTouchesNeedEveryAncestorToAcceptThem) {
    auto parent = std::make_shared<View>();
    auto child = std::make_shared<View>();
    parent->addSubview(child);
    // Values above 1 are stored as 1.
    child->setAlpha(3);
    EXPECT_EQ(child->alpha(), 1);
    EXPECT_TRUE(child->receivesTouches());
    parent->setUserInteractionEnabled(false);
    EXPECT_FALSE(child->receivesTouches());
    parent->setUserInteractionEnabled(true);
    // A fully transparent parent blocks its child's touches just as disabled interaction does,
    // although the child itself is opaque and enabled.
    parent->setAlpha(0);
    EXPECT_FALSE(child->receivesTouches());
}

TEST(ViewConstraints, activateInstallsInTheNearestCommonAncestor) {
    auto root = std::make_shared<View>();
    auto container = std::make_shared<View>();
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    root->addSubview(container);
    container->addSubview(a);
    root->addSubview(b);
    using A = LayoutConstraint::Attribute;
    // One view sits in the container and the other directly in the root, so the root is the
    // nearest view above both.
    auto across =
        LayoutConstraint::make(a, A::centerY, LayoutConstraint::Relation::equal, b, A::centerY);
    EXPECT_TRUE(across->activate());
    EXPECT_EQ(across->owner(), root);
    // With a single item there is no second view to reach, so the view owns its own width
    // constraint.
    auto size = LayoutConstraint::make(a, A::width, 100);
    EXPECT_TRUE(size->activate());
    EXPECT_EQ(size->owner(), a);
    auto elsewhere = std::make_shared<View>();
    // The other view belongs to a separate tree; without a common ancestor, activation fails.
    auto stranger =
        LayoutConstraint::make(a, A::left, LayoutConstraint::Relation::equal, elsewhere, A::left);
    EXPECT_FALSE(stranger->activate());
    // The second view is a temporary that the constraint does not keep alive, so it is already
    // gone when activate() runs.
    auto orphan = LayoutConstraint::make(a, A::left, LayoutConstraint::Relation::equal,
                                         std::make_shared<View>(), A::left);
    EXPECT_FALSE(orphan->activate());
    across->deactivate();
    EXPECT_TRUE(root->constraints().empty());
    EXPECT_FALSE(across->isActive());
}

TEST(ViewConstraints, constraintsNameTheirItemsAndNeverKeepThemAlive) {
    auto container = std::make_shared<View>();
    auto indicator = std::make_shared<View>();
    using A = LayoutConstraint::Attribute;
    auto constraint = LayoutConstraint::make(indicator, A::left, LayoutConstraint::Relation::equal,
                                             container, A::left, 1, 10);
    container->addConstraint(constraint);
    EXPECT_TRUE(constraint->involves(*indicator));
    EXPECT_TRUE(constraint->involves(*container));
    // Items are described by class name, followed by the multiplier 1 and the constant 10, so two
    // plain views look alike here.
    EXPECT_EQ(constraint->description(), "View.left == View.left × 1 + 10");
    std::weak_ptr<View> weakIndicator = indicator;
    // This was the last owning pointer. The constraint, still held by the container, does not
    // prevent the view's end and then returns null for it.
    indicator.reset();
    EXPECT_TRUE(weakIndicator.expired());
    EXPECT_EQ(constraint->firstItem(), nullptr);
}

TEST(ViewConstraints, addingToAnotherViewMovesTheConstraint) {
    auto first = std::make_shared<View>();
    auto second = std::make_shared<View>();
    auto constraint = LayoutConstraint::make(first, LayoutConstraint::Attribute::height, 44);
    first->addConstraint(constraint);
    // A constraint has one owner, so the first view must lose it here; otherwise both would list
    // it.
    second->addConstraint(constraint);
    EXPECT_TRUE(first->constraints().empty());
    ASSERT_EQ(second->constraints().size(), 1u);
    EXPECT_EQ(constraint->owner(), second);
}

TEST(ViewSnapshot, snapshotShowsAPictureNamingItsSourceAndSize) {
    auto source = std::make_shared<View>(Rect{30, 40, 320, 504});
    source->addSubview(std::make_shared<Label>(Rect{0, 0, 100, 20}));
    auto snapshot = source->snapshotViewAfterScreenUpdates(true, 2.0);
    ASSERT_NE(snapshot->picture(), nullptr);
    EXPECT_TRUE(snapshot->picture()->shows(*source));
    EXPECT_EQ(snapshot->picture()->source(), source);
    EXPECT_EQ(snapshot->picture()->size(), (Size{320, 504}));
    EXPECT_EQ(snapshot->picture()->scale(), 2.0);
    // No renderer is set in this tree, so the picture knows its source, size and scale but holds
    // no pixels.
    EXPECT_FALSE(snapshot->picture()->pixels().has_value());
    // The snapshot takes over the size and not the position: the source's origin (30, 40) becomes
    // (0, 0).
    EXPECT_EQ(snapshot->frame(), (Rect{0, 0, 320, 504}));
    EXPECT_EQ(snapshot->className(), "ImageView");
}

TEST(ViewSnapshot, thePictureKeepsTheSourcesIdentityAfterTheSourceIsGone) {
    auto source = std::make_shared<View>(Rect{0, 0, 10, 10});
    // Read while the source is alive, as the picture can return just the id once the view is gone.
    const auto id = source->id();
    auto snapshot = source->snapshotViewAfterScreenUpdates(false);
    source.reset();
    EXPECT_EQ(snapshot->picture()->source(), nullptr);
    EXPECT_EQ(snapshot->picture()->sourceId(), id);
}

// Stands in for a renderer that can draw: it returns a buffer filled with one value, sized by the
// view's bounds times the scale.
class CapturingRenderer : public RecordingRenderer {
public:
    std::optional<PixelBuffer> capture(const View& view, double scale) override {
        PixelBuffer buffer;
        buffer.width = static_cast<int>(view.bounds().width() * scale);
        buffer.height = static_cast<int>(view.bounds().height() * scale);
        // Four bytes for each pixel, all 0xff.
        buffer.rgba.assign(static_cast<std::size_t>(buffer.width * buffer.height * 4), 0xff);
        return buffer;
    }
};

TEST(ViewSnapshot, aDrawingRendererGivesThePicturePixels) {
    auto root = std::make_shared<View>(Rect{0, 0, 4, 3});
    // Set on the root alone, so a snapshot of the source has to find its renderer by way of the
    // tree.
    root->setRenderer(std::make_shared<CapturingRenderer>());
    auto source = std::make_shared<View>(Rect{0, 0, 2, 1});
    root->addSubview(source);
    auto snapshot = source->snapshotViewAfterScreenUpdates(true, 2.0);
    ASSERT_TRUE(snapshot->picture()->pixels().has_value());
    // At scale 2.0 the view of 2 by 1 becomes 4 by 2 pixels, which makes 4 * 2 * 4 = 32 bytes.
    EXPECT_EQ(snapshot->picture()->pixels()->width, 4);
    EXPECT_EQ(snapshot->picture()->pixels()->rgba.size(), 4u * 2 * 4);
}

TEST(ViewRendering, theRendererOfTheRootHearsAboutChangesInItsTreeOnly) {
    using Event = RecordingRenderer::Event;
    auto renderer = std::make_shared<RecordingRenderer>();
    auto root = std::make_shared<View>();
    root->setRenderer(renderer);
    auto child = std::make_shared<View>();
    auto detached = std::make_shared<View>();
    // This view never joins the root's tree, so its change must not show up among the events.
    detached->setAlpha(0.5);
    root->addSubview(child);
    child->setHidden(true);
    child->removeFromSuperview();
    // The child has already left the tree, so this change goes unheard too and the removal stays
    // the last event.
    child->setAlpha(0.2);
    EXPECT_EQ(renderer->events(),
              (std::vector<Event>{{Event::Kind::added, child->id(), root->id()},
                                  {Event::Kind::changed, child->id(), 0, ViewProperty::hidden},
                                  {Event::Kind::removed, child->id(), root->id()}}));
}

}  // namespace
}  // namespace platform
