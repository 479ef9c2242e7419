#include "ui/ui_common.h"

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_format.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "geometry/projection.h"
#include "ui/interface_state.h"
#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/text_field.h"
#include "platform/framework/ui/widget.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace qor {

void markUndoSilent() {
    if (const AIUndoSuite* u = undoSuite()) u->setSilent(true);
}

namespace {
// The steps the current event makes and Undo would take back (0: none, or a host that cannot tell).
std::pair<std::uint64_t, std::uint64_t> undoStepIds() {
    std::uint64_t making = 0, undoable = 0;
    const AIUndoSuite* u = undoSuite();
    if (!u || !u->stepIds || u->stepIds(&making, &undoable) != kQorNoErr) return {0, 0};
    return {making, undoable};
}
}  // namespace

ClickStep clickStep(const hdi::core::Widget& control) {
    const hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    return {control.handle(), doc ? doc->id() : 0, undoStepIds().first};
}

void settleClickStep(Plugin& plugin, const ClickStep& click, bool secondOfDoubleClick) {
    const ClickStep first = plugin.ui.firstClick;
    plugin.ui.firstClick = secondOfDoubleClick ? ClickStep{} : click;
    // The first click's own step, still the one Undo takes back: by its id, as the history's count stays put
    // once it is full.
    if (secondOfDoubleClick && click.document != 0 && first.control == click.control &&
        first.document == click.document && first.step != 0 && undoStepIds().second == first.step)
        markUndoSilent();
}

void writeDocumentSettings() {
    if (mv::gPrefs) mv::gPrefs->writeDocumentData();
}

bool documentIsOpen() { return hdi::core::documentCount() > 0; }

std::string fieldNumber(double value, int decimals) {
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 1e-4) value = whole;
    // Written here rather than by the host's converter, which stops at four decimals.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string text = stripTrailingZeros(buf);
    return text == "-0" ? "0" : text;
}

NumericField scaledLengthField(const hdi::core::Widget& field, std::string invalid, std::string range, RulerUnits units) {
    hdi::core::TextField text;
    static_cast<hdi::core::Widget&>(text) = field;
    NumericField f = qor::scaledLengthField(fieldRoom(text), true, std::move(invalid), std::move(range));
    f.documentUnits = units;
    return f;
}

void showLength(hdi::core::Widget& field, ShownLength& shown, double value, RulerUnits units) {
    showLength(field, shown, scaledLengthField(field, {}, {}, units), value);
}

void showLength(hdi::core::Widget& field, ShownLength& shown, const NumericField& kind, double value) {
    shown = fieldValue(kind, value, shown);
    field.setText(shown.text);
}

void showTypedLength(hdi::core::Widget& field, ShownLength& shown, const NumericField& kind, double value,
                     const std::string& typed) {
    const bool retyped = typed != shown.text;
    showLength(field, shown, kind, value);
    if (retyped) shown.typed = typed;
}

std::string recordedLengthText(const NumericField& kind, const ShownLength& held, const std::string& shown) {
    if (held.text.empty() || shown != held.text) return typedWithUnit(kind, shown);
    return held.typed.empty() ? scaledLengthTextWithDigitsItNeeds(held.value) : typedWithUnit(kind, held.typed);
}

FieldValue heldLength(const NumericField& kind, double page, const std::string& text) {
    FieldValue held = fieldValue(kind, page);
    if (text.empty() || text == held.text) return held;
    const FieldReading read = readField(kind, text);
    if (read.taken() && static_cast<float>(read.value) == static_cast<float>(page)) {
        held.value = page;
        held.text = text;
    }
    return held;
}

bool readShownLength(const hdi::core::Widget& field, const ShownLength& shown, double& value) {
    const FieldReading read = readField(scaledLengthField(field), field.text(), shown);
    if (!read.taken()) return false;
    value = read.value;
    return true;
}

std::string withoutDegrees(const std::string& text) { return replaceAll(text, "\xC2\xB0", ""); }

bool sameShownAngle(double a, double b) {
    const auto shown = [](double degrees) { return formatNumber(shownAngle(degrees), 5, 1e-4); };
    return shown(a) == shown(b);
}

MainProjectionView mainProjectionView(double tilt, double turn, double spin) {
    MainProjectionView v;
    // A spin of a whole turn keeps Y upright as well, and so does one left by turns taken back, whose last
    // digits no panel shows.
    if (!sameShownAngle(spin, 0)) {
        v.refusal = "Cannot apply a main projection without a vertical Y axis";
        return v;
    }
    // The tilt and the turn are taken as shown too: one that shows as a bound is that bound (a turn of -0.00001
    // shows as 0), and only one that shows beyond it is brought back or refused.
    tilt = snapToInteger(tilt, 1e-4);
    turn = snapToInteger(turn, 1e-4);
    // A refusal names the tilt or turn as the panels show it, not as brought back by a quarter turn.
    const double shownTilt = shownAngle(tilt), shownTurn = shownAngle(turn);
    if (tilt > 90) tilt -= 90;
    else if (tilt < -90) tilt += 90;
    if (tilt < -90 || tilt > 90) {
        v.refusal = "Cannot apply a main projection with Tilt value " + numberToText(shownTilt, -1);
        return v;
    }
    if (turn > 90) turn -= 90;
    if (turn > 90 || turn < 0) {
        v.refusal = "Cannot apply a main projection with Turn value " + numberToText(shownTurn, -1);
        return v;
    }
    // Looking straight down Y a view keeps no turn: the main projection stops at the tilt its field keeps,
    // where the turn still shows, and says so as the field does.
    if (tilt > 89 || tilt < -89) {
        tilt = tilt > 0 ? 89 : -89;
        v.clamped = "Tilt value must be between -89 and 89";
    }
    v.tilt = tilt;
    v.turn = turn;
    return v;
}

bool mainProjectionTiltTurn(double spin, double& tilt, double& turn) {
    const MainProjectionView v = mainProjectionView(tilt, turn, spin);
    if (!v.refusal.empty()) {
        hdi::core::showAlert(v.refusal);
        return false;
    }
    if (!v.clamped.empty()) hdi::core::showAlert(v.clamped);
    tilt = v.tilt;
    turn = v.turn;
    return true;
}

ViewSetByHand::ViewSetByHand() : syncing_(gGlobals.useCADtoolsQor) {}

ViewSetByHand::~ViewSetByHand() {
    if (syncing_ && !gGlobals.useCADtoolsQor) savePreferences();
}

std::string toggledSign(std::string text) {
    text = "-" + text;
    if (text.rfind("--", 0) == 0) text.erase(0, 2);
    return text;
}

}  // namespace qor
