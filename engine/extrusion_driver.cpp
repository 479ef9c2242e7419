// The extrusion driver: art by art it picks the extruder that fits (a path, the outline preview of a path,
// a compound path, the cut-out of either), keeps the host's progress display up to date, re-tags groups
// with the working projection, and restacks the results in painter's order along the extrusion direction.
// It sets no undo text and records no action: its callers do, after setting the working projection.
// A depth of 0 makes nothing but a cut-out; what was made is told by the result list (extrudedCount).

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/extrudable.h"
#include "engine/painter_order.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;

namespace {

// The working projection's Z axis, turned round when the view looks from below.
Angle extrusionDirection() {
    const Projection& p = gGlobals.workingProjection;
    return p.zTilt < 0 ? p.zAxis + Angle::degrees(180) : p.zAxis;
}

void readModifierKeys() {
    const std::uint32_t keys = hdi::core::Illustrator::modifierKeys();
    gGlobals.shiftKey = (keys & hdi::core::kShiftKey) != 0;
    gGlobals.altKey = (keys & hdi::core::kAltKey) != 0;
    gGlobals.ctrlKey = gGlobals.commandKey = (keys & hdi::core::kCtrlKey) != 0;
}

// A member of a compound path (directly, or inside a group in it) is extruded through its compound path.
bool insideCompoundPath(const Art& path) {
    const Art parent = path.parent();
    if (parent.isLayerGroup()) return false;
    return parent.isCompoundPath() || parent.parent().isCompoundPath();
}

// A clipping path, a path or a compound path, keeps clipping its group: never extruded or cut out.
bool isClippingPath(const Art& a) { return a.hasAttribute(hdi::core::kArtClipMaskAttr); }

// The host's progress display for one run over a list.
class Progress {
public:
    Progress() : suite_(userSuite()) {
        if (suite_ && suite_->setProgressText) suite_->setProgressText("Extruding selection...");
    }
    ~Progress() {
        if (suite_ && suite_->closeProgress) suite_->closeProgress();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // False when the user asked to stop.
    bool report(std::size_t i, std::size_t n) {
        if (!suite_ || !suite_->updateProgress) return true;
        return suite_->updateProgress(static_cast<std::int64_t>(i), static_cast<std::int64_t>(n));
    }

private:
    const AIUserSuite* suite_;
};

}  // namespace

std::vector<Art> Plugin::extrudeSelection(double depth, bool full, bool seated) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return {};
    const std::vector<Art> selected = doc->selectedArt();
    for (const Art& a : selected)
        if (hasAncestorOfType(a, hdi::core::kPluginArt)) return {};
    std::vector<Art> results = extrudeArtList(selected, depth, full, seated);
    doc->refresh();
    for (Art r : results) r.select();
    return results;
}

Art Plugin::extrudeArtTree(Art art, double depth, bool seated) {
    std::vector<Art> list{art};
    if (art.isGroup()) {
        for (Art c = art.firstChild(); !c.isEmpty(); c = c.nextSibling()) {
            list.push_back(c);
            if (c.isGroup()) extrudeArtTree(c, depth, seated);
        }
    }
    const std::vector<Art> results = extrudeArtList(list, depth, true, seated);
    if (!art.isGroup()) return results.empty() ? Art() : results.front();
    if (art.childCount() > 1) {
        // Members that do not overlap keep the order of their right edges along the Y axis.
        const Angle y = gGlobals.workingProjection.yAxis;
        restackByDepth(art.children(), extrusionDirection(), {y, 4, false});
        if (auto* doc = hdi::core::currentDocument()) doc->refresh();
    }
    return art;
}

std::vector<Art> Plugin::extrudeArtList(const std::vector<Art>& list, double depth, bool full, bool seated) {
    std::vector<Art> results;
    if (!hdi::core::currentDocument()) return results;
    if (!extrudesAtDepth(depth, full)) return results;

    if (full && gGlobals.extrudeInverted && gGlobals.extrudeInvertedCutout) {
        // A member of a compound path is cut out with its compound path, which may move it out when it
        // cuts out its outlines one by one: read which paths are members before any is cut out.
        std::vector<bool> member;
        for (const Art& a : list) member.push_back(a.isPath() && hasAncestorOfType(a, hdi::core::kCompoundPathArt));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Art& a = list[i];
            if (member[i] || (!a.isPath() && !a.isCompoundPath())) continue;
            if (!a.isEditable() || isClippingPath(a)) continue;
            Art made = cutOutArt(a, depth);
            if (made) results.push_back(made);
        }
        return results;
    }

    readModifierKeys();
    const Angle direction = extrusionDirection();
    // Which paths belong to a compound path, read before any outline moves a member out of it.
    std::vector<bool> member(list.size(), false);
    if (!full)
        for (std::size_t i = 0; i < list.size(); ++i) member[i] = list[i].isPath() && insideCompoundPath(list[i]);
    {
        Progress progress;
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A stop asked for between two arts leaves every finished solid whole and the rest untouched.
            if (!progress.report(i, n)) break;
            Art a = list[i];
            // Locked or hidden art (itself or in a locked or hidden group or layer) is left as it is.
            if (a.isEmpty() || a.isLayerGroup() || !a.isEditable()) continue;
            switch (a.artType()) {
                case hdi::core::kGroupArt:
                    writeArtProjectionTag(a, gGlobals.workingProjection, operationParams.extrudeDistance,
                                          operationParams.foreshorten);
                    break;
                case hdi::core::kPathArt:
                    if (isClippingPath(a)) break;
                    if (!hasExtrudableOutline(a)) {
                        results.emplace_back();
                        break;
                    }
                    if (!full) {
                        // A member of a compound path is previewed through its compound path: outlined on
                        // its own it would be moved into a group inside the compound path and not be drawn.
                        if (!member[i]) results.push_back(extrudePathOutline(a, depth));
                    } else if (!a.parent().isEmpty() && !insideCompoundPath(a)) {
                        results.push_back(extrudePath(a, direction, depth, false, true, false, seated));
                    }
                    break;
                case hdi::core::kCompoundPathArt:
                    // Its solid is built from all its members as one shape: one that is locked or hidden
                    // leaves the compound path as it is, that member in it.
                    if (isClippingPath(a) || holdsLockedOrHidden(a)) break;
                    results.push_back(full ? extrudeCompoundGroup(a, direction, depth, seated)
                                           : extrudePathOutline(a, depth));
                    break;
                default: break;
            }
        }
    }

    if (full) {
        restackByDepth(results, direction, {direction, 2, false});
        for (Art r : results) r.select();
    }
    return results;
}

}  // namespace qor
