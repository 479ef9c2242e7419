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
        setProjectionFromTiltTurn(nudgedTilt(v.viewTilt, s, up), v.viewTurn);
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
    const double left = std::fabs(v.xAxis.normalizedSigned().asDegrees());
    const double right = std::fabs(v.zAxis.normalizedSigned().asDegrees());
    if (fieldHasFocus(*this, proj::LeftField)) {
        ui.projection[proj::LeftField].setText(numberToText(nudgedAxisAngle(left, right, s, up), 4));
        applyLeftAxisField();
        keepFocus(*this, proj::LeftField);
        return true;
    }
    if (fieldHasFocus(*this, proj::RightField)) {
        ui.projection[proj::RightField].setText(numberToText(nudgedAxisAngle(right, left, s, up), 4));
        applyRightAxisField();
        keepFocus(*this, proj::RightField);
        return true;
    }
    return false;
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
