#pragma once
// The host suites the plug-in's own code calls directly, acquired by name and version through the host's
// SP Basic suite at start-up and released at shut-down. These are the plug-in's own pointers, independent
// of the framework's copies. A suite the host lacks stays null: every caller checks before calling.

#include <array>
#include <cstddef>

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

}  // namespace qor
