#include "engine/tangent_point.h"

#include "core/global_settings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Bezier;

namespace {

constexpr int kMaxSamples = 10000;
constexpr double kMinStep = 0.001, kMaxStep = 1;

// One walk along the path from the hit, in one sense.
class TangentWalk {
public:
    TangentWalk(const Art::Path& path, ArtboardPoint outside, bool reversed, double startDiff, double tolerance,
                double step)
        : path_(path), outside_(outside), reversed_(reversed), startDiff_(startDiff), tolerance_(tolerance), step_(step),
          beziers_(path.bezierCount()), closed_(path.isClosed()), best_(startDiff) {}

    struct Result {
        bool found = false;
        int index = 0;
        double t = 0;
        ArtboardPoint point;
    };

    Result forward(int index, double t, double step);
    Result backward(int index, double t, double step);

private:
    enum class Verdict { Continue, Fail, Found };

    // The difference between the tangent at t and the direction to the outside point.
    double differenceAt(const Bezier& bz, double t) const {
        Angle tangent = bz.tangentAt(t);
        if (reversed_) tangent += Angle::degrees(180);
        return tangent.smallestDifference(bz.pointAt(t).angleTo(outside_)).asDegrees();
    }
    Verdict sample(const Bezier& bz, int index, double t, Result& r);
    // The exact touching place between the best sample and the one after it, when the line to the outside
    // point crosses the curve's tangent there; else the best sample.
    Result settle(const Result& passed) const;
    // The parameter in lo..hi at which the line to the outside point runs along the curve, when the outside
    // point changes sides of the tangent there.
    std::optional<double> touchBetween(const Bezier& bz, double lo, double hi) const;

    Art::Path path_;
    ArtboardPoint outside_;
    bool reversed_;
    double startDiff_, tolerance_, step_;
    int beziers_;
    bool closed_;
    double best_;
    Result bestSample_;
    bool haveBest_ = false;
};

// Signed: which side of the tangent the outside point lies on.
double side(const Bezier& bz, double t, ArtboardPoint outside) {
    const ArtboardPoint d = bz.tangentVectorAt(t);
    const ArtboardPoint q = outside - bz.pointAt(t);
    return d.x * q.y - d.y * q.x;
}

TangentWalk::Verdict TangentWalk::sample(const Bezier& bz, int index, double t, Result& r) {
    const double diff = differenceAt(bz, t);
    r = {false, index, t, bz.pointAt(t)};
    if (diff > startDiff_) return Verdict::Fail;
    if (diff < tolerance_) {
        // Close enough to stop; the touching place itself lies within a step of here.
        const double h = step_ / std::max(bz.length(), step_);
        if (const auto exact = touchBetween(bz, std::max(0.0, t - h), std::min(1.0, t + h))) r = {false, index, *exact, bz.pointAt(*exact)};
        r.found = true;
        return Verdict::Found;
    }
    if (diff > best_) {
        r = settle(r);
        r.found = true;
        return Verdict::Found;
    }
    best_ = diff;
    bestSample_ = r;
    haveBest_ = true;
    return Verdict::Continue;
}

std::optional<double> TangentWalk::touchBetween(const Bezier& bz, double lo, double hi) const {
    double sLo = side(bz, lo, outside_);
    const double sHi = side(bz, hi, outside_);
    if (sLo == 0) return lo;
    if (sHi == 0) return hi;
    if ((sLo > 0) == (sHi > 0)) return std::nullopt;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;
        const double s = side(bz, mid, outside_);
        if ((s > 0) == (sLo > 0)) lo = mid, sLo = s;
        else hi = mid;
    }
    return (lo + hi) / 2;
}

TangentWalk::Result TangentWalk::settle(const Result& passed) const {
    if (!haveBest_) return passed;
    const Result& best = bestSample_;
    // The touching place lies within a step on either side of the best sample: on its bezier, or on the
    // bezier the walk had just entered.
    for (const Result* around : {&best, &passed}) {
        if (around == &passed && passed.index == best.index) break;
        const Bezier bz = path_.bezier(around->index);
        const double h = step_ / std::max(bz.length(), step_);
        double lo = around->t - h, hi = around->t + h;
        if (passed.index == best.index) lo = std::min(best.t, passed.t) - h, hi = std::max(best.t, passed.t) + h;
        if (const auto exact = touchBetween(bz, std::max(0.0, lo), std::min(1.0, hi)))
            return {true, around->index, *exact, bz.pointAt(*exact)};
    }
    return best;
}

TangentWalk::Result TangentWalk::forward(int i, double t, double step) {
    Bezier bz = path_.bezier(i);
    double len = bz.length();
    Result r{false, i, t, bz.pointAt(t)};
    for (int n = 0; n < kMaxSamples; ++n) {
        if (step < len) {
            t += step / len;
            if (t < 1) {
                const Verdict v = sample(bz, i, t, r);
                if (v != Verdict::Continue) return r;
                continue;
            }
        }
        if (i + 1 >= beziers_) {
            if (!closed_) {
                ArtboardPoint start, end;
                path_.endPoints(start, end);
                return {true, beziers_ - 1, 1.0, end};
            }
            i = 0;
        } else {
            ++i;
        }
        t = 0;
        bz = path_.bezier(i);
        len = bz.length();
        if (len == 0) continue;
        if (bz.isStraight()) return {false, i, t, bz.pointAt(t)};
        const Verdict v = sample(bz, i, t, r);
        if (v != Verdict::Continue) return r;
    }
    r.found = false;
    return r;
}

TangentWalk::Result TangentWalk::backward(int i, double t, double step) {
    Bezier bz = path_.bezier(i);
    double len = bz.length();
    Result r{false, i, t, bz.pointAt(t)};
    for (int n = 0; n < kMaxSamples; ++n) {
        if (step < len) {
            t -= step / len;
            if (t >= 0) {
                const Verdict v = sample(bz, i, t, r);
                if (v != Verdict::Continue) return r;
                continue;
            }
        }
        if (i == 0) {
            if (!closed_) {
                ArtboardPoint start, end;
                path_.endPoints(start, end);
                return {true, 0, 0.0, start};
            }
            i = beziers_ - 1;
        } else {
            --i;
        }
        bz = path_.bezier(i);
        len = bz.length();
        // A bezier without length is passed over; one not longer than the step is entered at its start.
        if (len == 0) {
            t = 0;
            continue;
        }
        if (bz.isStraight()) return {false, i, 1.0, bz.pointAt(1.0)};
        t = std::max(0.0, 1 - step / len);
        const Verdict v = sample(bz, i, t, r);
        if (v != Verdict::Continue) return r;
    }
    r.found = false;
    return r;
}

}  // namespace

bool findPathTangentPoint(ArtboardPoint outside, const hdi::core::HitData& hit, double& position, ArtboardPoint& point) {
    if (hit.isEmpty() || !hit.art().isPath()) {
        position = 0;
        return false;
    }
    const Art::Path path = hit.art().path();
    const int index = hit.bezierIndex();
    const double t = hit.t();
    const ArtboardPoint h = hit.point();
    position = index + t;
    point = h;
    if (index < 0 || index >= path.bezierCount() || !(t >= 0 && t <= 1)) return false;
    if (h.distanceTo(outside) < gGlobals.snapDist) return false;

    const Bezier bz = path.bezier(index);
    const Angle toOutside = h.angleTo(outside);
    Angle tangent = bz.tangentAt(t);
    double diff = toOutside.smallestDifference(tangent).asDegrees();
    const double tolerance = 0.1 * gGlobals.stepDist;
    const bool reversed = diff > 90;
    if (reversed) {
        tangent += Angle::degrees(180);
        diff = toOutside.smallestDifference(tangent).asDegrees();
    }
    if (toOutside.equalsWithin(tangent, Angle::degrees(tolerance))) return true;
    if (bz.isStraight()) return false;

    double step = gGlobals.stepDist;
    if (!(step >= kMinStep)) step = kMinStep;
    if (step > kMaxStep) step = kMaxStep;
    if (step != gGlobals.stepDist) gGlobals.stepDist = step;

    TangentWalk ahead(path, outside, reversed, diff, tolerance, step);
    const TangentWalk::Result f = ahead.forward(index, t, step);
    if (f.found) {
        position = f.index + f.t;
        point = f.point;
        return true;
    }
    TangentWalk back(path, outside, reversed, diff, tolerance, step);
    const TangentWalk::Result b = back.backward(index, t, step);
    if (b.found) {
        position = b.index + b.t;
        point = b.point;
        return true;
    }
    return false;
}

}  // namespace qor
