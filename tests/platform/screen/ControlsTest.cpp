/*
 * Exercises bar button items, buttons, a spinner, a label, a scroll view and a page control
 * without a window. The tests call the controls directly and look at the return value of a tap, at
 * counters raised by the actions and at the state left behind. The scroll view and the page
 * control meet in a delegate that turns the offset into a page number.
 */
#include <gtest/gtest.h>

#include "platform/screen/ActivityIndicatorView.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "platform/screen/PageControl.h"
#include "platform/screen/ScrollView.h"

namespace platform {
namespace {

TEST(BarButtonItemTaps, aTapRunsTheActionWithTheItem) {
    int taps = 0;
    auto item = BarButtonItem::withImage(Image::named("refresh"), BarButtonItem::Style::plain,
                                         [&](BarButtonItem& tapped) {
                                             EXPECT_EQ(tapped.image().name, "refresh");
                                             ++taps;
                                         });
    item->setImageInsets({0, -10, 0, 6});
    EXPECT_EQ(item->kind(), BarButtonItem::Kind::image);
    EXPECT_TRUE(item->tap());
    item->setEnabled(false);
    // A disabled item refuses the tap and does not run its action, so the counter stays at 1.
    EXPECT_FALSE(item->tap());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(item->imageInsets(), (EdgeInsets{0, -10, 0, 6}));
}

TEST(BarButtonItemTaps, spacesAndItemsWithoutActionIgnoreTaps) {
    auto space = BarButtonItem::fixedSpace(-10);
    EXPECT_EQ(space->kind(), BarButtonItem::Kind::fixedSpace);
    // A negative width is kept as it is and not raised to 0.
    EXPECT_EQ(space->width(), -10);
    EXPECT_FALSE(space->tap());
    EXPECT_FALSE(BarButtonItem::withTitle(" ", BarButtonItem::Style::plain)->tap());
}

TEST(BarButtonItemTaps, aCustomButtonViewGetsTheTap) {
    auto button = std::make_shared<Button>(Rect{0, 0, 20, 20});
    button->setBackgroundImage(Image::named("back"));
    button->setBackgroundImage(Image::named("back-enabled"), Button::State::highlighted);
    int pops = 0;
    // The action belongs to the button and not to the item, so the count proves that the item
    // passes its tap on.
    button->addAction([&](Button&) { ++pops; });
    auto item = BarButtonItem::withCustomView(button);
    EXPECT_EQ(item->kind(), BarButtonItem::Kind::customView);
    EXPECT_TRUE(item->tap());
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(button->backgroundImage(Button::State::highlighted).name, "back-enabled");
    // No image was set for the selected state, so the one for the normal state is used.
    EXPECT_EQ(button->backgroundImage(Button::State::selected).name, "back");
}

TEST(ButtonStates, titlesFallBackToTheNormalStateAndDisabledButtonsIgnoreTaps) {
    Button button;
    button.setTitle("Send");
    button.setTitle("Sending", Button::State::selected);
    EXPECT_EQ(button.title(Button::State::highlighted), "Send");
    EXPECT_EQ(button.title(Button::State::selected), "Sending");
    EXPECT_FALSE(button.titleColor().has_value());
    int taps = 0;
    button.addAction([&](Button&) { ++taps; });
    button.setEnabled(false);
    EXPECT_EQ(button.state(), Button::State::disabled);
    EXPECT_FALSE(button.tap());
    button.setEnabled(true);
    // The button is enabled again here, so being hidden is by itself enough to refuse the tap.
    button.setHidden(true);
    EXPECT_FALSE(button.tap());
    button.setHidden(false);
    EXPECT_TRUE(button.tap());
    EXPECT_EQ(taps, 1);
}

TEST(Spinner, theSpinnerShowsOnlyWhileItSpinsUnlessToldOtherwise) {
    ActivityIndicatorView spinner(ActivityIndicatorView::Style::gray);
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    // The spinner is already stopped, and the new setting shows it at once without another start
    // or stop.
    spinner.setHidesWhenStopped(false);
    EXPECT_FALSE(spinner.isHidden());
}

TEST(LabelText, aLabelKeepsItsTextStyle) {
    Label label(Rect{0, 50, 100, 40});
    label.setText("Loading");
    label.setFontSize(14);
    label.setTextAlignment(TextAlignment::left);
    // A negative number of lines is stored as 0.
    label.setNumberOfLines(-3);
    EXPECT_EQ(label.numberOfLines(), 0);
    EXPECT_EQ(label.fontSize(), 14);
    EXPECT_FALSE(label.isUserInteractionEnabled());
    EXPECT_EQ(Color::fromRGB255(238, 238, 240).description(), "rgba(238, 238, 240, 1)");
}

class PagingDelegate : public ScrollViewDelegate {
public:
    explicit PagingDelegate(PageControl& pages) : pages_(pages) {}
    void scrollViewDidScroll(ScrollView& scrollView) override {
        ++calls;
        // The cast drops the fraction: at offset 800 and width 375 the quotient is about 2.13,
        // which gives page 2.
        pages_.setCurrentPage(
            static_cast<int>(scrollView.contentOffset().x / scrollView.frame().width()));
    }
    int calls = 0;

private:
    // Only a reference, so the page control must outlive this delegate.
    PageControl& pages_;
};

TEST(ScrollViewOffset, dragsStayInsideTheContentAndTellTheDelegate) {
    auto scrollView = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    // Five pages of 375 make 1875, so the largest offset is 1875 - 375 = 1500. The content is as
    // high as the frame, which leaves no room to scroll down.
    scrollView->setContentSize({375 * 5, 667});
    PageControl pages;
    pages.setNumberOfPages(5);
    auto delegate = std::make_shared<PagingDelegate>(pages);
    scrollView->setDelegate(delegate);
    scrollView->scrollTo({800, 40});
    EXPECT_EQ(scrollView->contentOffset(), (Point{800, 0}));
    EXPECT_EQ(pages.currentPage(), 2);
    scrollView->scrollTo({5000, 0});
    EXPECT_EQ(scrollView->contentOffset(), (Point{1500, 0}));
    EXPECT_EQ(pages.currentPage(), 4);
    // The offset is already 1500, so the delegate is not told and its count stays at 2.
    scrollView->setContentOffset({1500, 0}, true);
    EXPECT_EQ(delegate->calls, 2);
    EXPECT_EQ(scrollView->frame(), (Rect{0, 0, 375, 667}));
}

TEST(PageControlPages, theCurrentPageStaysAmongThePages) {
    PageControl pages;
    // Without pages there is nothing to select, and the current page stays 0.
    pages.setCurrentPage(3);
    EXPECT_EQ(pages.currentPage(), 0);
    pages.setNumberOfPages(4);
    pages.setCurrentPage(9);
    EXPECT_EQ(pages.currentPage(), 3);
    // Page 3 no longer exists among two pages, so the current page moves to the last one, 1.
    pages.setNumberOfPages(2);
    EXPECT_EQ(pages.currentPage(), 1);
    pages.setCurrentPage(-1);
    EXPECT_EQ(pages.currentPage(), 0);
}

}  // namespace
}  // namespace platform
