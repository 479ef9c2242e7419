/*
 * Keeps one slot per host suite, holding the function table the host handed over. The name table,
 * the slots and the HostSuite values all share one index, so the position of a suite ties its
 * name, version and pointer together. The static assertions compare every row with the suite
 * headers at compile time, so a misplaced or outdated row stops the build. At run time
 * acquireHostSuites fills the slots, hostSuite reads them, and releaseHostSuites hands the tables
 * back and empties the slots. A lookup before the first step or after the last gives null.
 */
#include "core/host_suites.h"

#include "platform/framework/suite_access.h"

#include "platform/suites/ai/art_style_parser_suite.h"
#include "platform/suites/ai/art_style_suite.h"
#include "platform/suites/ai/dictionary_suite.h"
#include "platform/suites/ai/mask_suite.h"
#include "platform/suites/ai/preference_suite.h"
#include "platform/suites/ai/plugin_group_suite.h"
#include "platform/suites/ai/unicode_string_suite.h"

#include <string_view>

namespace qor {

// The extern declaration in the header gives this table external linkage although it is constexpr
// here; constexpr is what lets the assertions below read it. Rows must stay in the order of
// HostSuite, because nothing but the position links a row to its enumerator.
constexpr std::array<HostSuiteName, kHostSuiteCount> kHostSuiteNames{{
    {"AI Transform Again Suite", 4},
    {"AI Undo Suite", 12},
    {"AI User Suite", 21},
    {"AI Unicode String Suite", 9},
    {"AI Gradient Suite", 9},
    {"AI Swatch List Suite", 7},
    {"AI Swatch Group Suite", 4},
    {"AI Color Suite", 1},
    {"AI Path Style Suite", 14},
    {"AI Art Style Suite", 8},
    {"AI Art Style Parser Suite", 9},
    {"AI Action Manager Suite", 5},
    {"AI Beautiful Strokes Suite", 3},
    {"AI Art Suite", 21},
    {"AI Plugin Group Suite", 6},
    {"AI Preference Suite", 7},
    {"AI Tag Suite", 4},
    {"AI Mask Suite", 5},
    {"AI Symbol Suite", 8},
    {"AI File Path Suite", 8},
    {"AI Array Suite", 6},
    {"AI Dictionary Suite", 10},
}};

// The host publishes these suites under the names and versions its own declarations give.
constexpr bool sameSuite(HostSuite which, const char* name, int version) {
    // The index has no run-time check because the function is used in constant expressions, where
    // reading past the end of the array is a compile error.
    const HostSuiteName& n = kHostSuiteNames[static_cast<std::size_t>(which)];
    // The string_view makes this a comparison of characters; comparing two const char pointers
    // would compare addresses.
    return std::string_view(n.name) == name && n.version == version;
}
// A new suite needs an enumerator, a table row at the same position, a higher kHostSuiteCount and
// an assertion here. Swapping two rows, or raising a version in a suite header alone, fails one of
// these lines.
static_assert(sameSuite(HostSuite::TransformAgain, kAITransformAgainSuite, kAITransformAgainSuiteVersion));
static_assert(sameSuite(HostSuite::Undo, kAIUndoSuite, kAIUndoSuiteVersion));
static_assert(sameSuite(HostSuite::User, kAIUserSuite, kAIUserSuiteVersion));
static_assert(sameSuite(HostSuite::ActionManager, kAIActionManagerSuite, kAIActionManagerSuiteVersion));
static_assert(sameSuite(HostSuite::Preference, kAIPreferenceSuite, kAIPreferenceSuiteVersion));
static_assert(sameSuite(HostSuite::UnicodeString, qorsuite::ai::kUnicodeStringSuiteName, qorsuite::ai::kUnicodeStringSuiteVersion));
static_assert(sameSuite(HostSuite::Gradient, qorsuite::ai::kGradientSuiteName, qorsuite::ai::kGradientSuiteVersion));
static_assert(sameSuite(HostSuite::SwatchList, qorsuite::ai::kSwatchListSuiteName, qorsuite::ai::kSwatchListSuiteVersion));
static_assert(sameSuite(HostSuite::SwatchGroup, qorsuite::ai::kSwatchGroupSuiteName, qorsuite::ai::kSwatchGroupSuiteVersion));
static_assert(sameSuite(HostSuite::Color, qorsuite::ai::kColorSuiteName, qorsuite::ai::kColorSuiteVersion));
static_assert(sameSuite(HostSuite::PathStyle, qorsuite::ai::kPathStyleSuiteName, qorsuite::ai::kPathStyleSuiteVersion));
static_assert(sameSuite(HostSuite::ArtStyle, qorsuite::ai::kArtStyleSuiteName, qorsuite::ai::kArtStyleSuiteVersion));
static_assert(sameSuite(HostSuite::ArtStyleParser, qorsuite::ai::kArtStyleParserSuiteName, qorsuite::ai::kArtStyleParserSuiteVersion));
static_assert(sameSuite(HostSuite::BeautifulStrokes, qorsuite::ai::kBeautifulStrokesSuiteName, qorsuite::ai::kBeautifulStrokesSuiteVersion));
static_assert(sameSuite(HostSuite::Art, qorsuite::ai::kArtSuiteName, qorsuite::ai::kArtSuiteVersion));
static_assert(sameSuite(HostSuite::PluginGroup, qorsuite::ai::kPluginGroupSuiteName, qorsuite::ai::kPluginGroupSuiteVersion));
static_assert(sameSuite(HostSuite::Tag, qorsuite::ai::kTagSuiteName, qorsuite::ai::kTagSuiteVersion));
static_assert(sameSuite(HostSuite::Mask, qorsuite::ai::kMaskSuiteName, qorsuite::ai::kMaskSuiteVersion));
static_assert(sameSuite(HostSuite::Symbol, qorsuite::ai::kSymbolSuiteName, qorsuite::ai::kSymbolSuiteVersion));
static_assert(sameSuite(HostSuite::FilePath, qorsuite::ai::kFilePathSuiteName, qorsuite::ai::kFilePathSuiteVersion));
static_assert(sameSuite(HostSuite::Array, qorsuite::ai::kArraySuiteName, qorsuite::ai::kArraySuiteVersion));
static_assert(sameSuite(HostSuite::Dictionary, qorsuite::ai::kDictionarySuiteName, qorsuite::ai::kDictionarySuiteVersion));

namespace {
// The two fields change together: acquired is true only while table holds a non-null pointer from
// the host.
struct Held {
    const void* table = nullptr;
    bool acquired = false;  // still owed a release
};
// Starts with every slot null and not acquired, so a lookup before start-up is well defined.
std::array<Held, kHostSuiteCount> gHeld{};
}  // namespace

// May be called repeatedly: each call asks only for the suites still absent, so one missed earlier
// can be picked up later.
void acquireHostSuites() {
    SPBasicSuite* basic = hdi::core::internal::basicSuite();
    // Without the basic suite nothing can be requested, and the slots keep what they had.
    if (!basic || !basic->acquireSuite) return;
    for (std::size_t i = 0; i < kHostSuiteCount; ++i) {
        Held& h = gHeld[i];
        // Asking again would give the host a second acquisition, while releaseHostSuites makes
        // only one release per slot.
        if (h.acquired) continue;
        const void* table = nullptr;
        // Both a success code and a non-null table are needed before the slot counts as held. A
        // failure affects this suite alone and the loop goes on to the next.
        if (basic->acquireSuite(kHostSuiteNames[i].name, kHostSuiteNames[i].version, &table) == kQorNoErr && table) {
            h.table = table;
            h.acquired = true;
        } else {
            h.table = nullptr;
        }
    }
}

void releaseHostSuites() {
    SPBasicSuite* basic = hdi::core::internal::basicSuite();
    for (std::size_t i = 0; i < kHostSuiteCount; ++i) {
        Held& h = gHeld[i];
        if (!h.acquired) continue;
        // The same name and version pair as in the acquisition identifies the suite to the host.
        // If the basic suite is gone the call is skipped, yet the slot is still cleared below.
        if (basic && basic->releaseSuite) basic->releaseSuite(kHostSuiteNames[i].name, kHostSuiteNames[i].version);
        h.acquired = false;
        // A released table must not be called: a later call finds null, not a dangling pointer.
        h.table = nullptr;
    }
}

const void* hostSuite(HostSuite which) {
    const auto i = static_cast<std::size_t>(which);
    // The range check covers a value cast to HostSuite from outside the enumeration. Null can
    // therefore mean out of range, not acquired yet, refused by the host or already released.
    return i < kHostSuiteCount ? gHeld[i].table : nullptr;
}

}  // namespace qor
