#pragma once
// "AI Plugin Group Suite". The plug-in reaches its plug-in art through the framework; the suite answers
// the basic questions directly.

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kPluginGroupSuiteName = "AI Plugin Group Suite";
inline constexpr int kPluginGroupSuiteVersion = 6;

struct PluginGroupSuite {
    QorErr (*getEditArt)(ArtID pluginArt, ArtID* edit);
    QorErr (*getResultArt)(ArtID pluginArt, ArtID* result);
    QorErr (*markDirty)(ArtID pluginArt);
};

}  // namespace qorsuite::ai
