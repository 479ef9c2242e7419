// Adaptive clipping paths: the clipping path of an object's clipping group, recorded flat beside the
// object's source and rebuilt to follow the object.

#include "core/document_values.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/project_art.h"
#include "engine/selection.h"
#include "geometry/plane_type.h"
#include "objects/object_frame.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::TransformMatrix;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;

namespace {

constexpr const char* kMaskKey = "mvQorMaskDict";
constexpr const char* kClipArtKey = "clipMaskArt";
constexpr const char* kUnreadableMaskMessage =
    "The adaptive clipping path of one or more Transformations objects cannot be read. Their clipping paths are "
    "kept as they are; \"Make clipping path adaptive\" records them again.";
// The most points read back for one path, as many as are ever recorded.
constexpr int kMostPoints = 32000;

Art clipChildOf(const Art& group) {
    if (group.isEmpty() || !group.isGroupClipped()) return Art();
    for (const Art& child : group.children())
        if (child.hasAttribute(hdi::core::kArtClipMaskAttr)) return child;
    return Art();
}

Dictionary pointDictionary(const ArtboardSegPoint& s) {
    Dictionary d;
    d.setReal("inX", s.in.x);
    d.setReal("inY", s.in.y);
    d.setReal("pX", s.p.x);
    d.setReal("pY", s.p.y);
    d.setReal("outX", s.out.x);
    d.setReal("outY", s.out.y);
    d.setBool("corner", s.corner);
    return d;
}

// A length of the record: an absent one leaves `out` as it is; one present must be a usable length, or the
// record cannot be read.
bool recordLength(const Dictionary& d, const char* key, double& out) {
    if (!d.containsKey(key)) return true;
    double v = 0;
    if (!getDocumentNumber(d, key, v) || !isDocumentLength(v)) return false;
    out = v;
    return true;
}

// A length the record cannot do without: one missing is as unreadable as one that does not read, since a clip
// placed from a 0 in its stead is not the one recorded (it would move off the art, which then disappears).
bool requiredLength(const Dictionary& d, const char* key, double& out) {
    return d.containsKey(key) && recordLength(d, key, out);
}

std::optional<ArtboardSegPoint> pointFrom(const Dictionary& d) {
    ArtboardSegPoint s;
    if (d.containsKey("corner") && !d.getBool("corner", s.corner)) return std::nullopt;
    if (!requiredLength(d, "inX", s.in.x) || !requiredLength(d, "inY", s.in.y) || !requiredLength(d, "pX", s.p.x) ||
        !requiredLength(d, "pY", s.p.y) || !requiredLength(d, "outX", s.out.x) || !requiredLength(d, "outY", s.out.y))
        return std::nullopt;
    return s;
}

// The recorded paths; nothing when any part of the record is missing or cannot be read (a damaged or foreign
// file): a clip made from what is left of it would not be the one recorded.
std::optional<std::vector<std::vector<ArtboardSegPoint>>> storedPaths(const Dictionary& maskDict) {
    std::vector<std::vector<ArtboardSegPoint>> paths;
    Array clipPaths;
    if (!maskDict.getArray("clipPaths", clipPaths)) return std::nullopt;
    for (int i = 0; i < clipPaths.size(); ++i) {
        Dictionary entry;
        Array segPts;
        // A path without its points would leave a member of the clip out.
        if (!clipPaths.getDictionary(i, entry) || !entry.getArray("segPts", segPts)) return std::nullopt;
        std::vector<ArtboardSegPoint> points;
        for (int k = 0; k < segPts.size() && k < kMostPoints; ++k) {
            Dictionary pd;
            std::optional<ArtboardSegPoint> point;
            if (segPts.getDictionary(k, pd)) point = pointFrom(pd);
            if (!point) return std::nullopt;
            points.push_back(*point);
        }
        if (!points.empty()) paths.push_back(std::move(points));
    }
    return paths;
}

// The way the object's source goes to its result, which the clip takes as well: onto the left face of the
// object's projection about its anchor, then along its moves.
TransformMatrix objectMap(const ObjectFrame& f) {
    return getPlaneTransform(f.z, Left).matrix(f.h).translated(f.g.x, f.g.y);
}

// Whether two points of a clip are the same: the record keeps its reals in single precision, so a clip
// rebuilt from it lies a few millionths of its size from the one recorded. A thousandth of a point, or a
// millionth of the coordinate, is far below anything a user can see or set.
bool samePoint(ArtboardPoint a, ArtboardPoint b) {
    const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    return a.distanceTo(b) <= std::max(1e-3, 1e-6 * size);
}
bool sameSegPoint(const ArtboardSegPoint& a, const ArtboardSegPoint& b) {
    return a.corner == b.corner && samePoint(a.p, b.p) && samePoint(a.in, b.in) && samePoint(a.out, b.out);
}
bool samePaths(const std::vector<std::vector<ArtboardSegPoint>>& a, const std::vector<std::vector<ArtboardSegPoint>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (std::size_t k = 0; k < a[i].size(); ++k)
            if (!sameSegPoint(a[i][k], b[i][k])) return false;
    }
    return true;
}

// A point of the record; not a number when a key is missing or unreadable.
ArtboardPoint recordedPoint(const Dictionary& d, const char* xKey, const char* yKey) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    return {readDocumentLength(d, xKey, none), readDocumentLength(d, yKey, none)};
}

// The closed paths of a clipping path art, in the order the record keeps them (a compound one gives its
// members); nothing when any of them is open.
std::optional<std::vector<std::vector<ArtboardSegPoint>>> clipPathsOf(const Art& clip) {
    std::vector<Art> tree;
    collectArtTree(clip, tree);
    std::vector<std::vector<ArtboardSegPoint>> paths;
    for (const Art& a : tree) {
        if (!a.isPath()) continue;
        if (!a.path().isClosed()) return std::nullopt;
        paths.push_back(a.path().segPoints(0, kMostPoints));
    }
    return paths;
}

// A locked or hidden clipping path, or a compound one with a locked or hidden member, is the user's to keep
// as it is: making it adaptive would replace it whole.
bool keptAsItIs(const Art& clip) { return !clip.isEditable() || holdsLockedOrHidden(clip); }

Art newClosedPath(const std::vector<ArtboardSegPoint>& points, hdi::core::PaintOrder order, const Art& relative) {
    Art path(hdi::core::kPathArt, order, relative);
    if (path.isEmpty()) return path;
    path.path().setSegPoints(points, 0);
    path.path().setSegmentCount(static_cast<int>(points.size()));
    path.path().setClosed(true);
    return path;
}

}  // namespace

bool Plugin::makeAdaptiveMask(Art object) {
    if (object.isEmpty()) object = objects.currentRecord.art;
    if (object.isEmpty()) return false;
    const Art group = object.parent();
    if (group.isEmpty() || !group.isGroupClipped()) return false;
    const Art clip = clipChildOf(group);
    if (clip.isEmpty()) {
        hdi::core::showAlert("Cannot get the clipping path");
        return false;
    }
    if (keptAsItIs(clip)) {
        hdi::core::showAlert("The clipping path is locked or hidden. Unlock and show it to make it adaptive.");
        return false;
    }
    // The clip is drawn round what the object shows: it is recorded where it lies relative to the source, so
    // that the object's own way back to what it shows puts it where it was drawn (a face seen edge-on has no
    // way back, and its clip is recorded as it lies).
    const TransformationRecord record = readTransformationRecord(object);
    const ArtboardPoint centre = object.pluginGroup().editArt().bounds().center();
    const ObjectFrame f =
        computeObjectFrame(record, centre, gGlobals.currentProjection, gGlobals.auxProjection, gGlobals.lightProjection);
    const TransformMatrix back = objectMap(f).inverse().value_or(TransformMatrix::identity());
    std::vector<std::vector<ArtboardSegPoint>> paths;
    std::vector<Art> tree;
    collectArtTree(clip, tree);
    for (const Art& a : tree) {
        if (!a.isPath()) continue;
        std::vector<ArtboardSegPoint> points;
        for (const ArtboardSegPoint& sp : a.path().segPoints(0, kMostPoints)) points.push_back(back.apply(sp));
        paths.push_back(std::move(points));
    }

    // Made again on a clip that already follows the object, it would write what is written: nothing changes.
    Dictionary groupDict = group.dictionary();
    Dictionary own, inForce;
    Art recorded;
    if (artSubDictionary(group, kMaskKey, false, inForce) && artSubDictionary(object, kMaskKey, false, own) &&
        own.getArt(kClipArtKey, recorded) && recorded == clip &&
        samePoint(recordedPoint(inForce, "refArtCtrPtX", "refArtCtrPtY"), centre) &&
        samePoint(recordedPoint(inForce, "anchorPtOffsetX", "anchorPtOffsetY"), record.anchorOffset) &&
        [&] {
            const auto stored = storedPaths(inForce);
            return stored && samePaths(*stored, paths);
        }())
        return true;

    groupDict.remove(kMaskKey);
    Dictionary mask;
    if (!groupDict.setDictionary(kMaskKey, &mask) || mask.isEmpty()) {
        hdi::core::showAlert("Error: cannot make mask's mvQorMasterDict");
        return false;
    }
    mask.setReal("refArtCtrPtX", centre.x);
    mask.setReal("refArtCtrPtY", centre.y);
    mask.setReal("anchorPtOffsetX", record.anchorOffset.x);
    mask.setReal("anchorPtOffsetY", record.anchorOffset.y);

    if (!artSubDictionary(object, kMaskKey, true, own)) return false;
    own.setArt(kClipArtKey, clip);

    Array clipPaths;
    for (const std::vector<ArtboardSegPoint>& points : paths) {
        Array segPts;
        for (const ArtboardSegPoint& sp : points) segPts.appendEntry(pointDictionary(sp));
        Dictionary entry;
        entry.setArray("segPts", segPts);
        clipPaths.appendEntry(entry);
    }
    mask.setArray("clipPaths", clipPaths);
    return true;
}

void Plugin::rebuildAdaptiveMask(Art object) {
    Dictionary own;
    if (object.isEmpty() || !artSubDictionary(object, kMaskKey, false, own) || hasUnreadableRecord(object)) return;
    // The stored clip is used only while it still lies in the object's own clipping group: a copy of the
    // object, or a damaged record, must never replace another group's clip.
    Art clip;
    // A clip the record names that is gone (the user deleted it) is named no more.
    if (own.getArt(kClipArtKey, clip) && clip.isEmpty()) own.remove(kClipArtKey);
    if (clip.isEmpty() || clip.parent() != object.parent()) clip = clipChildOf(object.parent());
    if (clip.isEmpty()) return;
    const Art group = clip.parent();
    if (!group.isGroupClipped()) return;
    // Locked or hidden since it was made adaptive: it stays as it is until the user unlocks it.
    if (keptAsItIs(clip)) return;
    Dictionary mask;
    if (!artSubDictionary(group, kMaskKey, false, mask)) {
        // Inside the host's update this would come back on every rebuild: say it once per object.
        const std::string once = "mask:" + std::to_string(object.id());
        for (const std::string& r : objects.reportedProblems)
            if (r == once) return;
        objects.reportedProblems.push_back(once);
        hdi::core::showAlert("Cannot get the clipping path dictionary");
        return;
    }
    const hdi::core::PathStyle style = clip.path().style();
    // A record that cannot be read leaves the clip as it is, and is told once for the document.
    const auto stored = storedPaths(mask);
    ArtboardPoint refCentre{0, 0}, anchorOffset{0, 0};
    if (!stored || !requiredLength(mask, "refArtCtrPtX", refCentre.x) ||
        !requiredLength(mask, "refArtCtrPtY", refCentre.y) ||
        !recordLength(mask, "anchorPtOffsetX", anchorOffset.x) || !recordLength(mask, "anchorPtOffsetY", anchorOffset.y)) {
        const hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
        const std::string once = "mask record:" + std::to_string(doc ? doc->id() : 0);
        for (const std::string& r : objects.reportedProblems)
            if (r == once) return;
        objects.reportedProblems.push_back(once);
        hdi::core::showAlert(kUnreadableMaskMessage);
        return;
    }
    const std::vector<std::vector<ArtboardSegPoint>>& paths = *stored;
    if (paths.empty()) return;

    // The recorded clip lies where the source lay; it takes the source's way to the result: moved with
    // the source, then mapped and moved like every member of the source by the rebuild.
    const ArtboardPoint centre = object.pluginGroup().editArt().bounds().center();
    const TransformationRecord record = readTransformationRecord(object);
    const ObjectFrame f =
        computeObjectFrame(record, centre, gGlobals.currentProjection, gGlobals.auxProjection, gGlobals.lightProjection);
    // A clip already where the record puts it stays: replacing it by its like would change the document for
    // nothing.
    const TransformMatrix there = TransformMatrix::translation(centre.x - refCentre.x, centre.y - refCentre.y) * objectMap(f);
    std::vector<std::vector<ArtboardSegPoint>> target = paths;
    for (auto& points : target)
        for (ArtboardSegPoint& sp : points) sp = there.apply(sp);
    const bool shapeOfItsKind = (paths.size() == 1 ? clip.isPath() : clip.isCompoundPath()) &&
                                clip.hasAttribute(hdi::core::kArtClipMaskAttr);
    if (const auto present = clipPathsOf(clip); shapeOfItsKind && present && samePaths(*present, target)) {
        Art recorded;
        if (!own.getArt(kClipArtKey, recorded) || recorded != clip) own.setArt(kClipArtKey, clip);
        if (object.isSelected() && !clip.isSelected()) Art(clip).select();
        return;
    }

    Art made;
    if (paths.size() == 1) {
        made = newClosedPath(paths[0], hdi::core::kPlaceInsideOnTop, group);
    } else {
        made = Art(hdi::core::kCompoundPathArt, hdi::core::kPlaceInsideOnTop, group);
        for (const auto& points : paths) {
            if (made.isEmpty()) break;
            if (newClosedPath(points, hdi::core::kPlaceInsideOnBottom, made).isEmpty()) {
                made.dispose();
                made = Art();
            }
        }
    }
    // The old clip goes only once the new one stands: a failed rebuild never leaves the group unclipped.
    if (made.isEmpty()) return;
    Art(clip).dispose();
    made.path().setStyle(style);
    made.setAttribute(hdi::core::kArtClipMaskAttr, true);

    made.translate(centre - refCentre);
    projectArtToLeftPlane(made, f.z, f.h);
    made.translate(f.g);

    own.setArt(kClipArtKey, made);
    if (object.isSelected()) made.select();
}

}  // namespace qor
