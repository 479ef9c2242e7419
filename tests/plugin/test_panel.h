#pragma once
// The test plug-in's panel, "Test Panel", and its modal dialog, "Test Dialog": a small fixture that gives
// scripts a widget of each common kind to reach, each leaving a trace in the document.
//   - "Name:" caption linked to a field (tooltip "Art name"): committing renames the selected art and keeps
//     the name in the document's dictionary ("testName").
//   - checkbox "Draw shapes": the Test Tool's gestures draw a shape from the press to the release.
//   - popup (tooltip "Shape"): line, rectangle or ellipse; the Up arrow steps it during a gesture.
//   - button "Add Box...": runs "Test Dialog" (field "Box name", slider "Box size", OK and Cancel); OK adds a
//     square of that name and size.
//   - custom widget (tooltip "Sketch pad"): a drag in it becomes a path named "Sketch", and is drawn there.
//   - label (tooltip "Status"): "Ready", or "Suspended" while the space bar lends the hand tool.
//   - labels (tooltips "Selection", "Isolation", "Document"): what the plug-in's notifier handlers last saw
//     (the selected art, the isolated art, the current document's "testName").
//   - flyout: "Delete Selection" (enabled with a selection), "Reset Panel".
// A control bar (untitled) holds a button "Bar Button" that disables the panel's "Add Box..." button.
// The plug-in's menu item "Test Panel" makes and shows it.

#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/control_bar.h"
#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/flyout.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/simple_widgets.h"
#include "platform/framework/ui/text_field.h"
#include "platform/values/point.h"

#include <map>
#include <string>
#include <vector>

namespace testplugin {

class TestPanel {
public:
    // Makes the panel and its dialog the first time, and shows the panel.
    void show();
    void destroy();

    bool drawsShapes() const { return draw_.checked(); }
    // "line", "rect" or "ellipse".
    std::string shape() const { return shape_.chosenID(); }
    void nextShape();
    void setSuspended(bool suspended) { status_.setText(suspended ? "Suspended" : "Ready"); }
    // What a notifier handler saw, shown by the label of that tooltip (kept until the panel is made).
    void setSeen(const std::string& what, const std::string& text);

private:
    void onNameCommitted();
    void onAddBox();
    void onSketchDown();
    void onSketchDrag();
    void onSketchUp();
    void onSketchDraw();
    void onFlyoutUpdate();
    void onFlyoutChosen();
    void build();

    hdi::core::Panel panel_;
    hdi::core::Label nameLabel_, status_;
    hdi::core::TextField name_;
    hdi::core::Checkbox draw_;
    hdi::core::PopupMenu shape_;
    hdi::core::Button add_;
    hdi::core::ControlBar bar_;
    hdi::core::Button barButton_;
    hdi::core::CustomWidget pad_;
    hdi::core::Flyout flyout_;
    hdi::core::ModalDialog dialog_;
    hdi::core::TextField boxName_;
    hdi::core::Slider boxSize_;
    std::map<std::string, std::string> seenTexts_;
    std::map<std::string, hdi::core::Label> seen_;
    std::vector<hdi::core::Point> sketch_;
    int boxes_ = 0;
};

}  // namespace testplugin
