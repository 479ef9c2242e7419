/*
 * Shades a curved side panel from the outline piece that bounds it. The piece's beziers are mapped
 * to their true shape for the tangent angles, while distances are measured on the piece as it lies
 * in the document. Each sampled tangent becomes a shade; the samples are reduced first to turning
 * points and ramp stop matches, then thinned, and the remainder gives a flat colour or a linear
 * gradient. The last step puts that colour on the panel, passing a gradient through a short-lived
 * swatch. The working projection, the step distance and the current ramp are read from the
 * globals, so they must be set beforehand.
 */
#include "engine/curved_gradients.h"

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "engine/path_cleanup.h"
#include "geometry/plane_transform.h"
#include "engine/shading.h"
#include "platform/framework/alerts.h"

#include <algorithm>
#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Bezier;
using qorsuite::ai::GradientHandle;
using qorsuite::ai::HostColor;
using qorsuite::ai::HostColorKind;
using qorsuite::ai::HostGradientStop;

namespace {

// The host's colour comparison, or the same rule when the host lacks it.
bool sameColour(const HostColor& a, const HostColor& b) {
    bool equal = false;
    // The host's answer counts only when the call succeeds; otherwise kind and four components are
    // compared.
    if (const auto* cs = colorSuite(); cs && cs->isEqual(a, b, &equal) == kQorNoErr) return equal;
    if (a.kind != b.kind) return false;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a.c[i] - b.c[i]) > 1e-6) return false;
    return true;
}

// A level step is a trend of its own (0), so going from rising to level counts as a change.
int trendOf(double from, double to) { return to > from ? 1 : (to < from ? -1 : 0); }

}  // namespace

std::vector<ShadeSample> keepShadeSamples(const std::vector<ShadeSample>& all, const std::vector<RampStop>& ramp) {
    std::vector<ShadeSample> kept;
    if (all.empty()) return kept;
    kept.push_back(all.front());
    // The ends are marked as turning, which keeps thinning from dropping the last sample as
    // somebody's neighbour.
    kept.back().turning = true;
    int previousTrend = 0;
    for (std::size_t k = 1; k + 1 < all.size(); ++k) {
        ShadeSample s = all[k];
        const int trend = trendOf(all[k - 1].tilt, s.tilt);
        // At k = 1 there is no earlier trend to compare with. A change shows one sample late: with
        // tilts 10, 20, 30, 25 the sample at 25 is marked, not the peak at 30.
        s.turning = (k >= 2 && trend != previousTrend) || s.sense != all[k - 1].sense;
        previousTrend = trend;
        // The first stop within 1 wins, not the nearest: with stops at 50 and 50.8, a position of
        // 50.6 takes the stop at 50 with a snap of 0.6.
        for (std::size_t j = 0; j < ramp.size(); ++j) {
            const double off = std::fabs(s.rampPosition - ramp[j].position);
            if (off < 1.0) {
                s.colour = ramp[j].colour;
                s.stop = static_cast<int>(j);
                s.snap = off;
                break;
            }
        }
        if (s.turning || s.stop >= 0) kept.push_back(s);
    }
    // A single sample is already in as the front and must not be added twice.
    if (all.size() > 1) {
        kept.push_back(all.back());
        kept.back().turning = true;
    }
    return kept;
}

std::vector<ShadeSample> thinShadeSamples(std::vector<ShadeSample> s, double height) {
    // Two samples that matched no stop share -1 and so can be close; samples on different stops
    // never are, so neither stop's colour is lost.
    auto close = [](const ShadeSample& earlier, const ShadeSample& later) {
        return earlier.stop == later.stop && later.distance - earlier.distance < 2.0 &&
               later.position - earlier.position < 5.0;
    };
    auto snap = [](const ShadeSample& x) { return x.stop >= 0 ? x.snap : 100.0; };
    for (std::size_t k = 1; k + 1 < s.size();) {
        // These references die with an erase, so they are bound afresh on each pass and not used
        // after one.
        const ShadeSample &prev = s[k - 1], &cur = s[k], &next = s[k + 1];
        bool dropThis = false, dropNext = false, endRule = false;
        // Of two close samples on the same stop the one nearer to it stays: snaps of 0.6 and then
        // 0.2 drop the first. A turning sample outranks a plain neighbour.
        if (!cur.turning) {
            if (close(cur, next) && snap(cur) > snap(next)) dropThis = true;
            else if (close(prev, cur)) dropThis = true;
            else if (!next.turning && close(cur, next) && snap(next) > snap(cur)) dropNext = true;
            else if (next.turning && close(cur, next)) dropThis = true;
            else endRule = true;
        } else {
            if (!next.turning && close(cur, next)) dropNext = true;
            else if (prev.turning && cur.distance - prev.distance < 1.0 && cur.position - prev.position < 2.5) dropThis = true;
            else endRule = true;
        }
        // Both limits must hold. At height 100 a sample 1.5 from the start (1.5 percent) goes; at
        // height 20 the same distance is 7.5 percent and stays.
        if (endRule)
            dropThis = (cur.distance < 2.0 && cur.position < 5.0) || (cur.distance > height - 2.0 && cur.position > 95.0);
        if (dropThis) {
            // The index stays put, so the sample that moves up is tested against the same
            // predecessor.
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (dropNext) {
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            ++k;
        } else {
            ++k;
        }
    }
    // A run of equal colours shrinks to its two ends: A A A A B becomes A A B. Both ends are
    // needed, or the flat stretch would blend towards B from its start.
    for (std::size_t i = 1; i + 1 < s.size();) {
        if (sameColour(s[i - 1].colour, s[i].colour) && sameColour(s[i].colour, s[i + 1].colour))
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return s;
}

namespace {

// Empty without a ramp or when its stops cannot be counted; then only turning samples are kept.
// Unreadable stops are skipped, so a sample's stop number indexes this list, not the host's.
std::vector<RampStop> currentRampStops() {
    std::vector<RampStop> out;
    const auto* gs = gradientSuite();
    int n = 0;
    if (!gs || gGlobals.currentRamp == 0 || gs->countStops(gGlobals.currentRamp, &n) != kQorNoErr) return out;
    for (int i = 0; i < n; ++i) {
        HostGradientStop s;
        if (gs->getStop(gGlobals.currentRamp, i, &s) == kQorNoErr) out.push_back({s.position, s.color});
    }
    return out;
}

ShadeSample shadeOf(double tangentDegrees) {
    ShadeSample s;
    double tilt = 0.0;
    // The call also fills in the ramp position and the tilt, whose sign is dropped so that trends
    // follow its magnitude.
    s.colour = computeFaceShade(-90.0, -tangentDegrees, 0.0, s.rampPosition, tilt);
    s.tilt = std::fabs(tilt);
    return s;
}

// A panel gradient with these stops: one made earlier for the same shade when there is one, so that
// rebuilding the same art does not pile up gradients, else a new one under a unique name.
GradientHandle panelGradient(const std::vector<HostGradientStop>& stops) {
    // The caller must have checked that the suite exists and pass at least two stops. A result of
    // 0 means no gradient could be made.
    const auto* gs = gradientSuite();
    GradientHandle g = 0;
    if (gs->findByStops && gs->findByStops(qorsuite::ai::kGradientLinear, stops, kPanelGradientBaseName, &g) == kQorNoErr && g != 0)
        return g;
    if (gs->newGradient(&g) != kQorNoErr || g == 0) return 0;
    gs->setUniqueName(g, kPanelGradientBaseName);
    gs->setType(g, qorsuite::ai::kGradientLinear);
    // A new gradient holds two stops: they become the first and the closing stop, the rest go between.
    gs->setStop(g, 0, stops.front());
    gs->setStop(g, 1, stops.back());
    // Going upwards, index i always falls just before the closing stop. A failed insertion only
    // beeps, and the gradient is used without that stop.
    for (std::size_t i = 1; i + 1 < stops.size(); ++i)
        if (gs->insertStop(g, static_cast<int>(i), stops[i]) != kQorNoErr) hdi::core::beep();
    return g;
}

}  // namespace

HostColor Plugin::buildCurvedFaceGradient(const Art& piece) {
    if (!piece.isPath() || piece.path().bezierCount() < 1) return toHostColor(hdi::core::ArtColor::lightGray());

    // The piece's true shape: turned out of the working frame and flattened from the left face. Both maps
    // are affine, so the shape is the piece's beziers mapped, with no copy made in the document.
    const hdi::core::TransformMatrix toTrueShape =
        hdi::core::TransformMatrix::rotation(gGlobals.workingProjection.zAxis, {0.0, 0.0}) *
        getPlaneTransform(gGlobals.workingProjection, 3).matrix({0.0, 0.0});
    const Art::Path p = piece.path();
    ArtboardPoint first, last;
    p.endPoints(first, last);
    const hdi::core::ArtboardRect bounds = piece.bounds();
    const double height = bounds.height();
    const int beziers = p.bezierCount();
    std::vector<Bezier> shape;
    for (int i = 0; i < beziers; ++i) shape.push_back(p.bezier(i).transformed(toTrueShape));
    const Angle startTangent = shape.front().tangentAt(0.0), endTangent = shape.back().tangentAt(1.0);

    std::vector<ShadeSample> all;
    ShadeSample head = shadeOf(startTangent.asDegrees());
    all.push_back(head);
    double previousAngle = startTangent.asDegrees();
    // A step in the curve parameter, not a length: a usable step distance of 1 gives t = 0, 0.1
    // and so on to 0.9, ten samples per curve. The curve's end is left to the next curve or to the
    // tail.
    const double step = 0.1 * usableStepDist(gGlobals.stepDist);
    for (int i = 0; i < beziers; ++i) {
        const Bezier& b = shape[static_cast<std::size_t>(i)];
        if (b.length() <= 0.0) continue;
        const Bezier onPiece = p.bezier(i);
        const bool straight = b.isStraight();
        for (long k = 0;; ++k) {
            const double t = static_cast<double>(k) * step;
            // A straight segment has one tangent throughout, so one sample is enough.
            if (t >= 1.0 || (straight && k > 0)) break;
            const double theta = b.tangentAt(t).asDegrees();
            ShadeSample s = shadeOf(theta);
            s.sense = theta > previousAngle ? -1 : 1;
            previousAngle = theta;
            s.distance = std::fabs(onPiece.pointAt(t).y - first.y);
            // A point 10 from the first anchor's level on a piece 40 high lies at 25 percent; a
            // piece without height gives 0 instead of a division by zero.
            s.position = height > 0.0 ? std::fabs(s.distance / height) * 100.0 : 0.0;
            all.push_back(s);
        }
    }
    ShadeSample tail = shadeOf(endTangent.asDegrees());
    tail.position = 100.0;
    tail.distance = height;
    all.push_back(tail);

    std::vector<ShadeSample> kept = thinShadeSamples(keepShadeSamples(all, currentRampStops()), height);
    // Copied before the pop, since its colour is used again for the stop at 100. The flat colour
    // test below looks only at the samples before it.
    const ShadeSample closing = kept.back();
    if (kept.size() > 1) kept.pop_back();
    if (kept.size() == 1 || (kept.size() == 2 && sameColour(kept[0].colour, kept[1].colour)))
        return kept.front().colour;
    if (!gradientSuite()) return kept.front().colour;

    std::vector<HostGradientStop> stops;
    for (std::size_t i = 0; i < kept.size(); ++i)
        stops.push_back({i == 0 ? 0.0 : kept[i].position, 50.0, kept[i].colour, 1.0});
    // The far edge takes the shade found there.
    stops.push_back({100.0, 50.0, closing.colour, 1.0});
    const GradientHandle g = panelGradient(stops);
    if (g == 0) return kept.front().colour;

    HostColor c;
    c.kind = HostColorKind::Gradient;
    c.gradient.gradient = g;
    // The ramp runs from the first anchor's edge of the piece to the other, in host coordinates (y up).
    const bool firstBelow = first.y > last.y;
    // Artboard y grows downwards, hence the negated origin. With top 100, bottom 140 and the first
    // anchor at 140, the ramp starts at host y -140 and runs up 40 to -100.
    c.gradient.angle = firstBelow ? 90.0 : -90.0;
    c.gradient.originX = bounds.left;
    c.gradient.originY = -(firstBelow ? bounds.bottom : bounds.top);
    c.gradient.length = height;
    return c;
}

hdi::core::PathStyle Plugin::applyPanelGradient(hdi::core::PathStyle& style, const Art& piece, const std::string& groupName,
                                                const std::string& swatchName, Art panel) {
    const auto* ps = pathStyleSuite();
    if (!ps || panel.isEmpty()) return style;
    const HostColor colour = buildCurvedFaceGradient(piece);
    qorsuite::ai::HostPathStyle hs;
    // The panel starts from the piece's own style, so whatever is not overridden below carries
    // over. On the early returns the caller's style is left as it was.
    if (ps->getPathStyle(piece.id(), &hs) != kQorNoErr) return style;
    hs.fillOn = true;
    hs.fillColor = colour;
    if (gGlobals.extrudeApplyWt) hs.strokeOn = false;

    const auto* list = swatchListSuite();
    const auto* groups = swatchGroupSuite();
    qorsuite::ai::SwatchListHandle swatches = 0;
    if (colour.kind == HostColorKind::Gradient && list && groups && list->documentSwatchList(&swatches) == kQorNoErr) {
        qorsuite::ai::SwatchGroupHandle group = 0;
        // The group is looked up by name and created only if that fails; if neither works, both
        // handles stay 0 and the gradient is applied directly.
        if (groups->findGroupByName(swatches, groupName, &group) != kQorNoErr &&
            list->newGroupAtEnd(swatches, &group) == kQorNoErr)
            groups->setName(group, groupName);
        qorsuite::ai::SwatchHandle swatch = 0;
        if (group != 0 && groups->findSwatchByName(group, swatchName, &swatch) != kQorNoErr)
            groups->insertSwatch(group, -1, colour, swatchName, &swatch);
        else if (swatch != 0)
            list->setSwatchColor(swatch, colour);  // one left behind must not lend the panel an old shade
        HostColor back;
        if (swatch != 0 && list->getSwatchColor(swatch, &back) == kQorNoErr) hs.fillColor = back;
        // The style must be set before the swatch is removed, as its fill may be the colour read
        // back from that swatch.
        ps->setPathStyle(panel.id(), hs);
        if (swatch != 0) groups->removeSwatch(group, swatch, true);
        // The group goes only when empty, so other swatches in it survive.
        int left = 0;
        if (group != 0 && groups->countSwatches(group, &left) == kQorNoErr && left == 0)
            list->removeGroup(swatches, group, true);
    } else {
        ps->setPathStyle(panel.id(), hs);
    }
    // Read back from the panel, so the caller gets the style as the document now holds it.
    style = panel.path().style();
    return style;
}

}  // namespace qor
