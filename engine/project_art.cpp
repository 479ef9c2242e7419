#include "engine/project_art.h"

#include "engine/art_tree.h"
#include "engine/host_calls.h"
#include "engine/plane_tag_projection.h"
#include "geometry/plane_type.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "platform/framework/current_document.h"

#include <algorithm>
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

// The three steps of a plane map on the geometry; a rotation by 0 or a scale by (1, 1) leaves art alone.
void applyMapSteps(Art& art, const PlaneTransform& t, ArtboardPoint pin, int options) {
    if (t.r1 != 0) art.rotate(Angle::degrees(t.r1), pin, options);
    if (t.sx != 1 || t.sy != 1) art.scale(t.sx, t.sy, pin, options);
    if (t.r2 != 0) art.rotate(Angle::degrees(t.r2), pin, options);
}

// The turn that brings the axes of a projected ellipse onto its anchors, by the code projected with.
double ellipsePreTurn(const Projection& p, int code) {
    switch (code) {
        case TopLeft:
        case BottomLeft: return 90 - p.turn0;
        case TopRight:
        case BottomRight: return -p.turn0;
        case Left:
        case Freeform: return 90 - p.zTurn0;
        case Right: return -p.xTurn0;
        default: return 0;
    }
}

}  // namespace

void transformArtForPlane(Art art, int code, const Projection& projection, ArtboardPoint pin, bool children,
                          const PlaneSettings& s, const std::optional<PlaneTransform>& mapOverride) {
    if (art.isEmpty() || isTagOnlyPlane(code) || !isKnownPlane(code)) return;
    const PlaneTransform t = mapOverride ? *mapOverride : getPlaneTransform(projection, code);
    const int options = children ? hdi::core::kTransformChildren : 0;
    ArtboardPoint move{0, 0};  // the reference-point move after the map

    if (isFlattenPlane(code)) {
        if (s.useRefPts && !hdi::core::isUnset(s.refPoints.axonometric)) pin = s.refPoints.axonometric;
        applyMapSteps(art, t, pin, options);
        if (s.rotateEllipses && isEllipsePath(art)) {
            const auto segs = art.path().segPoints();
            if (segs.size() >= 3) {
                const Angle dir = segs[2].p.angleTo(segs[0].p);
                art.rotate(-dir, art.bounds().center(), 0);
            }
        }
        const ArtboardPoint facePoint = s.refPoints.face(planeFace(code));
        if (s.useRefPts && !hdi::core::isUnset(facePoint)) move = facePoint - pin;
    } else {
        const bool onFace = code >= TopLeft && code <= BottomRight;
        if (onFace && s.useRefPts && !hdi::core::isUnset(s.refPoints.face(planeFace(code))))
            pin = s.refPoints.face(planeFace(code));
        if (s.rotateEllipses && isEllipsePath(art)) {
            const double turn = ellipsePreTurn(projection, code);
            if (turn != 0) art.rotate(Angle::degrees(turn), art.bounds().center(), 0);
        }
        applyMapSteps(art, t, pin, options);
        if (onFace && s.useRefPts && !hdi::core::isUnset(s.refPoints.axonometric)) move = s.refPoints.axonometric - pin;
    }
    if (move != ArtboardPoint{0, 0}) art.translate(move, options);

    // Gradient and pattern fills follow the art, those of a container's members too.
    if (children || hasGradientOrPatternFill(art))
        art.transform(t.matrix(pin) * TransformMatrix::translation(move.x, move.y), kFillOnly | options);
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
        if (s.projectTransformationObject) s.projectTransformationObject(art, plane, projection, pin);
        return;
    }
    const Projection record = tagProjectionForPlane(projection, plane, s.auxProjection);
    transformArtForPlane(art, plane, projection, pin, children, s, mapOverride);
    writeArtProjectionTag(art, record, 0, true);
}

namespace {

bool insideAny(const Art& art, const std::vector<Art>& containers) {
    for (Art p = art.parent(); !p.isEmpty() && !p.isLayerGroup(); p = p.parent())
        if (std::find(containers.begin(), containers.end(), p) != containers.end()) return true;
    return false;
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
    if (hdi::core::isUnset(pin)) pin = selectionReferencePoint();
    const bool copying = copy || s.copyArt;

    // Containers projected with their members; art inside them is skipped. (Art moved in the paint
    // order keeps being recognised as inside, which a nesting depth alone would not.)
    std::vector<Art> handled;
    for (Art art : doc->selectedArt()) {
        if (!art.isSelected() || art.isLayerGroup()) continue;
        if (insideAny(art, handled)) continue;

        bool children = false;
        if (art.isGroup()) {
            if (containsObjectDictionary(art) || !art.isFullySelected()) continue;
            children = true;
            handled.push_back(art);
        } else if (art.isCompoundPath()) {
            children = true;
            handled.push_back(art);
        } else if (art.isPluginArt()) {
            handled.push_back(art);  // its edit art moves with it
        }

        if (copying) {
            Art target;
            if (art.parent().isCompoundPath()) continue;
            if (art.isGroup() || art.isCompoundPath()) {
                target = art.duplicate(hdi::core::kPlaceAbove, art);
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
            projectArt(target, plane, projection, pin, children, s, mapOverride);
        } else {
            const Art top = findTopLevelArt(art);
            if (!top.isEmpty() && top != art) art.reorder(hdi::core::kPlaceAbove, top);
            projectArt(art, plane, projection, pin, children, s, mapOverride);
        }
    }
    doc->refresh();
    setUndoRedoTexts("Qor Project" + std::string(projectUndoSuffix(passedPlane)));
    return true;
}

}  // namespace qor
