#pragma once
// The link to the Hot Door CADtools plug-in: its status window, the view values it answered beyond those
// the settings object keeps, and the three message records it answers, byte for byte.

#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/label.h"

#include <cstdint>
#include <string>

namespace qor {

// Working state of the link, held by value in qor::Plugin.
struct CadLinkState {
    hdi::core::FloatingDialog cadStatusWindow;  // "CADtools", 200 x 100, shown while a link runs
    hdi::core::Label cadStatusLabel;
    // The view record's axis angles, flag byte and axis scale factors, as last adopted.
    double axisAngle1 = 30, axisAngle2 = -30;
    int flag = 1;
    double axisScale1 = 0.8165, axisScale2 = 0.8165, axisScale3 = 0.8165;
};

// The plug-in's names in the host's list, the one by which it is looked up first.
inline constexpr const char* kCadPluginName = "Hot Door CADtools";
inline constexpr const char* kCadPluginOtherName = "\tHDICADtools";

// The message records: sizes and the offsets of their fields (numbers little-endian, texts zero-terminated
// within their field).
namespace cadmsg {
inline constexpr std::uint64_t kSenderOffset = 16;

inline constexpr std::uint64_t kVersionSize = 48;
inline constexpr std::uint64_t kVersionOk = 40, kVersionMajor = 42, kVersionMinor = 44, kVersionPatch = 46;

inline constexpr std::uint64_t kScaleSize = 1240;
inline constexpr std::uint64_t kScaleLayer = 40, kScaleOk = 48, kScaleName = 49, kScaleNameSize = 1031;
inline constexpr std::uint64_t kScaleFactor = 1080, kScaleSecond = 1088, kScaleUnits = 1096, kScaleUnitsSize = 64;
inline constexpr std::uint64_t kScaleSeparator = 1160, kScaleValue = 1168, kScaleText = 1176, kScaleTextSize = 64;

inline constexpr std::uint64_t kViewSize = 1136;
inline constexpr std::uint64_t kViewOk = 40, kViewName = 41, kViewNameSize = 1031;
inline constexpr std::uint64_t kViewAngle = 1072, kViewTilt = 1080, kViewAxis1 = 1088, kViewAxis2 = 1096;
inline constexpr std::uint64_t kViewFlag = 1104, kViewScale3 = 1112, kViewScale1 = 1120, kViewScale2 = 1128;
}  // namespace cadmsg

// Versions are major * 10000 + minor * 100 + patch. Answers are taken from versions after the first, and
// the view's axis scale factors from the second on.
inline constexpr int kCadFirstVersionRefused = 110101;
inline constexpr int kCadVersionWithAxisScales = 110106;

}  // namespace qor
