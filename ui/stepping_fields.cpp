// The panel fields the arrow keys step, and the steps of the Projection panel's tilt, turn and axis fields
// (the Transformations panel's are in transformations_nudge.cpp).

#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "tools/drag_keys.h"
#include "ui/interface_state.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/illustrator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

namespace {

double shiftStep() { return (hdi::core::Illustrator::modifierKeys() & hdi::core::kShiftKey) ? 5 : 1; }

bool fieldHasFocus(const Plugin& p, std::size_t row) {
    return row < p.ui.projection.w.size() && p.ui.projection.w[row].hasFocus();
}

// Setting the projection refreshes the panel, which hands the focus to the document; the stepped field keeps
// it, so that the next key steps again rather than going to the host.
void keepFocus(Plugin& p, std::size_t row) {
    if (!fieldHasFocus(p, row)) p.ui.projection[row].focus();
}
}  // namespace

std::vector<hdi::core::Widget> Plugin::steppingFields() const {
    std::vector<hdi::core::Widget> out;
    for (std::size_t row : {proj::TiltField, proj::TurnField, proj::LeftField, proj::RightField})
        if (row < ui.projection.w.size()) out.push_back(ui.projection.w[row]);
    if (xform.built()) {
        out.push_back(xform[xf::ValueField]);
        out.push_back(xform[xf::ExtrusionField]);
    }
    return out;
}

bool Plugin::nudgeProjectionField(bool up) {
    const Projection& v = gGlobals.currentProjection;
    const double s = shiftStep();
    if (fieldHasFocus(*this, proj::TiltField)) {
        const ViewSetByHand byHand;
        if (const double tilt = nudgedTilt(v.viewTilt, s, up); tilt != v.viewTilt)
            setProjectionFromTiltTurn(tilt, v.viewTurn);
        keepFocus(*this, proj::TiltField);
        return true;
    }
    if (fieldHasFocus(*this, proj::TurnField)) {
        // The field shows 90 - turn while turns count clockwise, so its Up lowers the turn.
        const bool raise = gGlobals.useClockwiseTurn ? !up : up;
        const ViewSetByHand byHand;
        setProjectionFromTiltTurn(v.viewTilt, nudgedTurn(v.viewTurn, s, raise));
        keepFocus(*this, proj::TurnField);
        return true;
    }
    const bool leftField = fieldHasFocus(*this, proj::LeftField);
    if (!leftField && !fieldHasFocus(*this, proj::RightField)) return false;
    // The angles as the fields show them: negative seen from below. Empty fields have nothing to step.
    if (proj::axisFieldsShown(v.viewTilt, v.viewTurn)) {
        const double left = -v.xAxis.normalizedSigned().asDegrees(), right = v.zAxis.normalizedSigned().asDegrees();
        const double shown = leftField ? left : right;
        const double stepped = nudgedAxisAngle(shown, leftField ? right : left, s, up);
        if (stepped != shown) {
            const std::size_t row = leftField ? proj::LeftField : proj::RightField;
            ui.projection[row].setText(numberToText(stepped, 4));
            if (leftField) applyLeftAxisField();
            else applyRightAxisField();
        }
    }
    keepFocus(*this, leftField ? proj::LeftField : proj::RightField);
    return true;
}

void Plugin::nudgeTurnUnrounded(bool up) {
    if (!fieldHasFocus(*this, proj::TurnField)) return;
    const ViewSetByHand byHand;
    const Projection& v = gGlobals.currentProjection;
    const double s = shiftStep();
    const double turn = up ? std::min(90.0, v.viewTurn + s) : std::max(0.0, v.viewTurn - s);
    setProjectionFromTiltTurn(v.viewTilt, turn);
    keepFocus(*this, proj::TurnField);
}

}  // namespace qor
