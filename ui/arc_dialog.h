#pragma once
// The "Create Arc" dialog: face picture and status, three face radios, the start angle, extent and radius
// fields and the Clockwise / Counterclockwise radios, laid out from a table. Held by value in qor::Plugin.

#include "core/numeric_field.h"
#include "ui/widget_table.h"

#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/radio_button_group.h"

#include <span>
#include <vector>

namespace qor {

namespace arcdlg {
enum : std::size_t {
    Picture, Status, FaceCaption, Left, Top, Right, StartLabel, StartField, ExtentLabel, ExtentField,
    RadiusLabel, RadiusField, DirectionCaption, Clockwise, Counterclockwise, Count
};
}

struct ArcDialog {
    hdi::core::ModalDialog dialog;
    std::vector<hdi::core::Widget> w;  // by row of the table
    hdi::core::RadioButtonGroup faces, turn;
    FieldValue radius;  // the page length behind the radius field's text

    hdi::core::Widget& operator[](std::size_t row) { return w.at(row); }
    const hdi::core::Widget& operator[](std::size_t row) const { return w.at(row); }
};

std::span<const WidgetSpec> arcDialogTable();

}  // namespace qor
