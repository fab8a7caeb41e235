// The multi-line text view: every user edit is a range replacement that the delegate may
// prepare for or refuse, and the cursor follows the edit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/screen/TextView.h"
#include "support/TestEnvironment.h"

namespace {

using platform::TextRange;
using platform::TextView;

// Records the delegate calls; optionally empties the text before the first change, as a
// placeholder does, or refuses every change.
class RecordingDelegate : public platform::TextViewDelegate {
public:
    // Makes the delegate answer no to each change while it is set.
    bool refuse = false;
    // Works for one change only; the callback resets it.
    bool clearFirst = false;
    std::vector<std::string> calls;

    bool textViewShouldChangeTextInRange(TextView& view, TextRange range, const std::string& text) override {
        // Written as location+length and then the new text, so replacing seven characters from the
        // start reads "change 0+7 Ny".
        calls.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " " + text);
        if (clearFirst) {
            // Reset before the text is emptied, so that later changes leave the text alone.
            clearFirst = false;
            view.setText("");
        }
        return !refuse;
    }
    void textViewDidChangeSelection(TextView& view) override {
        calls.push_back("selection " + std::to_string(view.selectedRange().location));
    }
};

class TextViewTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    std::shared_ptr<TextView> view = std::make_shared<TextView>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    void SetUp() override {
        view->setDelegate(delegate);
        // Seven characters, the length behind the expected ranges below. Setting the text in code
        // adds nothing to the recorded calls.
        view->setText("Hei der");
    }
};

TEST_F(TextViewTest, aReplacementGoesInAtItsRangeAndMovesTheCursorBehindIt) {
    ASSERT_TRUE(view->userReplace({4, 3}, "du"));
    EXPECT_EQ(view->text(), "Hei du");
    // Start 4 plus the two characters of "du" gives 6, with nothing selected.
    EXPECT_EQ(view->selectedRange(), (TextRange{6, 0}));
    ASSERT_TRUE(view->userReplace({0, 0}, "Å "));
    EXPECT_EQ(view->text(), "Å Hei du") << "an edit at the start keeps the rest";
}

TEST_F(TextViewTest, aRangeTheDelegateMadeStaleIsClampedToTheTextLeft) {
    delegate->clearFirst = true;
    // The delegate empties the text while it is being asked, so position 2 no longer exists. The
    // range shrinks to 0+0 and the insertion still succeeds.
    ASSERT_TRUE(view->userReplace({2, 0}, "H"));
    EXPECT_EQ(view->text(), "H");
}

TEST_F(TextViewTest, aRefusedChangeKeepsTheText) {
    delegate->refuse = true;
    EXPECT_FALSE(view->userReplace({0, 0}, "x"));
    // Typing returns true even when the delegate refuses, unlike userReplace, so the unchanged
    // text is what proves the refusal.
    EXPECT_TRUE(view->userType("ny tekst"));
    EXPECT_EQ(view->text(), "Hei der");
}

TEST_F(TextViewTest, typingIsTheReplacementOfTheWholeText) {
    ASSERT_TRUE(view->userType("Ny"));
    EXPECT_EQ(view->text(), "Ny");
    EXPECT_EQ(view->selectedRange(), (TextRange{2, 0}));
    ASSERT_FALSE(delegate->calls.empty());
    // The last call is the change itself, so typing is not followed by a selection call although
    // the cursor moved to 2.
    EXPECT_EQ(delegate->calls[delegate->calls.size() - 1], "change 0+7 Ny");
}

TEST_F(TextViewTest, aTapPutsTheCursorAtTheEndAndTellsTheDelegate) {
    ASSERT_TRUE(view->userFocus());
    EXPECT_EQ(view->selectedRange(), (TextRange{7, 0}));
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"selection 7"});
}

TEST_F(TextViewTest, aViewThatIsNotEditableTakesNoKeyboard) {
    view->setEditable(false);
    EXPECT_FALSE(view->userFocus());
    // The delegate would allow this change; the view refuses it by itself.
    EXPECT_FALSE(view->userReplace({0, 0}, "x"));
    EXPECT_EQ(view->text(), "Hei der");
}

TEST_F(TextViewTest, theSelectionIsClampedToTheText) {
    // The start 5 lies within the text and is kept; the length 10 is cut to the two characters
    // left before the end at 7.
    view->setSelectedRange({5, 10});
    EXPECT_EQ(view->selectedRange(), (TextRange{5, 2}));
}

}  // namespace
