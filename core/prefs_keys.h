#pragma once
// The plug-in's preference keys as data: name, stored type, default, the working setting it loads into and
// how it takes part in the document settings. Loading, saving and the tests all walk this one table.

#include "core/global_settings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mv {

enum class PrefType { Bool, Integer, Real, String };

// Where a key belongs besides the preferences file.
enum PrefRole : unsigned {
    kPlainKey = 0,
    kLightKey = 1,        // kept in the document while "useDocLightSettings" is on
    kDocDrawKey = 2,      // kept in the document while "useDocDrawSettings" is on
    kDocScaleKey = 8,     // the drawing scale, kept in every document
};

struct PrefKeySpec {
    std::string_view key;
    PrefType type;
    // The default in the member that fits the type.
    bool boolDefault = false;
    std::int64_t intDefault = 0;
    double realDefault = 0;
    std::string_view stringDefault;
    // The working setting; none of them set for "projectionMenuData", which lives in the preferences object.
    bool mvGlobals::*boolField = nullptr;
    int mvGlobals::*intField = nullptr;
    double mvGlobals::*realField = nullptr;
    std::string mvGlobals::*stringField = nullptr;
    unsigned roles = kPlainKey;
    // Accepted range of an integer key; a stored value outside it loads as the default.
    std::int64_t minInt = 0;
    std::int64_t maxInt = 0x7fffffff;
    // Accepted range of a real key, likewise (its least value excluded when `realMinIncluded` is false).
    double minReal = 0;
    double maxReal = 0;
    bool realMinIncluded = true;
    // The value the setting's field holds for a stored one (one below the least the field shows is 0), before the
    // range applies; none for a setting stored as it is.
    double (*held)(const mvGlobals& settings, double stored) = nullptr;
};

// What the Preferences dialog's fields hold for a stored snap distance and default stroke width.
double heldSnapDistance(const mvGlobals& settings, double stored);
double heldDefaultStrokeWidth(const mvGlobals& settings, double stored);

// Whether a real key takes the value (finite and within its range).
bool acceptsReal(const PrefKeySpec& spec, double v);

inline constexpr std::size_t kPrefKeyCount = 62;

// The keys in the order they are bound.
std::span<const PrefKeySpec> prefKeys();
// The key's row, or nullptr.
const PrefKeySpec* findPrefKey(std::string_view key);

// The Projection panel's built-in presets: "value|name" entries joined by tabs.
const std::string& builtInProjectionPresets();

// The keys of the update check, kept by the base preferences object.
inline constexpr std::string_view kCheckDueKey = "vCheckDue";
inline constexpr std::string_view kCheckFrequencyKey = "vCheckFreq";
inline constexpr std::string_view kAutoCheckKey = "autoVCheck";
// Days between automatic update checks: the default and what the Update dialog takes.
inline constexpr int kDefaultCheckInterval = 30;
inline constexpr int kMinCheckInterval = 1, kMaxCheckInterval = 180;

}  // namespace mv
