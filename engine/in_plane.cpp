#include "engine/in_plane.h"

#include "engine/art_tree.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/host_calls.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "engine/project_art.h"
#include "engine/selection.h"
#include "engine/shear.h"
#include "core/value_bounds.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <functional>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

// Geometry and gradient or pattern fills together, so that a fill keeps its place on the art.
constexpr int kWithFills = hdi::core::kTransformObjects | hdi::core::kTransformFillGradients |
                           hdi::core::kTransformFillPatterns;

void moveSelectedAnchors(Art path, ArtboardPoint v) {
    Art::Path p = path.path();
    std::vector<hdi::core::ArtboardSegPoint> segs = p.segPoints();
    const std::vector<bool> selected = p.selectedSegments();
    for (std::size_t i = 0; i < segs.size() && i < selected.size(); ++i) {
        if (!selected[i]) continue;
        segs[i].p += v;
        segs[i].in += v;
        segs[i].out += v;
    }
    p.setSegPoints(segs);
}

// Where a move would leave the art: whole art by v, and the selected anchors of the partly selected paths
// with their handles.
bool staysWithinBound(const std::vector<Art>& wholes, const std::vector<Art>& partial, ArtboardPoint v) {
    const hdi::core::TransformMatrix by = hdi::core::TransformMatrix::translation(v.x, v.y);
    for (const Art& art : wholes)
        if (!staysOnArtboard(art, by)) return false;
    for (const Art& path : partial) {
        const std::vector<hdi::core::ArtboardSegPoint> segs = path.path().segPoints();
        const std::vector<bool> selected = path.path().selectedSegments();
        for (std::size_t i = 0; i < segs.size() && i < selected.size(); ++i)
            if (selected[i] && (!isWithinArtboard(segs[i].p + v) || !isWithinArtboard(segs[i].in + v) ||
                                !isWithinArtboard(segs[i].out + v)))
                return false;
    }
    return true;
}

// Copies each selected piece just below itself, the copy deselected: a group stays one group and a compound
// path one compound path. The copy holds only what the change reaches: a locked or hidden member stays where
// it is in the piece, and a copy of it would lie on it.
void copySelectionBelow() {
    for (const SelectedPiece& piece : selectedPieces()) {
        Art copy = duplicatePiece(piece.art, hdi::core::kPlaceBelow, piece.art);
        copy.deselect();
    }
}

// Flattens the selection from the face, transforms each selected leaf in the flat drawing, projects back.
// `opMatrix` is the transform of the flat drawing about the pin: with the face's two maps it tells where
// the art would end, and a result beyond the artboard's bound is refused (`doing` names it) before
// anything changes.
bool transformInPlane(int plane, bool copy, const Projection& projection, const PlaneSettings& settings,
                      ArtboardPoint anchorPoint, const char* doing,
                      const std::function<hdi::core::TransformMatrix(ArtboardPoint)>& opMatrix,
                      const std::function<void(Art&, ArtboardPoint)>& op) {
    if (!documentHasSelection()) return false;
    const bool onFace = plane >= TopLeft && plane <= BottomRight;
    // The exact inverse of the face's map: flattening and projecting back must cancel out on every face.
    const std::optional<PlaneTransform> flatten = onFace ? exactFlattenTransform(projection, plane) : std::nullopt;
    if (onFace && (!flatten || seesFaceEdgeOn(plane, projection))) return false;  // it would collapse the art

    const ArtboardPoint pin = hdi::core::isUnset(anchorPoint) ? selectionReferencePoint() : anchorPoint;
    const hdi::core::TransformMatrix whole =
        onFace ? flatten->matrix(pin) * opMatrix(pin) * getPlaneTransform(projection, plane).matrix(pin) : opMatrix(pin);
    if (!selectionStaysOnArtboard(whole)) {
        tellBeyondArtboard(doing, settings.tellRefusal);
        return false;
    }

    if (copy) copySelectionBelow();
    PlaneSettings inside = settings;
    inside.useRefPts = false;
    inside.copyArt = false;
    inside.checkReach = false;  // the whole command was checked above; the flat drawing is only on the way

    if (onFace) projectSelection(plane - 6, false, pin, projection, inside, flatten);
    for (const SelectedPiece& piece : selectedPieces())
        for (Art art : partsToChange(piece.art)) op(art, pin);
    if (onFace) projectSelection(plane, false, pin, projection, inside);
    return true;
}

}  // namespace

bool moveSelection(bool copy, ArtboardPoint dragStart, ArtboardPoint dragEnd,
                   const std::function<void(const std::string&)>& tellRefusal) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return false;
    const ArtboardPoint v = dragEnd - dragStart;
    // A move by nothing changes nothing (unless it leaves copies): no undo step is named for it.
    if (v == ArtboardPoint{0, 0} && !copy) return false;
    const int fillOptions = hdi::core::kTransformFillGradients | hdi::core::kTransformFillPatterns |
                            hdi::core::kTransformLinkedMasks;
    // What moves, decided before anything does: the art that moves whole, and paths whose selected
    // anchors move alone.
    std::vector<Art> wholes, partial;
    // What a copy is made of: a piece selected whole as one piece, so that a group's copy is one group.
    std::vector<Art> toCopy;
    const auto take = [&](const Art& art) {
        if (!art.isPath() || art.isFullySelected()) {
            wholes.push_back(art);
            toCopy.push_back(art);
        } else if (art.isSelected()) {
            partial.push_back(art);
        }
    };
    for (const SelectedPiece& piece : selectedPieces()) {
        if (piece.whole) {
            toCopy.push_back(piece.art);
            for (const Art& part : partsToChange(piece.art)) wholes.push_back(part);
        } else if (piece.art.isCompoundPath()) {
            // Only some anchors of the compound path are selected: its members move as they are selected.
            std::vector<Art> members;
            collectArtTree(piece.art, members);
            for (const Art& m : members)
                if (m.isPath() && m.isEditable()) take(m);
        } else {
            take(piece.art);
        }
    }
    if (!staysWithinBound(wholes, partial, v)) {
        tellBeyondArtboard("Moving", tellRefusal);
        return false;
    }
    if (copy)
        for (const Art& art : toCopy) {
            Art c = duplicatePiece(art, hdi::core::kPlaceBelow, art);
            c.deselect();
        }
    for (Art art : partial) moveSelectedAnchors(art, v);
    for (Art art : wholes) {
        const bool container = art.isGroup() || art.isCompoundPath() || art.isPluginArt();
        art.translate(v, container ? hdi::core::kTransformChildren : 0);
        art.transform(hdi::core::TransformMatrix::translation(v.x, v.y), fillOptions);
    }
    setUndoRedoTexts("Qor Move");
    registerTransformAgain();
    return true;
}

bool rotateSelectionInPlane(int plane, double angle, bool copy, const Projection& projection,
                            const PlaneSettings& settings, ArtboardPoint anchorPoint) {
    if (!std::isfinite(angle)) return false;
    // A rotation by nothing (or by whole turns) changes nothing unless it leaves copies: no undo step is named
    // and nothing is recorded for it.
    if (std::fmod(angle, 360) == 0 && !copy) return false;
    const bool done = transformInPlane(
        plane, copy, projection, settings, anchorPoint, "Rotating",
        [&](ArtboardPoint pin) { return hdi::core::TransformMatrix::rotation(Angle::degrees(angle), pin); },
        [&](Art& art, ArtboardPoint pin) { art.rotate(Angle::degrees(angle), pin, kWithFills); });
    if (!done) return false;
    setUndoRedoTexts("Qor Rotate");
    registerTransformAgain();
    return true;
}

bool shearSelectionInPlane(int plane, double amount, double axisAngle, bool copy, const PlaneSettings& settings,
                           ArtboardPoint anchorPoint) {
    if (!isShearAmountAccepted(amount) || !std::isfinite(axisAngle)) return false;
    const Projection& projection = settings.useAuxProjectionForTools ? settings.auxProjection : settings.currentProjection;
    const bool done = transformInPlane(
        plane, copy, projection, settings, anchorPoint, "Shearing",
        [&](ArtboardPoint pin) { return shearMatrix(amount, axisAngle, pin); },
        [&](Art& art, ArtboardPoint pin) { shearArt(art, amount, axisAngle, pin); });
    if (!done) return false;
    setUndoRedoTexts("Qor Shear");
    registerTransformAgain();
    return true;
}

bool scaleSelectionInPlane(int plane, double sx, double sy, bool copy, const Projection& projection,
                           const PlaneSettings& settings, ArtboardPoint anchorPoint) {
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return false;
    // A scale of 100 % both ways changes nothing unless it leaves copies, as a rotation by nothing.
    if (sx == 1 && sy == 1 && !copy) return false;
    const bool done = transformInPlane(
        plane, copy, projection, settings, anchorPoint, "Scaling",
        [&](ArtboardPoint pin) { return hdi::core::TransformMatrix::scaling(sx, sy, pin); },
        [&](Art& art, ArtboardPoint pin) { art.scale(sx, sy, pin, kWithFills); });
    if (!done) return false;
    setUndoRedoTexts("Qor Scale");
    registerTransformAgain();
    return true;
}

void shearArt(Art art, double amount, double axisAngle, ArtboardPoint pin) {
    if (art.isEmpty()) return;
    for (const ArtTransformStep& step : shearSteps(amount, axisAngle)) {
        if (step.kind == ArtTransformStep::Kind::Rotate)
            art.rotate(Angle::degrees(step.angle), pin, kWithFills);
        else
            art.scale(step.sx, step.sy, pin, kWithFills);
    }
}

}  // namespace qor
