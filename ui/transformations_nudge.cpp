// Up and Down on the Transformations panel's operation value and extrusion fields: a rotation steps by a
// degree (Shift ten), wrapping within a turn; a length steps by the ruler unit's step in the unit the field
// shows. Each step is committed at once, so the object follows the key.

#include "core/document_units.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "tools/drag_keys.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/illustrator.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/text_field.h"

#include <cctype>
#include <string>

namespace qor {

using namespace hdi::core;

namespace {

// The number a length field shows and what follows it (its unit): "12.5 mm" is 12.5 and " mm".
bool splitShownNumber(const std::string& text, double& number, std::string& rest) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    }
    if (!digits || !parseNumber(text.substr(start, i - start), number)) return false;
    rest = text.substr(i);
    return true;
}

// The shown number stepped by the ruler unit's step, written back with the field's own unit.
bool steppedLength(const std::string& text, bool shift, bool up, std::string& out) {
    double n = 0;
    std::string rest;
    if (!splitShownNumber(text, n, rest)) return false;
    const double d = distanceStep(documentRulerUnits() == RulerUnits::Inches, shift);
    out = numberToText(up ? n + d : n - d, 4) + rest;
    return true;
}

}  // namespace

bool Plugin::nudgeTransformationsField(bool up) {
    if (!xform.built()) return false;
    const bool shift = (Illustrator::modifierKeys() & kShiftKey) != 0;
    auto value = as<TextField>(xform[xf::ValueField]);
    if (value.hasFocus()) {
        if (value.text().empty()) value.setText("0");
        std::string text;
        if (gGlobals.xformOpMode == 1) {
            double v = 0;
            if (!readOperationAmount(true, value.text(), v)) return true;
            text = formatNumber(nudgedRotation(v, shift, up), 5, 1e-4);
        } else if (!steppedLength(value.text(), shift, up, text)) {
            return true;
        }
        value.setText(text);
        onOperationValueChanged();
        commitTransformOp(false);
        // A value typed for a new operation became that operation: the next step updates it rather than
        // adding another, as the dial does.
        auto list = as<ListView>(xform[xf::OperationList]);
        if (list.selectedIndex() < 0 && list.rowCount() > 0) {
            list.setSelectedIndex(list.rowCount() - 1);
            value.setText(readOperationRow(list.rowText(list.rowCount() - 1)).amountText);
            xform[xf::AddUpdate].setText("Update");
        }
        return true;
    }
    auto distance = as<TextField>(xform[xf::ExtrusionField]);
    if (distance.hasFocus()) {
        if (distance.text().empty()) distance.setText("0");
        std::string text;
        if (!steppedLength(distance.text(), shift, up, text)) return true;
        distance.setText(text);
        onExtrudeDistanceChanged();
        // Committing hands the focus to the document; the field keeps it so that the next key steps again.
        distance.focus();
        return true;
    }
    return false;
}

}  // namespace qor
