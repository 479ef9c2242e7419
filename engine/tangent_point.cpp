#include "engine/tangent_point.h"

#include "core/global_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Bezier;

namespace {

constexpr int kMaxSamples = 10000;
constexpr double kMinStep = 0.001, kMaxStep = 1;

struct Place {
    int index = 0;
    double t = 0;
    ArtboardPoint point;
};

// Signed: which side of the tangent line at t the outside point lies on; 0 on the line itself.
double side(const Bezier& bz, double t, ArtboardPoint outside) {
    const ArtboardPoint d = bz.tangentVectorAt(t);
    const ArtboardPoint q = outside - bz.pointAt(t);
    return d.x * q.y - d.y * q.x;
}

bool opposite(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

// The parameter in lo..hi at which the tangent line passes through the outside point, when the point lies on
// opposite sides of the tangent lines at lo and hi, or on one of those lines.
std::optional<double> touchBetween(const Bezier& bz, double lo, double hi, ArtboardPoint outside) {
    if (lo > hi) return std::nullopt;
    double sLo = side(bz, lo, outside);
    const double sHi = side(bz, hi, outside);
    if (sLo == 0) return lo;
    if (sHi == 0) return hi;
    if (!opposite(sLo, sHi)) return std::nullopt;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;
        const double s = side(bz, mid, outside);
        if (s == 0) return mid;
        if (opposite(s, sLo)) {
            hi = mid;
        } else {
            lo = mid;
            sLo = s;
        }
    }
    return (lo + hi) / 2;
}

// One walk along the path from the hit, in one sense. It stops where the tangent, taken in the sense of the
// hit's, points at the outside point within the tolerance: at a sample that close, or where the outside point
// passes from one side of the tangent line to the other between two samples (the walk may step over the touching
// place, even on its first step). It gives up when the difference grows beyond that at the hit, when it passes a
// smallest difference that never came close, at a straight bezier, a corner or an open path's end.
class TangentWalk {
public:
    TangentWalk(const Art::Path& path, ArtboardPoint outside, bool reversed, const Place& hit, double startDiff,
                double tolerance, double step)
        : path_(path), outside_(outside), reversed_(reversed), startDiff_(startDiff), tolerance_(tolerance),
          step_(step), beziers_(path.bezierCount()), closed_(path.isClosed()), best_(startDiff), last_(hit),
          lastSide_(side(path.bezier(hit.index), hit.t, outside)) {}

    // The place found, if any.
    std::optional<Place> forward();
    std::optional<Place> backward();

private:
    enum class Verdict { Continue, Stop, Found };

    // The difference between the tangent at t (in the walk's sense) and the direction to the outside point.
    double differenceAt(const Bezier& bz, double t) const {
        Angle tangent = bz.tangentAt(t);
        if (reversed_) tangent += Angle::degrees(180);
        return tangent.smallestDifference(bz.pointAt(t).angleTo(outside_)).asDegrees();
    }
    bool touches(const Place& p) const { return differenceAt(path_.bezier(p.index), p.t) < tolerance_; }
    Place placeAt(int index, double t) const { return {index, t, path_.bezier(index).pointAt(t)}; }
    Verdict sample(int index, double t, bool ahead);
    // Where the outside point changed sides between the last sample and this one, which may lie on the next
    // (or previous) bezier.
    std::optional<Place> crossing(const Place& here, bool ahead) const;

    // The place found: a sample, or where the walk stepped over the touching place.
    std::optional<Place> verdictToResult(Verdict v) const {
        return v == Verdict::Found ? std::optional<Place>(found_) : std::nullopt;
    }

    Art::Path path_;
    ArtboardPoint outside_;
    bool reversed_;
    double startDiff_, tolerance_, step_;
    int beziers_;
    bool closed_;
    double best_;
    Place last_;  // the last sample that let the walk go on (at first the hit)
    double lastSide_;
    Place found_;
};

std::optional<Place> TangentWalk::crossing(const Place& here, bool ahead) const {
    const Place& from = last_;
    if (from.index == here.index) {
        const double lo = std::min(from.t, here.t), hi = std::max(from.t, here.t);
        if (const auto t = touchBetween(path_.bezier(here.index), lo, hi, outside_)) return placeAt(here.index, *t);
        return std::nullopt;
    }
    // The rest of the bezier left, then the part of the one entered.
    const double fromLo = ahead ? from.t : 0, fromHi = ahead ? 1 : from.t;
    if (const auto t = touchBetween(path_.bezier(from.index), fromLo, fromHi, outside_)) return placeAt(from.index, *t);
    const double hereLo = ahead ? 0 : here.t, hereHi = ahead ? here.t : 1;
    if (const auto t = touchBetween(path_.bezier(here.index), hereLo, hereHi, outside_)) return placeAt(here.index, *t);
    return std::nullopt;
}

TangentWalk::Verdict TangentWalk::sample(int index, double t, bool ahead) {
    const Bezier bz = path_.bezier(index);
    const Place here = placeAt(index, t);
    const double diff = differenceAt(bz, t);
    const double s = side(bz, t, outside_);
    if (diff < tolerance_) {
        // Close enough; the exact touching place lies within a step of here.
        const double h = step_ / std::max(bz.length(), step_);
        const auto exact = touchBetween(bz, std::max(0.0, t - h), std::min(1.0, t + h), outside_);
        found_ = exact ? placeAt(index, *exact) : here;
        if (!touches(found_)) found_ = here;
        return Verdict::Found;
    }
    if (opposite(lastSide_, s)) {
        // Stepped over the place where the tangent line runs through the outside point: found when the tangent
        // points at it there, not away from it, and the line turned smoothly (no corner).
        const auto at = crossing(here, ahead);
        if (at && touches(*at)) {
            found_ = *at;
            return Verdict::Found;
        }
        return Verdict::Stop;
    }
    // Growing beyond the difference at the hit, or past a smallest difference that never reached the outside
    // point: there is no touching place this way.
    if (diff > startDiff_ || diff > best_) return Verdict::Stop;
    best_ = diff;
    last_ = here;
    lastSide_ = s;
    return Verdict::Continue;
}

std::optional<Place> TangentWalk::forward() {
    int i = last_.index;
    double t = last_.t;
    double len = path_.bezier(i).length();
    for (int n = 0; n < kMaxSamples; ++n) {
        if (step_ < len) {
            t += step_ / len;
            if (t < 1) {
                const Verdict v = sample(i, t, true);
                if (v != Verdict::Continue) return verdictToResult(v);
                continue;
            }
        }
        if (i + 1 >= beziers_) {
            // An open path's end is the last place to look.
            if (!closed_) return verdictToResult(sample(last_.index, 1.0, true));
            i = 0;
        } else {
            ++i;
        }
        t = 0;
        const Bezier bz = path_.bezier(i);
        len = bz.length();
        if (len == 0) continue;
        const Verdict v = sample(i, t, true);
        // A straight bezier ends the walk; the touching place may still lie just before it.
        if (v != Verdict::Continue || bz.isStraight()) return verdictToResult(v);
    }
    return std::nullopt;
}

std::optional<Place> TangentWalk::backward() {
    int i = last_.index;
    double t = last_.t;
    double len = path_.bezier(i).length();
    for (int n = 0; n < kMaxSamples; ++n) {
        if (step_ < len) {
            t -= step_ / len;
            if (t >= 0) {
                const Verdict v = sample(i, t, false);
                if (v != Verdict::Continue) return verdictToResult(v);
                continue;
            }
        }
        if (i == 0) {
            if (!closed_) return verdictToResult(sample(last_.index, 0.0, false));
            i = beziers_ - 1;
        } else {
            --i;
        }
        const Bezier bz = path_.bezier(i);
        len = bz.length();
        // A bezier without length is passed over; one not longer than the step is entered at its start.
        if (len == 0) {
            t = 0;
            continue;
        }
        if (bz.isStraight()) return verdictToResult(sample(i, 1.0, false));
        t = std::max(0.0, 1 - step_ / len);
        const Verdict v = sample(i, t, false);
        if (v != Verdict::Continue) return verdictToResult(v);
    }
    return std::nullopt;
}

}  // namespace

bool findPathTangentPoint(ArtboardPoint outside, const hdi::core::HitData& hit, double& position, ArtboardPoint& point) {
    if (hit.isEmpty() || !hit.art().isPath()) {
        position = 0;
        return false;
    }
    const Art::Path path = hit.art().path();
    int index = hit.bezierIndex();
    double t = hit.t();
    // The last anchor of an open path is the end of its last bezier.
    if (hit.kind() == hdi::core::HitData::Anchor && !path.isClosed() && index == path.bezierCount() && index > 0) {
        index -= 1;
        t = 1;
    }
    const ArtboardPoint h = hit.point();
    position = index + t;
    point = h;
    if (index < 0 || index >= path.bezierCount() || !(t >= 0 && t <= 1)) return false;
    if (h.distanceTo(outside) < gGlobals.snapDist) return false;

    // The step and, from it, the tolerance: a setting of 0 would otherwise ask for an exact match.
    double step = gGlobals.stepDist;
    if (!(step >= kMinStep)) step = kMinStep;
    if (step > kMaxStep) step = kMaxStep;
    const double tolerance = 0.1 * step;

    const Bezier bz = path.bezier(index);
    const Angle toOutside = h.angleTo(outside);
    Angle tangent = bz.tangentAt(t);
    double diff = toOutside.smallestDifference(tangent).asDegrees();
    const bool reversed = diff > 90;
    if (reversed) {
        tangent += Angle::degrees(180);
        diff = toOutside.smallestDifference(tangent).asDegrees();
    }
    const bool atHit = toOutside.equalsWithin(tangent, Angle::degrees(tolerance));
    if (!atHit && bz.isStraight()) return false;

    if (atHit) {
        // The hit is close enough; the exact place lies within a step of it, and the line to the outside point
        // should touch there rather than miss by the tolerance over its whole length.
        const double reach = step / std::max(bz.length(), step);
        if (const auto exact = touchBetween(bz, std::max(0.0, t - reach), std::min(1.0, t + reach), outside)) {
            Angle there = bz.tangentAt(*exact);
            if (reversed) there += Angle::degrees(180);
            const ArtboardPoint q = bz.pointAt(*exact);
            if (q.angleTo(outside).equalsWithin(there, Angle::degrees(tolerance))) {
                position = index + *exact;
                point = q;
            }
        }
        return true;
    }
    if (step != gGlobals.stepDist) gGlobals.stepDist = step;
    const Place start{index, t, h};
    TangentWalk ahead(path, outside, reversed, start, diff, tolerance, step);
    std::optional<Place> at = ahead.forward();
    if (!at) {
        TangentWalk back(path, outside, reversed, start, diff, tolerance, step);
        at = back.backward();
    }
    if (!at) return false;
    position = at->index + at->t;
    point = at->point;
    return true;
}

}  // namespace qor
