// The control bar: the projection readout, the drawing-scale readout, four project buttons, the five
// option toggles and the help icon; its refresh, and the four option toggles it shares with the
// Projection panel.

#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "ui/caption_fit.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/ui_common.h"

#include "platform/framework/ui/button.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/popup_menu.h"

#include <array>

namespace qor {

using namespace hdi::core;

namespace {

// Toggle picture families, light and dark bases.
struct Family {
    int light, dark;
};
// The families ending in 0 are shown while an option is off, those with 1 while it is on. The
// reference-point toggle has an on picture of its own for the control bar, kRefPt1Ctl, while the
// Projection panel takes kRefPt1.
constexpr Family kRefPt0{23040, 23050}, kRefPt1{23060, 23070}, kRefPt1Ctl{23140, 23145};
constexpr Family kCopy0{23000, 23010}, kCopy1{23020, 23030};
constexpr Family kRotEll0{23080, 23090}, kRotEll1{23100, 23110};
constexpr Family kWt0{23120, 23125}, kWt1{23130, 23135};
constexpr Family kShowRef0{23150, 23155}, kShowRef1{23160, 23165};

ImageIDs family(Family f) { return imageFamily(f.light, f.dark); }

// The four face pictures have names because showFaceButtonsForView exchanges them after the bar is
// built; the table below only gives the pictures for a view from above.
const ImageIDs kLeftCtl(24080, 24082, 24081, 24085, 24087, 24086);
const ImageIDs kTopLeftCtl(24100, 24102, 24101, 24105, 24107, 24106);
const ImageIDs kTopRightCtl(24110, 24112, 24111, 24115, 24117, 24116);
const ImageIDs kRightCtl(24090, 24092, 24091, 24095, 24097, 24096);
constexpr const char* kTopLeftTip = "Click to project selected art to top/left plane, shift-click to unproject (flatten)";
constexpr const char* kTopRightTip =
    "Click to project selected art to top/right plane, shift click to unproject (flatten)";
// The two bottom tips are not in the table: they replace the top ones when the view is from below.
constexpr const char* kBottomLeftTip =
    "Click to project selected art to bottom/left plane, shift click to unproject (flatten)";
constexpr const char* kBottomRightTip =
    "Click to project selected art to bottom/right plane, shift click to unproject (flatten)";

// Widgets are reached by their position here through the bar:: constants, so a row that is moved
// or inserted must be matched there. Too many rows fail to compile, but a missing one leaves a
// default spec at the end. The option toggles start with their off pictures until updateControlBar
// sets them from the settings.
const std::array<WidgetSpec, bar::Count> kBar{{
    {WidgetKind::ImageLabel, 0, 0, 3, 32, "", "", ImageIDs(20100, 20100, 20100, 20105, 20105, 20105), nullptr, 0, 0, 0,
     false, nullptr, true, true},
    {WidgetKind::Label, 9, 3, 150, 32, "Quorvane projection", "Double-click to show Projection panel", {},
     &Plugin::showProjectionPanelOnDoubleClick},
    {WidgetKind::Label, 159, 3, 120, 32, "Scale info", "Double-click to change scale", {},
     &Plugin::openPreferencesOnDoubleClick},
    {WidgetKind::ImageButton, 289, 2, 28, 28, "",
     "Click to project selected art to left plane, shift-click to unproject (flatten)", kLeftCtl,
     &Plugin::projectLeftButton},
    {WidgetKind::ImageButton, 321, 2, 28, 28, "", kTopLeftTip, kTopLeftCtl, &Plugin::projectTopLeftButton},
    {WidgetKind::ImageButton, 353, 2, 28, 28, "", kTopRightTip, kTopRightCtl, &Plugin::projectTopRightButton},
    {WidgetKind::ImageButton, 387, 2, 28, 28, "",
     "Click to project selected art to right plane, shift-click to unproject (flatten)", kRightCtl,
     &Plugin::projectRightButton},
    {WidgetKind::ImageLabel, 433, 2, 26, 26, "", "Click to enable/disable use of reference points",
     imageFamily(23040, 23050), &Plugin::toggleUseReferencePoints},
    {WidgetKind::ImageLabel, 465, 2, 26, 26, "", "Click to enable/disable 'Always copy' option",
     imageFamily(23000, 23010), &Plugin::toggleAlwaysCopy},
    {WidgetKind::ImageLabel, 497, 2, 26, 26, "", "Click to enable/disable 'Rotate ellipses when projecting' option",
     imageFamily(23080, 23090), &Plugin::toggleRotateEllipses},
    {WidgetKind::ImageLabel, 529, 2, 26, 26, "", "Click to enable/disable Draw Settings to projected art",
     imageFamily(23120, 23125), &Plugin::toggleDrawSettingsToProjectedArt},
    {WidgetKind::ImageLabel, 561, 2, 26, 26, "", "Click to always show common reference points",
     imageFamily(23150, 23155), &Plugin::toggleReferencePoints},
    {WidgetKind::ImageLabel, 601, 2, 26, 26, "", "Click for help using Quorvane",
     ImageIDs(20000, 20002, 20001, 20005, 20007, 20006), &Plugin::openDocumentation},
}};

// A row past the end is skipped, so the icon setters below can address both the Projection panel
// and the bar even while one of them has no widgets yet.
void setToggle(const std::vector<Widget>& widgets, std::size_t row, Family f) {
    if (row < widgets.size()) as<Label>(widgets[row]).setImages(ImageWithRolloverIDs(family(f)));
}

// Seen from below, the face buttons show what the Projection panel's buttons show there: the side pictures
// change places, and the top buttons, which then project onto the bottom faces, show each other's picture.
void showFaceButtonsForView(const std::vector<Widget>& w, bool fromBelow) {
    // RightButton comes last of the four face buttons in the table, so this one check covers the
    // other three indexes too.
    if (w.size() <= bar::RightButton) return;
    as<Button>(w[bar::LeftButton]).setImages(ImageWithRolloverIDs(fromBelow ? kRightCtl : kLeftCtl));
    as<Button>(w[bar::RightButton]).setImages(ImageWithRolloverIDs(fromBelow ? kLeftCtl : kRightCtl));
    Button topLeft = as<Button>(w[bar::TopLeftButton]), topRight = as<Button>(w[bar::TopRightButton]);
    // Only picture and tip change; the click handlers stay those of the table. From below, the
    // top-left button thus shows the top-right picture with the bottom/left tip, and still calls
    // projectTopLeftButton.
    topLeft.setImages(ImageWithRolloverIDs(fromBelow ? kTopRightCtl : kTopLeftCtl));
    topLeft.setTooltip(fromBelow ? kBottomLeftTip : kTopLeftTip);
    topRight.setImages(ImageWithRolloverIDs(fromBelow ? kTopLeftCtl : kTopRightCtl));
    topRight.setTooltip(fromBelow ? kBottomRightTip : kTopRightTip);
}

}  // namespace

std::span<const WidgetSpec> controlBarTable() { return kBar; }

void buildControlBar(Plugin& plugin) {
    auto& bar = plugin.ui.controlBar;
    bar.window = ControlBar(Rect::fromOriginSize({100, 100}, {640, 32}), 640, 640);
    // Both callbacks are set before the widgets are stored; should one run in between,
    // updateControlBar finds the list empty and returns.
    bar.window.setShownCallback(__Callback<Plugin>(&plugin, &Plugin::onControlBarUpdate));
    bar.window.setResizeCallback(__Callback<Plugin>(&plugin, &Plugin::onControlBarUpdate));
    bar.w = buildWidgets(plugin, bar.window, kBar);
}

void Plugin::onControlBarUpdate() { updateControlBar(); }

// Brings the whole bar in line with the current settings and may also switch the annotator on or
// off, so it is more than a repaint. It can be called at any time: without widgets it does
// nothing.
void Plugin::updateControlBar() {
    auto& w = ui.controlBar.w;
    if (w.empty()) return;
    if (documentIsOpen()) {
        std::string second;
        // The second line is read from the Projection panel's controls, not from the settings, so
        // that panel has to be up to date first. Until it is built, the line stays empty.
        if (!ui.projection.w.empty()) {
            const PopupMenu presets = as<PopupMenu>(ui.projection[proj::PresetPopup]);
            // A negative index means that no preset is chosen, and the two angle fields are shown
            // as they read: "30" and "45" give "X: 30, Z: 45".
            if (presets.chosenIndex() >= 0)
                second = presets.chosenEntry().title;
            else
                second = "X: " + ui.projection[proj::LeftField].text() + ", Z: " + ui.projection[proj::RightField].text();
        }
        // The bar's captions have room for two lines: a longer preset title or CADtools scale is cut short.
        w[bar::Readout].setText(fitCaption("Quorvane projection\n" + second, w[bar::Readout]));
        // At the table's sizes this label takes two lines of 21 characters, and the readout, 150
        // wide, two of 27.
        w[bar::ScaleLabel].setText(fitCaption(describeDrawingScale(), w[bar::ScaleLabel]));
    } else {
        w[bar::Readout].setText("Quorvane");
        w[bar::ScaleLabel].setText("");
    }
    // From here on everything follows the settings whether or not a document is open. A tilt of
    // exactly 0 counts as seen from above.
    showFaceButtonsForView(w, gGlobals.currentProjection.tilt < 0);
    setAlwaysCopyIcon(gGlobals.copyArt);
    setReferencePointsIcon(gGlobals.refPtsSetting());
    setRotateEllipsesIcon(gGlobals.rotateEllipses);
    setStrokeWidthsIcon(gGlobals.stylizeProjection);
    // With the points always shown, the annotator is switched on and the return skips the test at
    // the end, which could switch it off again.
    if (gGlobals.alwaysShowRefPts) {
        setToggle(w, bar::ShowRefToggle, kShowRef1);
        annotator.activate();
        return;
    }
    setToggle(w, bar::ShowRefToggle, kShowRef0);
    // A current tool number of 0 matches none of these tools, even if an entry of toolNumbers is 0
    // as well.
    const bool qorOrZoneTool = currentToolNumber != 0 && (currentToolNumber == toolNumbers[kQorTool] ||
                                                          currentToolNumber == toolNumbers[kZoneTool]);
    const bool extrudeTool = currentToolNumber != 0 && currentToolNumber == toolNumbers[kExtrudeTool];
    // The annotator is switched off only when nothing here calls for it: neither of the two tools,
    // no extrude tool and the reference-point setting off. Otherwise it is left as it is, not
    // switched on.
    if (!qorOrZoneTool && !gGlobals.refPtsSetting() && !extrudeTool) annotator.deactivate();
}

void Plugin::toggleAlwaysCopy() {
    markUndoSilent();
    gGlobals.copyArt = !gGlobals.copyArt;
    setAlwaysCopyIcon(gGlobals.copyArt);
    savePreferences();
}

void Plugin::toggleUseReferencePoints() {
    markUndoSilent();
    gGlobals.setRefPtsSetting(!gGlobals.refPtsSetting());
    // A full refresh instead of the icon alone, because this setting also decides whether the
    // annotator may stay on: turning it off can deactivate the annotator at once.
    updateControlBar();
    savePreferences();
}

void Plugin::toggleRotateEllipses() {
    markUndoSilent();
    gGlobals.rotateEllipses = !gGlobals.rotateEllipses;
    setRotateEllipsesIcon(gGlobals.rotateEllipses);
    savePreferences();
}

void Plugin::toggleDrawSettingsToProjectedArt() {
    markUndoSilent();
    // The option is flipped on a double-click too, so two clicks that both arrive here leave it as
    // it was, with the panel open.
    if (isDoubleClick()) ui.drawSettings.window.show();
    gGlobals.stylizeProjection = !gGlobals.stylizeProjection;
    setStrokeWidthsIcon(gGlobals.stylizeProjection);
    savePreferences();
    updateDrawSettingsPanel();
}

// Like the three setters after it, this only changes pictures, in the Projection panel and the bar
// together; the caller changes the setting and saves it.
void Plugin::setAlwaysCopyIcon(bool on) {
    setToggle(ui.projection.w, proj::CopyToggle, on ? kCopy1 : kCopy0);
    setToggle(ui.controlBar.w, bar::CopyToggle, on ? kCopy1 : kCopy0);
}

void Plugin::setReferencePointsIcon(bool on) {
    setToggle(ui.projection.w, proj::RefPtToggle, on ? kRefPt1 : kRefPt0);
    setToggle(ui.controlBar.w, bar::RefPtToggle, on ? kRefPt1Ctl : kRefPt0);
}

void Plugin::setRotateEllipsesIcon(bool on) {
    setToggle(ui.projection.w, proj::RotEllToggle, on ? kRotEll1 : kRotEll0);
    setToggle(ui.controlBar.w, bar::RotEllToggle, on ? kRotEll1 : kRotEll0);
}

// The callers here pass stylizeProjection, the option for projected art, so this icon does not
// tell whether stroke widths are applied to new art.
void Plugin::setStrokeWidthsIcon(bool on) {
    setToggle(ui.projection.w, proj::WtToggle, on ? kWt1 : kWt0);
    setToggle(ui.controlBar.w, bar::WtToggle, on ? kWt1 : kWt0);
}

}  // namespace qor
