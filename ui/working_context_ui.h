#pragma once
// The zone and common-point dialogs, the Information panel and the measurement history dialog. Held by
// value in qor::Plugin.

#include "tools/measure_state.h"

#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/flyout.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/text_field.h"
#include "platform/framework/ui/widget_group.h"

#include <array>
#include <vector>

namespace qor {

class Plugin;
// Adds the Information panel's controls, flyout and history dialog (the panel window exists already).
void buildInformationPanel(Plugin& plugin);

// The id of the Information flyout's one entry, "Show measurement history".
inline constexpr const char* kMeasurementHistoryEntry = "showMeasureHistory";


struct WorkingContextUi {
    hdi::core::ModalDialog zoneDialog;
    hdi::core::ModalDialog commonPointDialog;
    std::vector<hdi::core::Button> dialogButtons;

    // The Information panel. Radios by mode: 0 Auto, 1 All, 2 Left, 3 Right, 4 Top, 5 Aux, 6 Ortho.
    std::array<hdi::core::RadioButton, 7> infoRadios;
    hdi::core::RadioButtonGroup infoRadioGroup;
    std::array<hdi::core::TextField, kValueCount> infoDistance;
    std::array<hdi::core::TextField, kValueCount> infoAngle;
    std::array<hdi::core::Label, kValueCount> infoColumnLabels;  // the Top column's is infoTopLabel
    hdi::core::Label infoReadout;
    hdi::core::Label infoScaleLabel;
    hdi::core::WidgetGroup infoAllGroup;
    hdi::core::WidgetGroup infoSingleGroup;

    hdi::core::ModalDialog measurementHistoryDialog;
    hdi::core::TextView measurementHistoryView;
};

}  // namespace qor
