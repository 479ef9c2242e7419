#pragma once
// The numeric transform dialogs: "Scale Art on Axis", "Rotate Art on Axis", "Shear Art on Axis" and
// "Axonometric Move". Each is laid out from a table (kept as data so that tests can check it); the three axis
// dialogs share their face radios' handlers, and all four show the face they work on as a cube picture.
// Held by value in qor::Plugin.

#include "core/numeric_field.h"
#include "ui/widget_table.h"

#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/radio_button_group.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qor {

// Rows of the Scale, Rotate and Shear dialogs' tables (Rotate has no second label and field).
namespace axisdlg {
enum : std::size_t {
    Picture, FaceCaption, Left, Top, Right, FirstLabel, FirstField, Copy, SecondLabel, SecondField, Count
};
}
// Rows of the Move dialog's table.
namespace movedlg {
enum : std::size_t {
    Picture, Status, FaceCaption, Left, Top, Right, HorizontalLabel, HorizontalField, VerticalLabel,
    VerticalField, DistanceLabel, DistanceField, AngleLabel, AngleField, Copy, Count
};
}

struct FaceDialog {
    hdi::core::ModalDialog dialog;
    std::vector<hdi::core::Widget> w;  // by row of the dialog's table
    hdi::core::RadioButtonGroup radios;
    // The Move dialog's fields whose last entry was refused (a bit per row), since the dialog opened: OK
    // moves nothing while one of them still shows the value it went back to.
    std::uint32_t refusedRows = 0;
    // What the Move dialog's fields hold, by row: the page length (or the angle) behind the text last written, which
    // the field reads as while it still shows that text.
    std::map<std::size_t, FieldValue> held;

    // What a played-back action filled the dialog with, while the dialog runs. OK transforms in the recorded
    // plane while the face shown for it (0: none of the dialog's faces, the screen plane) stays chosen, and a
    // field still showing the text it was filled with gives the exact value behind that text.
    struct PlayedValue {
        std::size_t row;
        std::string text;
        double value;
    };
    struct Played {
        std::int32_t face = 0;
        int plane = 0;
        std::vector<PlayedValue> values;
    };
    std::optional<Played> played;
    std::optional<double> playedValue(std::size_t row) const;

    hdi::core::Widget& operator[](std::size_t row) { return w.at(row); }
    const hdi::core::Widget& operator[](std::size_t row) const { return w.at(row); }
};

struct AxisDialogs {
    FaceDialog scale, rotate, shear, move;
};

std::span<const WidgetSpec> scaleDialogTable();
std::span<const WidgetSpec> rotateDialogTable();
std::span<const WidgetSpec> shearDialogTable();
std::span<const WidgetSpec> moveDialogTable();

// Builds the four dialogs; the interface builder runs it once.
void buildAxisDialogs(Plugin& plugin);
void buildMoveDialog(Plugin& plugin);

}  // namespace qor
