// The layout check's measure of cut texts, on widgets made by hand: an average character is 0.55 of the font
// size (10, or 9 in the small caption style), lines are the size plus 2 apart, and each widget's text starts
// where a snapshot draws it.

#include "drawn_layout.h"

#include <gtest/gtest.h>

namespace {

qorhost::WidgetRecord widget(int kind, const std::string& text, double width, double height) {
    qorhost::WidgetRecord r;
    r.kind = kind;
    r.text = text;
    r.frame = QorFrame{10, 10, width, height};
    return r;
}

TEST(DrawnLayout, ATextIsCutWhereItsFrameEnds) {
    const std::string ten = "abcdefghij";  // 55 wide at size 10
    struct Case {
        const char* what;
        qorhost::WidgetRecord r;
        bool cut;
    };
    auto small = widget(kQorLabelWidget, ten, 49.5, 16);
    small.styles[kQorTextStyle] = 10;
    auto smallCut = small;
    smallCut.frame.width = 49.4;
    // Several lines: 21 characters a line in 115.5; "abcdefghij abcdefghij abcdefghij" takes two.
    auto lines = widget(kQorLabelWidget, ten + " " + ten + " " + ten, 115.5, 25.5);
    lines.styles[kQorMultiLine] = 1;
    auto linesCut = lines;
    linesCut.frame.height = 25.4;
    auto narrower = lines;
    narrower.frame.width = 115;  // 20 a line: three lines
    auto paragraphs = widget(kQorLabelWidget, ten + "\n" + ten, 55, 25.5);
    auto paragraphsCut = paragraphs;
    paragraphsCut.frame.height = 25;
    auto popup = widget(kQorPopupMenuWidget, "", 73, 22);
    popup.entries = {qorhost::UiEntry{"a", ten}, qorhost::UiEntry{"b", "ab"}};
    popup.chosen = 0;
    auto popupCut = popup;
    popupCut.frame.width = 72.9;
    auto popupShort = popupCut;
    popupShort.chosen = 1;
    auto picture = widget(kQorButtonWidget, ten, 20, 20);
    picture.images = {100};
    // 10 characters a line within the margins: two lines from 2 below the top, cut a unit inside the frame.
    auto view = widget(kQorTextViewWidget, ten + " " + ten, 61, 27.5);
    auto viewCut = view;
    viewCut.frame.height = 27.4;
    const Case cases[] = {
        {"a caption of one line", widget(kQorLabelWidget, ten, 55, 16), false},
        {"a caption of one line, a unit narrower", widget(kQorLabelWidget, ten, 54, 16), true},
        {"a caption in the small style", small, false},
        {"a caption in the small style, narrower", smallCut, true},
        {"a caption too low for its line", widget(kQorLabelWidget, ten, 55, 13), true},
        {"a caption of two lines", lines, false},
        {"a caption of two lines, lower", linesCut, true},
        {"a caption of three lines in the height of two", narrower, true},
        {"a one-line caption of two paragraphs", paragraphs, false},
        {"a one-line caption of two paragraphs, lower", paragraphsCut, true},
        {"a button", widget(kQorButtonWidget, ten, 57, 22), false},
        {"a button a unit narrower", widget(kQorButtonWidget, ten, 56, 22), true},
        {"a button showing a picture", picture, false},
        {"a field", widget(kQorTextFieldWidget, ten, 59, 22), false},
        {"a field a unit narrower", widget(kQorTextFieldWidget, ten, 58, 22), true},
        {"a combo box", widget(kQorComboBoxWidget, ten, 58, 22), true},
        {"a check box", widget(kQorCheckboxWidget, ten, 73, 18), false},
        {"a check box a unit narrower", widget(kQorCheckboxWidget, ten, 72, 18), true},
        {"a radio button without a title", widget(kQorRadioButtonWidget, "", 24, 18), false},
        {"a radio button", widget(kQorRadioButtonWidget, ten, 72, 18), true},
        {"a pop-up's chosen entry", popup, false},
        {"a pop-up's chosen entry into the arrow", popupCut, true},
        {"a pop-up's short entry", popupShort, false},
        {"a box's title", widget(kQorBoxWidget, ten, 56.5, 60), false},
        {"a box's title past its side", widget(kQorBoxWidget, ten, 56, 60), true},
        {"a text view", view, false},
        {"a text view lower", viewCut, true},
        {"a list", widget(kQorListViewWidget, ten, 5, 5), false},
    };
    for (const Case& c : cases) {
        const std::string cut = uitest::cutText(c.r);
        EXPECT_EQ(!cut.empty(), c.cut) << c.what << ": " << cut;
    }
}

// A caption whose text ends in "…" shows it shortened to fit; one that only holds the character elsewhere, or a
// button or a field, does not.
TEST(DrawnLayout, ACaptionEndingInAnEllipsisIsShortened) {
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_FALSE(uitest::shortenedText(widget(kQorLabelWidget, "Ratio 1:48 " + ellipsis, 210, 16)).empty());
    EXPECT_FALSE(uitest::shortenedText(widget(kQorLabelWidget, "Ratio 1:48\nShown as" + ellipsis, 210, 26)).empty());
    EXPECT_TRUE(uitest::shortenedText(widget(kQorLabelWidget, "Wait" + ellipsis + " done", 210, 16)).empty());
    EXPECT_TRUE(uitest::shortenedText(widget(kQorLabelWidget, "Ratio 1:48", 210, 16)).empty());
    EXPECT_TRUE(uitest::shortenedText(widget(kQorButtonWidget, "Save" + ellipsis, 80, 22)).empty());
    EXPECT_TRUE(uitest::shortenedText(widget(kQorTextFieldWidget, "1" + ellipsis, 80, 22)).empty());
}

}  // namespace
