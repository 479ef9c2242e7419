#pragma once
// The words the native file uses for the host's codes, both ways.

#include "platform/values/path_style.h"
#include "platform/host/document/art_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace qorhost {

const char* artKindName(ArtKind k);
std::optional<ArtKind> artKindFromName(std::string_view s);  // "layer" is not a kind: callers check it
const char* rulerUnitsName(RulerUnits u);
std::optional<RulerUnits> rulerUnitsFromName(std::string_view s);
const char* colorModelName(ColorModel m);
std::optional<ColorModel> colorModelFromName(std::string_view s);
const char* capName(hdi::core::StrokeCap c);
std::optional<hdi::core::StrokeCap> capFromName(std::string_view s);
const char* joinName(hdi::core::StrokeJoin j);
std::optional<hdi::core::StrokeJoin> joinFromName(std::string_view s);

}  // namespace qorhost
