#pragma once
// The Lighting panel's widgets, the two create-shape dialogs and the primitive dialog. Held by value in
// qor::Plugin; the panels keep no other state of their own (every refresh recomputes the widgets).

#include "core/numeric_field.h"

#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/simple_widgets.h"
#include "platform/framework/ui/text_field.h"
#include "platform/values/art_color.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qor {

struct LightingWidgets {
    // The five shades: stops 0, base, 2, 3, 4 of the current ramp.
    std::array<hdi::core::ColorWell, 5> shadeWells;
    // What the plug-in last put in each well, so that an unchanged well keeps its colour model exactly; a
    // well whose colour the user picked anew is read as RGB.
    std::array<hdi::core::ArtColor, 5> wellColours;
    hdi::core::Button rebuildShadesButton, saveSwatchButton;
    hdi::core::Divider divider;
    hdi::core::Label lightSettingsIndicator, lightSettingsLabel;
    hdi::core::Slider lightTiltSlider, lightTurnSlider, lightIntensitySlider, ambientLightSlider, backLightSlider;
    hdi::core::TextField lightTiltField, lightTurnField, lightIntensityField, ambientLightField, backLightField;
    // Only on the development machine.
    bool developmentControls = false;
    hdi::core::ColorWell rangeColorWell;
    hdi::core::Slider lightRangeSlider, shadowRangeSlider;
};

// "Create Rectangle/Box" or "Create Ellipse/Cylinder".
struct ShapeDialog {
    hdi::core::ModalDialog dialog;
    hdi::core::Label facePicture, status;
    hdi::core::RadioButtonGroup faces;  // Left, Top, Right
    hdi::core::RadioButton leftRadio, topRadio, rightRadio;
    hdi::core::TextField widthField, heightField, depthField;
    // The page lengths behind the size fields' texts, which the fields read as while they show them.
    FieldValue width, height, depth;
    // While a played-back action makes its shape: the plane it was recorded on, which OK projects onto while
    // the face of that plane stays chosen (none: the plane of the face chosen, as the tools take it); how it
    // was made, which OK makes again (a tool's drag: plain unless styled, from its corner, nothing else
    // selected). The recorded sizes are the page lengths the size fields hold.
    struct Played {
        std::int32_t face = 0;
        int plane = 0;
        bool dragged = false;
        bool styled = false;
        std::int32_t reversed = 0;
    };
    std::optional<Played> played;
};

struct PrimitiveDialog {
    hdi::core::ModalDialog dialog;
    std::array<hdi::core::Label, 4> pictures;       // cube, cylinder left, top, right
    std::array<hdi::core::RadioButton, 4> radios;
    hdi::core::RadioButtonGroup radioGroup;
    hdi::core::TextField sizeField;
    FieldValue size;  // the page length behind the size field's text
};

}  // namespace qor
