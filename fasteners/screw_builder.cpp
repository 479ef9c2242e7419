// Screws: a pan, round or flat head, slotted or with a cross recess, or a library symbol head, and a
// threaded shank, drawn in the design frame (one diameter = 72 units) and scaled to size at the end.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/in_plane.h"
#include "engine/path_join.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_geometry.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "fasteners/symbol_entry.h"
#include "platform/framework/current_document.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {

const ArtboardPoint kOrigin{0, 0};

// The twelve-corner cross of a recess, arms 18 wide and `arm` long.
SegList crossPolygon(double arm) {
    const ArtboardPoint moves[] = {{arm, 0}, {0, -18}, {-arm, 0}, {0, -arm}, {-18, 0}, {0, arm},
                                   {-arm, 0}, {0, 18}, {arm, 0}, {0, arm}, {18, 0}};
    SegList s{ArtboardSegPoint({9, 9}, true)};
    for (const ArtboardPoint& m : moves) s.push_back(ArtboardSegPoint(s.back().p + m, true));
    return s;
}

void mirrorVertically(Art art) { art.scale(1, -1, kOrigin); }

void setSegs(Art art, const SegList& s, bool closed) {
    art.path().setSegPoints(s);
    art.path().setSegmentCount(static_cast<int>(s.size()));
    art.path().setClosed(closed);
}

// Cuts a path (open or closed, or each path of a compound path) down to its runs inside the outline; each
// further run is a copy just above.
void keepInside(Art path, const OutlineArea& outline) {
    if (path.isCompoundPath()) {
        for (const Art& part : path.children()) keepInside(part, outline);
        return;
    }
    if (!path.isPath()) return;
    bool whole = false;
    const std::vector<SegList> runs = clipInside(path.path().segPoints(), path.path().isClosed(),
                                                 [&outline](ArtboardPoint p) { return outline.contains(p); }, whole);
    if (whole) return;
    if (runs.empty()) {
        path.dispose();
        return;
    }
    for (std::size_t i = runs.size() - 1; i >= 1; --i) setSegs(path.duplicate(hdi::core::kPlaceAbove, path), runs[i], false);
    setSegs(path, runs.front(), false);
}

// The part of curve b between parameters t0 and t1.
Bezier subCurve(const Bezier& b, double t0, double t1) {
    Bezier right = b.split(t0).second;
    if (t1 >= 1) return right;
    return right.split((t1 - t0) / (1 - t0)).first;
}

// The first t (steps of 0.01) where the line from the curve's point to the apex runs along its tangent,
// refined between the two steps where the two directions cross.
double tangentParameter(const Bezier& q, ArtboardPoint apex) {
    const auto cross = [&](double t) {
        const ArtboardPoint p = q.pointAt(t), d = q.tangentVectorAt(t), v = apex - p;
        return d.x * v.y - d.y * v.x;
    };
    double previous = cross(0.0);
    for (double t = 0.01; t < 1; t += 0.01) {
        const double now = cross(t);
        if (now == 0) return t;
        if ((now > 0) != (previous > 0)) {
            double a = t - 0.01, b = t;
            for (int i = 0; i < 60; ++i) {
                const double m = (a + b) / 2;
                if ((cross(m) > 0) == (previous > 0)) a = m; else b = m;
            }
            return (a + b) / 2;
        }
        previous = now;
    }
    return 0.5;
}

// Where the arms of a round head's cross recess end beyond the dome's top: at t along the great circle's far
// half, or sooner where the arm's outer wall (the circle moved `half` to the right) reaches the dome's outline,
// or where the circle stops rising on the page. Past the first the wall leaves the dome; past the second the
// arm's end, a straight line across from wall to wall, cuts through the outer wall and leaves a loop beyond.
double armFarEnd(const Bezier& q, double t, double half, const OutlineArea& dome) {
    const auto fits = [&](double u) {
        // A little inside the outline (2 % nearer the origin), so that the flattened outline still holds it.
        return q.tangentVectorAt(u).y < 0 && dome.contains((q.pointAt(u) + ArtboardPoint{half, 0}) * 1.02);
    };
    constexpr int kSteps = 200;
    double good = 0;
    for (int i = 1; i <= kSteps; ++i) {
        double bad = t * i / kSteps;
        if (fits(bad)) {
            good = bad;
            continue;
        }
        for (int k = 0; k < 40; ++k) {
            const double m = (good + bad) / 2;
            if (fits(m)) good = m; else bad = m;
        }
        return good;
    }
    return t;
}

}  // namespace

Art Plugin::buildScrew(double diameter, int headType, int plane, bool seated, bool reversed) {
    if (!(diameter > 0) || !std::isfinite(diameter)) return Art();
    // A library entry must carry a symbol before anything is drawn (the separator carries none).
    Art symbol;
    if (headType >= 6) {
        if (fasteners.screwTypes.chosenIndex() < 0) return Art();
        symbol = symbolOfEntry(fasteners.screwTypes.entryAt(headType));
        if (symbol.isEmpty()) {
            bool r = reversed;
            Art none;
            readFastenerSymbolNotes(symbol, 72, 1, 1, r, none, hdi::core::PathStyle());
            return Art();
        }
    }
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    if (group.isEmpty()) return group;
    gGlobals.symbolNoShank = false;
    const FastenerViewFactors vf = fastenerViewFactors(plane, gGlobals.currentProjection, gGlobals.auxProjection);
    const double c = vf.c, g = vf.g;
    const FastenerStyles styles = fastenerStyles(documentPathStyle());
    const bool applyWt = gGlobals.extrudeApplyWt;
    const double l = headType >= 4 && headType <= 5 ? 144 : 108;
    double headHeight = 0, h = 0;
    const auto inGroup = [&](const SegList& s, bool closed, const hdi::core::PathStyle& st) {
        return makePathArt(s, closed, st, hdi::core::kPlaceInsideOnTop, group);
    };
    Art shankSection = inGroup(ellipseSegs(kOrigin, 72, 72 * g), true, styles.face);
    const SegList headSegs = ellipseSegs(kOrigin, l, l * g);
    Art headSection = inGroup(headSegs, true, styles.face);
    const auto fail = [&]() {
        // Nothing half-built stays behind.
        group.dispose();
        return Art();
    };

    if (headType == 4 || headType == 5) {
        h = 44;
        const ArtboardPoint apex{0, 88 * c};
        if (seated) shankSection.dispose();
        else shankSection.translate(0, 44 * c);
        if (headSection.path().containsPoint(apex) || 88 * c < 72 * g) {
            if (applyWt) headSection.duplicate(hdi::core::kPlaceAbove, headSection).path().setStyle(styles.outline);
        } else if (!seated) {
            const SegList shankSegs = ellipseSegs({0, 44 * c}, 72, 72 * g);
            const double t = tangentParameter(segBezier(headSegs, 0), apex);
            const auto front = [t](const SegList& s) {
                return std::vector<Bezier>{subCurve(segBezier(s, 0), t, 1), subCurve(segBezier(s, 1), 0, 1 - t)};
            };
            const auto backArc = [t](const SegList& s) {
                return std::vector<Bezier>{subCurve(segBezier(s, 1), 1 - t, 1), segBezier(s, 2), segBezier(s, 3),
                                           subCurve(segBezier(s, 0), 0, t)};
            };
            const std::vector<Bezier> headFront = front(headSegs), shankFront = front(shankSegs);
            const std::vector<Bezier> headBack = backArc(headSegs);
            std::vector<Bezier> cone = shankFront;
            if (!reversed) {
                cone.push_back(Bezier::line(shankFront.back().p3, headFront.back().p3));
                cone.push_back(reversedBezier(headFront[1]));
                cone.push_back(reversedBezier(headFront[0]));
                cone.push_back(Bezier::line(headFront[0].p0, shankFront[0].p0));
                inGroup(chainBeziers(cone, true), true, styles.face);
                inGroup(chainBeziers(headFront, false), false, styles.detail);
            } else {
                cone.push_back(Bezier::line(shankFront.back().p3, headBack[0].p0));
                cone.insert(cone.end(), headBack.begin(), headBack.end());
                cone.push_back(Bezier::line(headBack.back().p3, shankFront[0].p0));
                Art coneArt = inGroup(chainBeziers(cone, true), true, styles.face);
                mirrorVertically(coneArt);
                mirrorVertically(shankSection);
                headSection.dispose();
            }
            if (applyWt) {
                std::vector<Bezier> rim{Bezier::line(shankFront.back().p3, headBack[0].p0)};
                rim.insert(rim.end(), headBack.begin(), headBack.end());
                rim.push_back(Bezier::line(headBack.back().p3, shankFront[0].p0));
                Art heavy = inGroup(chainBeziers(rim, false), false, styles.outline);
                if (reversed) mirrorVertically(heavy);
            }
        }
        if (!reversed) {
            std::vector<Art> recess;
            if (headType == 4) {
                recess.push_back(makePathArt({ArtboardSegPoint({-72, 9}), ArtboardSegPoint({72, 9})}, false,
                                             styles.detail, hdi::core::kPlaceInsideOnTop, group));
                recess.push_back(makePathArt({ArtboardSegPoint({-72, -9}), ArtboardSegPoint({72, -9})}, false,
                                             styles.detail, hdi::core::kPlaceInsideOnTop, group));
            } else {
                recess.push_back(inGroup(crossPolygon(43.2), true, styles.detail));
            }
            for (Art& a : recess) {
                a.rotate(Angle::degrees(45), kOrigin);
                a.scale(1, g, kOrigin);
                // The slot's edges, 9 off the diameter, reach just past the head's rim.
                keepInside(a, OutlineArea(headSegs));
            }
        }
    } else if (headType == 2 || headType == 3) {
        headHeight = 54;
        const double k = 29.823376490862845;
        SegList sil = headSegs;
        sil[3] = ArtboardSegPoint({0, -54}, {-k, -54}, {k, -54}, false);
        sil[2].out = {-54, -k};
        sil[0].in = {54, -k};
        Art silhouette = makePathArt(sil, true, styles.face, hdi::core::kPlaceAbove, headSection);
        if (applyWt) {
            Art dome = inGroup(chainBeziers({segBezier(sil, 2), segBezier(sil, 3)}, false), false, styles.outline);
            if (reversed) mirrorVertically(dome);
            if (!seated) {
                Art lip = inGroup(chainBeziers({segBezier(sil, 0), segBezier(sil, 1)}, false), false, styles.outline);
                if (reversed) mirrorVertically(lip);
            }
        }
        if (reversed) {
            mirrorVertically(silhouette);
            silhouette.reorder(hdi::core::kPlaceInsideOnBottom, group);
        } else {
            // The recess follows the dome's great circle at 45 degrees.
            const Projection P = makeProjection(std::fabs(vf.tilt), 45, 0);
            Art A = inGroup(chainBeziers({segBezier(sil, 2), segBezier(sil, 3)}, false), false, styles.detail);
            projectArt(A, 10, P, kOrigin, false, planeSettingsFromGlobals());
            SegList a = A.path().segPoints();
            A.dispose();
            if (a.size() >= 3) {
                const double s = 18 * P.xScale;
                // The cross's arms are closed shapes, merged: their far ends must stay clean inside the dome.
                // The slot's walls are two open lines, clipped to the dome below.
                const double far = std::fabs(P.tilt) / 90;
                splitSegs(a, false, 1, headType == 3 ? armFarEnd(segBezier(a, 1), far, s / 2, OutlineArea(sil)) : far);
                splitSegs(a, false, 0, 0.2);
                // The stretch keeps no handle beyond its ends: where the merge closes an arm from one wall's
                // end to the other's, the leftover handles would bend the closing line into a loop.
                SegList b(a.begin() + 1, a.begin() + 4);
                b.front().in = b.front().p;
                b.back().out = b.back().p;
                Art B = inGroup(b, false, styles.detail);
                B.translate(s / 2, 0);
                Art C = B.duplicate(hdi::core::kPlaceAbove, B);
                C.translate(-s, 0);
                ArtboardPoint b0, b1, c0, c1;
                B.path().endPoints(b0, b1);
                C.path().endPoints(c0, c1);
                Art L = makePathArt({ArtboardSegPoint(b0), ArtboardSegPoint(c0)}, false, styles.line,
                                    hdi::core::kPlaceInsideOnTop, group);
                std::vector<Art> recess{B, C, L};
                if (headType == 3) {
                    const auto cut = [&](const Art& from) {
                        Art d = from.duplicate(hdi::core::kPlaceAbove, from);
                        d.scale(-1, 1, kOrigin);
                        SegList segs = d.path().segPoints();
                        const ArtboardPoint before = segs.front().p;
                        splitSegs(segs, false, 0, 0.5);
                        segs.erase(segs.begin());
                        segs.resize(std::min<std::size_t>(segs.size(), 3));
                        d.path().setSegPoints(segs);
                        d.path().setSegmentCount(static_cast<int>(segs.size()));
                        return std::pair<Art, ArtboardPoint>{d, segs.front().p - before};
                    };
                    auto [D, shift] = cut(B);
                    Art E = cut(C).first;
                    recess.push_back(D);
                    recess.push_back(E);
                    Art F = L.duplicate(hdi::core::kPlaceAbove, L);
                    F.scale(-1, 1, kOrigin);
                    F.translate(shift);
                    recess.push_back(F);
                    // Each arm runs down one wall, along its end line and up the other wall: the walls are
                    // turned to end where their end line starts, and the end lines already run from the one
                    // wall to the other. Turned too, an end line would start where the other wall starts: the
                    // joins would bridge an arm's width twice and the arm would double back over its end.
                    B.path().reverse();
                    D.path().reverse();
                    bool ok = joinPaths(B, L, 15, 1, 0);
                    ok = joinPaths(B, C, 15, 1, 0) && ok;
                    ok = joinPaths(D, F, 15, 1, 0) && ok;
                    ok = joinPaths(D, E, 15, 1, 0) && ok;
                    if (ok) {
                        if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) doc->deselectAll();
                        B.select();
                        D.select();
                        recess.push_back(playPathfinderUniteAction());
                    }
                }
                // The walls are offset sideways from the great circle, so near the silhouette they leave it.
                const OutlineArea head(sil);
                for (Art& r : recess)
                    if (!r.isEmpty()) keepInside(r, head);
            }
        }
    } else if (headType == 0 || headType == 1) {
        headHeight = 34.56;
        Art work(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop, group);
        std::vector<Art> rims;
        if (!reversed) {
            const SegList rim = mapSegs(headSegs, [c](ArtboardPoint p) { return ArtboardPoint{p.x, p.y - 31.104 * c}; });
            const double end = headType == 1 ? 0.75 : 0.37;
            rims.push_back(inGroup(chainBeziers({subCurve(segBezier(rim, 0), 0.25, 1), subCurve(segBezier(rim, 1), 0, end)},
                                                false), false, styles.detail));
            if (headType == 0)
                rims.push_back(inGroup(chainBeziers({subCurve(segBezier(rim, 1), 0.585, 0.75)}, false), false,
                                       styles.detail));
        }
        hdi::core::PathStyle thick;
        thick.stroke.on = true;
        thick.stroke.width = 34.56;
        thick.stroke.join = hdi::core::StrokeJoin::Round;
        const SegList body = ellipseSegs({0, -25.92 * c}, 73.44, 73.44 * g);
        // The outlined thick stroke, the body, a rectangle and the head section are united into the
        // head's silhouette.
        Art stroked = makePathArt(body, true, thick, hdi::core::kPlaceInsideOnTop, work);
        makePathArt(body, true, styles.face, hdi::core::kPlaceInsideOnTop, work);
        makePathArt({ArtboardSegPoint({-54, -25.92 * c}), ArtboardSegPoint({54, -25.92 * c}), ArtboardSegPoint({54, 0}),
                     ArtboardSegPoint({-54, 0})},
                    true, styles.face, hdi::core::kPlaceInsideOnTop, work);
        hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
        if (doc) doc->deselectAll();
        stroked.select();
        playOutlineStrokeAction();
        headSection.duplicate(hdi::core::kPlaceInsideOnTop, work);
        for (Art a : work.children()) a.select();
        // The merged outline is what the pathfinder leaves, wherever it puts it: the group's first child may
        // be a rim arc.
        Art silhouette = playPathfinderUniteAction();
        if (doc) doc->deselectAll();
        if (silhouette.isEmpty() || !silhouette.isPath()) return fail();
        SegList s = silhouette.path().segPoints();
        for (std::size_t i = s.size() - 1; i >= 1 && i < s.size(); --i) {
            if (s[i].p.distanceTo(s[i - 1].p) < 0.2) {
                s[i - 1].out = s[i].out;
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (s.size() > 2 && s.back().p.distanceTo(s.front().p) < 0.2) {
            s.front().in = s.back().in;
            s.pop_back();
        }
        for (int i = 0; i < 4 && s.size() > 1 && s.front().p.x != s.back().p.x; ++i) s.insert(s.begin(), s.back()), s.pop_back();
        silhouette.path().setSegPoints(s);
        silhouette.path().setSegmentCount(static_cast<int>(s.size()));
        silhouette.reorder(hdi::core::kPlaceAbove, shankSection);
        silhouette.path().setStyle(styles.face);
        for (Art& r : rims) r.reorder(hdi::core::kPlaceAbove, silhouette);
        if (!reversed) {
            headSection.dispose();
            if (headType == 1) {
                Art cross = inGroup(crossPolygon(32.4), true, styles.detail);
                cross.rotate(Angle::degrees(45), kOrigin);
                cross.scale(1, g, kOrigin);
                cross.translate(0, -43.2 * c);
            } else {
                const double k = 9.543480477076109;
                SegList wall{ArtboardSegPoint({-54, -18.144}),
                             ArtboardSegPoint({-54, -25.92}, {-54, -25.92}, {-54, -25.92 - k}, true),
                             ArtboardSegPoint({-36.72, -43.2}, {-36.72 - k, -43.2}, {-36.72, -43.2}, true),
                             ArtboardSegPoint({32.2272, -43.2}, {32.2272, -43.2}, {32.2272 + k, -43.2}, true),
                             ArtboardSegPoint({49.5072, -25.92}, {49.5072, -25.92 - k}, {49.5072, -25.92}, true)};
                splitSegs(wall, false, 3, 0.5);
                wall.resize(5);
                wall.back().out = wall.back().p;
                wall = mapSegs(wall, [c](ArtboardPoint p) { return ArtboardPoint{p.x * 0.707107, p.y * c}; });
                Art profile = inGroup(wall, false, styles.detail);
                Art end = makePathArt({ArtboardSegPoint({-9, 51.3}), ArtboardSegPoint({9, 51.3})}, false, styles.detail,
                                      hdi::core::kPlaceInsideOnTop, group);
                end.rotate(Angle::degrees(45), kOrigin);
                end.scale(1, g, kOrigin);
                ArtboardPoint e0, e1;
                end.path().endPoints(e0, e1);
                const double along = e0.angleTo(e1).asDegrees();
                if (std::fabs(std::remainder(along, 90.0)) > 1e-9) shearArt(profile, -along, 90, kOrigin);
                end.scale(-1, 1, kOrigin);
                end.translate(0, -18.144 * c);
                end.path().endPoints(e0, e1);
                ArtboardPoint p0, p1;
                profile.path().endPoints(p0, p1);
                Art other = profile.duplicate(hdi::core::kPlaceAbove, profile);
                profile.translate(e0 - p0);
                other.translate(e1 - p0);
                if (applyWt) profile.path().setStyle(styles.outline);
            }
        }
        if (applyWt) {
            Art heavy = silhouette.duplicate(hdi::core::kPlaceInsideOnTop, group);
            heavy.path().setStartSegment(heavy.path().segmentCount() - 1);
            heavy.path().setClosed(false);
            heavy.path().setSegmentCount(std::max(2, heavy.path().segmentCount() - 1));
            heavy.path().setStyle(styles.outline);
            if (reversed) mirrorVertically(heavy);
        }
        if (reversed) mirrorVertically(silhouette);
    } else if (headType >= 6) {
        bool rev = reversed;
        Art part;
        Art placed = readFastenerSymbolNotes(symbol, 72, g, c, rev, part, styles.face);
        headSection.dispose();
        if (placed.isEmpty()) {
            shankSection.dispose();
            return fail();
        }
        if (part.isEmpty()) shankSection.dispose();
        else shankSection.dispose(), shankSection = part;
        placed.reorder(hdi::core::kPlaceInsideOnTop, group);
        gGlobals.threadsReversed = rev;
        h = 44;
        headHeight = fastenerBuild.partHeight;
    }

    const double k = diameter / 72, scale = gGlobals.scaleFactor;
    group.scaleUniform(k, kOrigin);
    group.scaleUniform(scale, kOrigin);
    fastenerBuild.shankDepth = 0;
    if (!seated && !gGlobals.symbolNoShank) {
        FillModeForParts fill;
        if (!shankSection.isEmpty()) {
            Art shank = extrudeFastenerShank(shankSection, plane);
            if (!shank.isEmpty())
                shank.reorder(gGlobals.threadsReversed ? hdi::core::kPlaceInsideOnTop : hdi::core::kPlaceInsideOnBottom,
                              group);
        } else {
            Art none;
            extrudeFastenerShank(none, plane);
        }
    } else {
        shankSection.dispose();
    }
    group.setName("Qor screw");
    fastenerBuild.partHeight = fastenerBuild.headExtent = headHeight * k * scale;
    fastenerBuild.shankExtent = h * c * k * scale + fastenerBuild.shankDepth;
    writeFastenerDictionary(group, fasteners.screwTypes.chosenEntry().title, gGlobals.fastenerPresetIndex,
                            kFastenerScrew, headType, diameter, gGlobals.currentPreset.shankLength);
    return group;
}

}  // namespace qor
