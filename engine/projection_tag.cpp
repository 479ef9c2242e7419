#include "engine/projection_tag.h"

#include "core/document_values.h"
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

ArtProjectionTag readArtProjectionTag(const Art& art, const Projection& current, Stale stale) {
    ArtProjectionTag out;
    if (art.isEmpty()) return out;
    out.tilt = current.viewTilt;
    out.turn = current.viewTurn;
    out.spin = current.viewSpin;
    Dictionary dict = art.dictionary();
    Dictionary tag;
    if (!dict.getDictionary(kArtTagKey, tag)) return out;

    // A number another program stored as an integer reads as its value. A number no writer of a tag gives (an
    // angle beyond ten turns, a depth beyond the artboard, the host's clamp of an infinity) counts as absent.
    const auto number = [&](const char* key, bool (*usable)(double), double& into) {
        double v = 0;
        if (!getDocumentNumber(tag, key, v) || !usable(v)) return false;
        into = v;
        return true;
    };
    const auto angle = hdi::core::isUsableAngle;
    number("mvExtrude", isDocumentLength, out.depth);
    bool b = true;
    if (tag.getBool("mvForeshorten", b)) out.foreshorten = b;
    // Each angle only after the one before it.
    if (!number("mvTilt", angle, out.tilt) || !number("mvTurn", angle, out.turn) || !number("mvSpin", angle, out.spin))
        return out;

    const auto length = measuredLength(art);
    if (!length) {
        out.valid = true;
        return out;
    }
    double stored = 0;
    number("mvPathLength", isDocumentReal, stored);
    // The host keeps reals in single precision: an unchanged path compares equal at that precision.
    if (static_cast<float>(stored) == static_cast<float>(*length)) {
        out.valid = true;
        return out;
    }
    if (stale == Stale::Remove && (stored == 0 || std::fabs(*length / stored - 1.0) > 0.001)) dict.remove(kArtTagKey);
    return out;
}

bool removeArtProjectionTag(const Art& art) {
    if (!art.isPath() && !art.isCompoundPath()) return false;
    Dictionary dict = art.dictionary();
    return dict.remove(kArtTagKey);
}

}  // namespace qor
