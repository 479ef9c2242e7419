#include "objects/draw_settings.h"

#include "core/document_values.h"
#include "core/global_settings.h"
#include "objects/transformation_record.h"
#include "platform/framework/current_document.h"

#include <string>

namespace qor {

using hdi::core::Art;
using hdi::core::ai::Dictionary;

namespace {

// One entry of the set: its key and where the set and the global settings keep it. Reals carry the least
// and the largest value a document may give them (a width below 0, a layer count below 1 or a layer
// distance of 0 would draw nothing sensible or never end; more layers than one command draws, or a width
// or distance beyond the artboard, would stall the host or wreck the drawing).
struct BoolEntry {
    const char* key;
    bool DrawSettings::*set;
    bool mvGlobals::*active;
};
struct RealEntry {
    const char* key;
    double DrawSettings::*set;
    double mvGlobals::*active;
    double least;
    bool leastIncluded;
    double largest;
};
enum class Kind { Bool, Real };
struct Entry {
    Kind kind;
    BoolEntry b;
    RealEntry r;
};

constexpr Entry boolEntry(const char* key, bool DrawSettings::*set, bool mvGlobals::*active) {
    return {Kind::Bool, {key, set, active}, {nullptr, nullptr, nullptr, 0, true, 0}};
}
constexpr Entry realEntry(const char* key, double DrawSettings::*set, double mvGlobals::*active, double least,
                          bool included, double largest = hdi::core::kMaxCoordinate) {
    return {Kind::Real, {nullptr, nullptr, nullptr}, {key, set, active, least, included, largest}};
}

// clang-format off
const Entry kEntries[] = {
    boolEntry("extrudeBackFaces", &DrawSettings::extrudeBackFaces, &mvGlobals::extrudeBackFaces),
    boolEntry("extrudeSeparateSegments", &DrawSettings::extrudeSeparateSegments, &mvGlobals::extrudeSeparateSegments),
    boolEntry("extrudeApplyWt", &DrawSettings::extrudeApplyWt, &mvGlobals::extrudeApplyWt),
    realEntry("extrudeOutlineWt", &DrawSettings::extrudeOutlineWt, &mvGlobals::extrudeOutlineWt, 0, true),
    realEntry("extrudeDetailWt", &DrawSettings::extrudeDetailWt, &mvGlobals::extrudeDetailWt, 0, true),
    boolEntry("useVariedWidth", &DrawSettings::useVariedWidth, &mvGlobals::useVariedWidth),
    boolEntry("extrudeSeated", &DrawSettings::extrudeSeated, &mvGlobals::extrudeSeated),
    boolEntry("extrudeInverted", &DrawSettings::extrudeInverted, &mvGlobals::extrudeInverted),
    boolEntry("extrudeInvertedBackground", &DrawSettings::extrudeInvertedBackground, &mvGlobals::extrudeInvertedBackground),
    boolEntry("extrudeInvertedCutout", &DrawSettings::extrudeInvertedCutout, &mvGlobals::extrudeInvertedCutout),
    boolEntry("extrudeInvertedRecessed", &DrawSettings::extrudeInvertedRecessed, &mvGlobals::extrudeInvertedRecessed),
    boolEntry("extrudeLayered", &DrawSettings::extrudeLayered, &mvGlobals::extrudeLayered),
    boolEntry("extrudeLayeredInterpolated", &DrawSettings::extrudeLayeredInterpolated, &mvGlobals::extrudeLayeredInterpolated),
    realEntry("extrudeLayeredCount", &DrawSettings::extrudeLayeredCount, &mvGlobals::extrudeLayeredCount, 1, true,
              hdi::core::kMaxRepeatCount),
    realEntry("extrudeLayeredDist", &DrawSettings::extrudeLayeredDist, &mvGlobals::extrudeLayeredDist, 0, false),
    boolEntry("extrudeLayeredForeshortened", &DrawSettings::extrudeLayeredForeshortened, &mvGlobals::extrudeLayeredForeshortened),
};
// clang-format on

bool acceptable(const RealEntry& e, double v) {
    if (!isDocumentReal(v) || v > e.largest) return false;
    return e.leastIncluded ? v >= e.least : v > e.least;
}

}  // namespace

DrawSettings::DrawSettings() {
    for (const Entry& e : kEntries) {
        if (e.kind == Kind::Bool) this->*e.b.set = gGlobals.*e.b.active;
        else this->*e.r.set = gGlobals.*e.r.active;
    }
}

void DrawSettings::makeActive() const {
    for (const Entry& e : kEntries) {
        if (e.kind == Kind::Bool) gGlobals.*e.b.active = this->*e.b.set;
        else gGlobals.*e.r.active = this->*e.r.set;
    }
}

bool readEmbeddedDrawSettings(const Art& object, DrawSettings& set) {
    set = DrawSettings();
    Dictionary d;
    if (!artSubDictionary(object, kObjectStyleKey, false, d)) return false;
    for (const Entry& e : kEntries) {
        if (e.kind == Kind::Bool) {
            bool v = false;
            if (d.getBool(e.b.key, v)) set.*e.b.set = v;
            else d.setBool(e.b.key, set.*e.b.set);
        } else {
            double v = 0.0;
            // As the object keeps it, so that the same width or layer value typed for flat art draws alike.
            if (getDocumentNumber(d, e.r.key, v) && acceptable(e.r, v)) set.*e.r.set = atStoredPrecision(v);
            else d.setReal(e.r.key, set.*e.r.set);
        }
    }
    return true;
}

bool writeEmbeddedDrawSettings(const Art& object, const DrawSettings& set) {
    Dictionary d;
    if (!artSubDictionary(object, kObjectStyleKey, true, d)) return false;
    for (const Entry& e : kEntries) {
        if (e.kind == Kind::Bool) d.setBool(e.b.key, set.*e.b.set);
        else d.setReal(e.r.key, set.*e.r.set);
    }
    d.setReal("scaleRatio", gGlobals.scaleRatio);
    return true;
}

}  // namespace qor
