/*
 * Builds the fixed table that describes each stored preference: its key, type, default, permitted
 * range, roles, and the mvGlobals member that holds its working copy. Small builder functions fill
 * one spec per entry, and the table is constructed on first use and then shared read-only by the
 * lookups here. Callers walk it through prefKeys(), find one entry by name, or test a real number
 * against an entry's range. The text of the built-in projection presets is made here too, in the
 * same build-once way.
 */
#include "core/prefs_keys.h"

#include "core/value_bounds.h"

#include <array>
#include <cmath>

namespace mv {

namespace {

// The field is a pointer to member, so a spec names a setting without being tied to one mvGlobals
// object; whoever loads or saves supplies the object.
PrefKeySpec boolKey(std::string_view key, bool def, bool mvGlobals::*field, unsigned roles = kPlainKey) {
    PrefKeySpec s{key, PrefType::Bool};
    s.boolDefault = def;
    s.boolField = field;
    s.roles = roles;
    return s;
}

// Default and bounds are 64-bit while the working copy is an int, so bounds given here have to fit
// an int as well. The default belongs inside its own range, as with fastenerPresetIndex: 7 within
// 0 to 50.
PrefKeySpec intKey(std::string_view key, std::int64_t def, int mvGlobals::*field, std::int64_t minInt,
                   std::int64_t maxInt, unsigned roles = kPlainKey) {
    PrefKeySpec s{key, PrefType::Integer};
    s.intDefault = def;
    s.intField = field;
    s.minInt = minInt;
    s.maxInt = maxInt;
    s.roles = roles;
    return s;
}

// With minIncluded false the lower bound itself is refused, which suits a width that must be above
// 0. That parameter comes after roles, so an entry using it has to spell out kPlainKey first, as
// defaultWt does.
PrefKeySpec realKey(std::string_view key, double def, double mvGlobals::*field, double minReal, double maxReal,
                    unsigned roles = kPlainKey, bool minIncluded = true) {
    PrefKeySpec s{key, PrefType::Real};
    s.realDefault = def;
    s.realField = field;
    s.minReal = minReal;
    s.maxReal = maxReal;
    s.realMinIncluded = minIncluded;
    s.roles = roles;
    return s;
}

// Adds to a finished spec a function that turns a stored number into the value its dialog field
// would show. heldDefaultStrokeWidth depends on useMetricStrokes, so the unit has to be in force
// before the width is converted; its key stands earlier in the table.
PrefKeySpec heldAsShown(PrefKeySpec spec, double (*held)(const mvGlobals&, double)) {
    spec.held = held;
    return spec;
}

// A null field is allowed and means the text has no member in mvGlobals: projectionMenuData is
// such a key, and mvPrefs has a string of that name itself.
PrefKeySpec stringKey(std::string_view key, std::string_view def, std::string mvGlobals::*field,
                      unsigned roles = kPlainKey) {
    PrefKeySpec s{key, PrefType::String};
    s.stringDefault = def;
    s.stringField = field;
    s.roles = roles;
    return s;
}

// Largest 32-bit signed value, used where the table cannot know the real limit: how many fastener
// styles exist is known only once the symbol library is loaded, and mvPrefs::resetSetting deals
// with an index beyond them.
constexpr std::int64_t kAnyIndex = 0x7fffffff;
// Lengths and widths in points, and the snap distance in pixels: never below 0, never beyond the bound.
constexpr double kLength = qor::kMaxCoordinate;

using G = mvGlobals;

// A function-local static is built on the first call, so code running during static initialization
// can use the table whatever the order of the source files. The array length is kPrefKeyCount,
// which also sizes the slots of mvPrefs, so a new key needs that constant raised. The stored key
// need not match the member's name: "livePreview" is bound to xformPreview.
const std::array<PrefKeySpec, kPrefKeyCount>& table() {
    static const std::array<PrefKeySpec, kPrefKeyCount> keys{
        boolKey("useHelpText", true, &G::useHelpText),
        boolKey("useHelpTextPanel", false, &G::useHelpTextPanel),
        heldAsShown(realKey("snapDist", 3, &G::snapDist, 0, kLength), heldSnapDistance),
        realKey("stepDist", 0.1, &G::stepDist, 0.001, 1),
        boolKey("useDraggingHotKeys", true, &G::useDraggingHotKeys),
        boolKey("useRefPts", true, &G::useRefPts),
        boolKey("rotateEllipses", true, &G::rotateEllipses),
        boolKey("copyArt", false, &G::copyArt),
        boolKey("compactProjPanel", false, &G::compactProjPanel),
        boolKey("useXhairCursor", false, &G::useXhairCursor),
        stringKey("projectionMenuData", "", nullptr),
        boolKey("useMetricStrokes", false, &G::useMetricStrokes),
        boolKey("stylizeProjection", false, &G::stylizeProjection),
        boolKey("alwaysShowRefPts", true, &G::alwaysShowRefPts),
        intKey("infoPanelMode", 0, &G::infoPanelMode, 0, 6),
        boolKey("showLightOptions", true, &G::showLightOptions),
        boolKey("useCADtoolsQor", false, &G::useCADtoolsQor),
        boolKey("useCADtoolsScale", false, &G::useCADtoolsScale),
        boolKey("useClockwiseTurn", false, &G::useClockwiseTurn),
        boolKey("useDocDrawSettings", true, &G::useDocDrawSettings),
        boolKey("useDocLightSettings", true, &G::useDocLightSettings),
        stringKey("scaleUnits", "x", &G::scaleUnits, kDocScaleKey),
        realKey("scaleRatio", 1, &G::scaleRatio, 1 / qor::kMaxRatio, qor::kMaxRatio, kDocScaleKey),
        realKey("lightTilt", 20, &G::lightTilt, -90, 90, kLightKey),
        realKey("lightTurn", -30, &G::lightTurn, -90, 90, kLightKey),
        realKey("lightIntensity", 0.9, &G::lightIntensity, 0, 1, kLightKey),
        realKey("ambientIntensity", 0.9, &G::ambientIntensity, 0, 1, kLightKey),
        realKey("backLightIntensity", 0.15, &G::backLightIntensity, 0, 1, kLightKey),
        intKey("extrudeFillMode", 2, &G::extrudeFillMode, 0, 3, kDocDrawKey),
        boolKey("extrudeBackFaces", false, &G::extrudeBackFaces, kDocDrawKey),
        boolKey("extrudeSeparateSegments", false, &G::extrudeSeparateSegments, kDocDrawKey),
        heldAsShown(realKey("defaultWt", 0.5, &G::defaultWt, 0, kLength, kPlainKey, false), heldDefaultStrokeWidth),
        boolKey("extrudeApplyWt", false, &G::extrudeApplyWt, kDocDrawKey),
        realKey("extrudeOutlineWt", 0.75, &G::extrudeOutlineWt, 0, kLength, kDocDrawKey),
        realKey("extrudeDetailWt", 0.25, &G::extrudeDetailWt, 0, kLength, kDocDrawKey),
        boolKey("useVariedWidth", true, &G::useVariedWidth, kDocDrawKey),
        boolKey("autoConcatLines", true, &G::autoConcatLines, kDocDrawKey),
        boolKey("makeBolt", true, &G::makeBolt),
        boolKey("makeScrew", false, &G::makeScrew),
        boolKey("makeNut", false, &G::makeNut),
        boolKey("makeWasher", false, &G::makeWasher),
        boolKey("makeWasher2", false, &G::makeWasher2),
        boolKey("makeHole", false, &G::makeHole),
        boolKey("threadedHole", false, &G::threadedHole),
        boolKey("threadCoarse", false, &G::threadCoarse),
        stringKey("fastenerPreset", "Inch\t1/4\"", &G::fastenerPreset),
        intKey("fastenerPresetIndex", 7, &G::fastenerPresetIndex, 0, 50),  // the rows of the fastener size table
        intKey("boltVariation", 0, &G::boltVariation, 0, kAnyIndex),
        intKey("screwVariation", 0, &G::screwVariation, 0, kAnyIndex),
        intKey("nutVariation", 0, &G::nutVariation, 0, kAnyIndex),
        intKey("washerVariation", 0, &G::washerVariation, 0, kAnyIndex),
        intKey("washer2Variation", 3, &G::washer2Variation, 0, kAnyIndex),
        stringKey("boltVariationName", "", &G::boltVariationName),
        stringKey("screwVariationName", "", &G::screwVariationName),
        stringKey("nutVariationName", "", &G::nutVariationName),
        stringKey("washerVariationName", "", &G::washerVariationName),
        stringKey("washer2VariationName", "", &G::washer2VariationName),
        realKey("fastenerLength", 288, &G::fastenerLength, 0, kLength),
        boolKey("flowLines", true, &G::flowLines),
        boolKey("lockFastenerSymbolAspectRatio", true, &G::lockFastenerSymbolAspectRatio),
        intKey("fastenerSpacing", 1, &G::fastenerSpacing, 0, 2),
        boolKey("livePreview", true, &G::xformPreview),
    };
    return keys;
}

}  // namespace

// The span views the static table, so it and pointers to its entries stay valid while the program
// runs.
std::span<const PrefKeySpec> prefKeys() { return table(); }

// Tests the range only and neither clamps nor applies the held conversion. For example, 0 is
// refused for defaultWt, whose minimum is excluded, but accepted for extrudeOutlineWt.
bool acceptsReal(const PrefKeySpec& spec, double v) {
    // The finite test is needed for NaN, which would pass the comparison with maxReal because
    // every ordered comparison with NaN is false.
    if (!std::isfinite(v) || v > spec.maxReal) return false;
    return spec.realMinIncluded ? v >= spec.minReal : v > spec.minReal;
}

// A linear search by exact, case-sensitive match. An unknown key gives null, so callers have to
// check before using the result.
const PrefKeySpec* findPrefKey(std::string_view key) {
    for (const PrefKeySpec& s : table())
        if (s.key == key) return &s;
    return nullptr;
}

// Returns one string of entries joined by tabs, each an angle pair, a bar and a title, such as
// "30/30|Isometric" followed by its degrees. Nothing is escaped, so a title holding a tab would
// split its entry.
const std::string& builtInProjectionPresets() {
    static const std::string presets = [] {
        static constexpr const char* kEntries[] = {
            "30/30|Isometric (30\u00b0/30\u00b0)",
            "15/15|Dimetric (15\u00b0/15\u00b0)",
            "15/45|Dimetric (15\u00b0/45\u00b0)",
            "25/35|Trimetric (25\u00b0/35\u00b0)",
            "39.211/11.54|Off axis right",
            "11.54/39.211|Off axis left",
            "16.1021/40.8934|Tilt-turn 30/30",
            "-30/-30|Isometric below (-30\u00b0/-30\u00b0)",
        };
        std::string text;
        for (const char* e : kEntries) {
            // The tab goes in before each entry but the first, so the text neither starts nor ends
            // with a separator that could read as an empty preset.
            if (!text.empty()) text += '\t';
            text += e;
        }
        return text;
    }();
    return presets;
}

}  // namespace mv
