// The Information panel: what the Measure tool measured, as one sentence or as a table of the five values,
// and the measurement history dialog of its flyout.

#include "core/drawing_scale.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "tools/face_code.h"
#include "tools/measure_state.h"
#include "tools/tool_frame_state.h"
#include "ui/caption_fit.h"
#include "ui/interface_state.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"
#include "ui/working_context_ui.h"

#include "platform/framework/callback.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace qor {

using namespace hdi::core;

namespace {

enum InfoMode : int { kAuto = 0, kAll = 1, kLeft = 2, kRight = 3, kTop = 4, kAux = 5, kOrtho = 6 };

struct RadioSpec {
    int mode;
    const char* title;
    Point at;
    double width;
    void (Plugin::*handler)();
};
// In the order the panel adds them.
const RadioSpec kRadios[] = {
    {kLeft, "Left", {6, 24}, 54, &Plugin::showMeasureLeft},   {kTop, "Top", {58, 24}, 66, &Plugin::showMeasureTop},
    {kRight, "Right", {122, 24}, 54, &Plugin::showMeasureRight}, {kAux, "Aux", {180, 24}, 54, &Plugin::showMeasureAux},
    {kAuto, "Auto", {6, 42}, 54, &Plugin::showMeasureAuto},   {kOrtho, "Ortho", {58, 42}, 54, &Plugin::showMeasureOrtho},
    {kAll, "All", {122, 42}, 54, &Plugin::showMeasureAll},
};

constexpr const char* kColumnTitles[kValueCount] = {"Ortho", "Left", "Top", "Right", "Aux"};
constexpr const char* kDistanceTips[kValueCount] = {
    "This is the measured distance", "This is the foreshortened distance on the left plane",
    "This is the foreshortened distance on the top plane", "This is the foreshortened distance on the right plane",
    "This is the foreshortened distance on the auxiliary plane"};
constexpr const char* kAngleTips[kValueCount] = {
    "This is the measured angle", "This is the angle measured on the left plane",
    "This is the angle measured on the top plane", "This is the angle measured on the right plane",
    "This is the angle measured on the auxiliary plane"};
constexpr int kReadoutTextStyle = 10;

// The measure axis a single-value mode shows.
int axisOfMode(int mode, int measureAxis) {
    switch (mode) {
    case kAuto: return measureAxis;
    case kLeft: return 1;
    case kTop: return 2;
    case kRight: return 3;
    case kAux: return 4;
    case kOrtho: return 0;
    default: return -1;
    }
}

// A measured value as its column in the table shows it: with the digits that fit the column (a length the field
// kind of its width shows, an angle likewise), the whole text kept for the column's tooltip. A text that is no
// value is shown as it is.
std::string columnText(const std::string& whole, std::optional<double> length, const TextField& column) {
    if (whole.empty()) return whole;
    if (length) {
        std::string text = fieldText(scaledLengthField(fieldRoom(column), true, {}, {}), *length);
        // Feet and inches as the readouts write them, without a blank after the feet.
        if (const std::size_t at = text.find("' "); at != std::string::npos) {
            text.erase(at + 1, 1);
            // Where even whole inches do not fit, the feet alone, to the nearest foot.
            if (!fitsRoom(text, fieldRoom(column))) {
                const double feet = std::round(*length / drawingScaleFactor() / pointsPerFoot);
                text = numberToText(feet == 0 ? 0.0 : feet, 0) + "'";
            }
        }
        return text;
    }
    double degrees = 0;
    if (parseAngle(whole, degrees)) return fieldText(angleField(fieldRoom(column), {}, {}), degrees);
    return whole;
}

// `text` as its column shows it (columnText), `whole` what the column's tooltip tells beyond it.
void showColumnValue(TextField& column, const std::string& text, const std::string& whole,
                     std::optional<double> length, const char* tip) {
    const std::string shown = columnText(text, length, column);
    column.setText(shown);
    // What the column has no room for is in its tooltip.
    column.setTooltip(shown == whole ? std::string(tip) : std::string(tip) + ": " + whole);
}

// The mode of the radio that is on; -1 when none is.
int chosenMode(const WorkingContextUi& c) {
    for (std::size_t i = 0; i < c.infoRadios.size(); ++i)
        if (!c.infoRadios[i].isEmpty() && c.infoRadios[i].checked()) return kRadios[i].mode;
    return -1;
}

// "Show measurement history" offers the history only while there is one to show.
void updateHistoryEntry(Plugin& p) {
    Flyout& f = p.ui.information.flyout;
    if (f.isEmpty()) return;
    f.setEntryEnabled(kMeasurementHistoryEntry, documentIsOpen() && !p.measure.measurementHistory.empty());
    f.update();
}

void showMode(Plugin& p, int mode) {
    gGlobals.infoPanelMode = mode;
    WorkingContextUi& c = p.context;
    for (std::size_t i = 0; i < c.infoRadios.size(); ++i)
        if (kRadios[i].mode == mode && !c.infoRadios[i].isEmpty()) c.infoRadioGroup.setChosen(c.infoRadios[i]);
    c.infoAllGroup.setVisible(mode == kAll);
    c.infoSingleGroup.setVisible(mode != kAll);
    p.updateMeasureInfo(false);
}

}  // namespace

void buildInformationPanel(Plugin& p) {
    WorkingContextUi& c = p.context;
    Panel& panel = p.ui.information.window;
    auto add = [&](const Widget& w) {
        panel.addWidget(w);
        p.ui.sharedDocumentGroup.add(w);
    };
    add(Label({6, 6}, "Measurements shown:", 228));
    for (std::size_t i = 0; i < c.infoRadios.size(); ++i) {
        const RadioSpec& r = kRadios[i];
        c.infoRadios[i] = RadioButton(r.at, r.title, r.width, r.mode == kAuto ? 1 : 0);
        c.infoRadios[i].setClickCallback(__Callback<Plugin>(&p, r.handler));
        c.infoRadioGroup.add(c.infoRadios[i]);
        add(c.infoRadios[i]);
    }
    c.infoReadout = Label({6, 70}, "", 228, 72);
    c.infoSingleGroup.add(c.infoReadout);
    add(c.infoReadout);
    const double columnWidth = (228.0 - 16) / 5;
    for (std::size_t k = 0; k < kValueCount; ++k) {
        const double x = 6 + (columnWidth + 4) * static_cast<double>(k);
        c.infoColumnLabels[k] = Label({x, 72}, kColumnTitles[k], columnWidth);
        c.infoDistance[k] = TextField({x, 88}, columnWidth);
        c.infoAngle[k] = TextField({x, 112}, columnWidth);
        c.infoDistance[k].setTextStyle(kReadoutTextStyle);
        c.infoAngle[k].setTextStyle(kReadoutTextStyle);
        c.infoDistance[k].setTooltip(kDistanceTips[k]);
        c.infoAngle[k].setTooltip(kAngleTips[k]);
        c.infoColumnLabels[k].linkTo(c.infoDistance[k]);
        for (const Widget& w : {Widget(c.infoColumnLabels[k]), Widget(c.infoDistance[k]), Widget(c.infoAngle[k])}) {
            c.infoAllGroup.add(w);
            add(w);
        }
    }
    c.infoAllGroup.hide();
    c.infoScaleLabel = Label({6, 140}, "", 228, 28);
    c.infoScaleLabel.setText(fitCaption(describeDrawingScale(), c.infoScaleLabel));
    c.infoScaleLabel.setTooltip("Double-click to open Preferences\ndialog to change document scale");
    c.infoScaleLabel.setClickCallback(__Callback<Plugin>(&p, &Plugin::openPreferencesOnDoubleClick));
    add(c.infoScaleLabel);

    p.ui.information.flyout = Flyout({FlyoutEntry{kMeasurementHistoryEntry, "Show measurement history"}});
    p.ui.information.flyout.setSelectionCallback(__Callback<Plugin>(&p, &Plugin::onInformationFlyout));
    panel.setFlyout(p.ui.information.flyout);

    ModalDialog::ButtonOptions keep(true, true, __Callback<Plugin>(&p, &Plugin::keepMeasurementHistory), "");
    ModalDialog::ButtonOptions dismiss(true, true, __Callback<Plugin>(&p, &Plugin::dismissMeasurementHistory), "");
    const Rect historyFrame = Rect::fromOriginSize({20, 10}, {260, 260});
    // The dialog grows to show the whole text view with OK and Cancel below it.
    c.measurementHistoryDialog =
        ModalDialog("Measurement History", withButtonStrip({300, 260}, historyFrame.bottom), keep, dismiss);
    c.measurementHistoryView = TextView(historyFrame, "", true);
    c.measurementHistoryDialog.addWidget(c.measurementHistoryView);

    // The stored mode; any other value leaves "Auto" on.
    for (std::size_t i = 0; i < c.infoRadios.size(); ++i)
        if (kRadios[i].mode == gGlobals.infoPanelMode) {
            c.infoRadioGroup.setChosen(c.infoRadios[i]);
            c.infoAllGroup.setVisible(gGlobals.infoPanelMode == kAll);
            c.infoSingleGroup.setVisible(gGlobals.infoPanelMode != kAll);
        }
    p.updateMeasureInfo(false);
}

void Plugin::updateMeasureInfo(bool /*reformat*/) {
    markUndoSilent();
    WorkingContextUi& c = context;
    // Each measured distance is written again from its length at every refresh, so that a change of the ruler
    // units, of the drawing scale or of the scale units shows it at the scale and in the unit then in force.
    rewriteMeasuredDistances(measure);
    for (std::size_t k = 0; k < kValueCount; ++k) {
        // A face seen edge-on reads "edge-on" in its column, the sentence that says so in the column's tooltip.
        const std::string distance = shownDistance(measure, k);
        const std::string whole = measure.edgeOn[k] ? measureSentence(measure, static_cast<std::int32_t>(k)) : distance;
        showColumnValue(c.infoDistance[k], distance, whole, measure.lengths[k], kDistanceTips[k]);
        showColumnValue(c.infoAngle[k], measure.angles[k], measure.angles[k], std::nullopt, kAngleTips[k]);
    }
    // A level view is seen from above, as every tool and panel sees it.
    const char* top = viewFromBelow() ? "Bottom" : "Top";
    c.infoColumnLabels[kTopValue].setText(top);
    for (std::size_t i = 0; i < c.infoRadios.size(); ++i)
        if (kRadios[i].mode == kTop) c.infoRadios[i].setText(top);
    const int mode = chosenMode(c);
    if (mode == kAll) {
        c.infoAllGroup.show();
        c.infoSingleGroup.hide();
    } else if (mode >= 0) {
        c.infoReadout.setText(measureSentence(measure, axisOfMode(mode, toolFrame.measureAxis)));
        c.infoAllGroup.hide();
        c.infoSingleGroup.show();
    }
    // A CADtools scale too long for the label's two lines is cut short.
    c.infoScaleLabel.setText(fitCaption(describeDrawingScale(), c.infoScaleLabel));
    updateHistoryEntry(*this);
}

void Plugin::showMeasureAuto() { showMode(*this, kAuto); }
void Plugin::showMeasureAll() { showMode(*this, kAll); }
void Plugin::showMeasureLeft() { showMode(*this, kLeft); }
void Plugin::showMeasureRight() { showMode(*this, kRight); }
void Plugin::showMeasureTop() { showMode(*this, kTop); }
void Plugin::showMeasureAux() { showMode(*this, kAux); }
void Plugin::showMeasureOrtho() { showMode(*this, kOrtho); }

void Plugin::onInformationFlyout() {
    markUndoSilent();
    if (ui.information.flyout.chosenID() != kMeasurementHistoryEntry) return;
    context.measurementHistoryView.setText(measure.measurementHistory);
    context.measurementHistoryDialog.show();
}

void Plugin::keepMeasurementHistory() {
    measure.measurementHistory = context.measurementHistoryView.text();
    context.measurementHistoryView.setText("");
    updateHistoryEntry(*this);
}

void Plugin::dismissMeasurementHistory() { context.measurementHistoryView.setText(""); }

}  // namespace qor
