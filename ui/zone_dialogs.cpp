// The two dialogs that assign what a tool marked to a view: "Define a projection zone" takes the Zone tool's
// rectangle, "Define a Common Point" the Qor tool's click; and the menu commands that make zones from the
// selection or clear them.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/view_zones.h"
#include "ui/ui_common.h"
#include "ui/working_context_ui.h"

#include "platform/framework/callback.h"
#include "platform/framework/current_document.h"

namespace qor {

using namespace hdi::core;

namespace {

// One row of the layout shared by both dialogs. A view of 0 or more is passed on as a zone index,
// while a negative one selects a command that takes no index.
struct DialogButton {
    const char* title;
    Point at;
    double width;
    int view;  // 0..6; -1 "Clear All", -2 "Cancel"
};
// Columns start at 6 and 92 and rows are 26 apart. The right column ends at 92 + 80 = 172, leaving
// a margin of 6 in the 178-wide dialog, and the 166-wide Axonometric button spans both columns.
constexpr DialogButton kViewButtons[] = {
    {"Top (L)", {6, 6}, 80, 1},      {"Top (R)", {92, 6}, 80, 2},     {"Left", {6, 32}, 80, 3},
    {"Right", {92, 32}, 80, 4},      {"Bottom (L)", {6, 58}, 80, 5}, {"Bottom (R)", {92, 58}, 80, 6},
    {"Axonometric", {6, 84}, 166, 0}, {"Clear All", {6, 110}, 80, -1}, {"Cancel", {92, 110}, 80, -2},
};
constexpr int kCancelButtonStyle = 10;

// The dialogs differ only in title and in the three members passed here, so a change to the table
// or to this loop affects both.
void buildViewDialog(Plugin& plugin, ModalDialog& dialog, const std::string& title, void (Plugin::*pick)(int),
                     void (Plugin::*clear)(), void (Plugin::*cancel)()) {
    dialog = ModalDialog(title, {178, 142});
    for (const DialogButton& b : kViewButtons) {
        Button button(b.at, b.title, b.width, b.view == -2 ? kCancelButtonStyle : Button::kPlainButton);
        Plugin* p = &plugin;
        const int view = b.view;
        // The lambda holds the index by value but the plug-in by pointer, so the plug-in must
        // outlive the buttons.
        if (view >= 0)
            button.setClickCallback(makeCallback([p, pick, view] { (p->*pick)(view); }));
        else
            button.setClickCallback(__Callback<Plugin>(p, view == -1 ? clear : cancel));
        dialog.addWidget(button);
        plugin.context.dialogButtons.push_back(button);
    }
}

void writeDocumentSettingsAndMark() {
    writeDocumentSettings();
    // With no document open the settings are still written and only the modified mark is skipped.
    if (CurrentDocument* doc = currentDocument()) doc->setModified(true);
}

}  // namespace

void Plugin::defineZone(int view) {
    context.zoneDialog.dismiss();
    defineViewZone(view, false);
    writeDocumentSettings();
}

void Plugin::clearViewZones() {
    if (context.zoneDialog.isRunning()) context.zoneDialog.dismiss();
    // Only the flag changes; each zone keeps its old bounds.
    for (ViewZone& z : gGlobals.viewZones) z.isEmpty = true;
    writeDocumentSettingsAndMark();
}

void Plugin::showZoneDialog() { context.zoneDialog.show(); }
void Plugin::cancelZoneDialog() { context.zoneDialog.dismiss(); }
void Plugin::showCommonPointDialog() { context.commonPointDialog.show(); }
void Plugin::cancelCommonPointDialog() { context.commonPointDialog.dismiss(); }

// Stores the clicked point as the view's common point, then moves that view's zone if the point
// lies outside it. A view without a common point leaves the settings untouched, though the dialog
// has already closed.
void Plugin::setCommonPoint(int view) {
    context.commonPointDialog.dismiss();
    ArtboardPoint mvGlobals::*member = commonPointOfZone(view);
    if (!member) return;
    const ArtboardPoint p = gGlobals.upPoint;
    gGlobals.*member = p;
    if (static_cast<std::size_t>(view) < gGlobals.viewZones.size()) {
        ViewZone& z = gGlobals.viewZones[static_cast<std::size_t>(view)];
        // A zone with no width is not moved. Otherwise it is recentred on the point at its old
        // size: bounds 0..100 by 0..50 with a point at (120, 30) shift by (70, 5) to 70..170 by
        // 5..55.
        if (z.bounds.width() > 0 && !z.bounds.contains(p)) {
            const ArtboardPoint shift = p - z.bounds.center();
            z.bounds = ArtboardRect(z.bounds.left + shift.x, z.bounds.top + shift.y, z.bounds.right + shift.x,
                                    z.bounds.bottom + shift.y);
            // Kept in step with the moved bounds.
            z.centerPt = z.bounds.center();
        }
    }
    writeDocumentSettingsAndMark();
}

void Plugin::clearCommonPoints() {
    context.commonPointDialog.dismiss();
    // There is no null check here, so commonPointOfZone must return a member for every index below
    // kZoneCount.
    for (int view = 0; view < kZoneCount; ++view) gGlobals.*commonPointOfZone(view) = kUnsetPoint;
    for (ViewZone& z : gGlobals.viewZones) z.isEmpty = true;
    writeDocumentSettingsAndMark();
}

// These menu commands pass true where the dialog's defineZone passes false; their indices must
// match those in kViewButtons.
void Plugin::defineAxonometricZone() { defineViewZone(0, true); }
void Plugin::defineLeftZone() { defineViewZone(3, true); }
void Plugin::defineRightZone() { defineViewZone(4, true); }
void Plugin::defineTopLeftZone() { defineViewZone(1, true); }
void Plugin::defineTopRightZone() { defineViewZone(2, true); }
void Plugin::defineBottomLeftZone() { defineViewZone(5, true); }
void Plugin::defineBottomRightZone() { defineViewZone(6, true); }

void Plugin::buildWorkingContextWindows() {
    buildViewDialog(*this, context.zoneDialog, "Define a projection zone", &Plugin::defineZone,
                    &Plugin::clearViewZones, &Plugin::cancelZoneDialog);
    buildViewDialog(*this, context.commonPointDialog, "Define a Common Point", &Plugin::setCommonPoint,
                    &Plugin::clearCommonPoints, &Plugin::cancelCommonPointDialog);
    buildInformationPanel(*this);
}

}  // namespace qor
