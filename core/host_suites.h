#pragma once
// The host suites the plug-in's own code calls directly, acquired by name and version through the host's
// SP Basic suite at start-up and released at shut-down. These are the plug-in's own pointers, independent
// of the framework's copies. A suite the host lacks stays null: every caller checks before calling.

#include "platform/suites/ai/action_manager_suite.h"
#include "platform/suites/ai/array_suite.h"
#include "platform/suites/ai/art_suite.h"
#include "platform/suites/ai/beautiful_strokes_suite.h"
#include "platform/suites/ai/color_suite.h"
#include "platform/suites/ai/file_path_suite.h"
#include "platform/suites/ai/gradient_suite.h"
#include "platform/suites/ai/path_style_suite.h"
#include "platform/suites/ai/swatch_group_suite.h"
#include "platform/suites/ai/swatch_list_suite.h"
#include "platform/suites/ai/symbol_suite.h"
#include "platform/suites/ai/tag_suite.h"
#include "platform/suites/ai/transform_again_suite.h"
#include "platform/suites/ai/undo_suite.h"
#include "platform/suites/ai/user_suite.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor {

// In the order of acquisition and release.
enum class HostSuite : std::size_t {
    TransformAgain,
    Undo,
    User,
    UnicodeString,
    Gradient,
    SwatchList,
    SwatchGroup,
    Color,
    PathStyle,
    ArtStyle,
    ArtStyleParser,
    ActionManager,
    BeautifulStrokes,
    Art,
    PluginGroup,
    Preference,
    Tag,
    Mask,
    Symbol,
    FilePath,
    Array,
    Dictionary,
};
inline constexpr std::size_t kHostSuiteCount = 22;

struct HostSuiteName {
    const char* name;
    int version;
};
// Name and version of each suite, indexed by HostSuite.
extern const std::array<HostSuiteName, kHostSuiteCount> kHostSuiteNames;

// Fills each null pointer from the host, in table order; a suite already held is not acquired again.
void acquireHostSuites();
// Releases each held suite by the same name and version, in table order, and forgets it: a call after
// shut-down finds null rather than a released table, and acquiring again starts afresh.
void releaseHostSuites();

// The suite's function table, or nullptr when the host does not provide it.
const void* hostSuite(HostSuite which);

template <class Suite>
const Suite* hostSuiteAs(HostSuite which) {
    return static_cast<const Suite*>(hostSuite(which));
}

// Typed access; each is nullptr when the host lacks the suite.
inline const AITransformAgainSuite* transformAgainSuite() { return hostSuiteAs<AITransformAgainSuite>(HostSuite::TransformAgain); }
inline const AIUndoSuite* undoSuite() { return hostSuiteAs<AIUndoSuite>(HostSuite::Undo); }
// The steps Undo can take back in the current document (the step an event is making not yet among them).
inline std::int32_t undoStepCount() {
    std::int32_t undo = 0, redo = 0;
    const AIUndoSuite* suite = undoSuite();
    if (!suite || !suite->countSteps || suite->countSteps(&undo, &redo) != kQorNoErr) return 0;
    return undo;
}
inline const AIUserSuite* userSuite() { return hostSuiteAs<AIUserSuite>(HostSuite::User); }
inline const AIActionManagerSuite* actionManagerSuite() { return hostSuiteAs<AIActionManagerSuite>(HostSuite::ActionManager); }
inline const qorsuite::ai::GradientSuite* gradientSuite() { return hostSuiteAs<qorsuite::ai::GradientSuite>(HostSuite::Gradient); }
inline const qorsuite::ai::SwatchListSuite* swatchListSuite() { return hostSuiteAs<qorsuite::ai::SwatchListSuite>(HostSuite::SwatchList); }
inline const qorsuite::ai::SwatchGroupSuite* swatchGroupSuite() { return hostSuiteAs<qorsuite::ai::SwatchGroupSuite>(HostSuite::SwatchGroup); }
inline const qorsuite::ai::ColorSuite* colorSuite() { return hostSuiteAs<qorsuite::ai::ColorSuite>(HostSuite::Color); }
inline const qorsuite::ai::PathStyleSuite* pathStyleSuite() { return hostSuiteAs<qorsuite::ai::PathStyleSuite>(HostSuite::PathStyle); }
inline const qorsuite::ai::BeautifulStrokesSuite* beautifulStrokesSuite() { return hostSuiteAs<qorsuite::ai::BeautifulStrokesSuite>(HostSuite::BeautifulStrokes); }
inline const qorsuite::ai::ArtSuite* artSuite() { return hostSuiteAs<qorsuite::ai::ArtSuite>(HostSuite::Art); }
inline const qorsuite::ai::TagSuite* tagSuite() { return hostSuiteAs<qorsuite::ai::TagSuite>(HostSuite::Tag); }
inline const qorsuite::ai::SymbolSuite* symbolSuite() { return hostSuiteAs<qorsuite::ai::SymbolSuite>(HostSuite::Symbol); }
inline const qorsuite::ai::FilePathSuite* filePathSuite() { return hostSuiteAs<qorsuite::ai::FilePathSuite>(HostSuite::FilePath); }
inline const qorsuite::ai::ArraySuite* arraySuite() { return hostSuiteAs<qorsuite::ai::ArraySuite>(HostSuite::Array); }

}  // namespace qor
