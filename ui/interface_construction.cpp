// Building the whole interface once after start-up, the refresh of every panel by document state, the
// text prompt, the double-click openers on readouts and the first-run window.

#include "core/about.h"
#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "objects/objects_state.h"
#include "tools/drag_keys.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/caption_fit.h"
#include "ui/cad_link.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"
#include "ui/working_context_ui.h"

#include "platform/framework/illustrator.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/label.h"

#include <array>

namespace qor {

using namespace hdi::core;

namespace {

// makePanel finds a panel here by its PanelRow number, so the rows must stay in the order of that
// enumeration. The sizes are starting sizes: buildInterface sets the Information panel to 240 by
// 170 after making it, and buildLightingPanel sets the height of its own window.
const std::array<PanelSpec, 8> kPanels{{
    {"Quorvane Projection", 240, 220, ImageIDs(19000, 19002, 19001, 19003, 19004, 19005, 19007, 19006, 19008, 19009), true, false},
    {"Quorvane Draw Settings", 240, 220, ImageIDs(19030, 19032, 19031, 19034, 19036, 19035), false, false},
    {"Quorvane Extrude", 240, 220, ImageIDs(19020, 19022, 19021, 19024, 19026, 19025), false, false},
    // Built by the fastener library.
    {"Quorvane Fasteners", 240, 220, ImageIDs(19070, 19072, 19071, 19075, 19077, 19076), true, true},
    {"Quorvane Transformations", 240, 372, ImageIDs(19010, 0, 19011, 19015, 0, 19016), true, false},
    {"Quorvane Auxiliary Projection", 240, 220, ImageIDs(19050, 19052, 19051, 19055, 19057, 19056), true, false},
    {"Quorvane Lighting", 240, 220, ImageIDs(19060, 19062, 19061, 19065, 19067, 19066), true, false},
    {"Quorvane Information", 240, 210, ImageIDs(19040, 19042, 19041, 19045, 19047, 19046), true, false},
}};

// Appended to the site address in closeSetupWindow, hence the leading slash.
constexpr const char* kGettingStartedPage =
    "/documentation/quorvane-docs/getting-started-with-quorvane/";

// The dialog is built once with an empty label and field; askForText fills both before each
// showing, so nothing typed for one prompt is carried into the next.
void buildTextPrompt(Plugin& plugin) {
    InterfaceState& ui = plugin.ui;
    // OK leaves the field as typed; Cancel empties it first.
    ModalDialog::ButtonOptions ok(true, true, __Callback<Plugin>(&plugin, &Plugin::ignoreEvent), "");
    ModalDialog::ButtonOptions cancel(true, true, __Callback<Plugin>(&plugin, &Plugin::cancelTextPrompt), "");
    // The field ends at 62: the dialog grows to show it with OK and Cancel below.
    ui.textPromptDialog = ModalDialog("", withButtonStrip({300, 50}, 62), ok, cancel);
    ui.textPromptLabel = Label({20, 10}, "", 260);
    ui.textPromptField = TextField({20, 40}, 260);
    ui.textPromptDialog.addWidget(ui.textPromptLabel);
    ui.textPromptDialog.addWidget(ui.textPromptField);
    ui.textPromptDialog.setTabOrder({ui.textPromptField});
}

// The first-run window, laid out as a column.
void buildSetupWindow(Plugin& plugin) {
    InterfaceState& ui = plugin.ui;
    ui.setupWindow = FloatingDialog("Quorvane setup", {400, 500});
    // The list keeps a handle to each widget after the local variables of this function are gone.
    auto add = [&](const Widget& w) {
        ui.setupWindow.addWidget(w);
        ui.setupWidgets.push_back(w);
    };
    Label intro({20, 20},
                "Thank you for trying Quorvane. This dialog will help you get started, and will not be shown again.",
                360, 40);
    add(intro);
    // Each item is placed from the frame of the one above it, so a change of one height moves all
    // that follows. With the heights given here the intro ends at 60 and the picture starts at 78.
    double y = intro.frame().bottom + 18;
    add(Label(Rect::fromOriginSize({20, y}, {362, 281}), ImageWithRolloverIDs(ImageIDs(21000, 21002, 21001, 21005, 21007, 21006)), false));
    // The picture's height of 281 and a gap of 24: from 78 the question starts at 383.
    y += 305;
    Label question({20, y},
                   "Would you like to use the simpler, isometric-only compact Projection panel? This setting can be "
                   "changed later.",
                   360, 40);
    add(question);
    Button simple({100, question.frame().bottom + 6}, "Use simple Projection panel", 200);
    simple.setClickCallback(__Callback<Plugin>(&plugin, &Plugin::onUseSimplePanelClicked));
    add(simple);
    // Counted from the button's top, not its bottom, so the button's own height is part of the 48.
    y = simple.frame().top + 48;
    Label docs({20, y},
               "Quorvane online documentation is available from:\n\xE2\x80\xA2 Button in the About Box\n\xE2\x80\xA2 "
               "Projection panel's flyout menu\n\xE2\x80\xA2 Help menu\n\nIt will be opened for you now, at the "
               "'Getting Started' page.",
               360, 120);
    add(docs);
    Button close({100, docs.frame().bottom + 6}, "Close this window", 200);
    close.setClickCallback(__Callback<Plugin>(&plugin, &Plugin::closeSetupWindow));
    add(close);
    // The height of 500 given at creation was provisional; the final one follows from where the
    // last button came to stand.
    ui.setupWindow.setSize({400, close.frame().top + 44});
    ui.setupWindow.show();
}

}  // namespace

// Refreshes what depends on the drawing scale or its units. The first four updates run without a
// document too; the rest show values of the open document and are skipped when there is none.
// buildInterface makes this the callback for the closing of the preferences dialog.
void showDrawingScale(Plugin& p) {
    p.updateControlBar();
    p.updateExtrudePanel();
    p.fitFastenerLengthToScale();
    p.updateFastenerPresetLabel();
    if (!documentIsOpen()) return;
    p.updateMeasureInfo(false);
    p.updateAuxProjectionInfo();
    p.updateDrawSettingsPanel();
    // The Transformations widgets are reached only once they are built. The caption is measured
    // against the label it goes into, so the label is needed for both the fitting and the setting.
    if (p.xform.built())
        p.xform[xf::SettingsLabel].setText(fitCaption(describeDrawingScale(), p.xform[xf::SettingsLabel]));
    showTransformationLengths(p);
}

namespace {

// Gives every entry except the separators the same state, overwriting what was set for single
// entries; an entry with a condition of its own must be set again afterwards.
void setFlyoutEnabled(Flyout& f, bool enabled) {
    for (const FlyoutEntry& e : f.entries())
        if (!e.isSeparator()) f.setEntryEnabled(e.id, enabled);
    f.update();
}

}  // namespace

std::span<const PanelSpec> panelTable() { return kPanels; }

// A row beyond the table throws from at() instead of reading past the end. Only rows marked for it
// refresh the panels when shown, and that refresh covers all panels, not just the one that
// appeared.
Panel makePanel(Plugin& plugin, PanelRow row) {
    const PanelSpec& spec = kPanels.at(row);
    Panel p(spec.title, {spec.width, spec.height}, spec.optionFlags, spec.optionFlags, spec.icon);
    if (spec.refreshWhenShown) p.setShownCallback(__Callback<Plugin>(&plugin, &Plugin::refreshPanelsForDocument));
    return p;
}

// Runs its body once: the flag is set before anything is built, so a call made during the building
// returns at once as well. Panel windows have to exist before the builders that add widgets to
// them.
void Plugin::buildInterface() {
    if (ui.built) return;
    ui.built = true;
    if (mv::gPrefs) {
        mv::gPrefs->dialogClosedCallback = makeCallback([this] { showDrawingScale(*this); });
        mv::gPrefs->cadScaleChosenCallback = makeCallback([this] {
            if (documentIsOpen()) syncWithCadPlugin(false);
        });
        // The host opens a tool's options dialog itself (a double click on the tool's icon); the
        // Fastener tool has none.
        for (std::size_t i = 0; i < tools.size(); ++i)
            if (i != kFastenerTool) tools[i].setOptionsDialog(mv::gPrefs->prefsDialog);
    }
    buildControlBar(*this);
    buildProjectionPanel(*this);
    buildProjectionFlyout();
    buildDrawSettingsPanel(*this);
    buildExtrudePanel(*this);
    buildFastenersPanel();
    connectFastenersPanel();

    buildTextPrompt(*this);
    buildAxisDialogs(*this);
    buildShapeDialogs();
    buildPrimitiveDialog();
    // The numeric, zone, common-point, expand, measurement-history and primitive dialogs and the
    // "CADtools" window are built here by the features that run them.

    ui.transformations.window = makePanel(*this, kTransformationsPanel);
    buildTransformationsPanel(*this);
    buildExpandDialog(*this);
    buildAuxProjectionPanel(*this);
    // buildLightingPanel adds its widgets to this window and hangs the flyout on it, so the window
    // is made first.
    ui.lighting.window = makePanel(*this, kLightingPanel);
    buildLightingPanel();
    ui.information.window = makePanel(*this, kInformationPanel);
    // The lowest widget of the panel, the scale label, starts at 140 and is 28 high, so it ends at
    // 168, just inside this height.
    ui.information.window.setSize({240, 170});
    buildWorkingContextWindows();

    updateDrawSettingsPanel();
    buildDrawSettingsFlyout(*this);

    if (mv::gPrefs && mv::gPrefs->firstRun) {
        buildSetupWindow(*this);
        // Closes the window by itself if the user has not done so by then.
        if (framework()) framework()->scheduleCallback(__Callback<Plugin>(this, &Plugin::closeSetupWindow), 180);
    }
    setCompactProjectionPanel(gGlobals.compactProjPanel);
    updateControlBar();
    watchSteppingFields(*this);
}

// Before shut-down the windows go out of sight; they are destroyed with the plug-in object.
void Plugin::destroyPanelWindows() {
    // The list can hold only pointers of one type, the panels with their widgets. The control bar
    // and the setup window are of other types and the Fasteners panel is reached through its own
    // accessor, so they are hidden one by one.
    for (auto* panel : {&ui.projection, &ui.drawSettings, &ui.extrude, &ui.transformations, &ui.auxProjection,
                        &ui.lighting, &ui.information})
        panel->window.hide();
    fastenersPanel().hide();
    ui.controlBar.window.hide();
    ui.setupWindow.hide();
}

// The dialogs' native windows go before shut-down, in the order they are listed for it; their handles then
// read empty, and a dialog that was never built is an empty handle already.
void Plugin::destroyDialogWindows() {
    // Pointers to the members themselves, not copies, so that it is the plug-in's own handles that
    // are emptied.
    hdi::core::Widget* dialogs[] = {
        &ui.textPromptDialog,         &context.measurementHistoryDialog, &context.zoneDialog,
        &context.commonPointDialog,   &cadLink.cadStatusWindow,          &axisDialogs.scale.dialog,
        &axisDialogs.rotate.dialog,   &axisDialogs.shear.dialog,         &rectangleDialog.dialog,
        &ellipseDialog.dialog,        &arcDialog.dialog,                 &axisDialogs.move.dialog,
        &primitiveDialog.dialog,      &xform.expandDialog,
    };
    for (hdi::core::Widget* dialog : dialogs) dialog->destroy();
    // Built on the first run only.
    if (!ui.setupWindow.isEmpty()) ui.setupWindow.destroy();
}

// Brings the panels into line with whether a document is open: without one the groups are disabled
// and the readouts blanked, with one the update methods fill them again. It also runs whenever a
// panel marked for it in the table is shown.
void Plugin::refreshPanelsForDocument() {
    const bool open = documentIsOpen();
    ui.extrude.group.setEnabled(open);
    ui.sharedDocumentGroup.setEnabled(open);
    ui.lighting.group.setEnabled(open);
    ui.drawSettings.group.setEnabled(open);
    if (!open) {
        setFlyoutEnabled(ui.transformations.flyout, false);
        setFlyoutEnabled(ui.projection.flyout, false);
        setFlyoutEnabled(ui.auxProjection.flyout, false);
        // The size check lets this run before the panel's widgets are built, when the list is
        // still empty.
        for (std::size_t row : {proj::TiltField, proj::TurnField, proj::LeftField, proj::RightField})
            if (row < ui.projection.w.size()) ui.projection.w[row].setText("");
        for (std::size_t row : {draw::OutlineField, draw::DetailField})
            if (row < ui.drawSettings.w.size()) ui.drawSettings.w[row].setText("");
        if (auxp::InfoLabel < ui.auxProjection.w.size()) ui.auxProjection[auxp::InfoLabel].setText("");
        // The Information panel shows no measurement, and its history waits for a document.
        for (std::size_t k = 0; k < kValueCount; ++k) {
            context.infoDistance[k].setText("");
            context.infoAngle[k].setText("");
        }
        context.infoReadout.setText("");
        // With a document open, updateMeasureInfo sets this entry instead, by whether there is any
        // history.
        if (!ui.information.flyout.isEmpty()) {
            ui.information.flyout.setEntryEnabled(kMeasurementHistoryEntry, false);
            ui.information.flyout.update();
        }
    } else {
        updateDrawSettingsPanel();
        setFlyoutEnabled(ui.projection.flyout, true);
        setFlyoutEnabled(ui.auxProjection.flyout, true);
        updateProjectionPanel();
        updateLightsPanel();
        updateAuxProjectionInfo();
        updateFastenerPanel();
        updateMeasureInfo(false);
    }
    // Done with or without a document. The check is needed because the panel's index operator
    // throws on an empty list.
    if (!ui.projection.w.empty()) ui.projection[proj::Preview].update();
    ui.lighting.window.update();
    // The objects listed at the last selection change: a refresh loads none, so that an object whose
    // source is out in isolation mode stays the one being edited.
    refreshTransformationsForSelection();
}

// Relies on show() returning only after the dialog is closed, as the field is read right after it.
// An empty result means Cancel or an emptied field; the caller cannot tell them apart.
std::string Plugin::askForText(const std::string& prompt, const std::string& defaultText) {
    ui.textPromptLabel.setText(prompt);
    ui.textPromptField.setText(defaultText);
    ui.textPromptDialog.show();
    return ui.textPromptField.text();
}

void Plugin::cancelTextPrompt() { ui.textPromptField.setText(""); }

bool Plugin::isDoubleClick() {
    const double now = Time::current();
    const double previous = gGlobals.lastClickTime;
    gGlobals.lastClickTime = now;
    return now - previous < 0.3;
}

void Plugin::openPreferencesOnDoubleClick() {
    // The click is tested first, so its time is recorded even when there are no preferences to
    // open.
    if (!isDoubleClick() || !mv::gPrefs) return;
    mv::mvPrefs& prefs = *mv::gPrefs;
    // The dialog is built and filled before its scale field takes the focus, and shown last.
    prefs.buildPrefsDialog();
    prefs.updatePrefsDialog();
    prefs.scaleRatioField.focus();
    prefs.prefsDialog.show();
    updateFastenerPanel();
    updateExtrudePanel();
    updateAuxProjectionInfo();
    updateControlBar();
}

void Plugin::showProjectionPanelOnDoubleClick() {
    if (isDoubleClick()) ui.projection.window.show();
}

// Switches the layout at once but leaves the setup window open.
void Plugin::onUseSimplePanelClicked() { setCompactProjectionPanel(true); }

// Reached from the button and from the scheduled callback. The visibility test keeps the second of
// them from opening the documentation page again; the Projection panel is shown either way.
void Plugin::closeSetupWindow() {
    if (ui.setupWindow.visible()) {
        ui.setupWindow.hide();
        if (mv::gAbout) mv::gAbout->showPage(std::string(mv::mvBasePrefs::kSite) + kGettingStartedPage);
    }
    ui.projection.window.show();
}

}  // namespace qor
