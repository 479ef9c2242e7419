#include "engine/project_art.h"

#include "engine/art_tree.h"
#include "engine/artboard_reach.h"
#include "engine/host_calls.h"
#include "engine/plane_tag_projection.h"
#include "geometry/plane_type.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "platform/framework/current_document.h"
#include "platform/values/bezier.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

ArtboardPoint CommonReferencePoints::face(int f) const {
    switch (f) {
        case 1: return topLeft;
        case 2: return topRight;
        case 3: return left;
        case 4: return right;
        case 5: return bottomLeft;
        case 6: return bottomRight;
        default: return hdi::core::kUnsetPoint;
    }
}

namespace {

constexpr int kFillOnly = hdi::core::kTransformFillGradients | hdi::core::kTransformFillPatterns;

bool isEllipsePath(const Art& art) { return art.isPath() && art.path().isEllipse(); }

// An ellipse path read as centre + u cos t + v sin t, its anchors at t = 0, 90, 180 and 270 degrees: any
// affine image of the four-arc circle is one, with the handles kappa times the tangent.
struct EllipseFrame {
    ArtboardPoint c, u, v;
    double kappa = 0;

    double dot(ArtboardPoint a, ArtboardPoint b) const { return a.x * b.x + a.y * b.y; }
    // A circle has no axes of its own: its anchors are turned as the plane map asks.
    bool isCircle() const {
        const double uu = dot(u, u), vv = dot(v, v), uv = dot(u, v);
        const double spread = std::hypot((uu - vv) / 2, uv), mean = (uu + vv) / 2;
        return spread <= 1e-6 * mean;
    }
    ArtboardPoint at(double t) const { return c + u * std::cos(t) + v * std::sin(t); }
    ArtboardPoint tangent(double t) const { return v * std::cos(t) - u * std::sin(t); }
};

std::optional<EllipseFrame> ellipseFrame(const std::vector<hdi::core::ArtboardSegPoint>& s) {
    if (s.size() != 4) return std::nullopt;
    EllipseFrame f;
    f.c = (s[0].p + s[1].p + s[2].p + s[3].p) / 4.0;
    f.u = (s[0].p - s[2].p) / 2.0;
    f.v = (s[1].p - s[3].p) / 2.0;
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const ArtboardPoint d = f.tangent(i * std::numbers::pi / 2);
        const double dd = f.dot(d, d);
        if (dd > 0) {
            sum += f.dot(s[i].out - s[i].p, d) / dd;
            ++n;
        }
    }
    if (n == 0) return std::nullopt;
    f.kappa = sum / n;
    return f;
}

std::optional<EllipseFrame> ellipseFrame(const Art& art) {
    if (!isEllipsePath(art)) return std::nullopt;
    return ellipseFrame(art.path().segPoints());
}

// The same ellipse with its anchors moved along the curve onto its own axes, starting at the axis end
// nearest the first anchor and running the same way round. The outline does not change.
std::vector<hdi::core::ArtboardSegPoint> anchoredAtOwnAxes(const EllipseFrame& f) {
    const double uu = f.dot(f.u, f.u), vv = f.dot(f.v, f.v), uv = f.dot(f.u, f.v);
    const double quarter = std::numbers::pi / 2;
    double t = 0.5 * std::atan2(2 * uv, uu - vv);  // a major axis end, within a quarter turn of 0
    if (t > quarter / 2) t -= quarter;
    else if (t < -quarter / 2) t += quarter;
    std::vector<hdi::core::ArtboardSegPoint> segs;
    for (int k = 0; k < 4; ++k) {
        const double tk = t + k * quarter;
        const ArtboardPoint p = f.at(tk), d = f.tangent(tk) * f.kappa;
        segs.emplace_back(p, p - d, p + d, false);
    }
    return segs;
}

void anchorAtOwnAxes(Art& art, const EllipseFrame& f) { art.path().setSegPoints(anchoredAtOwnAxes(f)); }

// The exact box round a closed outline's curves.
std::optional<hdi::core::ArtboardRect> outlineBox(const std::vector<hdi::core::ArtboardSegPoint>& s) {
    std::optional<hdi::core::ArtboardRect> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const hdi::core::ArtboardRect b = hdi::core::Bezier::fromSegPoints(s[i], s[(i + 1) % s.size()]).bounds();
        out = out ? out->united(b) : b;
    }
    return out;
}

// What turning ellipses does to a flattened ellipse, its points as flattened: the flattened ellipse is the
// flat one, so only a circle turns (about its middle, its first and third anchors brought level); another
// keeps its shape and has its anchors moved onto its own axes. None: nothing changes.
std::optional<std::vector<hdi::core::ArtboardSegPoint>> flattenedEllipse(const std::vector<hdi::core::ArtboardSegPoint>& segs) {
    const std::optional<EllipseFrame> f = ellipseFrame(segs);
    if (f && !f->isCircle()) return anchoredAtOwnAxes(*f);
    if (segs.size() < 3) return std::nullopt;
    const std::optional<hdi::core::ArtboardRect> box = outlineBox(segs);
    if (!box) return std::nullopt;
    const TransformMatrix turn = TransformMatrix::rotation(-segs[2].p.angleTo(segs[0].p), box->center());
    std::vector<hdi::core::ArtboardSegPoint> out;
    for (const auto& s : segs) out.push_back(turn.apply(s));
    return out;
}

// The three steps of a plane map on the geometry; a rotation by 0 or a scale by (1, 1) leaves art alone.
void applyMapSteps(Art& art, const PlaneTransform& t, ArtboardPoint pin, int options) {
    if (t.r1 != 0) art.rotate(Angle::degrees(t.r1), pin, options);
    if (t.sx != 1 || t.sy != 1) art.scale(t.sx, t.sy, pin, options);
    if (t.r2 != 0) art.rotate(Angle::degrees(t.r2), pin, options);
}

// The turn that brings the axes of a projected ellipse onto its anchors, by the code projected with: minus
// the map's first turn, the bottom faces' included, so that the anchors meet the scaling axes.
double ellipsePreTurn(const Projection& p, int code) {
    switch (code) {
        case TopLeft: return 90 - p.turn0;
        case TopRight: return -p.turn0;
        case BottomLeft: return p.turn0 - 90;
        case BottomRight: return p.turn0;
        case Left:
        case Freeform: return 90 - p.zTurn0;
        case Right: return -p.xTurn0;
        default: return 0;
    }
}

}  // namespace

namespace {

// The map a plane code applies about pin, with the reference-point pinning and the move after it that the
// settings ask for (the ellipse turn aside, which keeps an ellipse where it is).
struct PlaneMap {
    PlaneTransform t;
    ArtboardPoint pin;
    ArtboardPoint move{0, 0};
    TransformMatrix matrix() const { return t.matrix(pin) * TransformMatrix::translation(move.x, move.y); }
};

PlaneMap planeMapFor(int code, const Projection& projection, ArtboardPoint pin, const PlaneSettings& s,
                     const std::optional<PlaneTransform>& mapOverride) {
    const ProjectionPlacement placed = projectionPlacement(code, pin, s);
    PlaneMap m{mapOverride ? *mapOverride : getPlaneTransform(projection, code), placed.pin};
    if (!hdi::core::isUnset(placed.landing)) m.move = placed.landing - m.pin;
    return m;
}

}  // namespace

ProjectionPlacement projectionPlacement(int code, ArtboardPoint pin, const PlaneSettings& s) {
    if (s.placement) return {hdi::core::isUnset(s.placement->pin) ? pin : s.placement->pin, s.placement->landing};
    // The free plane is the left face of its own turned view.
    if (code == Freeform) code = Left;
    ProjectionPlacement p{pin, hdi::core::kUnsetPoint};
    if (!s.useRefPts) return p;
    const ArtboardPoint facePoint = s.refPoints.face(planeFace(code));
    if (isFlattenPlane(code)) {
        // Flattening turns about the axonometric point and lays the art at the face's ortho point.
        if (!hdi::core::isUnset(s.refPoints.axonometric)) p.pin = s.refPoints.axonometric;
        p.landing = facePoint;
    } else if (code >= TopLeft && code <= BottomRight) {
        // Projecting turns about the face's ortho point and lays the art at the axonometric point.
        if (!hdi::core::isUnset(facePoint)) p.pin = facePoint;
        p.landing = s.refPoints.axonometric;
    }
    return p;
}

void transformArtForPlane(Art art, int code, const Projection& projection, ArtboardPoint pin, bool children,
                          const PlaneSettings& s, const std::optional<PlaneTransform>& mapOverride) {
    if (art.isEmpty() || isTagOnlyPlane(code) || !isKnownPlane(code)) return;
    // The pin the map turns about and the reference-point move after it.
    const PlaneMap map = planeMapFor(code, projection, pin, s, mapOverride);
    const PlaneTransform& t = map.t;
    pin = map.pin;
    const int options = children ? hdi::core::kTransformChildren : 0;

    if (isFlattenPlane(code)) {
        applyMapSteps(art, t, pin, options);
        if (s.rotateEllipses && isEllipsePath(art))
            if (const auto segs = flattenedEllipse(art.path().segPoints())) art.path().setSegPoints(*segs);
    } else {
        // The projected ellipse is the projection of the flat one. A circle is turned first so that its
        // anchors land on the axes; any other ellipse is projected as it is, then its anchors are moved
        // onto the axes of what it became.
        bool reanchor = false;
        if (s.rotateEllipses && isEllipsePath(art)) {
            const std::optional<EllipseFrame> f = ellipseFrame(art);
            reanchor = f && !f->isCircle();
            const double turn = ellipsePreTurn(projection, code);
            if (!reanchor && turn != 0) art.rotate(Angle::degrees(turn), art.bounds().center(), 0);
        }
        applyMapSteps(art, t, pin, options);
        if (reanchor)
            if (const std::optional<EllipseFrame> f = ellipseFrame(art)) anchorAtOwnAxes(art, *f);
    }
    if (map.move != ArtboardPoint{0, 0}) art.translate(map.move, options);

    // Gradient and pattern fills follow the art, those of a container's members too.
    if (children || hasGradientOrPatternFill(art)) art.transform(map.matrix(), kFillOnly | options);
}

void projectArtToLeftPlane(Art art, const Projection& projection, ArtboardPoint pin) {
    if (art.isEmpty()) return;
    const PlaneTransform t = getPlaneTransform(projection, Left);
    applyMapSteps(art, t, pin, hdi::core::kTransformChildren);
    art.transform(t.matrix(pin), kFillOnly | hdi::core::kTransformChildren);
}

void projectArt(Art art, int plane, const Projection& projection, ArtboardPoint pin, bool children,
                const PlaneSettings& s, const std::optional<PlaneTransform>& mapOverride) {
    if (art.isEmpty()) return;
    if (hdi::core::isUnset(pin)) pin = art.bounds().center();
    if (isObjectRecordArt(art)) {
        if (s.projectTransformationObject)
            s.projectTransformationObject(art, plane, projection, projectionPlacement(plane, pin, s));
        return;
    }
    const Projection record = tagProjectionForPlane(projection, plane, s.auxProjection);
    transformArtForPlane(art, plane, projection, pin, children, s, mapOverride);
    writeArtProjectionTag(art, record, 0, true);
}

void projectPiece(Art piece, int plane, const Projection& projection, ArtboardPoint pin, const PlaneSettings& s,
                  const std::optional<PlaneTransform>& mapOverride) {
    const std::vector<Art> parts = partsToChange(piece);
    if (parts.size() == 1 && parts.front() == piece) {
        projectArt(piece, plane, projection, pin, piece.isGroup() || piece.isCompoundPath(), s, mapOverride);
        return;
    }
    for (const Art& part : parts) {
        if (isObjectRecordArt(part)) {
            if (s.projectTransformationObject)
                s.projectTransformationObject(part, plane, projection, projectionPlacement(plane, pin, s));
            continue;
        }
        transformArtForPlane(part, plane, projection, pin, part.isGroup() || part.isCompoundPath(), s, mapOverride);
    }
    writeArtProjectionTag(piece, tagProjectionForPlane(projection, plane, s.auxProjection), 0, true);
}

namespace {

// The box a part of the selection will have once flattened about the origin, as flattening treats art of its
// kind: a transformation object moved by its anchor and rebuilt, an ellipse as turning ellipses leaves it,
// other art as the host moves it (text by its baseline origin, images and symbols by their matrix).
std::optional<hdi::core::ArtboardRect> flattenedBox(const Art& part, int plane, const Projection& projection,
                                                    const TransformMatrix& flat, const PlaneSettings& s) {
    const ProjectionPlacement aboutOrigin{{0, 0}, hdi::core::kUnsetPoint};
    if (isObjectRecordArt(part) && s.projectedObjectBox)
        if (auto box = s.projectedObjectBox(part, plane, projection, aboutOrigin)) return box;
    if (s.rotateEllipses && isEllipsePath(part)) {
        std::vector<hdi::core::ArtboardSegPoint> segs;
        for (const auto& p : part.path().segPoints()) segs.push_back(flat.apply(p));
        if (const auto turned = flattenedEllipse(segs)) return outlineBox(*turned);
        return outlineBox(segs);
    }
    return partBox(part, [&](const Art& a) { return a.transformedBounds(flat); });
}

// The pin of a command that leaves it unset: the middle of the art as it lies flat, so that flattening and
// projecting back (or the other way round) return the art exactly. Projecting turns about the middle of the
// selection; flattening about the point that becomes the middle of the flat drawing: the middle of the
// selection as flattening about the origin will leave it, taken back onto the face.
ArtboardPoint unsetPinFor(int plane, const Projection& projection, const PlaneSettings& s,
                          const std::optional<PlaneTransform>& mapOverride) {
    if (isFlattenPlane(plane)) {
        const TransformMatrix flat = (mapOverride ? *mapOverride : getPlaneTransform(projection, plane)).matrix({0, 0});
        const auto box = [&](const Art& part) { return flattenedBox(part, plane, projection, flat, s); };
        if (const std::optional<TransformMatrix> onFace = flat.inverse())
            if (const std::optional<ArtboardPoint> c = selectionCentreBy(box)) return onFace->apply(*c);
    }
    return selectionReferencePoint();
}

}  // namespace

bool projectSelection(int plane, bool copy, ArtboardPoint pin, Projection projection, const PlaneSettings& s,
                      const std::optional<PlaneTransform>& mapOverride) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return false;
    const int passedPlane = plane;
    if (plane == Freeform) {
        plane = Left;
        projection = s.workingProjection;
    }
    if (hdi::core::isUnset(pin)) pin = unsetPinFor(plane, projection, s, mapOverride);
    const bool copying = copy || s.copyArt;
    // What is projected, decided before anything moves: a group selected whole, a compound path, any other art.
    const std::vector<SelectedPiece> pieces = selectedPieces();

    // Where the art would land, before anything changes: beyond the artboard's bound it is refused.
    // (Transformation objects are handed on; the objects place their own results.)
    if (s.checkReach && !isTagOnlyPlane(plane) && isKnownPlane(plane)) {
        const TransformMatrix m = planeMapFor(plane, projection, pin, s, mapOverride).matrix();
        for (const SelectedPiece& piece : pieces)
            for (const Art& art : partsToChange(piece.art)) {
                if (isObjectRecordArt(art) || containsObjectDictionary(art)) continue;
                if (!staysOnArtboard(art, m)) {
                    tellBeyondArtboard(isFlattenPlane(plane) ? "Flattening" : "Projecting", s.tellRefusal);
                    return false;
                }
            }
    }

    for (const SelectedPiece& piece : pieces) {
        Art art = piece.art;
        if (copying) {
            Art target;
            if (art.isGroup() || art.isCompoundPath()) {
                target = duplicatePiece(art, hdi::core::kPlaceAbove, art);
            } else if (isObjectRecordArt(art)) {
                doc->refresh();
                const Art top = findTopLevelArt(art);
                target = art.duplicate(hdi::core::kPlaceAbove, top.isGroup() && top != art ? top : art);
                art.pluginGroup().editArt().deselect();
            } else if (art.isPluginArt()) {
                target = art.duplicate(hdi::core::kPlaceAbove, art);
            } else {
                const Art top = findTopLevelArt(art);
                target = art.duplicate(hdi::core::kPlaceAbove, top.isGroup() && top != art ? top : art);
            }
            art.deselect();
            doc->refresh();
            projectPiece(target, plane, projection, pin, s, mapOverride);
        } else {
            // Art of a group only partly selected leaves the group, to just above its top-level group.
            const Art top = findTopLevelArt(art);
            if (!top.isEmpty() && top != art) art.reorder(hdi::core::kPlaceAbove, top);
            projectPiece(art, plane, projection, pin, s, mapOverride);
        }
    }
    doc->refresh();
    setUndoRedoTexts("Qor Project" + std::string(projectUndoSuffix(passedPlane)));
    return true;
}

}  // namespace qor
