// Paths, text, placed art and styles of a document.

#include "platform/host/document/document.h"

#include <algorithm>
#include <cmath>

namespace qorhost {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {
// The anchor and both handles must be finite: one NaN or infinite coordinate in any of the three
// points refuses the segment.
bool finite(const ArtboardSegPoint& s) {
    auto ok = [](ArtboardPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    return ok(s.p) && ok(s.in) && ok(s.out);
}
// An empty list passes, so setSegments can empty a path with it.
bool allFinite(const std::vector<ArtboardSegPoint>& segs) { return std::all_of(segs.begin(), segs.end(), finite); }

// Keeps the selection list as long as the segment list; new points are selected when the whole path was.
void fitSelection(PathData& p, bool wasFully) {
    // Flags are kept by index; resizing only cuts or adds at the end. With 3 flags and 5 segments,
    // a fully selected path gets two more anchor flags, any other path two cleared ones.
    p.selection.resize(p.segments.size(), wasFully ? segsel::Anchor : segsel::None);
}

// Must be asked before the segments or flags are touched, since it judges the old state. Only the
// anchor bit counts, not the handle bits. The test for an empty list is needed because all_of is
// true of nothing, which would make a path without points count as fully selected.
bool wasFullySelected(const ArtNode& n) {
    const auto& s = n.path.selection;
    return n.has(attr::Selected) && !s.empty() &&
           std::all_of(s.begin(), s.end(), [](std::uint8_t b) { return (b & segsel::Anchor) != 0; });
}
}  // namespace

std::vector<ArtboardSegPoint> Document::segments(ArtId path) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    return n ? n->path.segments.toVector() : std::vector<ArtboardSegPoint>{};
}

std::vector<ArtboardSegPoint> Document::segments(ArtId path, std::size_t from, std::size_t count) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    if (!n || from >= n->path.segments.size()) return {};
    // The count is cut to what is left before it is added, so a huge count can't overflow. With 10
    // segments, from 7 and count 5, min(5, 3) gives an end of 10, which is one past the last
    // segment taken.
    std::size_t end = from + std::min(count, n->path.segments.size() - from);
    return n->path.segments.slice(from, end);
}

bool Document::setSegments(ArtId path, const std::vector<ArtboardSegPoint>& segs) {
    ArtNode* n = findKind(path, ArtKind::Path);
    // Everything is checked before the first write, so a refused call leaves the path as it was.
    if (!n || !allFinite(segs)) return false;
    bool full = wasFullySelected(*n);
    n->path.segments = segs;
    fitSelection(n->path, full);
    // The selection is brought up to date above the path before the change is reported: observers
    // are called at once, in the middle of the work, and should find segments, flags and selection
    // agreeing.
    refreshSelectionUp(path);
    changed(path);
    return true;
}

// Overwrites from the given index and grows the path where needed, but never shortens it. A start
// equal to the size appends; one beyond it is refused, as it would leave a gap.
bool Document::setSegments(ArtId path, std::size_t from, const std::vector<ArtboardSegPoint>& segs) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n || !allFinite(segs) || from > n->path.segments.size()) return false;
    bool full = wasFullySelected(*n);
    // With 4 segments, from 3 and 3 new ones, the path grows to 6: segment 3 is overwritten, 4 and
    // 5 are new.
    if (from + segs.size() > n->path.segments.size()) n->path.segments.resize(from + segs.size());
    for (std::size_t i = 0; i < segs.size(); ++i) n->path.segments.set(from + i, segs[i]);
    fitSelection(n->path, full);
    refreshSelectionUp(path);
    changed(path);
    return true;
}

std::size_t Document::segmentCount(ArtId path) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    return n ? n->path.segments.size() : 0;
}

bool Document::setSegmentCount(ArtId path, std::size_t n) {
    ArtNode* a = findKind(path, ArtKind::Path);
    if (!a || n > 32000) return false;
    bool full = wasFullySelected(*a);
    // Copied before the resize, so that growing repeats the last point of the old path; an empty
    // path is filled with default points.
    ArtboardSegPoint fill = a->path.segments.empty() ? ArtboardSegPoint() : a->path.segments.back();
    a->path.segments.resize(n, fill);
    fitSelection(a->path, full);
    refreshSelectionUp(path);
    changed(path);
    return true;
}

bool Document::insertSegments(ArtId path, std::size_t at, const std::vector<ArtboardSegPoint>& segs) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n || at > n->path.segments.size() || !allFinite(segs)) return false;
    bool full = wasFullySelected(*n);
    // The flag list may be shorter than the segment list. It is padded to the old segment count
    // first, or the insert position below could lie past its end.
    n->path.selection.resize(n->path.segments.size(), segsel::None);
    n->path.segments.insert(at, segs);
    // The flags go in at the same index as the segments, so the points behind them keep their own.
    // Inserting 2 at index 1 moves the flag of old point 1 to index 3.
    n->path.selection.insert(n->path.selection.begin() + static_cast<std::ptrdiff_t>(at), segs.size(),
                             full ? segsel::Anchor : segsel::None);
    refreshSelectionUp(path);
    changed(path);
    return true;
}

bool Document::removeSegments(ArtId path, std::size_t from, std::size_t count) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n || from >= n->path.segments.size()) return false;
    bool full = wasFullySelected(*n);
    std::size_t end = from + std::min(count, n->path.segments.size() - from);
    // Padded before anything is erased, so that the range from..end exists in both lists and the
    // same points leave each.
    n->path.selection.resize(n->path.segments.size(), segsel::None);
    n->path.segments.erase(from, end);
    n->path.selection.erase(n->path.selection.begin() + static_cast<std::ptrdiff_t>(from),
                            n->path.selection.begin() + static_cast<std::ptrdiff_t>(end));
    fitSelection(n->path, full);
    refreshSelectionUp(path);
    changed(path);
    return true;
}

bool Document::isClosed(ArtId path) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    return n && n->path.closed;
}

bool Document::setClosed(ArtId path, bool closed) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n) return false;
    // Only a real change is reported, but setting the state the path already has still succeeds.
    if (n->path.closed != closed) {
        n->path.closed = closed;
        changed(path);
    }
    return true;
}

bool Document::reverse(ArtId path) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n) return false;
    auto& segs = n->path.segments;
    auto& sel = n->path.selection;
    sel.resize(segs.size(), segsel::None);
    // A closed path keeps its first anchor; an open one starts at its former end.
    const std::size_t first = n->path.closed && !segs.empty() ? 1 : 0;
    // The flags must be turned over from the same index as the segments. Closed A B C D becomes A
    // D C B, open A B C D becomes D C B A.
    segs.reverse(first);
    std::reverse(sel.begin() + first, sel.end());
    // Run the other way, a point's incoming handle is its outgoing one, so the two handle bits
    // trade places. This goes for the kept first anchor too, hence the loop over all flags.
    for (auto& b : sel) {
        std::uint8_t in = b & segsel::In, out = b & segsel::Out;
        b = static_cast<std::uint8_t>((b & segsel::Anchor) | (in ? segsel::Out : 0) | (out ? segsel::In : 0));
    }
    changed(path);
    return true;
}

bool Document::setStartSegment(ArtId path, std::size_t k) {
    ArtNode* n = findKind(path, ArtKind::Path);
    // Only a closed path can start elsewhere without changing its shape, so an open one is
    // refused.
    if (!n || !n->path.closed || k >= n->path.segments.size()) return false;
    n->path.selection.resize(n->path.segments.size(), segsel::None);
    n->path.segments.rotate(k);
    // Flag k comes to the front and the earlier ones go to the end: with k = 2, flags A B C D
    // become C D A B.
    std::rotate(n->path.selection.begin(), n->path.selection.begin() + static_cast<std::ptrdiff_t>(k), n->path.selection.end());
    if (k != 0) changed(path);
    return true;
}

Outline Document::outline(ArtId path) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    if (!n) return {};
    return {n->path.segments.toVector(), n->path.closed};
}

// The qualifier is needed: inside the class the plain name finds the member, which hides the free
// function taking an outline.
std::size_t Document::bezierCount(ArtId path) const { return qorhost::bezierCount(outline(path)); }

std::optional<hdi::core::Bezier> Document::bezier(ArtId path, std::size_t i) const { return bezierOf(outline(path), i); }

namespace {
// Collects paths depth first, in child order, so the first one found is the one whose style stands
// for a compound path. Groups inside a compound path are entered; plug-in art and other kinds add
// nothing.
void gatherPaths(const Document& d, ArtId id, std::vector<ArtId>& out) {
    switch (d.kind(id)) {
        case ArtKind::Path: out.push_back(id); break;
        case ArtKind::CompoundPath:
        case ArtKind::Group:
            for (ArtId c : d.children(id)) gatherPaths(d, c, out);
            break;
        default: break;
    }
}
}  // namespace

double Document::length(ArtId id) const {
    if (kind(id) != ArtKind::Path && kind(id) != ArtKind::CompoundPath) return 0.0;
    std::vector<ArtId> paths;
    gatherPaths(*this, id, paths);
    double total = 0.0;
    for (ArtId p : paths) total += outlineLength(outline(p));
    return total;
}

// Areas are added with their signs, so outlines running opposite ways subtract: an outer 100 and a
// hole of -20 give 80.
double Document::signedArea(ArtId id) const {
    if (kind(id) != ArtKind::Path && kind(id) != ArtKind::CompoundPath) return 0.0;
    std::vector<ArtId> paths;
    gatherPaths(*this, id, paths);
    double total = 0.0;
    for (ArtId p : paths) total += qorhost::signedArea(outline(p));
    return total;
}

bool Document::containsPoint(ArtId id, ArtboardPoint p) const {
    if (kind(id) != ArtKind::Path && kind(id) != ArtKind::CompoundPath) return false;
    std::vector<ArtId> paths;
    gatherPaths(*this, id, paths);
    if (paths.empty()) return false;
    std::vector<Outline> outlines;
    for (ArtId a : paths) outlines.push_back(outline(a));
    // The first path's fill rule serves the whole shape. Whether the fill is on is not asked here,
    // unlike in hit testing.
    bool evenOdd = find(paths.front())->path.style->fill.evenOdd;
    return qorhost::containsPoint(outlines, p, evenOdd ? FillRule::EvenOdd : FillRule::NonZero);
}

bool Document::isEllipse(ArtId path) const {
    if (kind(path) != ArtKind::Path) return false;
    return qorhost::isEllipse(outline(path));
}

std::vector<WidthPoint> Document::widthProfile(ArtId path) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    return n ? n->path.widthProfile.get() : std::vector<WidthPoint>{};
}

bool Document::setWidthProfile(ArtId path, std::vector<WidthPoint> profile) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n) return false;
    // All points are checked before any is stored. Clamping can't stand in for this, as a NaN
    // fraction would pass through it and upset the sort.
    for (const auto& w : profile)
        if (!std::isfinite(w.fraction) || !std::isfinite(w.width) || w.width < 0) return false;
    for (auto& w : profile) w.fraction = std::clamp(w.fraction, 0.0, 1.0);
    // Stable, so points at the same fraction stay in the order given, including those that
    // clamping brought together at 0 or 1.
    std::stable_sort(profile.begin(), profile.end(),
                     [](const WidthPoint& a, const WidthPoint& b) { return a.fraction < b.fraction; });
    n->path.widthProfile = std::move(profile);
    changed(path);
    return true;
}

// ---- text, placed, instances -------------------------------------------------------------------

std::string Document::text(ArtId id) const {
    const ArtNode* n = findKind(id, ArtKind::Text);
    return n ? n->text->text : std::string();
}

bool Document::setText(ArtId id, const std::string& t) {
    ArtNode* n = findKind(id, ArtKind::Text);
    if (!n) return false;
    n->text.edit().text = t;
    changed(id);
    return true;
}

bool Document::setTextLook(ArtId id, double fontSize, const hdi::core::ArtColor& fill) {
    ArtNode* n = findKind(id, ArtKind::Text);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // infinity is left to the second test.
    if (!n || !(fontSize > 0) || !std::isfinite(fontSize)) return false;
    n->text.edit().fontSize = fontSize;
    n->text.edit().fill = fill;
    changed(id);
    return true;
}

std::optional<ArtboardPoint> Document::textPosition(ArtId id) const {
    const ArtNode* n = findKind(id, ArtKind::Text);
    if (!n) return std::nullopt;
    return n->text->position;
}

std::optional<hdi::core::TransformMatrix> Document::artMatrix(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n) return std::nullopt;
    // Placed and raster art keep their matrix in the same place, symbol instances in their own;
    // setArtMatrix must make the same choice.
    if (n->kind == ArtKind::Placed || n->kind == ArtKind::Raster) return n->placed->matrix;
    if (n->kind == ArtKind::SymbolInstance) return n->instance->matrix;
    return std::nullopt;
}

// A collapsed matrix is taken: transforming can leave one (art projected onto a face seen edge-on), and a
// saved document must read back as it was.
bool Document::setArtMatrix(ArtId id, const hdi::core::TransformMatrix& m) {
    ArtNode* n = find(id);
    if (!n || !std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return false;
    if (n->kind == ArtKind::Placed || n->kind == ArtKind::Raster) n->placed.edit().matrix = m;
    else if (n->kind == ArtKind::SymbolInstance) n->instance.edit().matrix = m;
    else return false;
    changed(id);
    return true;
}

// ---- styles ------------------------------------------------------------------------------------

std::optional<hdi::core::PathStyle> Document::style(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n) return std::nullopt;
    if (n->kind == ArtKind::Path) return n->path.style.get();
    if (n->kind == ArtKind::CompoundPath) {
        std::vector<ArtId> paths;
        gatherPaths(*this, id, paths);
        if (paths.empty()) return std::nullopt;
        return find(paths.front())->path.style.get();
    }
    return std::nullopt;
}

// On a compound path the style goes to every path inside it. One without paths succeeds and
// changes nothing.
bool Document::setStyle(ArtId id, const hdi::core::PathStyle& s) {
    ArtKind k = kind(id);
    if (k != ArtKind::Path && k != ArtKind::CompoundPath) return false;
    std::vector<ArtId> paths;
    gatherPaths(*this, id, paths);
    for (ArtId p : paths) {
        ArtNode* n = find(p);
        if (n->path.style.get() == s) continue;
        // The old style is counted off while the node still holds it; after giveStyle it could no
        // longer be read from there. Each -1 is matched by the +1 below, and paths that already
        // have the style skip both.
        styleUsed(n->path.style.get(), -1);
        giveStyle(*n, s);
        styleUsed(s, 1);
        changed(p);
    }
    return true;
}

void Document::giveStyle(ArtNode& n, const hdi::core::PathStyle& s) {
    giveShared(n.path.style, lastStyle_, s);
}

void Document::setCurrentStyle(const hdi::core::PathStyle& s) {
    if (content_.currentStyle == s) return;
    content_.currentStyle = s;
    contentChanged();
}

}  // namespace qorhost
