#pragma once
// "AI Swatch Group Suite": one named group of swatches.

#include "platform/suites/ai/host_color.h"
#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kSwatchGroupSuiteName = "AI Swatch Group Suite";
inline constexpr int kSwatchGroupSuiteVersion = 4;

struct SwatchGroupSuite {
    QorErr (*getName)(SwatchGroupHandle group, std::string* name);
    QorErr (*setName)(SwatchGroupHandle group, const std::string& name);
    // kQorBadParameter when the list has no group of that name.
    QorErr (*findGroupByName)(SwatchListHandle list, const std::string& name, SwatchGroupHandle* out);
    QorErr (*countSwatches)(SwatchGroupHandle group, int* count);
    QorErr (*swatchAt)(SwatchGroupHandle group, int index, SwatchHandle* out);
    QorErr (*findSwatchByName)(SwatchGroupHandle group, const std::string& name, SwatchHandle* out);
    // Adds a swatch at index (-1: at the end) with the colour and name.
    QorErr (*insertSwatch)(SwatchGroupHandle group, int index, const HostColor& color, const std::string& name,
                           SwatchHandle* out);
    QorErr (*removeSwatch)(SwatchGroupHandle group, SwatchHandle swatch, bool deleteIt);
};

}  // namespace qorsuite::ai
