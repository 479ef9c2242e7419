// The framework's document and document view suites.

#include "platform/host/suites/document_suites_state.h"
#include "platform/suites/document_suites.h"

#include <cmath>

namespace qorhost::docsuites {
namespace {

using hdi::core::ArtboardPoint;
using qorsuite::ArtID;
using qorsuite::DocID;

// Gives 0 when there is no document list, the same as for an empty one.
int count() {
    State& s = state();
    return s.list ? static_cast<int>(s.list->documents().size()) : 0;
}

DocID current() {
    Document* d = currentDocument();
    return d ? idOf(*d) : 0;
}

// Returns 0 for an index out of range and also for an empty slot in the list. With 3 documents,
// indexes 0 to 2 can give an id, and 3 or -1 give 0.
DocID at(int index) {
    State& s = state();
    if (!s.list || index < 0) return 0;
    auto docs = s.list->documents();
    return index < static_cast<int>(docs.size()) && docs[static_cast<std::size_t>(index)] ? idOf(*docs[static_cast<std::size_t>(index)]) : 0;
}

std::vector<ArtID> selectedArt(DocID d) {
    Document* doc = documentById(d);
    return doc ? doc->selection() : std::vector<ArtID>();
}

bool hasSelection(DocID d) {
    Document* doc = documentById(d);
    return doc && doc->hasSelection();
}

// Selecting counts as an edit here: the document must be editable, although reading the selection
// asks only for a known one.
bool deselectAll(DocID d) {
    Document* doc = editableDocumentById(d);
    if (!doc) return false;
    doc->deselectAll();
    return true;
}

// An unknown type matches nothing, so a bad spec narrows the result instead of letting all art
// through.
bool matchesType(ArtKind k, int type) {
    switch (type) {
        case qorsuite::kMatchAny: return true;
        case qorsuite::kMatchGroup: return k == ArtKind::Group;
        case qorsuite::kMatchPath: return k == ArtKind::Path;
        case qorsuite::kMatchCompoundPath: return k == ArtKind::CompoundPath;
        case qorsuite::kMatchPluginArt: return k == ArtKind::PluginArt;
        case qorsuite::kMatchSymbolInstance: return k == ArtKind::SymbolInstance;
        case qorsuite::kMatchRaster: return k == ArtKind::Raster;
        default: return false;
    }
}

// Collects the art that meets at least one spec, in the order allArt gives. An empty list of specs
// therefore finds nothing. The last argument has no effect.
std::vector<ArtID> matchingArt(DocID d, const std::vector<qorsuite::MatchSpec>& specs, int) {
    Document* doc = documentById(d);
    std::vector<ArtID> out;
    if (!doc) return out;
    for (ArtId id : doc->allArt()) {
        // Layers are left out before the specs are looked at, so even kMatchAny does not return
        // them.
        if (doc->isLayer(id)) continue;
        const ArtKind k = doc->kind(id);
        const int bits = suiteAttributes(*doc, id);
        for (const auto& spec : specs) {
            // All attributes of a spec must be set together: one asking for locked and hidden
            // skips art that is only locked. A spec with attributes 0 puts no condition on them.
            if (matchesType(k, spec.type) && (bits & spec.attributes) == spec.attributes) {
                out.push_back(id);
                // Stops at the first spec that fits, so art matching several specs is listed once.
                break;
            }
        }
    }
    return out;
}

// The redraw goes through the document list, so without one the call does nothing.
void refresh(DocID d) {
    Document* doc = documentById(d);
    State& s = state();
    if (doc && s.list) s.list->refreshDocument(*doc);
}

bool isModified(DocID d) {
    Document* doc = documentById(d);
    return doc && doc->isModified();
}
void setModified(DocID d, bool m) {
    if (Document* doc = editableDocumentById(d)) doc->setModified(m);
}
bool isInIsolationMode(DocID d) {
    Document* doc = documentById(d);
    return doc && doc->isInIsolationMode();
}
ArtID isolatedArtParent(DocID d) {
    Document* doc = documentById(d);
    return doc ? doc->isolatedArtParent() : 0;
}
// Isolation does not nest: a document already in it is refused, and has to leave through
// exitIsolationMode first. The art must exist in this same document. The switch itself is made by
// the document list, and the last argument is not used.
bool enterIsolationMode(DocID d, ArtID art, bool) {
    Document* doc = editableDocumentById(d);
    State& s = state();
    if (!doc || !s.list || !doc->exists(art) || doc->isInIsolationMode()) return false;
    return s.list->enterIsolationMode(*doc, art);
}
// Returns false when the document is not in isolation mode, so a repeated exit is reported as a
// failure.
bool exitIsolationMode(DocID d) {
    Document* doc = editableDocumentById(d);
    State& s = state();
    if (!doc || !s.list || !doc->isInIsolationMode()) return false;
    return s.list->exitIsolationMode(*doc);
}
int rulerUnits(DocID d) {
    Document* doc = documentById(d);
    // An unknown document reports points, which a caller cannot tell from a document really set to
    // points.
    return doc ? static_cast<int>(doc->rulerUnits()) : qorsuite::kUnitPoints;
}
int colorModel(DocID d) {
    Document* doc = documentById(d);
    return doc ? static_cast<int>(doc->colorModel()) : qorsuite::kColorModelRGB;
}
ArtID currentLayerGroup(DocID d) {
    Document* doc = documentById(d);
    return doc ? doc->currentLayer() : 0;
}
bool isCurrentLayerEditable(DocID d) {
    Document* doc = documentById(d);
    // The current layer may be missing, so it is compared with kNoArt before being asked whether
    // it is editable.
    return doc && doc->currentLayer() != kNoArt && doc->isEditable(doc->currentLayer());
}
bool currentPathStyle(DocID d, hdi::core::PathStyle& out) {
    Document* doc = documentById(d);
    if (!doc) return false;
    out = doc->currentStyle();
    return true;
}
// This is the style that create in the art suite gives to new paths, so it affects later paths
// made there.
bool setCurrentPathStyle(DocID d, const hdi::core::PathStyle& st) {
    Document* doc = editableDocumentById(d);
    if (!doc) return false;
    doc->setCurrentStyle(st);
    return true;
}
qorsuite::DictRef dictionary(DocID d) {
    Document* doc = documentById(d);
    if (!doc) return 0;
    DictRecord rec;
    // No art is named, so the ref stands for the document's own dictionary. The id is looked up
    // again on each use of the ref.
    rec.doc = d;
    return newDictRef(std::move(rec));
}

// The top-most visible, unlocked path near p: an anchor first, then an outline, then a filled inside (of a
// compound path, where its fill rule fills; the member told is the innermost outline round the point).
qorsuite::HitResult hitTest(DocID d, ArtboardPoint p, double tolerance, int) {
    // On a miss r goes back with its other fields at their defaults and the point as it was asked
    // for.
    qorsuite::HitResult r;
    r.point = p;
    Document* doc = documentById(d);
    if (!doc || !std::isfinite(p.x) || !std::isfinite(p.y)) return r;
    // A tolerance that is negative, infinite or not a number becomes 0, so -3 gives 0 while 2.5
    // stays 2.5. The point has no such fallback; a coordinate that is not finite is a miss.
    const double tol = std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.0;
    // This HitResult is the document's type, not the suite's, and is translated field by field
    // below. The filter leaves out art that is not a path or cannot be edited.
    const HitResult h = doc->hitTest(p, tol, HitFilter{.pathsOnly = true, .editableOnly = true});
    if (!h.hit() || h.path == kNoArt) return r;
    r.art = h.path;
    switch (h.kind) {
        case HitResult::Kind::Anchor:
        case HitResult::Kind::Segment:
            // Anchors and segments carry the same details and differ only in the kind reported.
            // Here the point becomes the one found on the path, replacing the one asked for.
            r.kind = h.kind == HitResult::Kind::Anchor ? qorsuite::kHitAnchor : qorsuite::kHitSegment;
            r.segment = static_cast<int>(h.segment);
            r.t = h.t;
            r.point = h.point;
            // The curve is filled in only if the document has one for this segment; otherwise
            // r.bezier keeps its default.
            if (auto b = doc->bezier(h.path, h.segment)) r.bezier = *b;
            break;
        // Any remaining kind of hit is told as a fill. It has no segment or curve, and r.point
        // stays the point asked for.
        default:
            r.kind = qorsuite::kHitFill;
            break;
    }
    return r;
}

// Entries go by position, and several share a signature, such as hasSelection and isModified, so a
// mix-up in the order would not be caught by the compiler.
const qorsuite::DocumentSuite kDocumentSuite{
    &count, &current, &at,
    &selectedArt, &hasSelection, &deselectAll, &matchingArt,
    &refresh, &isModified, &setModified,
    &isInIsolationMode, &isolatedArtParent, &enterIsolationMode, &exitIsolationMode,
    &rulerUnits, &colorModel, &currentLayerGroup, &isCurrentLayerEditable, &currentPathStyle, &setCurrentPathStyle,
    &dictionary,
    &hitTest,
};

// ---- view ----------------------------------------------------------------------------------------

double zoom(DocID d) {
    // An unknown document reads as a zoom of 1.0, a value that can be divided by, unlike 0.
    Document* doc = documentById(d);
    return doc ? doc->view().zoom() : 1.0;
}
// The view setters look the document up with documentById, not the editable lookup that
// setModified uses, so zooming and moving the view are not held to the rule for edits.
bool setZoom(DocID d, double z) {
    Document* doc = documentById(d);
    return doc && doc->view().setZoom(z);
}
ArtboardPoint center(DocID d) {
    Document* doc = documentById(d);
    return doc ? doc->view().center() : ArtboardPoint();
}
bool setCenter(DocID d, ArtboardPoint p) {
    Document* doc = documentById(d);
    return doc && doc->view().setCenter(p);
}
hdi::core::Rect viewBounds(DocID d) {
    Document* doc = documentById(d);
    return doc ? doc->view().visibleRect() : hdi::core::Rect();
}
hdi::core::ArtboardRect visibleArtboardRect(DocID d) {
    Document* doc = documentById(d);
    return doc ? doc->view().visibleArtboardRect() : hdi::core::ArtboardRect();
}
// For an unknown document the coordinates pass through unchanged, so (10, 20) stays (10, 20) with
// no scaling or shift. viewToArtboard does the same in the other direction.
hdi::core::Point artboardToView(DocID d, ArtboardPoint p) {
    Document* doc = documentById(d);
    return doc ? doc->view().artboardToView(p) : hdi::core::Point(p.x, p.y);
}
ArtboardPoint viewToArtboard(DocID d, hdi::core::Point p) {
    Document* doc = documentById(d);
    return doc ? doc->view().viewToArtboard(p) : ArtboardPoint(p.x, p.y);
}

// Also filled by position, in the order of the members of DocumentViewSuite.
const qorsuite::DocumentViewSuite kDocumentViewSuite{
    &zoom, &setZoom, &center, &setCenter, &viewBounds, &visibleArtboardRect, &artboardToView, &viewToArtboard,
};

}  // namespace

// Document and view functions are two separate tables, so the caller must cast each pointer to its
// own suite type.
const void* documentSuiteTable() { return &kDocumentSuite; }
const void* documentViewSuiteTable() { return &kDocumentViewSuite; }

}  // namespace qorhost::docsuites
