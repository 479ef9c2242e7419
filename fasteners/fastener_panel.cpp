// The Fasteners panel: the parts, types, length, options, spacing and facing of a fastener stack, and the
// preset tree. Every choice lands in the global settings; most are saved at once.

#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/startup_messages.h"
#include "core/value_bounds.h"
#include "fasteners/fastener_panel_state.h"
#include "ui/interface_state.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/clipboard_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace qor {

namespace {

using hdi::core::PopupEntry;

// Panel units: the inner width of 228 leaves a 6-unit margin on both sides of the 240-wide panel.
// layoutFastenersPanel measures growth from kPanelWidth, so this must stay the width the fixed
// positions below were worked out for.
constexpr double kPanelWidth = 240;
constexpr double kInnerWidth = 228;
// Three columns with two gaps of 4: (228 - 8) / 3 is about 73.33.
constexpr double kThird = (kInnerWidth - 8) / 3;   // T
// Four columns with three gaps of 4: (228 - 12) / 4 = 54, which puts the spacing radios at 64, 122
// and 180, the last one ending at 234.
constexpr double kQuarter = (kInnerWidth - 12) / 4;  // Q
constexpr double kRightColumn = kThird + 10;
// Two thirds and the gap between them, about 150.67, so the right column starts at 83.33 and ends
// at 234, level with the full-width widgets.
constexpr double kRightWidth = 2 * kThird + 4;
// Shared by the building code and the resize code; the presets box starts 13 higher, at 329, which
// is why it is 14 taller than the tree.
constexpr double kTreeTop = 342;

const char* const kLabelTip = "Double-click to open Preferences\ndialog to change document scale";
const char* const kWasherTip = "Check this to create a washer with this panel or with the Fastener tool";
const char* const kLibraryName = "\xE2\x80\x9CQuorvane Fasteners.ai\xE2\x80\x9D";

// Turns id and title pairs into popup entries in the order given. That order matters to the type
// lists, because a type is saved as its position in the popup.
std::vector<PopupEntry> entries(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<PopupEntry> out;
    for (const auto& [id, title] : list) out.push_back({id, title});
    return out;
}

// Positions 0 to 5 are the saved screwVariation values, so reordering would change what existing
// settings mean. The count must equal kBuiltInScrewTypes, since a library's symbols are told from
// built-in types by that number.
std::vector<PopupEntry> screwTypes() {
    return entries({{"Pan head", "Pan head"},
                    {"Pan head Phillips", "Pan head Phillips"},
                    {"Round Head", "Round head"},
                    {"Round Head Phillips", "Round head Phillips"},
                    {"Flat head", "Flat head"},
                    {"Flat head Phillips", "Flat head Phillips"}});
}
std::vector<PopupEntry> boltTypes() { return entries({{"Regular hex", "Regular hex"}, {"Heavy hex", "Heavy hex"}}); }
// Both washer popups are filled from this list, each with its own saved variation; its length must
// equal kBuiltInWasherTypes.
std::vector<PopupEntry> washerTypes() {
    return entries({{"Regular", "Regular"}, {"Narrow", "Narrow"}, {"Wide", "Wide"}, {"Lock", "Lock"}});
}
// Five entries, to match kBuiltInNutTypes; as with the other types, the position is what gets
// saved.
std::vector<PopupEntry> nutTypes() {
    return entries({{"Regular", "Regular"}, {"Jam", "Jam"}, {"Tall", "Tall"}, {"Heavy", "Heavy"},
                    {"Torque lock", "Torque lock"}});
}
// Suggestions only: onShankLengthChanged reads the text in the box and not the chosen entry, so a
// typed length takes the same path as a listed one. Both inch and metric lengths are offered
// whatever unit the preset uses.
std::vector<PopupEntry> shankLengths() {
    return entries({{"1/4in", "1/4\""}, {"1/2in", "1/2\""}, {"3/4in", "3/4\""}, {"1in", "1\""},
                    {"1 1/2in", "1 1/2\""}, {"2in", "2\""}, {"3in", "3\""}, {"4in", "4\""},
                    {"10mm", "10 mm"}, {"20mm", "20 mm"}, {"40mm", "40 mm"}, {"60mm", "60 mm"},
                    {"80mm", "80 mm"}, {"100mm", "100 mm"}});
}

void returnFocus() { hdi::core::Widget::giveFocusToHost(); }

// The popup shows the saved variation, or its first entry while it has none for it: the library's
// symbols are added to the popups after they are built, and the saved choice waits for them.
void showVariation(hdi::core::PopupMenu& popup, int variation) {
    popup.setChosenIndex(variation >= 0 && variation < popup.entryCount() ? variation : 0);
}

// Once the library has been loaded: a saved variation the popup has no style for (beyond its entries, as
// a library symbol no longer installed, or the separator) goes back to the setting's default and is told, a
// library's place with what the library lacks, so the panel and the builders never disagree.
void chooseVariation(const FastenerLibraryState& f, hdi::core::PopupMenu& popup, int builtIn, int& variation,
                     std::string& name, std::string_view key, std::string_view kind) {
    // Tested against the popup as it is now, so the answer changes once library symbols are added.
    // With six built-in screw types, index 6 is the separator and 7 the first library symbol.
    const auto noStyle = [&popup](int v) {
        return v < 0 || v >= popup.entryCount() || popup.entries()[static_cast<std::size_t>(v)].id == "-";
    };
    // The reason is worked out while the name still belongs to the lost choice. It is empty for a
    // place within the built-in range or on the separator, as those name no library symbol.
    if (noStyle(variation)) resetPreference(key, variation > builtIn ? savedTypeReason(f, kind, name) : "");
    // The default just restored may itself have no entry in this popup, so it is tested again and
    // the first entry is the last resort.
    if (noStyle(variation)) variation = 0;
    popup.setChosenIndex(variation);
    // A choice saved by its place only is known by its name from now on.
    keepLibraryTypeName(popup, builtIn, variation, name);
}

// The chosen entry's index, or the first entry when the popup shows none.
int chosenVariation(const hdi::core::PopupMenu& popup) { return std::max(popup.chosenIndex(), 0); }

}  // namespace

// Built afresh on each call, because the unit follows the preset and the upper bound follows the
// drawing scale, and both can change between calls.
NumericField shankLengthField(const Plugin& p) {
    // The preset in use decides the unit; while there is none, the preset record kept in the
    // settings does.
    const bool metric = p.currentFastenerPreset ? p.currentFastenerPreset->metric : gGlobals.currentPreset.metric;
    NumericField f;
    f.syntax = NumericField::Syntax::Length;
    f.unit = metric ? "mm" : "in";
    f.low = 0;
    // A scale above 1 enlarges the drawn shank, so the limit shrinks with it: at scale 4 it is a
    // quarter of kMaxCoordinate. A smaller scale, or a ratio that is not usable, counts as 1 and
    // never raises the limit or divides by zero.
    f.high = kMaxCoordinate / std::max(1.0, isUsableRatio(gGlobals.scaleFactor) ? gGlobals.scaleFactor : 1);
    // The box handle is empty until the panel is built, and this function is also called without a
    // panel, so the room is measured only when there is a box.
    if (!p.fasteners.shankLengthBox.isEmpty()) f.room = fieldRoom(p.fasteners.shankLengthBox);
    f.invalid = "Please enter a valid shank length.";
    f.range = "The shank length must be between {low:n} and {high}.";
    return f;
}

// Brings the stored length back into range after the scale or unit has changed, and returns true
// only if it had to change it. A length that is not finite is left alone, since there is no nearer
// bound to move it to.
bool Plugin::fitFastenerLengthToScale() {
    const double length = gGlobals.fastenerLength;
    NumericField kind = shankLengthField(*this);
    if (!std::isfinite(length) || withinRange(kind, length)) return false;
    // The length is known to be out of range here, so if it is not above the upper bound it must
    // be below the lower one.
    const double fitted = length > kind.high ? kind.high : kind.low;
    // The message needs both the old and the fitted length, so it is put together before the
    // setting is overwritten.
    kind.range = "The shank length must be between {low:n} and {high} at this drawing scale: " +
                 fieldText(kind, length) + " is now " + fieldText(kind, fitted) + ".";
    // The setting changes before the preset is applied, the box is filled and the preferences are
    // saved, so all three work with the fitted length.
    gGlobals.fastenerLength = fitted;
    applyFastenerPreset();
    if (!fasteners.shankLengthBox.isEmpty()) fasteners.shankLengthBox.setText(fieldText(kind, fitted));
    // Queued with the other start-up messages while the host starts, at once after.
    mv::postMessage(rangeMessage(kind));
    savePreferences();
    return true;
}

void Plugin::buildFastenersPanel() {
    using hdi::core::Point;
    using hdi::core::Rect;
    FastenerLibraryState& f = fasteners;
    // Builds once: a second call finds the panel handle filled and returns, and nothing is built
    // while the plugin is disabled.
    if (!gGlobals.enabled || !f.panel.isEmpty()) return;
    using P = Plugin;
    // The callbacks hold a pointer to this object, so it must outlive the widgets they are
    // attached to.
    const auto bind = [this](void (P::*member)()) { return hdi::core::__Callback<P>(this, member); };

    f.panel = hdi::core::Panel("Quorvane Fasteners", {kPanelWidth, 220}, true, true,
                               hdi::core::ImageIDs(19070, 19072, 19071, 19075, 19077, 19076));
    // Every widget goes through here so that it joins both the panel and the widget group.
    // connectFastenersPanel walks that group, so a widget added to the panel alone would be missed
    // there.
    const auto add = [&f](hdi::core::Widget& w, const std::string& tooltip) {
        if (!tooltip.empty()) w.setTooltip(tooltip);
        f.panel.addWidget(w);
        f.widgets.add(w);
    };

    f.presetLabel = hdi::core::Label(Point{6, 6}, "No preset chosen", kInnerWidth, 24);
    f.presetLabel.setClickCallback(bind(&P::openPreferencesOnDoubleClick));
    add(f.presetLabel, kLabelTip);

    // The box is a reference to a member of the panel state: the new handle is stored there first,
    // then wired and added, so later code reaches the same widget.
    const auto checkbox = [&](hdi::core::Checkbox& box, double x, double y, const char* title, double width,
                              const char* tip, void (P::*handler)()) {
        box = hdi::core::Checkbox(Point{x, y}, title, width);
        box.setClickCallback(bind(handler));
        add(box, tip);
    };
    // The saved variation is shown before the handler is attached, so setting up the popup cannot
    // run the handler and store a choice the user did not make.
    const auto popup = [&](hdi::core::PopupMenu& menu, double y, std::vector<PopupEntry> list, int variation,
                           const char* tip, void (P::*handler)()) {
        menu = hdi::core::PopupMenu(Point{kRightColumn, y}, kRightWidth, list);
        showVariation(menu, variation);
        menu.setValueChangedCallback(bind(handler));
        add(menu, tip);
    };

    checkbox(f.screwBox, 6, 33, "Screw", kThird - 10,
             "Check this to create a screw with this panel or the Fastener tool", &P::onScrewToggled);
    popup(f.screwTypes, 30, screwTypes(), gGlobals.screwVariation, "Choose the type of screw to create",
          &P::onScrewTypeChosen);
    checkbox(f.boltBox, 6, 57, "Bolt", kThird - 10,
             "Check this to create a bolt with this panel or with the Fastener tool", &P::onBoltToggled);
    popup(f.boltTypes, 54, boltTypes(), gGlobals.boltVariation, "Choose the type of bolt to create",
          &P::onBoltTypeChosen);
    checkbox(f.washer1Box, 6, 81, "Washer 1", kThird, kWasherTip, &P::onWasher1Toggled);
    popup(f.washer1Types, 78, washerTypes(), gGlobals.washerVariation, "Choose the type of washer to create",
          &P::onWasher1TypeChosen);
    checkbox(f.washer2Box, 6, 105, "Washer 2", kThird, kWasherTip, &P::onWasher2Toggled);
    popup(f.washer2Types, 102, washerTypes(), gGlobals.washer2Variation, "Choose the type of washer to create",
          &P::onWasher2TypeChosen);
    checkbox(f.nutBox, 6, 129, "Nut", kThird - 10,
             "Check this to create a nut with this panel or with the Fastener tool", &P::onNutToggled);
    popup(f.nutTypes, 126, nutTypes(), gGlobals.nutVariation, "Choose the type of nut to create",
          &P::onNutTypeChosen);
    checkbox(f.holeBox, 6, 153, "Hole", kThird - 10,
             "Check this to create a threaded hole with this panel or with the Fastener tool", &P::onHoleToggled);
    checkbox(f.threadedBox, kRightColumn, 153, "Threaded", kRightWidth, "Check to add threads to the fastener hole",
             &P::onThreadedToggled);

    f.shankLengthLabel = hdi::core::Label(Point{6, 178}, "Shank length:", kThird);
    f.shankLengthLabel.setClickCallback(bind(&P::onShankLengthLabelClicked));
    add(f.shankLengthLabel, "");
    // The one-inch text is only a starting value; updateFastenerPanel at the end of the build
    // replaces it with the saved length in the preset's unit.
    f.shankLengthBox = hdi::core::ComboBox(Point{kRightColumn, 174}, kRightWidth, shankLengths(), "1\"");
    f.shankLengthBox.setValueChangedCallback(bind(&P::onShankLengthChanged));
    add(f.shankLengthBox, "");

    checkbox(f.seatedBox, 6, 201, "Seated", kThird,
             "Check this if the fastener is seated against (sitting on) another plane", &P::onSeatedToggled);
    checkbox(f.coarseBox, kRightColumn, 201, "Coarse", kThird, "Check this if the bolt or screw has coarse threads",
             &P::onCoarseToggled);
    checkbox(f.reversedBox, 2 * kThird + 10, 201, "Reversed", kThird,
             "Check this if the fasteners should be drawn facing toward you", &P::onReversedToggled);
    checkbox(f.flowLinesBox, 6, 225, "Draw flow lines between fasteners", kInnerWidth,
             "Check this to add a dashed line between items", &P::onFlowLinesToggled);

    f.spacingLabel = hdi::core::Label(Point{6, 249}, "Spacing:", kThird);
    add(f.spacingLabel, "");
    // Spacing and facing are separate groups, so choosing in one leaves the other alone. The
    // spacing radios are added as tight, medium, loose, matching the values 0, 1 and 2 that their
    // handlers store and updateFastenerPanel passes to setChosen.
    const auto radio = [&](hdi::core::RadioButton& r, hdi::core::RadioButtonGroup& group, double x, double y,
                           const char* title, double width, const char* tip, void (P::*handler)()) {
        r = hdi::core::RadioButton(Point{x, y}, title, width);
        r.setClickCallback(bind(handler));
        add(r, tip);
        group.add(r);
    };
    radio(f.tightRadio, f.spacingRadios, kQuarter + 10, 249, "Tight", kQuarter, "Draw items spaced closely",
          &P::onSpacingTightClicked);
    radio(f.mediumRadio, f.spacingRadios, 2 * kQuarter + 14, 249, "Med.", kQuarter, "Draw items spaced medium",
          &P::onSpacingMediumClicked);
    radio(f.looseRadio, f.spacingRadios, 3 * kQuarter + 18, 249, "Loose", kQuarter, "Draw items spaced loosely",
          &P::onSpacingLooseClicked);
    radio(f.leftRadio, f.facingRadios, 6, 273, "Left", kThird, "Button draws fasteners facing the left plane",
          &P::onFacingLeftClicked);
    radio(f.topRadio, f.facingRadios, kQuarter + 10, 273, "Top", kQuarter,
          "Button draws fasteners facing the top plane", &P::onFacingTopClicked);
    radio(f.rightRadio, f.facingRadios, 2 * kQuarter + 14, 273, "Right", kQuarter,
          "Button draws fasteners facing the right plane", &P::onFacingRightClicked);
    radio(f.auxRadio, f.facingRadios, 3 * kQuarter + 18, 273, "Aux.", kQuarter,
          "Button draws fasteners facing the Auxiliary plane", &P::onFacingAuxClicked);
    // Only the facing gets its starting choice here; the spacing is set from the saved value when
    // updateFastenerPanel runs below.
    f.tightRadio.setChecked(false);
    f.topRadio.setChecked(true);

    f.createButton = hdi::core::Button(Point{6, 297}, "Create Fastener(s)", kInnerWidth);
    f.createButton.setClickCallback(bind(&P::onCreateFastenersClicked));
    add(f.createButton, "");

    f.presetsBox = hdi::core::Box(Rect(6, 329, 6 + kInnerWidth, 329 + 106), "Presets");
    add(f.presetsBox, "");
    f.presetTree = hdi::core::HierarchicalView(Rect(7, kTreeTop, 7 + 226, kTreeTop + 92));
    f.presetTree.setSelectionCallback(bind(&P::onFastenerPresetChosen));
    add(f.presetTree, "");

    f.panel.setShownCallback(bind(&P::refreshPanelsForDocument));
    f.panel.setResizeCallback(bind(&P::layoutFastenersPanel));
    // The minimum width equals kPanelWidth, so the extra width in layoutFastenersPanel is never
    // negative; the maximum of 360 limits it to 120. At the minimum height of 329 the preset tree
    // has no room and is hidden.
    f.panel.setMinimumSize({240, 329});
    f.panel.setMaximumSize({360, 1000});
    f.panel.setSize({kPanelWidth, 445});

    // The ids are compared as plain text in onFastenersFlyout and updateFastenersFlyout, so
    // renaming one here means renaming it there too.
    f.flyout = hdi::core::Flyout({{"showFastenerSpecs", "Show fastener specifications"},
                                  {"lockSymbolAspectRatio", "Lock symbol aspect ratio"},
                                  {"updateSymbolsFile", std::string("Update ") + kLibraryName + " file"}});
    f.flyout.setSelectionCallback(bind(&P::onFastenersFlyout));
    f.flyout.setUpdateCallback(bind(&P::updateFastenersFlyout));
    f.panel.setFlyout(f.flyout);

    // The presets are loaded before the widgets are filled, because filling them applies the
    // preset and writes its label.
    loadFastenerPresets();
    updateFastenerPanel();
    // A second refresh is scheduled for a little later; its handle is kept so that a pending one
    // can be recognised. Without a framework there is only the refresh above.
    if (framework()) f.refreshCallback = framework()->scheduleCallback(bind(&P::onFastenerPanelRefreshDue), 3);
}

// Needs buildFastenersPanel to have run: before that the group is empty and nothing would be
// connected.
void Plugin::connectFastenersPanel() {
    for (const hdi::core::Widget& w : fasteners.widgets.widgets()) ui.sharedDocumentGroup.add(w);
}

hdi::core::Panel& Plugin::fastenersPanel() { return fasteners.panel; }

// The handle is cleared first, since the callback it stood for has now been used up.
void Plugin::onFastenerPanelRefreshDue() {
    fasteners.refreshCallback = 0;
    updateFastenerPanel();
}

// Carries the settings to the widgets, the opposite direction to readFastenerOptions. It can also
// correct settings: a length out of range, or a type its popup has no entry for. Seated, coarse,
// reversed and facing are not set from the settings here.
void Plugin::updateFastenerPanel() {
    FastenerLibraryState& f = fasteners;
    // Done first, so that the box text and the thread length rule further down use the corrected
    // length.
    fitFastenerLengthToScale();
    f.screwBox.setChecked(gGlobals.makeScrew);
    f.boltBox.setChecked(gGlobals.makeBolt);
    f.nutBox.setChecked(gGlobals.makeNut);
    f.washer1Box.setChecked(gGlobals.makeWasher);
    f.washer2Box.setChecked(gGlobals.makeWasher2);
    f.holeBox.setChecked(gGlobals.makeHole);
    f.threadedBox.setChecked(gGlobals.threadedHole);
    f.flowLinesBox.setChecked(gGlobals.flowLines);

    // One row per popup, with pointers to the settings themselves so a correction lands there
    // directly. The key in a row must name the same setting as its variation pointer:
    // chooseVariation resets by key and then tests the value through the pointer.
    const struct {
        hdi::core::PopupMenu* popup;
        int builtIn;
        int* variation;
        std::string* name;
        std::string_view key, kind;
    } popups[] = {
        {&f.nutTypes, kBuiltInNutTypes, &gGlobals.nutVariation, &gGlobals.nutVariationName, "nutVariation", "nut"},
        {&f.screwTypes, kBuiltInScrewTypes, &gGlobals.screwVariation, &gGlobals.screwVariationName, "screwVariation",
         "screw"},
        {&f.boltTypes, kBuiltInBoltTypes, &gGlobals.boltVariation, &gGlobals.boltVariationName, "boltVariation", "bolt"},
        {&f.washer1Types, kBuiltInWasherTypes, &gGlobals.washerVariation, &gGlobals.washerVariationName,
         "washerVariation", "washer"},
        {&f.washer2Types, kBuiltInWasherTypes, &gGlobals.washer2Variation, &gGlobals.washer2VariationName,
         "washer2Variation", "washer"}};
    for (const auto& p : popups) {
        if (p.popup->isEmpty()) continue;
        // A popup showing nothing is given its first entry while the saved variation stays
        // untouched; it is checked on a later refresh, when an entry is shown.
        if (p.popup->chosenIndex() < 0) p.popup->setChosenIndex(0);
        else chooseVariation(f, *p.popup, p.builtIn, *p.variation, *p.name, p.key, p.kind);
    }
    for (const auto& p : popups) p.popup->update();

    // A stored value outside 0 to 2 matches no radio, so the group is cleared instead of being
    // given an index it does not have.
    if (gGlobals.fastenerSpacing >= 0 && gGlobals.fastenerSpacing <= 2) f.spacingRadios.setChosen(gGlobals.fastenerSpacing);
    else f.spacingRadios.setAll(0);

    applyFastenerPreset();
    // The field is described again after the preset has been applied, so the text takes the unit
    // that holds now.
    f.shankLengthBox.setText(fieldText(shankLengthField(*this), gGlobals.fastenerLength));
    applyThreadLengthRule(gGlobals.currentPreset, gGlobals.fastenerLength);
    updateFastenerPresetLabel();
}

// Carries the widgets to the settings, for callers that need what the panel shows right now. The
// thread length rule is applied even without a panel; the rest needs the widgets. Nothing is saved
// to the preferences here.
void Plugin::readFastenerOptions() {
    FastenerLibraryState& f = fasteners;
    applyThreadLengthRule(gGlobals.currentPreset, gGlobals.fastenerLength);
    if (f.panel.isEmpty()) return;
    // A stack has a bolt or a screw, not both. If both boxes are checked the bolt wins, and the
    // screw box must be cleared before it is read below.
    if (f.boltBox.checked()) f.screwBox.setChecked(false);
    gGlobals.makeBolt = f.boltBox.checked();
    gGlobals.makeScrew = f.screwBox.checked();
    gGlobals.makeNut = f.nutBox.checked();
    gGlobals.makeWasher = f.washer1Box.checked();
    gGlobals.makeHole = f.holeBox.checked();
    gGlobals.fastenerSeated = f.seatedBox.checked();
    gGlobals.threadsReversed = f.reversedBox.checked();
    gGlobals.threadCoarse = f.coarseBox.checked();
    // The stored facing codes are 9 for left, 10 for right and 8 for top; 13 stands for the
    // auxiliary radio and is also the result when no radio is checked.
    gGlobals.fastenerFacing = f.leftRadio.checked() ? 9 : f.rightRadio.checked() ? 10 : f.topRadio.checked() ? 8 : 13;
}

// Fits the widgets to the panel size: spare height goes to the preset tree, spare width to the
// type popups, the create button and the presets area. The other widgets keep their size.
void Plugin::layoutFastenersPanel() {
    FastenerLibraryState& f = fasteners;
    const hdi::core::Size size = f.panel.size();
    // The height left for the tree above a bottom margin of 12. A panel 445 high gives 445 - 12 -
    // 342 = 91 for the tree and 105 for its box.
    const double d = size.height - 12 - kTreeTop;
    // Below a panel height of 378 the tree would be under 24 high, so it and its box are hidden
    // together.
    if (d < 24) {
        f.presetTree.hide();
        f.presetsBox.hide();
    } else {
        f.presetTree.show();
        f.presetsBox.show();
        f.presetTree.setHeight(d);
        f.presetsBox.setHeight(d + 14);
    }
    // Widths are the original ones plus the growth, not the current ones plus a step, so repeated
    // resizing does not drift. A panel 300 wide adds 60: the button becomes 288 and the tree 286.
    const double extra = size.width - kPanelWidth;
    for (hdi::core::PopupMenu* p : {&f.screwTypes, &f.boltTypes, &f.washer1Types, &f.washer2Types, &f.nutTypes})
        p->setWidth(kRightWidth + extra);
    f.createButton.setWidth(kInnerWidth + extra);
    f.presetsBox.setWidth(kInnerWidth + extra);
    f.presetTree.setWidth(226 + extra);

    // Puts the saved choices back on show without changing them: a library type whose symbol is
    // not in the popup yet appears as the first entry, but its setting is kept.
    showVariation(f.screwTypes, gGlobals.screwVariation);
    showVariation(f.boltTypes, gGlobals.boltVariation);
    showVariation(f.washer1Types, gGlobals.washerVariation);
    showVariation(f.washer2Types, gGlobals.washer2Variation);
    showVariation(f.nutTypes, gGlobals.nutVariation);
    for (hdi::core::PopupMenu* p : {&f.screwTypes, &f.boltTypes, &f.washer1Types, &f.washer2Types, &f.nutTypes})
        p->update();
    f.presetTree.update();
}

// --- check boxes -------------------------------------------------------------------------------------------

void Plugin::onScrewToggled() {
    markUndoSilent();
    gGlobals.makeScrew = fasteners.screwBox.checked();
    if (gGlobals.makeScrew) {
        fasteners.boltBox.setChecked(false);
        gGlobals.makeBolt = false;
    }
    returnFocus();
    savePreferences();
}

// The mirror of onScrewToggled: the bolt pushes out the screw.
void Plugin::onBoltToggled() {
    markUndoSilent();
    gGlobals.makeBolt = fasteners.boltBox.checked();
    if (gGlobals.makeBolt) {
        fasteners.screwBox.setChecked(false);
        gGlobals.makeScrew = false;
    }
    returnFocus();
    savePreferences();
}

namespace {
// For parts and options that affect no other widget. The setting is a reference into the globals
// and is written before the save, so the saved preferences hold the new state.
void toggleSaved(const hdi::core::Checkbox& box, bool& setting) {
    markUndoSilent();
    setting = box.checked();
    returnFocus();
    savePreferences();
}
}  // namespace

void Plugin::onWasher1Toggled() { toggleSaved(fasteners.washer1Box, gGlobals.makeWasher); }
void Plugin::onWasher2Toggled() { toggleSaved(fasteners.washer2Box, gGlobals.makeWasher2); }
void Plugin::onNutToggled() { toggleSaved(fasteners.nutBox, gGlobals.makeNut); }
void Plugin::onHoleToggled() { toggleSaved(fasteners.holeBox, gGlobals.makeHole); }
void Plugin::onThreadedToggled() { toggleSaved(fasteners.threadedBox, gGlobals.threadedHole); }
void Plugin::onFlowLinesToggled() { toggleSaved(fasteners.flowLinesBox, gGlobals.flowLines); }

// Kept in the settings for this session's work; unlike the boxes handled by toggleSaved, it does
// not trigger a save. The same goes for coarse and reversed.
void Plugin::onSeatedToggled() {
    gGlobals.fastenerSeated = fasteners.seatedBox.checked();
    returnFocus();
}

void Plugin::onCoarseToggled() {
    gGlobals.threadCoarse = fasteners.coarseBox.checked();
    returnFocus();
}

// Reversed and seated exclude each other, so turning reversed on clears the seated box and
// disables it. Turning it off enables the box again but leaves it unchecked, as the earlier state
// is not remembered.
void Plugin::onReversedToggled() {
    FastenerLibraryState& f = fasteners;
    if (f.reversedBox.checked()) {
        f.seatedBox.setChecked(false);
        f.seatedBox.disable();
        // Written directly so that the setting does not depend on the box's click handler running
        // when code changes the check mark.
        gGlobals.fastenerSeated = false;
        gGlobals.threadsReversed = true;
    } else {
        f.seatedBox.enable();
        gGlobals.threadsReversed = false;
    }
    returnFocus();
}

// --- radios ------------------------------------------------------------------------------------------------

namespace {
// The click has already moved the radio, so only the number is stored: 0 tight, 1 medium, 2 loose,
// the same numbers updateFastenerPanel uses to choose the radio again.
void setSpacing(int spacing) {
    markUndoSilent();
    gGlobals.fastenerSpacing = spacing;
    returnFocus();
    savePreferences();
}
}  // namespace

void Plugin::onSpacingTightClicked() { setSpacing(0); }
void Plugin::onSpacingMediumClicked() { setSpacing(1); }
void Plugin::onSpacingLooseClicked() { setSpacing(2); }

// Serves all four facing radios: readFastenerOptions finds out which one is checked, so no handler
// passes its own facing. It also takes over the check boxes it reads, and saves nothing.
void Plugin::onFacingLeftClicked() {
    readFastenerOptions();
    returnFocus();
}
void Plugin::onFacingTopClicked() { onFacingLeftClicked(); }
void Plugin::onFacingRightClicked() { onFacingLeftClicked(); }
void Plugin::onFacingAuxClicked() { onFacingLeftClicked(); }

// --- type popups -------------------------------------------------------------------------------------------

namespace {
// The common end of every type choice; picking a type also checks the part's box. The caller must
// set the part's own make flag, and clear a rival part, beforehand, because this function saves
// the preferences last.
void typeChosen(hdi::core::PopupMenu& popup, int builtIn, int& variation, std::string& name, hdi::core::Checkbox& box,
                hdi::core::Label& next) {
    variation = chosenVariation(popup);
    // Follows the new variation, since the name is looked up at that place in the popup.
    keepLibraryTypeName(popup, builtIn, variation, name);
    popup.update();
    box.setChecked(true);
    returnFocus();
    next.focus();
    savePreferences();
}
}  // namespace

// Picking a type is enough to ask for a screw. Choosing "Flat head", the fifth entry, stores
// variation 4, turns the screw on and the bolt off, and saves all of it at once.
void Plugin::onScrewTypeChosen() {
    gGlobals.makeScrew = true;
    gGlobals.makeBolt = false;
    fasteners.boltBox.setChecked(false);
    typeChosen(fasteners.screwTypes, kBuiltInScrewTypes, gGlobals.screwVariation, gGlobals.screwVariationName, fasteners.screwBox, fasteners.presetLabel);
}

// As for the screw with the roles swapped, so that bolt and screw stay exclusive whichever popup
// is used.
void Plugin::onBoltTypeChosen() {
    gGlobals.makeBolt = true;
    gGlobals.makeScrew = false;
    fasteners.screwBox.setChecked(false);
    typeChosen(fasteners.boltTypes, kBuiltInBoltTypes, gGlobals.boltVariation, gGlobals.boltVariationName, fasteners.boltBox, fasteners.presetLabel);
}

// Washers and the nut can go with any other part, so their handlers set only their own flag.
void Plugin::onWasher1TypeChosen() {
    gGlobals.makeWasher = true;
    typeChosen(fasteners.washer1Types, kBuiltInWasherTypes, gGlobals.washerVariation, gGlobals.washerVariationName, fasteners.washer1Box, fasteners.presetLabel);
}

void Plugin::onWasher2TypeChosen() {
    gGlobals.makeWasher2 = true;
    typeChosen(fasteners.washer2Types, kBuiltInWasherTypes, gGlobals.washer2Variation, gGlobals.washer2VariationName, fasteners.washer2Box, fasteners.presetLabel);
}

void Plugin::onNutTypeChosen() {
    gGlobals.makeNut = true;
    typeChosen(fasteners.nutTypes, kBuiltInNutTypes, gGlobals.nutVariation, gGlobals.nutVariationName, fasteners.nutBox, fasteners.presetLabel);
}

// --- shank length ------------------------------------------------------------------------------------------

void Plugin::onShankLengthLabelClicked() {
    markUndoSilent();
    fasteners.shankLengthBox.focus();
}

void Plugin::onShankLengthChanged() {
    markUndoSilent();
    // Text that is no length, or a length no shank can have, is told and keeps the length there was; the
    // box shows it again. A shank is drawn at the drawing scale, and stays on the artboard once it is. A length
    // too large to read is one beyond the range.
    const NumericField kind = shankLengthField(*this);
    // The current length is passed in as well, written as this field would show it, so the reading
    // has the old value to compare with or fall back on.
    const FieldReading read = readField(kind, fasteners.shankLengthBox.text(), fieldValue(kind, gGlobals.fastenerLength));
    // The setting changes only when tellProblem returns true; otherwise the old length stays.
    if (tellProblem(kind, read)) gGlobals.fastenerLength = read.value;
    applyThreadLengthRule(gGlobals.currentPreset, gGlobals.fastenerLength);
    // Rewrites the box from the setting, which is what brings the old length back after a refused
    // entry and puts an accepted one into the field's own format.
    updateFastenerPanel();
    returnFocus();
    savePreferences();
}

// --- flyout ------------------------------------------------------------------------------------------------

void Plugin::onFastenersFlyout() {
    const std::string id = fasteners.flyout.chosenID();
    if (id == "showFastenerSpecs") {
        // Specifications come from the preset in use, and the pointer is null while there is none,
        // so this must be tested before it is dereferenced.
        if (!currentFastenerPreset) {
            hdi::core::showAlert("Error: No fastener specfications available.");
            return;
        }
        const std::string text = fastenerSpecificationText(*currentFastenerPreset);
        // The second button is the copy button and is reported as kAlertNo; the same text that was
        // shown goes to the clipboard.
        if (hdi::core::alertWithButtons(text, "OK", "Copy to clipbaord") == hdi::core::kAlertNo)
            hdi::core::ClipboardData(text).copyToClipboard();
    } else if (id == "lockSymbolAspectRatio") {
        // Only the setting is flipped; the check mark in the flyout follows when
        // updateFastenersFlyout runs.
        gGlobals.lockFastenerSymbolAspectRatio = !gGlobals.lockFastenerSymbolAspectRatio;
    } else if (id == "updateSymbolsFile") {
        if (hdi::core::askQuestion(std::string("Are you sure you want to replace your existing ") + kLibraryName +
                                   " file with the newest version on the Morvain server?")) {
            // Set only after the user has agreed to the replacement, and before the download
            // starts, so the request is already marked when startFastenerDownload runs.
            gGlobals.updateSymbolsRequested = true;
            startFastenerDownload();
        }
    }
}

// Takes the check mark from the setting each time the flyout asks for an update, so it is also
// right when the setting was changed elsewhere.
void Plugin::updateFastenersFlyout() {
    fasteners.flyout.setEntryChecked("lockSymbolAspectRatio", gGlobals.lockFastenerSymbolAspectRatio);
    fasteners.flyout.update();
}

}  // namespace qor
