#pragma once
// "AI Swatch List Suite": the current document's swatch list (an ordered list of swatch groups, the
// first being the general group) and its swatches.

#include "platform/suites/ai/host_color.h"
#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kSwatchListSuiteName = "AI Swatch List Suite";
inline constexpr int kSwatchListSuiteVersion = 7;

struct SwatchListSuite {
    QorErr (*documentSwatchList)(SwatchListHandle* out);   // of the current document
    QorErr (*countGroups)(SwatchListHandle list, int* count);
    QorErr (*groupAt)(SwatchListHandle list, int index, SwatchGroupHandle* out);
    QorErr (*newGroupAtEnd)(SwatchListHandle list, SwatchGroupHandle* out);
    QorErr (*removeGroup)(SwatchListHandle list, SwatchGroupHandle group, bool deleteSwatches);
    QorErr (*findSwatchByName)(SwatchListHandle list, const std::string& name, SwatchHandle* out);
    QorErr (*getSwatchColor)(SwatchHandle swatch, HostColor* color);
    QorErr (*setSwatchColor)(SwatchHandle swatch, const HostColor& color);
    QorErr (*getSwatchName)(SwatchHandle swatch, std::string* name);
    QorErr (*setSwatchName)(SwatchHandle swatch, const std::string& name);
};

}  // namespace qorsuite::ai
