#include "engine/projection_tag.h"

#include "engine/art_tree.h"
#include "engine/host_calls.h"
#include "platform/framework/ai_dictionary.h"

#include <cmath>
#include <optional>

namespace qor {

using hdi::core::Art;
using hdi::core::ai::Dictionary;

namespace {

// The path whose length the tag records: the path itself, or a compound path's first member path.
std::optional<double> measuredLength(const Art& art) {
    if (art.isPath()) return art.path().length();
    if (art.isCompoundPath()) {
        const Art first = firstPathInGroup(art);
        return first.isEmpty() ? 0.0 : first.path().length();
    }
    return std::nullopt;
}

}  // namespace

void writeArtProjectionTag(const Art& art, const Projection& r, double depth, bool foreshorten) {
    if (art.isEmpty()) return;
    Dictionary dict = art.dictionary();
    Dictionary tag;
    if (dict.getDictionary(kArtTagKey, tag) || dict.setDictionary(kArtTagKey, &tag)) {
        tag.setReal("mvTilt", r.viewTilt);
        tag.setReal("mvTurn", r.viewTurn);
        tag.setReal("mvSpin", r.viewSpin);
        tag.setReal("mvXaxis", r.xAxis.asDegrees());
        tag.setReal("mvYaxis", r.yAxis.asDegrees());
        tag.setReal("mvZaxis", r.zAxis.asDegrees());
        tag.setReal("mvXscaler", r.xScale);
        tag.setReal("mvYscaler", r.yScale);
        tag.setReal("mvZscaler", r.zScale);
        tag.setReal("mvExtrude", depth);
        tag.setBool("mvForeshorten", foreshorten);
        if (const auto length = measuredLength(art)) tag.setReal("mvPathLength", *length);
    }
    removeHostTag(art, kBoundsRotationTag);
}

ArtProjectionTag readArtProjectionTag(const Art& art, const Projection& current) {
    ArtProjectionTag out;
    if (art.isEmpty()) return out;
    out.tilt = current.viewTilt;
    out.turn = current.viewTurn;
    out.spin = current.viewSpin;
    Dictionary dict = art.dictionary();
    Dictionary tag;
    if (!dict.getDictionary(kArtTagKey, tag)) return out;

    double v = 0;
    if (tag.getReal("mvExtrude", v) && std::isfinite(v)) out.depth = v;
    bool b = true;
    if (tag.getBool("mvForeshorten", b)) out.foreshorten = b;
    // Each angle only after the one before it; a record of values that are not numbers is refused.
    double tilt = 0, turn = 0, spin = 0;
    if (!tag.getReal("mvTilt", tilt) || !std::isfinite(tilt)) return out;
    out.tilt = tilt;
    if (!tag.getReal("mvTurn", turn) || !std::isfinite(turn)) return out;
    out.turn = turn;
    if (!tag.getReal("mvSpin", spin) || !std::isfinite(spin)) return out;
    out.spin = spin;

    const auto length = measuredLength(art);
    if (!length) {
        out.valid = true;
        return out;
    }
    double stored = 0;
    if (!tag.getReal("mvPathLength", stored) || !std::isfinite(stored)) stored = 0;
    // The host keeps reals in single precision: an unchanged path compares equal at that precision.
    if (static_cast<float>(stored) == static_cast<float>(*length)) {
        out.valid = true;
        return out;
    }
    if (stored == 0 || std::fabs(*length / stored - 1.0) > 0.001) dict.remove(kArtTagKey);
    return out;
}

bool removeArtProjectionTag(const Art& art) {
    if (!art.isPath() && !art.isCompoundPath()) return false;
    Dictionary dict = art.dictionary();
    return dict.remove(kArtTagKey);
}

}  // namespace qor
