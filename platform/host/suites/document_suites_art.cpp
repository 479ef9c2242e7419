// The framework's art and path suites on the document model.

#include "platform/host/suites/document_suites_state.h"
#include "platform/suites/document_suites.h"

#include <algorithm>

namespace qorhost::docsuites {
namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;
using qorsuite::ArtID;

// The document of an art together with the art, or nothing.
struct Located {
    // Only doc tells whether the lookup worked. locate fills id with the handle it was given even
    // when no document owns it, so testing id would let an unknown handle through.
    Document* doc = nullptr;
    ArtId id = kNoArt;
    explicit operator bool() const { return doc != nullptr; }
};
// Lookup for reads. Methods that change art use locateForEdit instead, so picking the wrong one of
// the two either lets a change reach read-only art or refuses a harmless read.
Located locate(ArtID art) { return {documentOf(art), art}; }
// The same for a change: nothing for art of a library, which is read only.
Located locateForEdit(ArtID art) { return {editableDocumentOf(art), art}; }

// Guards every cast of a suite order to PaintOrder in create, duplicate and reorder. An order
// other than these four is refused there before the document is touched.
bool validOrder(int order) {
    return order == qorsuite::kPlaceAbove || order == qorsuite::kPlaceBelow || order == qorsuite::kPlaceInsideOnTop ||
           order == qorsuite::kPlaceInsideOnBottom;
}

// The document new art goes into: that of the relative art, else the current one (never a library).
Document* destination(ArtID relative) { return relative != 0 ? editableDocumentOf(relative) : currentDocument(); }

// ---- art -----------------------------------------------------------------------------------------

bool exists(ArtID a) { return documentOf(a) != nullptr; }
// 0 stands for art that no document knows.
int kind(ArtID a) {
    auto l = locate(a);
    return l ? static_cast<int>(l.doc->kind(a)) : 0;
}
qorsuite::DocID document(ArtID a) {
    auto l = locate(a);
    return l ? idOf(*l.doc) : 0;
}
bool isLayerGroup(ArtID a) {
    auto l = locate(a);
    return l && l.doc->isLayer(a);
}
ArtID parent(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->parent(a) : 0;
}
ArtID firstChild(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->firstChild(a) : 0;
}
ArtID lastChild(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->lastChild(a) : 0;
}
ArtID nextSibling(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->nextSibling(a) : 0;
}
ArtID previousSibling(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->previousSibling(a) : 0;
}
int childCount(ArtID a) {
    auto l = locate(a);
    return l ? static_cast<int>(l.doc->childCount(a)) : 0;
}

// With relative 0 the art goes into the current document. A nonzero relative must belong to an
// editable document, and if it does not, the result is 0 rather than a fallback to the current
// document.
ArtID create(int k, int order, ArtID relative) {
    Document* doc = destination(relative);
    if (!doc || !validOrder(order)) return 0;
    const auto po = static_cast<PaintOrder>(order);
    if (k == qorsuite::kArtPlugin) {
        State& s = state();
        // Plugin art returns here and so never receives the current style set further down. Its
        // group comes from the document list, or is an empty name when there is no list.
        return doc->newPluginArt(s.list ? s.list->pluginGroupForNewArt() : std::string(), po, relative);
    }
    // Only these three kinds may reach the cast to ArtKind below. Any other number returns 0 with
    // nothing created.
    if (k != qorsuite::kArtGroup && k != qorsuite::kArtPath && k != qorsuite::kArtCompoundPath) return 0;
    const ArtId id = doc->newArt(static_cast<ArtKind>(k), po, relative);
    // A new path is painted with the document's current style, as one drawn by hand would be.
    if (id != kNoArt && k == qorsuite::kArtPath) doc->setStyle(id, doc->currentStyle());
    return id;
}

// The source is only read, so it is found with locate and may be library art, while the
// destination has to be editable. With relative 0 the copy goes to the current document, even if
// the source lies in another one.
ArtID duplicate(ArtID a, int order, ArtID relative) {
    auto l = locate(a);
    Document* dst = destination(relative);
    if (!l || !dst || !validOrder(order)) return 0;
    const auto po = static_cast<PaintOrder>(order);
    // Within one document the handle alone is enough. Across documents duplicateFrom also needs
    // the source document, because the destination does not hold the art being copied.
    return dst == l.doc ? dst->duplicate(a, po, relative) : dst->duplicateFrom(*l.doc, a, po, relative);
}

// Moves art within its own document only; duplicate is the way to carry art from one document to
// another.
bool reorder(ArtID a, int order, ArtID relative) {
    auto l = locateForEdit(a);
    if (!l || !validOrder(order)) return false;
    // A relative of 0 skips this test and is passed on to the document. An unknown relative has a
    // null document, which differs from l.doc, so it is refused here as well.
    if (relative != 0 && documentOf(relative) != l.doc) return false;
    return l.doc->reorder(a, static_cast<PaintOrder>(order), relative);
}

bool dispose(ArtID a) {
    auto l = locateForEdit(a);
    return l && l.doc->dispose(a);
}

// The two integer arguments are accepted for the suite's signature but have no effect on the
// expansion.
ArtID expand(ArtID a, int, int) {
    auto l = locateForEdit(a);
    return l ? l.doc->expand(a) : 0;
}

// Translates the suite's option bits one by one into xform flags, since the two sets are separate
// constants. Option bits not named here are dropped.
bool transform(ArtID a, const hdi::core::TransformMatrix& m, int options) {
    auto l = locateForEdit(a);
    if (!l) return false;
    // Nonzero when at least one kind of fill is to be transformed. It is needed below to tell a
    // request for fills alone from one that names no target.
    const int fills = options & (qorsuite::kTransformFillGradients | qorsuite::kTransformFillPatterns);
    std::uint32_t o = 0;
    if (options & qorsuite::kTransformFillGradients) o |= xform::FillGradients;
    if (options & qorsuite::kTransformFillPatterns) o |= xform::FillPatterns;
    if (options & qorsuite::kTransformChildren) o |= xform::Children;
    if (options & qorsuite::kTransformLinkedMasks) o |= xform::LinkedMasks;
    // Fills without objects means the outlines stay put. Gradients alone give FillGradients and
    // FillOnly; gradients with objects give FillGradients and Objects; options of 0 give Objects,
    // so a call without flags still transforms the art itself.
    if (fills != 0 && !(options & qorsuite::kTransformObjects))
        o |= xform::FillOnly;
    else
        o |= xform::Objects;
    return l.doc->transform(a, m, o);
}

// Unknown art and art without bounds both give a default rectangle, so a caller cannot tell them
// apart from the result.
ArtboardRect bounds(ArtID a) {
    auto l = locate(a);
    if (!l) return {};
    return l.doc->bounds(a).value_or(ArtboardRect());
}

// Unlike bounds, this reports the lack of bounds through its result, and out keeps its old value
// in that case.
bool transformedBounds(ArtID a, const hdi::core::TransformMatrix& m, ArtboardRect& out) {
    auto l = locate(a);
    if (!l) return false;
    const std::optional<ArtboardRect> b = l.doc->transformedBounds(a, m);
    if (b) out = *b;
    return b.has_value();
}

// Uses the same suiteAttributes helper as matchingArt in the document suite, so the bits read here
// are the ones that a match is tested against.
int attributes(ArtID a) {
    auto l = locate(a);
    if (!l) return 0;
    return suiteAttributes(*l.doc, a);
}

// Sets or clears each attribute named in bits and leaves the others alone. Bits outside the four
// handled here are ignored and do not make the call fail, so bits of 0 on editable art returns
// true.
bool setAttributes(ArtID a, int bits, bool on) {
    auto l = locateForEdit(a);
    if (!l) return false;
    bool ok = true;
    // Selection is changed through select and deselect, not through setAttribute like the other
    // three.
    if (bits & qorsuite::kAttrSelected) ok = (on ? l.doc->select(a) : l.doc->deselect(a)) && ok;
    // The call stands to the left of "&& ok" so that it runs even after an earlier failure. If
    // locking fails and hiding works, the art ends up hidden and the result is still false; there
    // is no rollback.
    for (int bit : {qorsuite::kAttrLocked, qorsuite::kAttrHidden, qorsuite::kAttrClipMask})
        if (bits & bit) ok = l.doc->setAttribute(a, static_cast<std::uint32_t>(bit), on) && ok;
    return ok;
}

bool isGroupClipped(ArtID a) {
    auto l = locate(a);
    return l && l.doc->isGroupClipped(a);
}
bool setGroupClipped(ArtID a, bool on) {
    auto l = locateForEdit(a);
    return l && l.doc->setGroupClipped(a, on);
}
bool isCenterPointVisible(ArtID a) {
    auto l = locate(a);
    return l && l.doc->centerPointVisible(a);
}
bool setCenterPointVisible(ArtID a, bool on) {
    auto l = locateForEdit(a);
    return l && l.doc->setCenterPointVisible(a, on);
}

std::string name(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->name(a) : std::string();
}
bool setName(ArtID a, const std::string& n) {
    auto l = locateForEdit(a);
    return l && l.doc->setName(a, n);
}

// The ref only notes which document and art it stands for. The dictionary suite looks the
// dictionary up on each use, so a ref can be handed out for art whose dictionary cannot be
// reached, and isValid then says so. The caller gives the ref back with release.
qorsuite::DictRef dictionary(ArtID a) {
    auto l = locate(a);
    if (!l) return 0;
    DictRecord rec;
    rec.doc = idOf(*l.doc);
    rec.art = a;
    return newDictRef(std::move(rec));
}

ArtID editGroup(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->editGroup(a) : 0;
}
ArtID resultGroup(ArtID a) {
    auto l = locate(a);
    return l ? l.doc->resultGroup(a) : 0;
}
bool markDirty(ArtID a) {
    auto l = locateForEdit(a);
    return l && l.doc->markDirty(a);
}
bool isDirty(ArtID a) {
    auto l = locate(a);
    return l && l.doc->isDirty(a);
}
// Goes from the instance to its symbol and from there to the symbol's art. The kind is checked
// first so that symbolOf is only asked about instances.
ArtID symbolArt(ArtID a) {
    auto l = locate(a);
    if (!l || l.doc->kind(a) != ArtKind::SymbolInstance) return 0;
    return l.doc->symbolArt(l.doc->symbolOf(a));
}

// The entries are matched to the members of ArtSuite by position. Many share a signature, such as
// parent and firstChild, so swapping two of them would still compile and call the wrong function.
const qorsuite::ArtSuite kArtSuite{
    &exists, &kind, &document, &isLayerGroup,
    &parent, &firstChild, &lastChild, &nextSibling, &previousSibling, &childCount,
    &create, &duplicate, &reorder, &dispose, &expand,
    &transform, &bounds, &transformedBounds,
    &attributes, &setAttributes, &isGroupClipped, &setGroupClipped, &isCenterPointVisible, &setCenterPointVisible,
    &name, &setName,
    &dictionary,
    &editGroup, &resultGroup, &markDirty, &isDirty,
    &symbolArt,
};

// ---- paths ---------------------------------------------------------------------------------------

bool isPathLike(const Located& l) {
    // The document is tested first, so an empty Located never reaches kind. Callers can therefore
    // pass the result of a lookup without a check of their own.
    return l && (l.doc->kind(l.id) == ArtKind::Path || l.doc->kind(l.id) == ArtKind::CompoundPath);
}

int segmentCount(ArtID a) {
    auto l = locate(a);
    return l ? static_cast<int>(l.doc->segmentCount(a)) : 0;
}

// A negative from has to be stopped before the cast, which would turn it into a huge index. A
// count of zero or less simply yields an empty list.
std::vector<ArtboardSegPoint> segPoints(ArtID a, int from, int count) {
    auto l = locate(a);
    if (!l || from < 0 || count <= 0) return {};
    return l.doc->segments(a, static_cast<std::size_t>(from), static_cast<std::size_t>(count));
}

// Overwrites segments from the given index and lengthens the path where needed, but never shortens
// it. Compound paths are refused, as the kind must be exactly Path.
bool setSegPoints(ArtID a, int from, const std::vector<ArtboardSegPoint>& pts) {
    auto l = locateForEdit(a);
    if (!l || l.doc->kind(a) != ArtKind::Path || from < 0) return false;
    const std::size_t end = static_cast<std::size_t>(from) + pts.size();
    // The path must be long enough before the points are written. With 4 segments, from 3 and 3
    // points, end is 6 and the path grows to 6 first; with from 1 and 2 points, end is 3 and the
    // count stays 4. If growing fails, no point is written.
    if (end > l.doc->segmentCount(a) && !l.doc->setSegmentCount(a, end)) return false;
    return l.doc->setSegments(a, static_cast<std::size_t>(from), pts);
}

bool setSegmentCount(ArtID a, int n) {
    auto l = locateForEdit(a);
    // The sign is tested before the cast to an unsigned size, which would make -1 an enormous
    // count.
    return l && n >= 0 && l.doc->setSegmentCount(a, static_cast<std::size_t>(n));
}
bool isClosed(ArtID a) {
    auto l = locate(a);
    return l && l.doc->isClosed(a);
}
bool setClosed(ArtID a, bool c) {
    auto l = locateForEdit(a);
    return l && l.doc->setClosed(a, c);
}
bool reverse(ArtID a) {
    auto l = locateForEdit(a);
    return l && l.doc->reverse(a);
}
double length(ArtID a) {
    auto l = locate(a);
    return isPathLike(l) ? l.doc->length(a) : 0.0;
}
// The area is signed, so a caller that wants the plain size has to take the absolute value. Art
// that is not a path gives 0.
double area(ArtID a) {
    auto l = locate(a);
    return isPathLike(l) ? l.doc->signedArea(a) : 0.0;
}
bool containsPoint(ArtID a, ArtboardPoint p) {
    auto l = locate(a);
    return isPathLike(l) && l.doc->containsPoint(a, p);
}
// Stricter than the other geometry queries: a compound path is never reported as an ellipse.
bool isEllipse(ArtID a) {
    auto l = locate(a);
    return l && l.doc->kind(a) == ArtKind::Path && l.doc->isEllipse(a);
}
// Fails both for art that is not a path and for a path whose document returns no style; out is
// written only on success.
bool style(ArtID a, hdi::core::PathStyle& out) {
    auto l = locate(a);
    if (!isPathLike(l)) return false;
    auto s = l.doc->style(a);
    if (!s) return false;
    out = *s;
    return true;
}
bool setStyle(ArtID a, const hdi::core::PathStyle& s) {
    auto l = locateForEdit(a);
    return isPathLike(l) && l.doc->setStyle(a, s);
}
std::vector<bool> selectedSegments(ArtID a) {
    auto l = locate(a);
    std::vector<bool> out;
    if (!l) return out;
    // Only the anchor counts here. A segment with just a handle selected is reported as false.
    for (auto bits : l.doc->segmentSelection(a)) out.push_back((bits & segsel::Anchor) != 0);
    return out;
}
bool setSegmentSelected(ArtID a, int index, bool on) {
    auto l = locateForEdit(a);
    if (!l || index < 0) return false;
    // Switching on selects the anchor together with both handles, and switching off clears all
    // three, so a selection of single handles is lost either way.
    return l.doc->setSegmentSelection(a, static_cast<std::size_t>(index),
                                      on ? static_cast<std::uint8_t>(segsel::Anchor | segsel::In | segsel::Out) : segsel::None);
}
std::vector<qorsuite::WidthPoint> widthProfile(ArtID a) {
    auto l = locate(a);
    std::vector<qorsuite::WidthPoint> out;
    if (!l) return out;
    for (const auto& w : l.doc->widthProfile(a)) out.push_back({w.fraction, w.width, w.option});
    return out;
}
// Replaces the profile as a whole. WidthPoint without a qualifier is the document's own type,
// whose last field is called option where the suite's is options, so the points are converted one
// at a time.
bool setWidthProfile(ArtID a, const std::vector<qorsuite::WidthPoint>& pts) {
    auto l = locateForEdit(a);
    if (!l) return false;
    std::vector<WidthPoint> profile;
    for (const auto& w : pts) profile.push_back({w.fraction, w.width, w.options});
    return l.doc->setWidthProfile(a, std::move(profile));
}

// Filled by position like the art table; reordering the members of PathSuite means reordering this
// list too.
const qorsuite::PathSuite kPathSuite{
    &segmentCount, &segPoints, &setSegPoints, &setSegmentCount, &isClosed, &setClosed, &reverse,
    &length, &area, &containsPoint, &isEllipse,
    &style, &setStyle,
    &selectedSegments, &setSegmentSelected,
    &widthProfile, &setWidthProfile,
};

}  // namespace

// The table is a constant with static lifetime, so the pointer stays valid while the program runs.
// The type is lost in the cast to void, and the caller must read it as an ArtSuite.
const void* artSuiteTable() { return &kArtSuite; }
const void* pathSuiteTable() { return &kPathSuite; }

}  // namespace qorhost::docsuites
