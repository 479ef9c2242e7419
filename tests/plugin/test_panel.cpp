/*
 * Builds the panel, its control bar, flyout and dialog, and turns what the user does in them into
 * edits of the current document. Nothing is made until the first show(); texts given to setSeen
 * before that wait in a map, and build() puts them into the labels. The widget callbacks capture
 * this, so the TestPanel must stay at one address and outlive its widgets. Handlers that edit art
 * look up the current document anew and do nothing to it when there is none.
 */
#include "tests/plugin/test_panel.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/drawer.h"

namespace testplugin {

using namespace hdi::core;

namespace {
// The art the user selected: the top-most selected art, not the layers holding it.
std::vector<Art> selectedArt(CurrentDocument& doc) {
    std::vector<Art> out;
    for (const Art& art : doc.selectedArt()) {
        if (art.isLayerGroup()) continue;
        const Art parent = art.parent();
        // A child of a selected group is skipped because the group stands for it: a selected group
        // with two selected paths yields one entry. A selected layer does not count as such a
        // parent, or art directly in it would be lost.
        if (!parent.isEmpty() && !parent.isLayerGroup() && parent.isSelected()) continue;
        out.push_back(art);
    }
    return out;
}
}  // namespace

void TestPanel::build() {
    panel_ = Panel("Test Panel", {240, 300}, false, false, ImageIDs());
    nameLabel_ = Label({6, 8}, "Name:", 40);
    name_ = TextField({50, 6}, 150);
    name_.setTooltip("Art name");
    nameLabel_.linkTo(name_);
    name_.setValueChangedCallback(makeCallback([this] { onNameCommitted(); }));
    draw_ = Checkbox({6, 34}, "Draw shapes", 150);
    shape_ = PopupMenu({6, 58}, 120, {{"line", "Line"}, {"rect", "Rectangle"}, {"ellipse", "Ellipse"}}, 0);
    shape_.setTooltip("Shape");
    add_ = Button({6, 86}, "Add Box...", 100);
    add_.setClickCallback(makeCallback([this] { onAddBox(); }));
    pad_ = CustomWidget(Rect::fromOriginSize({6, 114}, {228, 80}));
    pad_.setTooltip("Sketch pad");
    pad_.setMouseDownCallback(makeCallback([this] { onSketchDown(); }));
    pad_.setDragCallback(makeCallback([this] { onSketchDrag(); }));
    pad_.setMouseUpCallback(makeCallback([this] { onSketchUp(); }));
    pad_.setDrawCallback(makeCallback([this] { onSketchDraw(); }));
    status_ = Label({6, 200}, "Ready", 120);
    status_.setTooltip("Status");
    for (const Widget* w : std::initializer_list<const Widget*>{&nameLabel_, &name_, &draw_, &shape_, &add_, &pad_, &status_})
        panel_.addWidget(*w);
    double y = 222;
    for (const char* what : {"Selection", "Isolation", "Document"}) {
        Label& l = seen_[what];
        // The count() test keeps operator[] from adding an empty text for a label nothing has been
        // reported for; such a label shows "-".
        l = Label({6, y}, seenTexts_.count(what) ? seenTexts_[what] : std::string("-"), 228);
        l.setTooltip(what);
        panel_.addWidget(l);
        y += 22;
    }
    panel_.setTabOrder({name_});

    bar_ = ControlBar(Rect::fromOriginSize({0, 0}, {640, 32}), 320, 1280);
    barButton_ = Button({6, 5}, "Bar Button", 100);
    barButton_.setClickCallback(makeCallback([this] { add_.setEnabled(!add_.enabled()); }));
    bar_.addWidget(barButton_);

    flyout_ = Flyout({{"delete", "Delete Selection"}, {"sep", "-"}, {"reset", "Reset Panel"}});
    flyout_.setUpdateCallback(makeCallback([this] { onFlyoutUpdate(); }));
    flyout_.setSelectionCallback(makeCallback([this] { onFlyoutChosen(); }));
    panel_.setFlyout(flyout_);

    // Both buttons get empty callbacks because onAddBox acts on the value show() returns.
    dialog_ = ModalDialog("Test Dialog", {300, 100}, ModalDialog::ButtonOptions(true, true, makeCallback([] {})),
                          ModalDialog::ButtonOptions(true, true, makeCallback([] {})));
    boxName_ = TextField({20, 10}, 200, "Box");
    boxName_.setTooltip("Box name");
    boxSize_ = Slider({20, 40}, 200, 0);
    boxSize_.setRange(10, 100);
    boxSize_.setValue(20);
    boxSize_.setTooltip("Box size");
    dialog_.addWidget(boxName_);
    dialog_.addWidget(boxSize_);
}

void TestPanel::show() {
    if (panel_.isEmpty()) build();
    panel_.show();
}

void TestPanel::destroy() {
    bar_.destroy();
    dialog_.destroy();
    flyout_.destroy();
    panel_.destroy();
}

void TestPanel::setSeen(const std::string& what, const std::string& text) {
    // The text is stored even when the label exists, and find() is used so that an unknown name
    // adds no empty Label to the map.
    seenTexts_[what] = text;
    if (auto it = seen_.find(what); it != seen_.end()) it->second.setText(text);
}

// Wraps round: with three entries, index 2 goes to (2 + 1) % 3 = 0. The popup must have entries,
// since the count is the divisor.
void TestPanel::nextShape() { shape_.setChosenIndex((shape_.chosenIndex() + 1) % shape_.entryCount()); }

void TestPanel::onNameCommitted() {
    CurrentDocument* doc = currentDocument();
    if (!doc) return;
    const std::string text = name_.text();
    for (Art& art : selectedArt(*doc)) art.setName(text);
    // Stored even when nothing is selected; the plug-in's "Document" label reads this key back.
    doc->dictionary().setString("testName", text);
}

// A square of the dialog's name and size, each further one to the right of the last.
void TestPanel::onAddBox() {
    // Without a document the dialog is not even shown, and a cancelled dialog leaves boxes_ as it
    // was.
    if (!currentDocument() || dialog_.show() != ModalDialog::kDefaultButton) return;
    const double side = boxSize_.value();
    // Left edges run 10, 120, 230 and so on. The slider stops at 100, so a step of 110 keeps
    // neighbours at least 10 apart.
    const double left = 10 + 110.0 * boxes_++;
    Art box = Art::newRect({left, 10, left + side, 10 + side});
    box.setName(boxName_.text());
}

void TestPanel::onSketchDown() {
    sketch_ = {pad_.mousePoint()};
    pad_.update();
}

void TestPanel::onSketchDrag() {
    sketch_.push_back(pad_.mousePoint());
    pad_.update();
}

void TestPanel::onSketchUp() {
    // The release point is added only if the last drag did not already record it. A click without
    // movement therefore leaves one point and makes no path below.
    if (sketch_.empty() || !(sketch_.back() == pad_.mousePoint())) sketch_.push_back(pad_.mousePoint());
    pad_.update();
    if (!currentDocument() || sketch_.size() < 2) return;
    Art path(kPathArt, kPlaceAbove);
    std::vector<ArtboardSegPoint> points;
    // Pad coordinates are taken over unscaled as artboard coordinates.
    for (const Point& p : sketch_) points.emplace_back(ArtboardPoint{p.x, p.y});
    path.path().setSegPoints(points);
    path.setName("Sketch");
}

void TestPanel::onSketchDraw() {
    hdi::pui::Drawer::setColor(Color(0, 0, 0, 1));
    hdi::pui::Drawer::polygon(sketch_, false, false);
}

void TestPanel::onFlyoutUpdate() {
    CurrentDocument* doc = currentDocument();
    flyout_.setEntryEnabled("delete", doc && doc->hasSelection());
}

void TestPanel::onFlyoutChosen() {
    if (flyout_.chosenID() == "reset") {
        name_.setText("");
        draw_.setChecked(false);
        shape_.setChosenIndex(0);
        return;
    }
    if (CurrentDocument* doc = currentDocument())
        for (Art& art : selectedArt(*doc)) art.dispose();
}

}  // namespace testplugin
