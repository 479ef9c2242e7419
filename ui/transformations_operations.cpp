// The operations list of the Transformations panel: rows of rotations and moves, the value field with its
// key filter, Add/Update, Del, Up, Dn, the mode and axis buttons and their pictures.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/measurement_units.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/axis_gizmo.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "tools/measure_state.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/text_field.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace qor {

using namespace hdi::core;

namespace {
constexpr std::string_view kDegree = "\xC2\xB0";

std::size_t roomOf(std::size_t row) {
    const WidgetSpec& w = transformationsPanelTable()[row];
    return fieldRoom(w.width, w.textStyle == 10);
}
}  // namespace

NumericField operationField(bool rotate) {
    if (rotate)
        return angleField(roomOf(xf::ValueField), "Please enter a valid angle to rotate.",
                          "The rotation angle must be between {low} and {high}.");
    return scaledLengthField(roomOf(xf::ValueField), true, "Please enter a valid distance to move.",
                             "The distance to move must be between {low} and {high}.");
}

NumericField extrusionField() {
    return scaledLengthField(roomOf(xf::ExtrusionField), true, "Please enter a valid extrusion distance.",
                             "The extrusion distance must be between {low} and {high}.");
}

bool readOperationAmount(bool rotate, const std::string& text, double& v) {
    const FieldReading read = readField(operationField(rotate), text);
    if (read.outcome == FieldReading::Outcome::Unreadable || !std::isfinite(read.typed)) return false;
    v = read.typed;
    return true;
}

bool operationAmountTooLarge(bool rotate, const std::string& text) {
    const FieldReading read = readField(operationField(rotate), text);
    return read.outcome == FieldReading::Outcome::OutOfRange && !std::isfinite(read.typed);
}

void tellOperationAmountRange(bool rotate) { showAlert(rangeMessage(operationField(rotate))); }

namespace {

// The formatter writes the degree sign itself.
std::string degreesText(double v) { return formatNumber(v, 5, 1e-4); }

std::string_view trimmedBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A text of digits, signs and separators only, blanks around it aside: written again with its unit.
bool isBareAmount(const std::string& text) {
    const std::string_view t = trimmedBlanks(text);
    return !t.empty() && isPlainNumber(t);
}

// Whether a distance's text, read as it stands, is the distance the field holds: not one too small to show, nor one
// shown as a bound, which the field takes as 0 or as that bound.
bool givesBack(const std::string& text, double v) { return textGivesBack(operationField(false), text, v); }

// The amount a value field's text gives an operation: a move the page length it stands for, or the one the field
// holds while it shows the text written for it. An amount the panel cannot use is told to the user.
bool readAmount(bool rotate, const std::string& text, const FieldValue& held, double& v) {
    const NumericField kind = operationField(rotate);
    const FieldReading read = rotate ? readField(kind, text) : readField(kind, text, held);
    if (!tellProblem(kind, read)) return false;
    v = read.value;
    return true;
}

}  // namespace

void Plugin::updateOperationControls() {
    if (!xform.built()) return;
    const bool current = documentIsOpen() && !objects.currentRecord.art.isEmpty();
    const int axis = gGlobals.xformAxis;
    const bool move = gGlobals.xformOpMode == 2;
    const auto show = [&](std::size_t row, int picture) {
        as<Label>(xform[row]).setImages(ImageWithRolloverIDs(imageFamilySix(picture)));
    };
    if (current) {
        xform[xf::AddUpdate].setText(as<ListView>(xform[xf::OperationList]).selectedIndex() < 0 ? "Add" : "Update");
        show(xf::MoveMode, move ? 13090 : 13080);
        show(xf::RotateMode, move ? 13060 : 13070);
        show(xf::AxisX, axis == 1 ? 13050 : 13040);
        show(xf::AxisY, axis == 2 ? 13030 : 13020);
        show(xf::AxisZ, axis == 3 ? 13010 : 13000);
        const GizmoObject object{objects.currentRecord.art, objects.currentRecord.anchorOffset,
                                 objects.currentRecord.moveOffset};
        buildAxisGizmo(lastObjectProjection, kUnsetPoint, &object);
        annotator.activate();
    } else {
        show(xf::MoveMode, 13080);
        show(xf::RotateMode, 13060);
        show(xf::AxisX, 13040);
        show(xf::AxisY, 13020);
        show(xf::AxisZ, 13000);
        buildAxisGizmo(lastObjectProjection, kUnsetPoint, nullptr);
        const std::int16_t tool = currentToolNumber;
        const bool toolWantsIt = tool == toolNumbers[kQorTool] || tool == toolNumbers[kZoneTool] ||
                                 tool == toolNumbers[kExtrudeTool];
        if (!gGlobals.useRefPts && !gGlobals.alwaysShowRefPts && !toolWantsIt) annotator.deactivate();
    }
    annotation::invalidateAll();
}

namespace {
// A row's amount written into the value field, which then holds it: a move's page length, shown at the drawing
// scale in force (its own text while that still reads as it).
void showRowAmount(Plugin& p, int index, const OperationRow& row) {
    const std::vector<TransformOp>& ops = p.objects.currentRecord.operations;
    auto field = as<TextField>(p.xform[xf::ValueField]);
    if (index >= 0 && static_cast<std::size_t>(index) < ops.size() && ops[static_cast<std::size_t>(index)].op == kMoveOp &&
        row.op == kMoveOp) {
        const TransformOp& op = ops[static_cast<std::size_t>(index)];
        p.xform.heldAmount = heldLength(operationField(false), op.amount, op.amountText);
        field.setText(p.xform.heldAmount.text);
        return;
    }
    field.setText(row.amountText);
}
}  // namespace

void Plugin::onOperationRowSelected() {
    auto list = as<ListView>(xform[xf::OperationList]);
    auto field = as<TextField>(xform[xf::ValueField]);
    if (list.selectedIndex() < 0) {
        field.setText("");
        Widget::giveFocusToHost();
        unregisterArrowKeys();
        xform[xf::AddUpdate].setText("Add");
        return;
    }
    xform.heldUnitLetter = {};
    const OperationRow row = readOperationRow(list.rowText(list.selectedIndex()));
    gGlobals.xformOpMode = row.op;
    gGlobals.xformAxis = row.axis;
    updateOperationControls();
    showRowAmount(*this, list.selectedIndex(), row);
    field.focus();
    field.selectRange(0, 32);
    registerArrowKeys();
    xform[xf::AddUpdate].setText("Update");
}

namespace {

constexpr std::string_view kRotateFilter = "XxYyZzMmRrAaLlDd=";
constexpr std::string_view kMoveFilter = "XxYyZzRrAaLlDd=";

// Whether a letter and the character after it make a unit of length ("m" then "m" for millimetres, "c" then
// "m" for centimetres).
bool beginUnit(char letter, char next) {
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    return pointsPerUnit(std::string{lower(letter), lower(next)}).has_value();
}

// The byte at which the key just typed begins in the field's text: the key ends at the caret, which counts
// characters.
std::size_t keyStart(const std::string& text, int caret, const std::string& key) {
    std::size_t end = 0;
    for (int n = 0; end < text.size() && n < caret; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    if (end >= key.size() && text.compare(end - key.size(), key.size(), key) == 0) return end - key.size();
    const std::size_t found = text.rfind(key);
    return found == std::string::npos ? 0 : found;
}

// Whether the "m" at byte `at` of the text ends a unit of two letters ("5cm", "5mm") in a text that reads as
// a distance with it: then it is the user's unit as well as the switch to move mode.
bool endsUnit(const std::string& text, std::size_t at) {
    if (at == 0 || at >= text.size() || !beginUnit(text[at - 1], text[at])) return false;
    double v = 0;
    return readOperationAmount(false, text, v);
}

// The held letter goes back in front of the key that follows it, when the field's text is the text it was
// held from with only that key typed in.
void restoreHeldLetter(std::string& text, const std::string& heldFrom, const std::string& key,
                       const std::string& letter) {
    if (text.size() != heldFrom.size() + key.size()) return;
    std::size_t at = 0;
    while (at < heldFrom.size() && text[at] == heldFrom[at]) ++at;
    if (text.compare(at, key.size(), key) != 0 ||
        text.compare(at + key.size(), std::string::npos, heldFrom, at, std::string::npos) != 0)
        return;
    text.insert(at, letter);
}

// A change of one character is a key typed; a longer one is text pasted or dropped in.
bool isOneKey(const std::string& change) {
    std::size_t characters = 0;
    for (const char c : change)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters == 1;
}

char lowerLetter(char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letters typed so far of a unit that ends at byte `end` of the text, lower-cased: the letters right before
// it, after a number and blanks. None when no number comes before them: a letter typed first is a switch.
std::optional<std::string> unitLettersBefore(const std::string& text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && isLetter(text[start - 1])) --start;
    std::size_t k = start;
    while (k > 0 && text[k - 1] == ' ') --k;
    if (k == 0 || !((text[k - 1] >= '0' && text[k - 1] <= '9') || text[k - 1] == '.' || text[k - 1] == ',' ||
                    text[k - 1] == '/'))
        return std::nullopt;
    std::string letters;
    for (std::size_t i = start; i < end; ++i) letters += lowerLetter(text[i]);
    return letters;
}

// Whether the letters begin a unit of the table ("y" of "yd") or are one ("px", "yd").
bool beginsUnitOfTable(std::string_view letters) {
    static constexpr std::string_view units[] = {"in", "fi", "cm", "mm", "m", "yd", "pt", "px", "ft", "p"};
    for (std::string_view u : units)
        if (u.starts_with(letters)) return true;
    return false;
}

// An axis letter typed in move mode after a number, where with the letters before it it begins or completes a
// unit of the table: "y" after "5", "x" after "5p", "d" after "5y". Such a letter is text, not a switch.
bool isTypedUnitLetter(const std::string& text, std::size_t keyAt, const std::string& key) {
    if (key.size() != 1 || kMoveFilter.find(key[0]) == std::string_view::npos || !isLetter(key[0]) ||
        text.compare(keyAt, 1, key) != 0)
        return false;
    const std::optional<std::string> before = unitLettersBefore(text, keyAt);
    return before && beginsUnitOfTable(*before + lowerLetter(key[0]));
}

void switchAxisByLetter(char letter) {
    switch (letter) {
        case 'x': case 'X': gGlobals.xformAxis = 1; break;
        case 'y': case 'Y': gGlobals.xformAxis = 2; break;
        case 'z': case 'Z': gGlobals.xformAxis = 3; break;
        default: break;
    }
}

// Whether a held letter is still where it was held in `text`, the field's text after `key`: the text it was held
// in with only that key typed in, or unchanged (Enter brings no text). `at` receives the letter's place and
// `typed` whether the key went into the text.
bool heldLetterStands(const HeldUnitLetter& held, const std::string& text, const std::string& key, std::size_t keyAt,
                      std::size_t& at, bool& typed) {
    at = held.at;
    typed = false;
    if (text == held.text) return true;
    if (text.size() != held.text.size() + key.size() || text.compare(keyAt, key.size(), key) != 0 ||
        text.compare(0, keyAt, held.text, 0, keyAt) != 0 ||
        text.compare(keyAt + key.size(), std::string::npos, held.text, keyAt, std::string::npos) != 0)
        return false;
    if (keyAt <= held.at) at += key.size();
    typed = true;
    return true;
}

std::string withoutDegreeSigns(const std::string& text) {
    std::string out = text;
    for (std::size_t at = out.find(kDegree); at != std::string::npos; at = out.find(kDegree, at))
        out.erase(at, kDegree.size());
    return out;
}

}  // namespace

// Pasted text is read whole: its letters are its units, never mode or axis switches ("5yd", "5z", "1d"). A
// distance pasted in rotate mode is a move and an angle pasted in move mode a rotation; text that is neither
// stays as it is, to be refused with the mode's message when it is committed.
void Plugin::takePastedOperationAmount() {
    xform.heldModeLetter.clear();
    xform.textWithoutHeldLetter.clear();
    xform.heldUnitLetter = {};
    const std::string text = as<TextField>(xform[xf::ValueField]).text();
    const bool rotate = gGlobals.xformOpMode == 1;
    double v = 0;
    // A number too large to read is an amount all the same, one beyond what the mode takes.
    const auto amountOf = [&](bool angle) {
        return readOperationAmount(angle, text, v) || operationAmountTooLarge(angle, text);
    };
    if (!amountOf(rotate) && amountOf(!rotate)) {
        gGlobals.xformOpMode = rotate ? 2 : 1;
        updateOperationControls();
    }
    registerArrowKeys();
}

void Plugin::onOperationValueKey() {
    auto list = as<ListView>(xform[xf::OperationList]);
    auto field = as<TextField>(xform[xf::ValueField]);
    xform[xf::AddUpdate].setText(list.selectedIndex() < 0 ? "Add" : "Update");
    const std::string key = field.lastChange();
    if (key.empty()) return;
    if (!isOneKey(key)) {
        takePastedOperationAmount();
        return;
    }
    const std::string held = std::exchange(xform.heldModeLetter, {});
    const std::string heldFrom = std::exchange(xform.textWithoutHeldLetter, {});
    const HeldUnitLetter heldUnit = std::exchange(xform.heldUnitLetter, {});
    const std::string shown = field.text();
    std::string before = shown;
    std::size_t keyAt = keyStart(before, field.selectionEnd(), key);
    // The filter is the one of the mode the key was typed in: a mode letter switches the mode and never
    // stays behind as a unit on its own ("45" then "m" in rotate mode must not become 45 metres).
    const bool typedInRotate = gGlobals.xformOpMode == 1;
    // A letter held as the start of a unit stays when this key carries the unit on ("5y" then "d"); otherwise it
    // stood alone: it makes its switch now and leaves the text.
    std::size_t heldAt = 0;
    bool keyTyped = false;
    if (!heldUnit.letter.empty() && heldLetterStands(heldUnit, before, key, keyAt, heldAt, keyTyped)) {
        const bool carriesOn = keyTyped && keyAt == heldAt + 1 && isTypedUnitLetter(before, keyAt, key);
        if (!carriesOn) {
            switchAxisByLetter(heldUnit.letter[0]);
            before.erase(heldAt, heldUnit.letter.size());
            if (keyAt > heldAt) keyAt -= heldUnit.letter.size();
        }
    }
    // In move mode an axis letter that begins or completes a unit with the text before it is text ("5px",
    // "2yd"); its switch waits for a key that shows it stands alone.
    const bool unitLetter = !typedInRotate && isTypedUnitLetter(before, keyAt, key);
    if (!unitLetter) switchAxisByLetter(key[0]);
    if (typedInRotate) {
        if (key == "m" || key == "M") gGlobals.xformOpMode = 2;
        if (key == "a" || key == "A") {
            field.setText(measure.angles[kOrthoValue]);
            field.selectRange(0, 64);
            return;
        }
    } else if (!unitLetter) {
        if (key == "r" || key == "R") gGlobals.xformOpMode = 1;
        else if ((key == "l" || key == "L" || key == "d" || key == "D") && measuredLength(measure, false)) {
            // The distance measured, not its text: the field holds it whole, shown at the drawing scale.
            xform.heldAmount = fieldValue(operationField(false), *measuredLength(measure, false));
            field.setText(xform.heldAmount.text);
            field.selectRange(0, 64);
            return;
        }
    }
    const bool switchedToMove = typedInRotate && gGlobals.xformOpMode == 2;
    // The "m" that switched the mode stays when it ends a unit ("5c" then "m"); otherwise it is held back until
    // the next key shows whether it begins one ("5" then "m", "m"). Standing alone it only switched the mode.
    const bool endsTypedUnit = switchedToMove && endsUnit(before, keyAt);
    const std::string_view filter = typedInRotate ? kRotateFilter : kMoveFilter;
    std::string text = before;
    if (filter.find(key[0]) != std::string_view::npos && !endsTypedUnit && !unitLetter &&
        text.compare(keyAt, key.size(), key) == 0)
        text.erase(keyAt, key.size());
    // A held "m" goes back when this key carries on a unit with it.
    if (!held.empty() && beginUnit(held[0], key[0])) restoreHeldLetter(text, heldFrom, key, held);
    if (key == "=") text = toggledSign(text);
    // An angle's sign does not carry over into a move: "45°" then "m" is a move of 45.
    if (switchedToMove) text = withoutDegreeSigns(text);
    if (switchedToMove && !endsTypedUnit) {
        xform.heldModeLetter = key;
        xform.textWithoutHeldLetter = text;
    }
    // A letter that only begins a unit waits for the next key; one that completes it is the unit's.
    if (unitLetter && !pointsPerUnit(*unitLettersBefore(text, keyAt + 1)).has_value())
        xform.heldUnitLetter = {key, text, keyAt};
    if (text != shown) {
        field.setText(text);
        updateOperationControls();
    } else if (gGlobals.xformOpMode != (typedInRotate ? 1 : 2)) {
        updateOperationControls();
    }
    registerArrowKeys();
}

void Plugin::settleHeldUnitLetter() {
    const HeldUnitLetter held = std::exchange(xform.heldUnitLetter, {});
    if (held.letter.empty() || !xform.built()) return;
    auto field = as<TextField>(xform[xf::ValueField]);
    std::string text = field.text();
    if (text != held.text || held.at >= text.size()) return;
    switchAxisByLetter(held.letter[0]);
    text.erase(held.at, held.letter.size());
    field.setText(text);
    updateOperationControls();
}

void Plugin::onOperationValueChanged() {
    auto field = as<TextField>(xform[xf::ValueField]);
    // A letter still held back was a lone mode switch: the commit drops it. One held as the start of a unit
    // stood alone: it switches now.
    xform.heldModeLetter.clear();
    settleHeldUnitLetter();
    std::string text = field.text();
    const std::string last = field.lastChange();
    const bool entered = !xform.valueStepped && (last == "\r" || last == "\n");
    // Text that is no amount, or a number beyond what an operation takes, is told once and stays in the
    // field, and nothing is committed; only an empty field stands for 0.
    const bool rotate = gGlobals.xformOpMode == 1;
    const NumericField kind = operationField(rotate);
    const FieldReading read = rotate ? readField(kind, text) : readField(kind, text, xform.heldAmount);
    // Only blanks are no entry, as an empty field is.
    const bool blank = text.find_first_not_of(" \t") == std::string::npos;
    if (!blank && !tellProblem(kind, read)) return;
    const bool readable = read.taken();
    const double v = read.value;
    // Enter in an empty field ends the editing as Enter after an amount does, but an operation of nothing
    // would only add a step that moves nothing: none is made, as with Add on an empty field.
    if (!readable && entered) {
        as<ListView>(xform[xf::OperationList]).setSelectedIndex(-1);
        xform[xf::AddUpdate].setText("Add");
        Widget::giveFocusToHost();
        return;
    }
    if (!readable) text = "0";
    else if (rotate) text = degreesText(v);
    else if (text != xform.heldAmount.text && (isBareAmount(text) || !givesBack(text, v))) text = fieldText(kind, v);
    if (!rotate && readable && text != xform.heldAmount.text) xform.heldAmount = {v, text};
    field.setText(text);
    if (entered) {
        commitTransformOp(false);
        as<ListView>(xform[xf::OperationList]).setSelectedIndex(-1);
        field.setText("");
        xform[xf::AddUpdate].setText("Add");
        Widget::giveFocusToHost();
    }
}

void settleSteppedOperationValue(Plugin& plugin) {
    plugin.xform.valueStepped = true;
    plugin.onOperationValueChanged();
    plugin.xform.valueStepped = false;
}

void selectAddedOperation(Plugin& plugin, std::size_t operationsBefore) {
    auto list = as<ListView>(plugin.xform[xf::OperationList]);
    if (list.selectedIndex() >= 0 || list.rowCount() == 0 ||
        plugin.objects.currentRecord.operations.size() <= operationsBefore)
        return;
    list.setSelectedIndex(list.rowCount() - 1);
    showRowAmount(plugin, list.rowCount() - 1, readOperationRow(list.rowText(list.rowCount() - 1)));
    plugin.xform[xf::AddUpdate].setText("Update");
}

void showSelectedOperation(Plugin& plugin) {
    if (!plugin.xform.built()) return;
    auto list = as<ListView>(plugin.xform[xf::OperationList]);
    if (list.selectedIndex() < 0) return;
    plugin.xform.heldUnitLetter = {};
    plugin.xform.heldModeLetter.clear();
    const OperationRow row = readOperationRow(list.rowText(list.selectedIndex()));
    gGlobals.xformOpMode = row.op;
    gGlobals.xformAxis = row.axis;
    showRowAmount(plugin, list.selectedIndex(), row);
    plugin.updateOperationControls();
}

void rememberChosenRow(Plugin& plugin, qorsuite::DocID document) {
    const TransformationRecord& record = plugin.objects.currentRecord;
    if (!plugin.xform.built() || record.art.isEmpty()) return;
    auto& rows = plugin.xform.chosenRows;
    std::erase_if(rows, [&](const TransformationsPanelState::ChosenRow& r) {
        return r.document == document && r.object == record.art && r.operations == record.operations;
    });
    rows.push_back({document, record.art, record.operations, as<ListView>(plugin.xform[xf::OperationList]).selectedIndex()});
    constexpr std::size_t kKept = 200;
    if (rows.size() > kKept) rows.erase(rows.begin());
}

void chooseRememberedRow(Plugin& plugin, qorsuite::DocID document) {
    const TransformationRecord& record = plugin.objects.currentRecord;
    if (!plugin.xform.built() || record.art.isEmpty()) return;
    auto list = as<ListView>(plugin.xform[xf::OperationList]);
    const auto& rows = plugin.xform.chosenRows;
    const auto found = std::find_if(rows.rbegin(), rows.rend(), [&](const TransformationsPanelState::ChosenRow& r) {
        return r.document == document && r.object == record.art && r.operations == record.operations;
    });
    if (found == rows.rend() || found->row == list.selectedIndex()) return;
    if (found->row < 0 || !list.setSelectedIndex(found->row)) {
        list.setSelectedIndex(-1);
        plugin.xform[xf::ValueField].setText("");
        plugin.xform[xf::AddUpdate].setText("Add");
        return;
    }
    plugin.xform[xf::AddUpdate].setText("Update");
}

void Plugin::commitTransformOp(bool add) {
    auto list = as<ListView>(xform[xf::OperationList]);
    auto field = as<TextField>(xform[xf::ValueField]);
    xform.heldModeLetter.clear();
    settleHeldUnitLetter();
    TransformationRecord& record = objects.currentRecord;
    const int row = list.selectedIndex();
    if (row < 0 || record.operations.empty()) add = true;

    TransformOp op;
    op.op = gGlobals.xformOpMode == 2 ? kMoveOp : kRotateOp;
    op.axis = gGlobals.xformAxis;
    std::string text = field.text();
    double v = 0;
    if (!readAmount(op.op == kRotateOp, text, xform.heldAmount, v)) return;
    if (op.op == kRotateOp) {
        op.amount = v;
        op.amountText = degreesText(v);
    } else {
        // A text the field wrote for the length it holds is kept; another bare number, or one that does not give
        // back the length, is written as the field shows it.
        if (text != xform.heldAmount.text && (isBareAmount(text) || !givesBack(text, v))) {
            text = fieldText(operationField(false), v);
            field.setText(text);
        }
        op.amountText = text;
        op.amount = v;
    }
    if (add) {
        record.operations.push_back(op);
    } else if (row >= static_cast<int>(record.operations.size())) {
        beep();
    } else {
        record.operations[static_cast<std::size_t>(row)] = op;
    }
    writeTransformationRecord(record, record.art);
    refreshTransformationsPanel();
}

void Plugin::onAddUpdateClicked() {
    Widget::giveFocusToHost();
    auto list = as<ListView>(xform[xf::OperationList]);
    int row = list.selectedIndex();
    if (row == 0 && objects.currentRecord.operations.empty()) row = -1;
    unregisterArrowKeys();
    if (xform[xf::ValueField].text().find_first_not_of(" \t") == std::string::npos) {
        list.setSelectedIndex(-1);
        return;
    }
    if (row < 0) list.setSelectedIndex(-1);
    commitTransformOp(row < 0);
    list.setSelectedIndex(-1);
    xform[xf::ValueField].setText("");
    Widget::giveFocusToHost();
    xform[xf::AddUpdate].setText("Add");
}

void Plugin::onDeleteOperationClicked() {
    auto list = as<ListView>(xform[xf::OperationList]);
    std::vector<TransformOp>& ops = objects.currentRecord.operations;
    const int row = list.selectedIndex();
    if (ops.empty() || row < 0 || row >= static_cast<int>(ops.size())) return;
    ops.erase(ops.begin() + row);
    writeTransformationRecord(objects.currentRecord, objects.currentRecord.art);
    list.setSelectedIndex(-1);
    refreshTransformationsPanel();
    xform[xf::ValueField].setText("");
    list.setSelectedIndex(row - 1);
}

void Plugin::onMoveOperationUpClicked() {
    auto list = as<ListView>(xform[xf::OperationList]);
    std::vector<TransformOp>& ops = objects.currentRecord.operations;
    const int row = list.selectedIndex();
    if (ops.empty() || row <= 0 || row >= static_cast<int>(ops.size())) return;
    std::swap(ops[static_cast<std::size_t>(row)], ops[static_cast<std::size_t>(row - 1)]);
    writeTransformationRecord(objects.currentRecord, objects.currentRecord.art);
    refreshTransformationsPanel();
    list.setSelectedIndex(row - 1);
}

void Plugin::onMoveOperationDownClicked() {
    auto list = as<ListView>(xform[xf::OperationList]);
    std::vector<TransformOp>& ops = objects.currentRecord.operations;
    const int row = list.selectedIndex();
    if (row < 0 || row + 1 >= list.rowCount() || row + 1 >= static_cast<int>(ops.size())) return;
    std::swap(ops[static_cast<std::size_t>(row)], ops[static_cast<std::size_t>(row + 1)]);
    writeTransformationRecord(objects.currentRecord, objects.currentRecord.art);
    refreshTransformationsPanel();
    list.setSelectedIndex(row + 1);
}

namespace {
void afterModeOrAxis(Plugin& p) {
    if (as<ListView>(p.xform[xf::OperationList]).selectedIndex() < 0) p.updateOperationControls();
    else p.commitTransformOp(false);
}
}  // namespace

// The zero a mode button writes is selected, so that an amount typed next takes its place rather than
// following it ("0 pt10").
void Plugin::onMoveModeClicked() {
    settleHeldUnitLetter();
    if (gGlobals.xformOpMode == 2) return;
    gGlobals.xformOpMode = 2;
    xform[xf::ValueField].setText(formatWithUnit(0, "", documentRulerUnits()));
    afterModeOrAxis(*this);
    as<TextField>(xform[xf::ValueField]).selectAll();
}

void Plugin::onRotateModeClicked() {
    settleHeldUnitLetter();
    if (gGlobals.xformOpMode == 1) return;
    gGlobals.xformOpMode = 1;
    xform[xf::ValueField].setText("0" + std::string(kDegree));
    afterModeOrAxis(*this);
    as<TextField>(xform[xf::ValueField]).selectAll();
}

// A letter held in the field made its switch before the button's.
void Plugin::onAxisXClicked() { settleHeldUnitLetter(); gGlobals.xformAxis = 1; afterModeOrAxis(*this); }
void Plugin::onAxisYClicked() { settleHeldUnitLetter(); gGlobals.xformAxis = 2; afterModeOrAxis(*this); }
void Plugin::onAxisZClicked() { settleHeldUnitLetter(); gGlobals.xformAxis = 3; afterModeOrAxis(*this); }

}  // namespace qor
