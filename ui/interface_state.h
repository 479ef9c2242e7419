#pragma once
// What the plug-in's interface is made of: the control bar, the panels with their widgets (in the order of
// their layout tables), flyouts and widget groups, the text prompt, the first-run window, the dials' drag
// state and the copies of the draw settings. Held by value in qor::Plugin.

#include "geometry/projection.h"
#include "objects/draw_settings.h"
#include "ui/ui_common.h"

#include "platform/framework/ui/control_bar.h"
#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/flyout.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/text_field.h"
#include "platform/framework/ui/widget_group.h"
#include "platform/suites/document_values.h"

#include <set>
#include <string>
#include <vector>

namespace qor {

// Widgets of each window, by their row in its layout table.
namespace bar {
enum : std::size_t {
    ColorStrip, Readout, ScaleLabel, LeftButton, TopLeftButton, TopRightButton, RightButton,
    RefPtToggle, CopyToggle, RotEllToggle, WtToggle, ShowRefToggle, HelpIcon, Count
};
}
namespace proj {
enum : std::size_t {
    Preview, TiltDial, TurnDial, ProjectionBox, TopLeftButton, TopRightButton, LeftButton, RightButton,
    SpatialBox, TurnCaption, TiltCaption, TurnField, TiltField, AxesBox, LeftCaption, RightCaption,
    LeftField, RightField, CompactReadout, OptionsBox, RefPtToggle, CopyToggle, RotEllToggle, WtToggle,
    PresetPopup, SavePreset, DeletePreset, Count
};
// Layout groups of the panel's rows.
enum : unsigned { Regular = 1, Compact = 2 };
// Whether the Left and Right fields show a view's axes: not for a view whose axes they cannot set (tilt
// beyond 89 either way, turn below 1 or above 89), for which they are empty.
inline bool axisFieldsShown(double viewTilt, double viewTurn) {
    return !(viewTilt < -89 || viewTilt > 89 || viewTurn < 1 || viewTurn > 89);
}
}
namespace draw {
enum : std::size_t {
    SettingsIcon, SettingsLabel, FillBox, FillNone, FillObject, FillWhite, FillShaded, ApplyWidths,
    OutlineField, OutlineLabel, DetailField, DetailLabel, VariedWidths, Seated, HiddenFaces, Invert,
    InvertModeBox, InvertOpen, InvertRecessed, InvertCutout, WhiteBackground, Layered, ByDivisions,
    CountField, ByDistance, LayerDepthField, ForeshortenLayers, SeparateSegments, Concatenate, Count
};
}
namespace extr {
enum : std::size_t {
    DistanceField, DistanceLabel, Foreshorten, SettingsIcon, ScaleLabel, Compass1, Compass2, Compass3,
    Compass4, Compass5, Compass6, AngleField, AngleLabel, ProjectBox, MoveButton, ExtrudeButton, Count
};
}

// A panel (or the control bar) and its widgets.
template <class W>
struct WindowWidgets {
    W window;
    std::vector<hdi::core::Widget> w;  // by row of the layout table
    hdi::core::Flyout flyout;
    hdi::core::WidgetGroup group;      // enabled only while a document is open

    hdi::core::Widget& operator[](std::size_t row) { return w.at(row); }
    const hdi::core::Widget& operator[](std::size_t row) const { return w.at(row); }
};

struct InterfaceState {
    bool built = false;
    // The last single click of a control whose double click is one change (settleClickStep).
    ClickStep firstClick;

    WindowWidgets<hdi::core::ControlBar> controlBar;
    WindowWidgets<hdi::core::Panel> projection;
    WindowWidgets<hdi::core::Panel> drawSettings;
    WindowWidgets<hdi::core::Panel> extrude;
    ShownLength extrudeDistance;  // what the Extrude panel's distance field was last given
    ShownLength layerDistance;    // a measured distance Draw Settings' layer distance field was given
    // The Extrude panel's compass button pressed last (1..6; 0: none since the Extrude tool wrote the angle)
    // and the angle text it wrote. Two axes can lie along one screen direction (X and Y at Turn 0): while the
    // field shows that text and the button still stands for it, Extrude and Move take the button's face.
    // Buttons 2 and 5 lay the art on faces of their own; `reversed`: a negative distance turned the direction
    // round (the field shows the other button's angle) and the art stays on this button's face.
    struct CompassPick {
        int button = 0;
        std::string angleText;
        bool reversed = false;
    };
    CompassPick extrudeCompass;
    // Panels whose widgets come with their own features; they stand with their titles, sizes and icons.
    WindowWidgets<hdi::core::Panel> transformations;
    WindowWidgets<hdi::core::Panel> auxProjection;
    WindowWidgets<hdi::core::Panel> lighting;
    WindowWidgets<hdi::core::Panel> information;

    // The Projection panel's layouts; the shared document group also takes the regular-layout controls of
    // the Projection panel and the controls of the Fasteners, Auxiliary Projection and Information panels.
    hdi::core::WidgetGroup sharedDocumentGroup;
    hdi::core::WidgetGroup projectionRegularGroup;
    hdi::core::WidgetGroup projectionCompactGroup;
    hdi::core::Size regularPanelSize{240, 210};
    hdi::core::Point regularBoxOrigin{6, 85};
    hdi::core::Point compactBoxOrigin{6, 6};

    hdi::core::RadioButtonGroup fillRadios, invertRadios, layerRadios;

    hdi::core::ModalDialog textPromptDialog;
    hdi::core::Label textPromptLabel;
    hdi::core::TextField textPromptField;

    hdi::core::FloatingDialog setupWindow;
    std::vector<hdi::core::Widget> setupWidgets;

    // The dials of the Projection panel.
    double tiltDialStart = 0, turnDialStart = 0;
    bool tiltDialDragging = false, turnDialDragging = false;
    bool tiltDialHover = false, turnDialHover = false;
    // The view when a dial was pressed, and whether it was kept in step with CADtools then: a drag that ends
    // on the view it began with changed nothing, and keeps that sync.
    Projection dialStartView;
    bool dialStartSynced = false;

    // The document the panels were last refreshed for: a change of document that leaves it current is an
    // Undo or a Redo in it.
    qorsuite::DocID shownDocument = 0;
    // The documents whose preset lists were told to hold entries that are not offered: once each.
    std::set<qorsuite::DocID> toldPresetLists;
};

}  // namespace qor
