// Adaptive clipping paths: the clipping path of an object's clipping group, recorded flat beside the
// object's source and rebuilt to follow the object.

#include "core/document_values.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/project_art.h"
#include "objects/object_frame.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"

#include <string>
#include <vector>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;

namespace {

constexpr const char* kMaskKey = "mvQorMaskDict";
constexpr const char* kClipArtKey = "clipMaskArt";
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

ArtboardSegPoint pointFrom(const Dictionary& d) {
    ArtboardSegPoint s;
    d.getBool("corner", s.corner);
    s.in.x = readDocumentLength(d, "inX", s.in.x);
    s.in.y = readDocumentLength(d, "inY", s.in.y);
    s.p.x = readDocumentLength(d, "pX", s.p.x);
    s.p.y = readDocumentLength(d, "pY", s.p.y);
    s.out.x = readDocumentLength(d, "outX", s.out.x);
    s.out.y = readDocumentLength(d, "outY", s.out.y);
    return s;
}

std::vector<std::vector<ArtboardSegPoint>> storedPaths(const Dictionary& maskDict) {
    std::vector<std::vector<ArtboardSegPoint>> paths;
    Array clipPaths;
    if (!maskDict.getArray("clipPaths", clipPaths)) return paths;
    for (int i = 0; i < clipPaths.size(); ++i) {
        Dictionary entry;
        Array segPts;
        if (!clipPaths.getDictionary(i, entry) || !entry.getArray("segPts", segPts)) continue;
        std::vector<ArtboardSegPoint> points;
        for (int k = 0; k < segPts.size() && k < kMostPoints; ++k) {
            Dictionary pd;
            if (segPts.getDictionary(k, pd)) points.push_back(pointFrom(pd));
        }
        if (!points.empty()) paths.push_back(std::move(points));
    }
    return paths;
}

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
    Dictionary groupDict = group.dictionary();
    groupDict.remove(kMaskKey);
    Dictionary mask;
    if (!groupDict.setDictionary(kMaskKey, &mask) || mask.isEmpty()) {
        hdi::core::showAlert("Error: cannot make mask's mvQorMasterDict");
        return false;
    }
    const TransformationRecord record = readTransformationRecord(object);
    const ArtboardPoint centre = object.pluginGroup().editArt().bounds().center();
    mask.setReal("refArtCtrPtX", centre.x);
    mask.setReal("refArtCtrPtY", centre.y);
    mask.setReal("anchorPtOffsetX", record.anchorOffset.x);
    mask.setReal("anchorPtOffsetY", record.anchorOffset.y);

    Dictionary own;
    if (!artSubDictionary(object, kMaskKey, true, own)) return false;
    own.setArt(kClipArtKey, clip);

    std::vector<Art> tree;
    collectArtTree(clip, tree);
    Array clipPaths;
    for (const Art& a : tree) {
        if (!a.isPath()) continue;
        Array segPts;
        for (const ArtboardSegPoint& s : a.path().segPoints(0, kMostPoints)) segPts.appendEntry(pointDictionary(s));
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
    own.getArt(kClipArtKey, clip);
    if (clip.isEmpty() || clip.parent() != object.parent()) clip = clipChildOf(object.parent());
    if (clip.isEmpty()) return;
    const Art group = clip.parent();
    if (!group.isGroupClipped()) return;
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
    const std::vector<std::vector<ArtboardSegPoint>> paths = storedPaths(mask);
    if (paths.empty()) return;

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

    // The recorded clip lies where the source lay; it takes the source's way to the result: moved with
    // the source, then mapped and moved like every member of the source by the rebuild.
    const ArtboardPoint refCentre{readDocumentLength(mask, "refArtCtrPtX", 0), readDocumentLength(mask, "refArtCtrPtY", 0)};
    const ArtboardPoint centre = object.pluginGroup().editArt().bounds().center();
    made.translate(centre - refCentre);
    const TransformationRecord record = readTransformationRecord(object);
    const ObjectFrame f =
        computeObjectFrame(record, centre, gGlobals.currentProjection, gGlobals.auxProjection, gGlobals.lightProjection);
    projectArtToLeftPlane(made, f.z, f.h);
    made.translate(f.g);

    own.setArt(kClipArtKey, made);
    if (object.isSelected()) made.select();
}

}  // namespace qor
