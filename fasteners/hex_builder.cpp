// Hexagonal bolt heads and nuts: a prism of three visible faces made from one face outline, the chamfer
// circle with its six shoulders on top (or a plain hexagon), the bottom chamfer, heavy silhouette strokes,
// and the bolt's threaded shank or the nut's threaded bore.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/working_projection.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_geometry.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "fasteners/symbol_entry.h"
#include "platform/framework/alerts.h"

#include <cmath>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;
using hdi::core::PathStyle;

namespace {

// Sizes in a frame where one thread diameter is 72 units. R is both the corner radius and the
// width of a side face, as in a regular hexagon. halfFlats is R times cos 30 and acrossCorners is
// about 2R, so these three must change together. cornerX, cornerY and middleX are Bezier handle
// offsets that bend the chamfered edges.
struct HexProportions {
    double R, acrossCorners, halfFlats, chamfer, cornerX, cornerY, middleX;
};
// The regular hexagon is 2 x 54 = 108 across the flats, one and a half diameters. The heavy one is
// 13/12 of it in each field, so 117 across the flats.
const HexProportions kRegularHex{36 * std::sqrt(3.0), 124.707, 54, 4.67, 9.9329, 3.078, 11.0208};
const HexProportions kHeavyHex{36 * std::sqrt(3.0) * 1.083333333333333, 135.09925, 58.5, 5.0591667, 10.7606417,
                               3.3345, 11.9392};

// Heights are in the same 72-unit frame: 50.4 is 0.7 of a diameter, 39.6 is 0.55 and 63 is 0.875.
// Indices from 100 up are nuts. An index without a case of its own, library entries included, gets
// the default of about two thirds.
double hexHeight(int index) {
    switch (index) {
    case 1: case 103: return 50.4;
    case 101: return 39.6;
    case 102: return 63;
    default: return 48.00024;
    }
}

// One side face in the design frame, before the axis foreshortening: top-left, top-middle, top-right,
// bottom-right, (bottom-middle,) bottom-left.
SegList faceOutline(const HexProportions& h, double f, double top, double bottom) {
    // Up is negative y. With no top chamfer the corner handles lose their drop and lie level with
    // the edge, so the same three points give a straight top edge.
    const double l = h.R / 2, v = top > 0 ? h.cornerY : 0;
    SegList s;
    s.push_back(ArtboardSegPoint({-l, -(f - top)}, {-l, -(f - top)}, {-l + h.cornerX, -(f - top) - v}, true));
    s.push_back(ArtboardSegPoint({0, -f}, {-h.middleX, -f}, {h.middleX, -f}, false));
    s.push_back(ArtboardSegPoint({l, -(f - top)}, {l - h.cornerX, -(f - top) - v}, {l, -(f - top)}, true));
    // The point count carries meaning: six points for a chamfered bottom, five for a straight one.
    // Face::chamfered tests exactly this, and the named corners depend on the order.
    if (bottom > 0) {
        s.push_back(ArtboardSegPoint({l, -bottom}, {l, -bottom}, {l - h.cornerX, -bottom + h.cornerY}, true));
        s.push_back(ArtboardSegPoint({0, 0}, {h.middleX, 0}, {-h.middleX, 0}, false));
        s.push_back(ArtboardSegPoint({-l, -bottom}, {-l + h.cornerX, -bottom + h.cornerY}, {-l, -bottom}, true));
    } else {
        s.push_back(ArtboardSegPoint({l, 0}, true));
        s.push_back(ArtboardSegPoint({-l, 0}, true));
    }
    return s;
}

// The named places of a face: its top edge's two curves and, with a bottom chamfer, its bottom edge's.
struct Face {
    // Moved or projected copies must keep the point order of faceOutline, since the accessors go
    // by index.
    SegList s;
    ArtboardPoint topLeft() const { return s[0].p; }
    ArtboardPoint topMiddle() const { return s[1].p; }
    ArtboardPoint topRight() const { return s[2].p; }
    ArtboardPoint bottomRight() const { return s[3].p; }
    ArtboardPoint bottomLeft() const { return s.back().p; }
    bool chamfered() const { return s.size() == 6; }
    ArtboardPoint bottomMiddle() const { return chamfered() ? s[4].p : (s[3].p + s[5 - 1].p) * 0.5; }
    Bezier leftToMiddle() const { return Bezier::fromSegPoints(s[0], s[1]); }
    Bezier middleToRight() const { return Bezier::fromSegPoints(s[1], s[2]); }
    // Bottom edge from bottom-right to bottom-left through the bottom middle (chamfered faces).
    Bezier rightToBottomMiddle() const { return Bezier::fromSegPoints(s[3], s[4]); }
    // Needs a six-point face: index 5 doesn't exist on a face with a straight bottom, so callers
    // first check for a bottom chamfer.
    Bezier bottomMiddleToLeft() const { return Bezier::fromSegPoints(s[4], s[5]); }
    Face moved(ArtboardPoint d) const { return {mapSegs(s, [d](ArtboardPoint p) { return p + d; })}; }
};

Bezier line(ArtboardPoint a, ArtboardPoint b) { return Bezier::line(a, b); }

}  // namespace

// Draws the part at 72 units per diameter, either from a library symbol or as a projected prism,
// then scales it about the origin by diameter / 72 and by the global scale factor. Only then is
// the shank or bore extruded, from the already scaled section. An empty Art means that nothing was
// built.
Art Plugin::buildHexFastener(double diameter, int index, int plane, bool seated, bool reversed) {
    const bool nut = index >= 100;
    const int entry = nut ? index - 100 : index;
    hdi::core::PopupMenu& popup = nut ? fasteners.nutTypes : fasteners.boltTypes;
    // Built-in shapes are bolts 0 and 1 and nuts 100 to 104; higher entries in either popup are
    // library entries. With no entry chosen the symbol stays empty and the prism branch runs with
    // the default proportions.
    const bool libraryIndex = nut ? entry >= 5 : (entry >= 2 && entry < 100);
    // The finite test is needed as well because NaN compares false with zero and would pass the
    // first check.
    if (diameter <= 0 || !std::isfinite(diameter)) return Art();
    // A library entry (or the separator) must carry a symbol before anything is drawn.
    Art symbol;
    if (libraryIndex && popup.chosenIndex() >= 0) {
        symbol = symbolOfEntry(popup.entryAt(entry));
        if (symbol.isEmpty()) {
            tellRefusal("Cannot get symbol data for chosen hex fastener");  // once a drag
            return Art();
        }
    }

    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    if (group.isEmpty()) return group;
    // Cleared for each build, so that a flag left by an earlier symbol can't suppress this bolt's
    // shank in the test further down.
    gGlobals.symbolNoShank = false;
    const bool heavy = index == 1 || index == 103;
    const HexProportions& h = heavy ? kHeavyHex : kRegularHex;
    const double f = hexHeight(index);
    double top = h.chamfer;
    // Bolts and nut 104 have a flat underside. Reversing swaps the two chamfers, so a reversed
    // bolt has a plain hexagon on top and a chamfered bottom.
    double bottom = (!nut || index == 104) ? 0 : h.chamfer;
    if (reversed) std::swap(top, bottom);
    const FastenerViewFactors vf = fastenerViewFactors(plane, gGlobals.currentProjection, gGlobals.auxProjection);
    const Projection P = makeProjection(std::fabs(vf.tilt), 45, 0);
    // w shortens heights along the axis, while C flattens circles lying across it. In plan a side
    // face recedes at 60 degrees, a rise of sqrt(3) per unit of x, which the view flattens by the
    // same sine.
    const double w = P.yScale;
    const double C = hdi::core::Angle::degrees(P.tilt).sine();
    const double slope = std::sqrt(3.0) * hdi::core::Angle::degrees(std::fabs(P.tilt)).sine();  // tan a
    const FastenerStyles styles = fastenerStyles(documentPathStyle());
    const double scale = gGlobals.scaleFactor;
    const double k = diameter / 72;
    Art section;  // the shank section or the nut's bore

    if (!symbol.isEmpty()) {
        bool rev = reversed;
        Art part;
        Art placed = readFastenerSymbolNotes(symbol, 72, C, w, rev, part, styles.face);
        if (placed.isEmpty()) {
            // The group already exists in the document, so it has to be removed before returning
            // empty.
            group.dispose();  // nothing half-built stays behind
            return Art();
        }
        placed.reorder(hdi::core::kPlaceInsideOnTop, group);
        if (nut) {
            section = part;
            fastenerBuild.shankDepth = 0;
        } else if (!seated && part.isEmpty()) {
            section = makePathArt(ellipseSegs({0, 0}, 72, 72 * C), true, styles.face,
                                  rev ? hdi::core::kPlaceInsideOnTop : hdi::core::kPlaceInsideOnBottom, group);
        } else if (!seated) {
            section = part;
        }
        // Scaled here so that the bounds read for partHeight are already at the real diameter. The
        // global scale factor is applied to the group only later, hence the extra multiplication
        // by scale in that formula.
        group.scaleUniform(k, {0, 0});
        gGlobals.threadsReversed = rev;
        fastenerBuild.partHeight = (std::fabs(placed.bounds().top) - w * diameter / 2) * scale;
    } else {
        const double l = h.R / 2, Y = C * h.halfFlats, t = slope;
        const auto foreshorten = [w](ArtboardPoint p) { return ArtboardPoint{p.x, p.y * w}; };
        const Face front{mapSegs(faceOutline(h, f, top, bottom), foreshorten)};
        // The right face starts at the front face's right edge and is half as wide, climbing as it
        // recedes. For the regular hexagon at C = 0.5 the slope is 0.866: over 31.18 units it
        // rises 27, which equals Y = 0.5 x 54, so its far corner lands on the hexagon's middle
        // line.
        const Face A{mapSegs(front.s, [&](ArtboardPoint p) {
            const double x = l + (p.x + h.R - l) * 0.5;
            return ArtboardPoint{x, p.y - (x - l) * t};
        })};
        // Mirror case of the right face: x runs from -R to -l, and the offset is largest at the
        // far left, where it is again Y upward.
        const Face B{mapSegs(front.s, [&](ArtboardPoint p) {
            const double x = -l + (p.x + l) * 0.5 - l;
            return ArtboardPoint{x, p.y + (x + l) * t};
        })};
        // Opposite sides of a hexagon are parallel, so the hidden faces are moved copies: the left
        // back one is the right front face, and the right back one is the left front face. They
        // are not painted; only their top edges are used, for the shoulders and the heavy stroke.
        const Face leftBack = A.moved(B.topLeft() - A.topLeft());
        const Face rightBack = B.moved(A.topRight() - B.topRight());
        const Face back = front.moved({0, -2 * Y});
        makePathArt(front.s, true, styles.face, hdi::core::kPlaceInsideOnTop, group);
        makePathArt(A.s, true, styles.face, hdi::core::kPlaceInsideOnTop, group);
        makePathArt(B.s, true, styles.face, hdi::core::kPlaceInsideOnTop, group);

        // The front face's top edge lies at -f * w, and the centre of the top plane is Y further
        // back, hence higher on the page.
        const ArtboardPoint topCentre{0, -f * w - Y};
        // The chamfer circle split over the face middles: right, right middle, front middle, left middle,
        // left, left-back middle, back middle, right-back middle.
        SegList circle = ellipseSegs(topCentre, 2 * h.halfFlats, 2 * h.halfFlats);
        // Splitting runs from the last quarter to the first, because each split adds a point and
        // would shift the later indices. Thirds of a quarter arc fall very near, not exactly on,
        // 30-degree steps, which is why the pieces below have their ends pinned to the face
        // middles.
        splitSegs(circle, true, 3, 2.0 / 3);
        splitSegs(circle, true, 2, 1.0 / 3);
        splitSegs(circle, true, 1, 2.0 / 3);
        splitSegs(circle, true, 0, 1.0 / 3);
        circle = mapSegs(circle, [&](ArtboardPoint p) { return ArtboardPoint{p.x, topCentre.y + (p.y - topCentre.y) * C}; });
        // Arc n runs from circle point n to the next one; arc 7 closes back to point 0.
        const auto arc = [&circle](int n) { return segBezier(circle, n); };
        const auto rev = [](const Bezier& b) { return reversedBezier(b); };

        if (top > 0) {
            Art ellipse = makePathArt(mapSegs(ellipseSegs(topCentre, 2 * h.halfFlats, 2 * h.halfFlats),
                                              [&](ArtboardPoint p) { return ArtboardPoint{p.x, topCentre.y + (p.y - topCentre.y) * C}; }),
                                      true, styles.face, hdi::core::kPlaceInsideOnTop, group);
            ellipse.setName("Top ellipse");
            // Each shoulder surrounds one corner of the hexagon: the half edges of the two faces
            // meeting there, closed by the circle's arc between their middles. They start at the
            // left corner and go round by the front and right.
            Art shoulders(hdi::core::kGroupArt, hdi::core::kPlaceBelow, ellipse);
            shoulders.setName("Shoulders");
            const std::vector<std::vector<Bezier>> pieces = {
                {B.leftToMiddle(), withEnds(arc(3), B.topMiddle(), circle[4].p), arc(4),
                 withEnds(rev(leftBack.leftToMiddle()), circle[5].p, leftBack.topLeft())},
                {B.middleToRight(), front.leftToMiddle(), withEnds(arc(2), front.topMiddle(), B.topMiddle())},
                {front.middleToRight(), A.leftToMiddle(), withEnds(arc(1), A.topMiddle(), front.topMiddle())},
                {A.middleToRight(), withEnds(rev(rightBack.middleToRight()), A.topRight(), circle[7].p), arc(7),
                 withEnds(arc(0), circle[0].p, A.topMiddle())},
                {withEnds(rev(rightBack.leftToMiddle()), circle[7].p, rightBack.topLeft()),
                 withEnds(rev(back.middleToRight()), back.topRight(), circle[6].p), arc(6)},
                {withEnds(rev(back.leftToMiddle()), circle[6].p, back.topLeft()),
                 withEnds(rev(leftBack.middleToRight()), leftBack.topRight(), circle[5].p), arc(5)},
            };
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                Art s = makePathArt(chainBeziers(pieces[i], true), true, styles.face,
                                    hdi::core::kPlaceInsideOnBottom, shoulders);
                s.setName("Shoulder " + std::to_string(i + 1));
            }
        } else {
            SegList hex;
            for (int i = 0; i < 6; ++i) {
                // Corners every 60 degrees starting at the right; only the vertical part is
                // flattened by C, matching the corners of the side faces.
                const double a = i * M_PI / 3;
                hex.push_back(ArtboardSegPoint({topCentre.x + h.acrossCorners / 2 * std::cos(a),
                                                topCentre.y - h.acrossCorners / 2 * std::sin(a) * C}, true));
            }
            makePathArt(hex, true, styles.face, hdi::core::kPlaceInsideOnTop, group).setName("Top hex");
        }

        const ArtboardPoint down{0, f * w};
        // The lower circle is the upper one dropped by the foreshortened height, so the same arc
        // numbers serve at both ends.
        const auto low = [&](const Bezier& b) { return Bezier{b.p0 + down, b.p1 + down, b.p2 + down, b.p3 + down}; };
        // The chamfer rises 4.67 over the 62.35 - 54 = 8.35 between flat and corner, a slope of
        // about 29 degrees. At shallow tilts the lower circle therefore shows under the two front
        // corners. The piece goes to the bottom of the group, behind the faces.
        if (bottom > 0 && P.tilt < 30) {
            Art s = makePathArt(chainBeziers({rev(low(arc(2))), rev(low(arc(1))),
                                              withEnds(A.bottomMiddleToLeft(), low(arc(1)).p0, A.bottomLeft()),
                                              front.rightToBottomMiddle(), front.bottomMiddleToLeft(),
                                              withEnds(B.rightToBottomMiddle(), front.bottomLeft(), low(arc(3)).p0)},
                                             true),
                                true, styles.face, hdi::core::kPlaceInsideOnBottom, group);
            s.setName("Bottom shoulders");
        }

        if (gGlobals.extrudeApplyWt) {
            PathStyle heavyStyle = styles.outline;
            // The stroke is one open chain, up the left edge, over the back and down the right
            // edge, so the pieces must follow each other end to end.
            std::vector<Bezier> t1{line(B.bottomLeft(), B.topLeft())};
            if (std::fabs(P.tilt) > 30) {
                for (const Face* face : {&leftBack, &back, &rightBack}) {
                    t1.push_back(face->leftToMiddle());
                    t1.push_back(face->middleToRight());
                }
            } else {
                // A chamfered corner sits below the circle's plane, so at shallow tilts the
                // outline crosses the back along the circle instead of dipping into the two back
                // corners.
                t1.push_back(withEnds(leftBack.leftToMiddle(), leftBack.topLeft(), circle[5].p));
                t1.push_back(arc(5));
                t1.push_back(arc(6));
                t1.push_back(withEnds(rightBack.middleToRight(), circle[7].p, rightBack.topRight()));
            }
            t1.push_back(line(A.topRight(), A.bottomRight()));
            makePathArt(chainBeziers(t1, false), false, heavyStyle, hdi::core::kPlaceInsideOnTop, group)
                .setName("Top heavy stroke");
            // A seated part gets no stroke along its underside. Otherwise the chain runs from
            // right to left, picking up where the top stroke ended.
            if (!seated) {
                std::vector<Bezier> b1;
                if (!front.chamfered()) {
                    b1 = {line(A.bottomRight(), front.bottomRight()), line(front.bottomRight(), front.bottomLeft()),
                          line(front.bottomLeft(), B.bottomLeft())};
                } else if (P.tilt >= 30) {
                    for (const Face* face : {&A, &front, &B}) {
                        b1.push_back(face->rightToBottomMiddle());
                        b1.push_back(face->bottomMiddleToLeft());
                    }
                } else {
                    // Same idea as at the top: the lower circle's front arcs replace the edges
                    // around the two front corners.
                    b1 = {A.rightToBottomMiddle(), withEnds(low(arc(1)), A.bottomMiddle(), low(arc(1)).p3),
                          low(arc(2)), withEnds(B.bottomMiddleToLeft(), low(arc(2)).p3, B.bottomLeft())};
                }
                makePathArt(chainBeziers(b1, false), false, heavyStyle, hdi::core::kPlaceInsideOnTop, group)
                    .setName("Bottom heavy stroke");
            }
        }

        // The shank starts as a circle one diameter wide on the underside, or on the top plane
        // when reversed. A seated bolt gets no section and so no shank.
        if (!nut && !seated)
            section = makePathArt(ellipseSegs(reversed ? topCentre : topCentre + down, 72, 72 * C), true,
                                  styles.face, hdi::core::kPlaceInsideOnBottom, group);
        if (nut) section = makePathArt(ellipseSegs(topCentre, 72, 72 * C), true, styles.face,
                                       hdi::core::kPlaceInsideOnTop, group);
        // The front bottom edge was at y = 0, with the base centre at -Y. This puts the base
        // centre, or the top centre when reversed, on the origin, and must precede the scaling,
        // which is about the origin.
        group.translate(0, Y + (reversed ? f * w : 0));
        group.scaleUniform(k, {0, 0});
        fastenerBuild.partHeight = f * w * k * scale;
    }

    group.scaleUniform(scale, {0, 0});
    fastenerBuild.shankDepth = nut ? 0 : fastenerBuild.shankDepth;
    if (nut && !section.isEmpty()) {
        // The projection and fill mode objects have to stay alive through the extrusion, so they
        // are declared in this block.
        const WorkingProjectionScope working(fastenerAxisProjection(axisTilt(FastenerAxisRow::Nut, plane)));
        FillModeForParts fill;
        // The extrusion reads its settings from globals, so both inversion flags are saved and put
        // back afterwards; leaving them set would affect later extrusions.
        const bool inv = gGlobals.extrudeInverted, invBack = gGlobals.extrudeInvertedBackground;
        gGlobals.threadMode = true;
        // The thread length is the true height, while the extrusion depth is foreshortened by w. A
        // heavy nut (index 103) of diameter 10 at scale 1 gives 50.4 x 10 / 72 = 7.
        gGlobals.threadLength = f * k * scale;
        gGlobals.extrudeInverted = gGlobals.extrudeInvertedBackground = true;
        extrudePath(section, hdi::core::Angle::radians(0), f * w * k * scale, false, true, false, false);
        gGlobals.threadMode = false;
        gGlobals.extrudeInverted = inv;
        gGlobals.extrudeInvertedBackground = invBack;
    } else if (!nut && !seated && !gGlobals.symbolNoShank && !section.isEmpty()) {
        FillModeForParts fill;
        Art shank = extrudeFastenerShank(section, plane);
        if (!shank.isEmpty())
            shank.reorder(gGlobals.threadsReversed ? hdi::core::kPlaceInsideOnTop : hdi::core::kPlaceInsideOnBottom,
                          group);
    } else if (!nut) {
        // Without a shank the depth must be zeroed, or a value from an earlier build would be
        // copied into shankExtent below.
        fastenerBuild.shankDepth = 0;
    }

    group.setName(nut ? "Qor nut" : "Qor hex fastener");
    // Copied only now, after the branches above have settled shankDepth.
    fastenerBuild.headExtent = fastenerBuild.partHeight;
    fastenerBuild.shankExtent = fastenerBuild.shankDepth;
    // Stores the index with its nut offset and the diameter before the global scale; a nut records
    // a shank length of 0.
    writeFastenerDictionary(group, popup.chosenEntry().title, gGlobals.fastenerPresetIndex,
                            nut ? kFastenerNut : kFastenerBolt, index, diameter, nut ? 0 : gGlobals.currentPreset.shankLength);
    return group;
}

}  // namespace qor
