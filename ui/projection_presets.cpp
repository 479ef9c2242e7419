// The Projection panel's preset popup: choosing a named view, saving the current one under a name,
// deleting one, and showing the entry of the current view. The list is a preference shared by every
// document; the popup is its working copy.

#include "ui/projection_presets.h"

#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/prefs_keys.h"
#include "core/startup_messages.h"
#include "ui/interface_state.h"
#include "ui/preset_text.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/popup_menu.h"

#include <charconv>
#include <unordered_set>
#include <cmath>

namespace qor {

using hdi::core::PopupEntry;
using hdi::core::PopupMenu;

namespace {

// Keeps named views as text rows of the form "a/b|title" parted by tabs, and carries them between
// the stored preference and the popup. Filling parses the text into entries; saving and deleting
// change the popup first and then write the whole list back from it. The view in force is matched
// to an entry angle by angle, with the X angle's sign flipped. The Plugin methods do nothing until
// the panel's widgets exist, so the popup can only be filled after they are built.
constexpr char kEntrySeparator = '\t';
constexpr char kTitleSeparator = '|';

// std::from_chars takes only a point as the decimal mark, so "12,5" must become "12.5" first.
// Grouped digits do not slip through: "1,234.5" turns into "1.234.5", which the caller refuses.
std::string withPoint(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// One whole number text, blanks around it allowed; nothing else may follow it.
bool readWholeNumber(std::string_view text, double& out) {
    const std::string s = withPoint(text);
    std::size_t first = s.find_first_not_of(' '), last = s.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    const char* begin = s.data() + first;
    const char* end = s.data() + last + 1;
    // std::from_chars does not accept a leading plus. A lone "+" leaves an empty range, which it
    // reports as an error.
    if (*begin == '+') ++begin;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, v, std::chars_format::fixed);
    // The end check refuses "12x", and also "1e3", since the fixed format stops at the "e". The
    // finite check is needed because "inf" and "nan" parse without error.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Indexes the widget list, so callers first check that it is not empty.
PopupMenu presetPopup(Plugin& plugin) { return as<PopupMenu>(plugin.ui.projection[proj::PresetPopup]); }

}  // namespace

// Takes exactly one slash: "30/12,5" gives 30 and 12.5, while "30" and "1/2/3" fail. The outputs
// are written only when both halves read, and ranges are left to isPresetView.
bool readPresetValue(std::string_view value, double& a, double& b) {
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos || value.find('/', slash + 1) != std::string_view::npos) return false;
    double x = 0, z = 0;
    if (!readWholeNumber(value.substr(0, slash), x) || !readWholeNumber(value.substr(slash + 1), z)) return false;
    a = x;
    b = z;
    return true;
}

// Both angles share a sign, negative meaning seen from below, and neither is 0. Their sizes must
// add up to less than 90: 30/30 and -30/-30 pass, 45/45 and 30/-30 do not.
bool isPresetView(double a, double b) {
    return ((a > 0 && b > 0) || (a < 0 && b < 0)) && std::fabs(a) + std::fabs(b) < 90;
}

std::vector<PopupEntry> parseProjectionPresets(std::string_view text, PresetListRest* rest) {
    std::vector<PopupEntry> out;
    PresetListRest ignored;
    // Without a caller's record the leftovers go to a local one, so the loop needs no null checks.
    PresetListRest& r = rest ? *rest : ignored;
    r = PresetListRest();
    // Holds views into the caller's text, which outlasts the call. Values are compared as text, so
    // "30/30" and "30.0/30" count as two.
    std::unordered_set<std::string_view> values;
    while (!text.empty()) {
        const std::size_t tab = text.find(kEntrySeparator);
        const std::string_view row = text.substr(0, tab);
        // After the last row no tab is found, and the emptied text ends the loop.
        text = tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
        // Empty rows are not kept either, so doubled or trailing tabs vanish at the next store.
        if (row.empty()) continue;
        const std::size_t bar = row.find(kTitleSeparator);
        const std::string_view value = row.substr(0, bar);
        const std::string_view title = bar == std::string_view::npos ? std::string_view() : row.substr(bar + 1);
        double a = 0, b = 0;
        if (title.empty() || !readPresetValue(value, a, b) || !isPresetView(a, b)) {
            // The message gets the title where there is one, but the whole row is kept so that it
            // can be stored again unchanged.
            r.unreadable.emplace_back(title.empty() ? row : title);
            r.kept.emplace_back(row);
        } else if (!values.insert(value).second) {
            // The first row with a value wins; later ones are kept without being reported. The
            // value is recorded before the limit is tested, so a repeat of a row beyond the limit
            // is not counted there again.
            r.kept.emplace_back(row);
        } else if (out.size() == kMostPresets) {
            ++r.beyondMost;
            r.kept.emplace_back(row);
        } else {
            out.push_back(PopupEntry{std::string(value), std::string(title)});
        }
    }
    return out;
}

// Kept rows follow the offered ones. After a deletion from a full list, the first row beyond the
// limit therefore moves into the freed place at the next fill.
std::string joinProjectionPresets(const std::vector<PopupEntry>& entries, const std::vector<std::string>& kept) {
    std::string text;
    for (const PopupEntry& e : entries) {
        if (!text.empty()) text += kEntrySeparator;
        text += e.id + kTitleSeparator + e.title;
    }
    for (const std::string& row : kept) {
        if (!text.empty()) text += kEntrySeparator;
        text += row;
    }
    return text;
}

// The sign of the first angle alone decides, so the pair should have passed isPresetView. For
// -30/-20 the view is built from 30/20, then its tilt is negated and its turn kept.
Projection projectionPresetView(double a, double b) {
    if (a >= 0) return makeProjectionFromAxes(a, b);
    // The same axes seen from below.
    const Projection above = makeProjectionFromAxes(std::fabs(a), std::fabs(b));
    return makeProjection(-above.viewTilt, above.viewTurn, 0);
}

namespace {

// An axis angle in full: the shortest plain decimal that reads back as the very value.
std::string fullAngleText(double degrees) {
    // Negative zero compares equal too, so it is written without a minus sign.
    if (degrees == 0) return "0";
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed);
    // In fixed form a minute value such as 1e-70 needs more than 64 characters; the conversion
    // then fails and numberToText takes over.
    return written.ec == std::errc() ? std::string(text, written.ptr) : numberToText(degrees, -1);
}

// Two views alike to far below anything a drawing shows: a square 400,000 points wide moves less than a
// thousandth of a point.
bool sameView(const Projection& p, const Projection& q) {
    constexpr double kSame = 1e-9;
    return (p.tilt < 0) == (q.tilt < 0) && std::fabs(p.viewTilt - q.viewTilt) <= kSame &&
           std::fabs(p.viewTurn - q.viewTurn) <= kSame;
}

}  // namespace

// The X angle is negated to match the sign the left field shows. Four decimals are used only if
// they rebuild the same view: 20.12345678 would be off by about 0.00004 degrees, far beyond
// sameView's tolerance, so such a view gets its full digits.
std::string projectionPresetKey(const Projection& view) {
    const double a = -view.xAngle0, b = view.zAngle0;
    const std::string shortA = numberToText(a, 4), shortB = numberToText(b, 4);
    double ra = 0, rb = 0;
    if (readPresetValue(shortA + "/" + shortB, ra, rb) && sameView(projectionPresetView(ra, rb), view))
        return shortA + "/" + shortB;
    return fullAngleText(a) + "/" + fullAngleText(b);
}

// Passes each half's text along with its number, so the comparison can take account of how the
// angle was written. An unreadable value names no view.
bool projectionPresetNames(std::string_view value, const Projection& view) {
    double a = 0, b = 0;
    if (!readPresetValue(value, a, b)) return false;
    const std::size_t slash = value.find('/');
    return presetAngleNames(value.substr(0, slash), a, -view.xAngle0) &&
           presetAngleNames(value.substr(slash + 1), b, view.zAngle0);
}

bool isStorablePresetName(std::string_view name) {
    for (const char c : name)
        if (c == kTitleSeparator || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

void Plugin::fillProjectionPresetPopup() {
    if (ui.projection.w.empty()) return;
    PresetListRest rest;
    // Without preferences the text is empty, which leads to the built-in list below.
    std::vector<PopupEntry> entries = parseProjectionPresets(mv::gPrefs ? mv::gPrefs->projectionMenuData : "", &rest);
    if (const std::string told = presetListMessage(rest, "Projection panel presets in the preferences",
                                                   "in the preferences");
        !told.empty())
        mv::postMessage(told);
    // A list with nothing usable left in it stands for no list, as an empty one does.
    if (entries.empty()) entries = parseProjectionPresets(mv::builtInProjectionPresets());
    // The built-in list is not written to the preferences here; it gets there with the first save
    // or deletion, which stores what the popup holds.
    PopupMenu popup = presetPopup(*this);
    popup.clearEntries();
    for (const PopupEntry& e : entries) popup.appendEntry(e);
    // This only sets the entry shown. The panel's refresh calls selectMatchingProjectionPreset,
    // which moves it to the view in force.
    popup.setChosenIndex(0);
    popup.update();
}

void Plugin::selectProjectionPreset() {
    if (ui.projection.w.empty()) return;
    PopupMenu popup = presetPopup(*this);
    const int index = popup.chosenIndex();
    if (index < 0 || index >= popup.entryCount()) return;
    markUndoSilent();
    const ViewSetByHand byHand;
    // Copied because the entry is chosen again by id below, after the blank entry is removed and
    // positions may have shifted.
    const std::string id = popup.entryAt(index).id;
    double a = 0, b = 0;
    if (!readPresetValue(id, a, b)) return;
    // The entry that names the view in force leaves it as it is, though its numbers (4 decimals in older
    // lists) would make a view a little apart from it: the view was not changed.
    if (!projectionPresetNames(id, gGlobals.currentProjection)) {
        if (a < 0) {
            // The same axes seen from below.
            const Projection above = makeProjectionFromAxes(std::fabs(a), std::fabs(b));
            setProjectionFromTiltTurn(-above.viewTilt, above.viewTurn);
        } else {
            setProjectionFromAxes(a, b);
        }
    }
    updateExtrudeDirectionButtons();
    popup.removeBlankEntry();
    popup.setChosenID(id);
    updateControlBar();
    hdi::core::Widget::giveFocusToHost();
}

// The first matching entry wins, and the result tells whether there was one. With none, the blank
// entry shows that the view is no preset.
bool Plugin::selectMatchingProjectionPreset() {
    if (ui.projection.w.empty()) return false;
    PopupMenu popup = presetPopup(*this);
    for (const PopupEntry& e : popup.entries()) {
        if (!projectionPresetNames(e.id, gGlobals.currentProjection)) continue;
        popup.removeBlankEntry();
        popup.setChosenID(e.id);
        hdi::core::Widget::giveFocusToHost();
        return true;
    }
    popup.showBlankEntry();
    hdi::core::Widget::giveFocusToHost();
    return false;
}

void Plugin::saveProjectionPreset() {
    if (ui.projection.w.empty()) return;
    PopupMenu popup = presetPopup(*this);
    const std::string key = projectionPresetKey(gGlobals.currentProjection);
    double a = 0, b = 0;
    // These are the parser's own tests, applied to the key as it will be stored, so an entry
    // accepted here can be read back at the next start.
    if (!readPresetValue(key, a, b) || !isPresetView(a, b)) {
        hdi::core::showAlert("The menu item could not be added because a view with a tilt of 0 or a turn of 0 or 90 "
                             "cannot be kept as a preset.");
        return;
    }
    // Compared by projectionPresetNames, not by equal keys, so an entry written with fewer digits
    // can still count as this view. This comes before the name is asked for.
    for (const PopupEntry& e : popup.entries()) {
        if (!projectionPresetNames(e.id, gGlobals.currentProjection)) continue;
        popup.removeBlankEntry();
        popup.setChosenID(e.id);
        hdi::core::showAlert(
            "The menu item could not be added because there is already another preset with settings for this "
            "projection.");
        return;
    }
    const std::string defaultName =
        ui.projection[proj::LeftField].text() + "/" + ui.projection[proj::RightField].text();
    const std::string name = askForText("Name this projection preset:", defaultName);
    if (isBlankName(name)) return;
    // A TAB or "|" would split or cut the entry when the list is read back at the next start.
    if (!isStorablePresetName(name)) {
        hdi::core::showAlert("The menu item could not be added because its name contains a tab or \"|\".");
        return;
    }
    // The parser applies the same limit; an entry beyond it would be missing from the popup after
    // the next fill.
    if (popup.entryCount() >= static_cast<int>(kMostPresets)) {
        hdi::core::showAlert("The menu item could not be added: the menu holds " + std::to_string(kMostPresets) +
                             " presets, the most it offers. Delete one to make room.");
        return;
    }
    if (!popup.appendEntry(PopupEntry{key, name})) {
        hdi::core::showAlert("The menu item could not be added.");
        return;
    }
    popup.removeBlankEntry();
    popup.update();
    popup.setChosenID(key);
    // Must follow the append, because the stored list is built from the popup's entries.
    storeProjectionPresets();
    updateControlBar();
}

void Plugin::deleteProjectionPreset() {
    if (ui.projection.w.empty()) return;
    PopupMenu popup = presetPopup(*this);
    // With no preset chosen (the blank entry) there is nothing to delete.
    const int index = popup.chosenIndex();
    if (index < 0 || index >= popup.entryCount()) return;
    // Copied so that the title and id stay at hand through the question and the removal.
    const PopupEntry chosen = popup.entryAt(index);
    if (hdi::core::confirmAlert("Are you sure you want to delete the menu item \xE2\x80\x9C" + chosen.title +
                                "\xE2\x80\x9D ?") != hdi::core::kAlertOK)
        return;
    if (!popup.removeEntry(chosen.id)) {
        hdi::core::showAlert("The menu item could not be deleted.");
        return;
    }
    // The next entry moves into the gap; after the last of five, index 4 becomes 3. An empty popup
    // is skipped, as its index would be -1.
    if (popup.entryCount() > 0) popup.setChosenIndex(std::min(index, popup.entryCount() - 1));
    popup.update();
    // If the last entry went, only kept rows are stored, and the next fill offers the built-in
    // list again.
    storeProjectionPresets();
    selectMatchingProjectionPreset();
    updateControlBar();
}

void Plugin::storeProjectionPresets() {
    if (ui.projection.w.empty() || !mv::gPrefs) return;
    // What the list held and the popup does not offer stays in it as stored.
    PresetListRest rest;
    // Parsed only for the leftovers, and before the next line overwrites the text they come from.
    parseProjectionPresets(mv::gPrefs->projectionMenuData, &rest);
    mv::gPrefs->projectionMenuData = joinProjectionPresets(presetPopup(*this).entries(), rest.kept);
    savePreferences();
}

}  // namespace qor
