// The art tree of a document: records, placement, copies, disposal, layers, names, flags, dictionaries,
// change reporting and snapshots.

#include "platform/host/document/document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

namespace qorhost {

// Ids come from one counter shared by every document in the process and start at 1. No two
// documents give out the same id, so art can be copied between documents without a clash.
ArtId nextArtId() {
    static std::atomic<ArtId> counter{0};
    return ++counter;
}

namespace {
std::uint64_t nextDocumentSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Document::Document(std::string title) : serial_(nextDocumentSerial()), title_(std::move(title)) {
    // newLayer goes through contentChanged, which marks the document modified. The flag is cleared
    // afterwards so that a fresh document starts unmodified.
    ArtId layer = newLayer("Layer 1");
    content_.currentLayer = layer;
    modified_ = false;
}

// ---- settings ----------------------------------------------------------------------------------

void Document::setRulerUnits(RulerUnits u) {
    // Writing the present value is not a change: no revision, no modified mark, no notification.
    // The settings live outside content_, so restore does not bring them back, and they count in
    // settingsRevision_ rather than revision_.
    if (u == rulerUnits_) return;
    rulerUnits_ = u;
    ++settingsRevision_;
    modified_ = true;
    notify([&](DocumentObserver& o) { o.documentChanged(*this); });
}

void Document::setColorModel(ColorModel m) {
    if (m == colorModel_) return;
    colorModel_ = m;
    ++settingsRevision_;
    modified_ = true;
    notify([&](DocumentObserver& o) { o.documentChanged(*this); });
}

bool Document::setArtboard(hdi::core::ArtboardRect r) {
    // Normalizing comes first, so a rectangle given with swapped edges is accepted and stored in
    // order. A non-finite edge or an empty area is refused before anything is written.
    r = r.normalized();
    if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) || !std::isfinite(r.bottom) ||
        r.isEmpty())
        return false;
    artboard_ = r;
    ++settingsRevision_;
    modified_ = true;
    notify([&](DocumentObserver& o) { o.documentChanged(*this); });
    return true;
}

// ---- observers and change reporting ------------------------------------------------------------

void Document::addObserver(DocumentObserver* o) {
    // A null pointer or an observer already listed is ignored, so each observer is told once per
    // change. The list holds plain pointers: an observer must be removed before it is destroyed.
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Document::removeObserver(DocumentObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void Document::notify(const std::function<void(DocumentObserver&)>& f) {
    // Observers may come and go while being told: tell those listed at the start that are still listed. The
    // list is copied onto the stack when short, as it always is; every change of every art is told.
    constexpr std::size_t kShort = 8;
    // The copy keeps the loop steady when f changes observers_, and the second search keeps
    // removed observers from being called. With A, B and C listed, if A removes C, B is told and C
    // is skipped. One that A adds waits for the next change.
    DocumentObserver* shortList[kShort];
    std::vector<DocumentObserver*> longList;
    DocumentObserver** list = shortList;
    const std::size_t count = observers_.size();
    if (count > kShort) {
        longList = observers_;
        list = longList.data();
    } else {
        std::copy(observers_.begin(), observers_.end(), shortList);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (std::find(observers_.begin(), observers_.end(), list[i]) != observers_.end()) f(*list[i]);
}

void Document::changed(ArtId id) {
    // The counters move before anyone is told, so an observer that reads the document sees the new
    // revision. Plug-in art above is handled last, after the observers have heard of the art
    // itself.
    ++revision_;
    modified_ = true;
    notify([&](DocumentObserver& o) { o.artChanged(*this, id); });
    reportEditsAbove(id);
}

void Document::treeChanged(ArtId parent) {
    // A parent that is absent or no longer exists has no record to report on, so the change is
    // reported for the document as a whole.
    if (parent != kNoArt && exists(parent)) {
        changed(parent);
    } else {
        contentChanged();
    }
}

void Document::contentChanged() {
    ++revision_;
    modified_ = true;
    notify([&](DocumentObserver& o) { o.documentChanged(*this); });
}

void Document::dictionaryTouched(ArtId id) {
    // Unlike changed, this does not walk upward: an edit to a dictionary or a tag leaves the
    // plug-in art above it clean. The id is kNoArt when the document's own dictionary is meant.
    ++revision_;
    modified_ = true;
    notify([&](DocumentObserver& o) { o.dictionaryChanged(*this, id); });
}

void Document::reportEditsAbove(ArtId id) {
    // Read without copying records shared with a snapshot: only the plug-in art marked dirty changes.
    ArtId x = id;
    // Climbs parent by parent and marks each plug-in art whose edit group the path passes through,
    // so nested plug-in art is marked at every level. Say path 9 is in group 8, the edit group of
    // plug-in art 7: the step from 9 to 8 marks nothing, the step from 8 to 7 marks 7. Coming up
    // through a result group marks nothing.
    while (x != kNoArt) {
        const ArtNode* n = peek(x);
        if (!n) return;
        ArtId p = n->parent;
        const ArtNode* pn = peek(p);
        if (pn && pn->kind == ArtKind::PluginArt && pn->plugin->editGroup == x) {
            // find is used here rather than peek because this is a write: the record is separated
            // from any snapshot first, and the snapshot keeps its old flag.
            find(p)->plugin.edit().dirty = true;
            dirtyNoted(p);
            notify([&](DocumentObserver& o) { o.pluginArtEdited(*this, p); });
        }
        x = p;
    }
}

// ---- records -----------------------------------------------------------------------------------

ArtNode* Document::find(ArtId id) {
    // This overload is for writing. A record that a snapshot also holds is copied before it is
    // handed out, so the edit does not reach the snapshot. An address obtained earlier can then
    // belong to the snapshot's record: ask again after anything that may have taken a snapshot. In
    // a non-const method this overload is chosen even when the result goes into a const pointer.
    const auto seen = records_.find(id);
    if (seen == records_.end()) return nullptr;
    ArtTable::Record* record = content_.arts.ownedRecord(id);
    if (record->use_count() > 1) {
        *record = std::make_shared<ArtNode>(**record);
        // records_ keeps bare addresses for quick lookup, so it must follow the replacement.
        // Otherwise later lookups would return the record the snapshot holds.
        seen->second = record->get();
    }
    return seen->second;
}

const ArtNode* Document::find(ArtId id) const {
    const auto seen = records_.find(id);
    return seen == records_.end() ? nullptr : seen->second;
}

void Document::addRecord(ArtNode node) {
    // The id is read before node is moved from. A record whose id is already known is dropped and
    // the existing one stays.
    const ArtId id = node.id;
    if (records_.contains(id)) return;
    auto record = std::make_shared<ArtNode>(std::move(node));
    // content_.arts owns the record and records_ only remembers its address, so both must be
    // written together.
    records_.emplace(id, record.get());
    content_.arts.set(id, std::move(record));
}

void Document::eraseRecord(ArtId id) {
    // Only the three tables keyed by id are cleared here. The parent's child list and the counts
    // of names and styles are the caller's work, as detach and eraseSubtree do it.
    content_.arts.erase(id);
    records_.erase(id);
    positions_.erase(id);
}

bool DocumentContent::operator==(const DocumentContent& o) const {
    bool same = true;
    // Records held separately may still be equal, for instance after find copied one and nothing
    // was really altered, so the ones reported as different are compared by value. A record
    // present on one side only arrives as null on the other and makes the contents unequal.
    ArtTable::forEachDifference(arts, o.arts, [&](ArtId, const ArtTable::Record* a, const ArtTable::Record* b) {
        same = same && a && b && **a == **b;
    });
    return same && layers == o.layers && currentLayer == o.currentLayer && dictionary == o.dictionary &&
           currentStyle == o.currentStyle && gradients == o.gradients && swatches == o.swatches &&
           symbols == o.symbols && isolation == o.isolation;
}

ArtNode* Document::findKind(ArtId id, ArtKind k) {
    ArtNode* n = find(id);
    return n && n->kind == k ? n : nullptr;
}

const ArtNode* Document::findKind(ArtId id, ArtKind k) const {
    const ArtNode* n = find(id);
    return n && n->kind == k ? n : nullptr;
}

const ArtNode* Document::node(ArtId id) const { return find(id); }

ArtKind Document::kind(ArtId id) const {
    const ArtNode* n = find(id);
    return n ? n->kind : ArtKind::Unknown;
}

ArtId Document::parent(ArtId id) const {
    const ArtNode* n = find(id);
    return n ? n->parent : kNoArt;
}

std::vector<ArtId> Document::children(ArtId id) const {
    // The list is returned by value, so a caller may move or dispose of children while going
    // through it.
    const ArtNode* n = find(id);
    return n ? n->children : std::vector<ArtId>{};
}

std::size_t Document::childCount(ArtId id) const {
    const ArtNode* n = find(id);
    return n ? n->children.size() : 0;
}

ArtId Document::firstChild(ArtId id) const {
    const ArtNode* n = find(id);
    return n && !n->children.empty() ? n->children.front() : kNoArt;
}

ArtId Document::lastChild(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n || n->children.empty()) return kNoArt;
    positions_[n->children.back()] = n->children.size() - 1;  // walking upward from the bottom asks next
    return n->children.back();
}

std::optional<std::size_t> Document::positionOf(const std::vector<ArtId>& list, ArtId id) const {
    // positions_ is only a hint. A position is returned only after the list itself was seen to
    // hold the id there, so a stale hint costs time but cannot give a wrong answer.
    if (list.empty()) return std::nullopt;
    // A group emptied or filled from one end asks about its ends.
    std::optional<std::size_t> at;
    if (list.front() == id) at = 0;
    else if (list.back() == id) at = list.size() - 1;
    if (at) {
        positions_[id] = *at;
        return at;
    }
    // Look where the art stood when last asked, then ever farther on both sides: members keep their places,
    // or move by the few inserted or removed before them, between one question and the next.
    const auto hint = positions_.find(id);
    const std::size_t n = list.size();
    // The hint is clamped because the list may have shrunk since it was stored. An art without a
    // hint is searched for from the front.
    const std::size_t h = hint == positions_.end() ? 0 : std::min(hint->second, n - 1);
    // With ten members, a hint of 4 and the art now at 2, the places tried are 4, then 5 and 3,
    // then 6 and 2. The test d <= h keeps h - d from wrapping below zero, and the loop ends once
    // both sides are used up.
    for (std::size_t d = 0; !at && (h + d < n || d <= h); ++d) {
        if (h + d < n && list[h + d] == id) at = h + d;
        else if (d > 0 && d <= h && list[h - d] == id) at = h - d;
    }
    if (at) positions_[id] = *at;
    return at;
}

ArtId Document::nextSibling(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n) return kNoArt;
    const std::vector<ArtId>* list = nullptr;
    // Layers have no parent record, so their siblings come from the document's layer list. The
    // edit and result groups of plug-in art are not in their parent's children, so the position
    // search finds nothing and they have no siblings.
    if (n->isLayer) {
        list = &content_.layers;
    } else if (const ArtNode* p = find(n->parent)) {
        list = &p->children;
    }
    if (!list) return kNoArt;
    auto i = positionOf(*list, id);
    // Index 0 is the topmost member, so the next sibling is the one painted just below.
    if (!i || *i + 1 >= list->size()) return kNoArt;
    // Walking the members one by one asks for this one next.
    positions_[(*list)[*i + 1]] = *i + 1;
    return (*list)[*i + 1];
}

ArtId Document::previousSibling(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n) return kNoArt;
    const std::vector<ArtId>* list = nullptr;
    if (n->isLayer) {
        list = &content_.layers;
    } else if (const ArtNode* p = find(n->parent)) {
        list = &p->children;
    }
    if (!list) return kNoArt;
    auto i = positionOf(*list, id);
    if (!i || *i == 0) return kNoArt;
    positions_[(*list)[*i - 1]] = *i - 1;
    return (*list)[*i - 1];
}

ArtId Document::layerOf(ArtId id) const {
    // Art is looked for from itself upward, so a layer is its own layer. Art whose chain of
    // parents ends without a layer, such as a symbol's definition, gives kNoArt.
    const ArtNode* n = find(id);
    while (n) {
        if (n->isLayer) return n->id;
        n = find(n->parent);
    }
    return kNoArt;
}

bool Document::isLayer(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->isLayer;
}

bool Document::isInLayers(ArtId id) const { return layerOf(id) != kNoArt; }

bool Document::isAncestor(ArtId ancestor, ArtId id) const {
    const ArtNode* n = find(id);
    if (!n || ancestor == kNoArt) return false;
    // The walk starts at the parent, so art is not its own ancestor. reorder therefore tests for
    // the art itself separately.
    for (const ArtNode* p = find(n->parent); p; p = find(p->parent))
        if (p->id == ancestor) return true;
    return false;
}

void Document::collectPreOrder(ArtId id, std::vector<ArtId>& out) const {
    const ArtNode* n = find(id);
    if (!n) return;
    // An art comes before its members, and members come in paint order from the top. The two
    // groups of plug-in art are kept outside children and have to be visited by their own ids,
    // edit group first.
    out.push_back(id);
    for (ArtId c : n->children) collectPreOrder(c, out);
    if (n->kind == ArtKind::PluginArt) {
        collectPreOrder(n->plugin->editGroup, out);
        collectPreOrder(n->plugin->resultGroup, out);
    }
}

std::vector<ArtId> Document::allArt() const {
    std::vector<ArtId> out;
    // Only what hangs from a layer is listed. Symbol definitions have records but no layer, and so
    // do not appear.
    for (ArtId l : content_.layers) collectPreOrder(l, out);
    return out;
}

bool Document::isContainer(const ArtNode& n) const {
    return n.kind == ArtKind::Group || n.kind == ArtKind::CompoundPath;
}

// ---- placement ---------------------------------------------------------------------------------

std::optional<Document::Slot> Document::slotFor(PaintOrder order, ArtId relative, bool forLayer) const {
    // Turns a paint order relative to some art into a parent and an index in its children. Index 0
    // is the top. A slot whose parent is kNoArt means a place in the layer list, which the callers
    // that place ordinary art refuse.
    const bool inside = order == PaintOrder::InsideOnTop || order == PaintOrder::InsideOnBottom;
    if (forLayer) {
        const ArtNode* r = find(relative);
        if (!r || !r->isLayer) {
            if (relative == kNoArt) return Slot{kNoArt, 0};
            return std::nullopt;
        }
        auto i = positionOf(content_.layers, relative);
        if (!i || inside) return std::nullopt;
        // With layers A and B, Below B gives 2 and Above B gives 1: inserting at the reference's
        // own index pushes it down.
        return Slot{kNoArt, order == PaintOrder::Below ? *i + 1 : *i};
    }
    if (relative == kNoArt) {
        // In isolation mode new art joins the isolated art, as if its container were the current layer.
        const ArtNode* layer = find(isolatedArtParent());
        if (!layer) layer = find(content_.currentLayer);
        if (!layer) return std::nullopt;
        bool top = order == PaintOrder::Above || order == PaintOrder::InsideOnTop;
        return Slot{layer->id, top ? 0 : layer->children.size()};
    }
    const ArtNode* r = find(relative);
    if (!r) return std::nullopt;
    if (inside) {
        if (!isContainer(*r)) return std::nullopt;
        return Slot{r->id, order == PaintOrder::InsideOnTop ? 0 : r->children.size()};
    }
    // Ordinary art cannot stand beside a layer, and nothing can be put beside the edit or result
    // group of plug-in art.
    if (r->isLayer) return std::nullopt;
    const ArtNode* p = find(r->parent);
    if (!p || p->kind == ArtKind::PluginArt) return std::nullopt;
    auto i = positionOf(p->children, relative);
    if (!i) return std::nullopt;
    return Slot{p->id, order == PaintOrder::Below ? *i + 1 : *i};
}

bool Document::slotWritable(const Slot& s) const {
    if (s.parent == kNoArt) return true;  // among the layers
    const ArtNode* p = find(s.parent);
    // isEditable looks at the whole chain of parents, so a lock or a hidden flag far above also
    // closes the slot.
    return p && isContainer(*p) && isEditable(s.parent);
}

ArtNode& Document::makeNode(ArtKind kind) {
    ArtNode n;
    n.id = nextArtId();
    n.kind = kind;
    const ArtId id = n.id;
    addRecord(std::move(n));
    return *find(id);
}

// Links a record that has no place yet. Reporting the change and refreshing the selected state of
// the parents are left to the caller, apart from the count of fully selected members kept below.
void Document::attach(ArtId id, const Slot& s) {
    ArtNode* n = find(id);
    if (!n) return;
    if (s.parent == kNoArt) {
        n->parent = kNoArt;
        std::size_t i = std::min(s.index, content_.layers.size());
        content_.layers.insert(content_.layers.begin() + static_cast<std::ptrdiff_t>(i), id);
        return;
    }
    ArtNode* p = find(s.parent);
    if (!p) return;
    n->parent = p->id;
    // The index is clamped because the list may have become shorter since the slot was worked out.
    std::size_t i = std::min(s.index, p->children.size());
    p->children.insert(p->children.begin() + static_cast<std::ptrdiff_t>(i), id);
    positions_[id] = i;
    // fullySelectedMembers counts the children that are fully selected. attach and detach adjust
    // it by one each, so the members need not be counted again on every move.
    if (n->fullySelected && isContainer(*p)) ++p->fullySelectedMembers;
    refreshFullySelectedUp(p->id);
}

void Document::detach(ArtId id) {
    // Takes the art out of its parent's list but keeps its record and everything inside it. The
    // caller must then attach it again or erase it.
    ArtNode* n = find(id);
    if (!n) return;
    if (n->isLayer) {
        content_.layers.erase(std::remove(content_.layers.begin(), content_.layers.end(), id), content_.layers.end());
        return;
    }
    // Remembered because n->parent is cleared before the old parents are refreshed.
    const ArtId from = n->parent;
    if (ArtNode* p = find(from)) {
        // Found where it was last seen, not by a search of every member: a group of thousands emptied one by
        // one would cost the square of its size.
        if (const auto at = positionOf(p->children, id)) {
            p->children.erase(p->children.begin() + static_cast<std::ptrdiff_t>(*at));
            positions_.erase(id);
            if (n->fullySelected && isContainer(*p) && p->fullySelectedMembers > 0) --p->fullySelectedMembers;
        }
    }
    n->parent = kNoArt;
    refreshFullySelectedUp(from);
}

ArtId Document::createAt(ArtKind kind, PaintOrder order, ArtId relative) {
    auto slot = slotFor(order, relative);
    // All refusals happen before a record is made, so a failed creation leaves nothing behind. A
    // layer position is refused here, since layers are made by newLayer.
    if (!slot || slot->parent == kNoArt || !slotWritable(*slot)) return kNoArt;
    ArtNode& n = makeNode(kind);
    ArtId id = n.id;
    attach(id, *slot);
    changed(id);
    return id;
}

ArtId Document::newArt(ArtKind kind, PaintOrder order, ArtId relative) {
    switch (kind) {
        case ArtKind::Group:
        case ArtKind::Path:
        case ArtKind::CompoundPath:
            return createAt(kind, order, relative);
        case ArtKind::PluginArt:
            return newPluginArt("", order, relative);
        case ArtKind::Text:
            return newText("", {0, 0}, order, relative);
        default:
            return kNoArt;  // raster, placed and instances need content: newPlaced, placeSymbol
    }
}

ArtId Document::newPath(SegmentList segs, bool closed, PaintOrder order, ArtId relative) {
    ArtId id = createAt(ArtKind::Path, order, relative);
    if (id == kNoArt) return kNoArt;
    ArtNode* n = find(id);
    // There is one selection entry for each segment. The size has to be read before segs is moved
    // from.
    n->path.selection.assign(segs.size(), segsel::None);
    n->path.segments = std::move(segs);
    n->path.closed = closed;
    giveStyle(*n, content_.currentStyle);
    // The use count of a style goes up for each record that holds it. copySubtree and restore keep
    // the same count, and eraseSubtree takes it down again.
    styleUsed(n->path.style.get(), 1);
    // createAt already reported the art while its path was still empty. This second report tells
    // observers of the segments and the style.
    changed(id);
    return id;
}

ArtId Document::newText(const std::string& text, hdi::core::ArtboardPoint at, PaintOrder order, ArtId relative) {
    ArtId id = createAt(ArtKind::Text, order, relative);
    if (id == kNoArt) return kNoArt;
    ArtNode* n = find(id);
    n->text.edit().text = text;
    n->text.edit().position = at;
    return id;
}

ArtId Document::newPlaced(ArtKind kind, hdi::core::ArtboardRect bounds, const std::string& file, PaintOrder order,
                          ArtId relative) {
    if (kind != ArtKind::Raster && kind != ArtKind::Placed) return kNoArt;
    ArtId id = createAt(kind, order, relative);
    if (id == kNoArt) return kNoArt;
    ArtNode* n = find(id);
    n->placed.edit().bounds = bounds.normalized();
    n->placed.edit().file = file;
    return id;
}

// ---- copies ------------------------------------------------------------------------------------

ArtId Document::copySubtree(const Document& src, ArtId id, std::map<ArtId, ArtId>& map) {
    // Copies one art with everything inside it and notes old and new ids in map. The top copy is
    // left without a parent, so the caller has to attach it. A missing id gives kNoArt and adds
    // nothing.
    const ArtNode* s = src.find(id);
    if (!s) return kNoArt;
    ArtNode copy = *s;  // with its selection, and so its fully selected state and count of such members
    copy.id = nextArtId();
    copy.parent = kNoArt;
    // A copied layer becomes a plain group, and a copy is not the container of the isolation mode.
    copy.isLayer = false;
    copy.isolationContainer = false;
    copy.children.clear();
    map[s->id] = copy.id;
    ArtId newId = copy.id;
    // Taken by value before the recursion, which adds records and, when src is this document,
    // works on the same tables.
    std::vector<ArtId> kids = s->children;
    ArtId edit = s->plugin->editGroup;
    ArtId result = s->plugin->resultGroup;
    // The name is copied as it stands, so two arts may share one. That is why the name index
    // counts users instead of only noting that a name is taken.
    nameAdded(copy.name);
    styleUsed(copy.path.style.get(), 1);
    if (copy.kind == ArtKind::PluginArt && copy.plugin->dirty) dirtyNoted(newId);
    addRecord(std::move(copy));
    std::vector<ArtId> newKids;
    for (ArtId c : kids) {
        ArtId nc = copySubtree(src, c, map);
        if (nc != kNoArt) {
            find(nc)->parent = newId;
            newKids.push_back(nc);
        }
    }
    // copy was moved from above, so the record is looked up by its id from here on.
    ArtNode* n = find(newId);
    n->children = std::move(newKids);
    if (n->kind == ArtKind::PluginArt) {
        // The copied plug-in data still names the source's groups. Both ids must be replaced, or
        // the copy and the source would share one edit group and one result group.
        ArtId ne = copySubtree(src, edit, map);
        ArtId nr = copySubtree(src, result, map);
        n = find(newId);
        n->plugin.edit().editGroup = ne;
        n->plugin.edit().resultGroup = nr;
        if (ArtNode* e = find(ne)) e->parent = newId;
        if (ArtNode* r = find(nr)) r->parent = newId;
    }
    return newId;
}

void Document::remapRefs(const std::map<ArtId, ArtId>& map, bool clearOutside) {
    // This runs once the whole copy exists, because a reference may point to art copied later.
    // With a map of 5 to 12 and 6 to 13, a reference to 6 inside copy 12 becomes 13. A reference
    // to 9 is kept, or becomes kNoArt when clearOutside is set, as for art from another document.
    for (const auto& [from, to] : map) {
        (void)from;
        ArtNode* n = find(to);
        if (!n) continue;
        n->dictionary.forEachArtRef([&](ArtId& ref) {
            auto it = map.find(ref);
            if (it != map.end()) {
                ref = it->second;
            } else if (clearOutside) {
                ref = kNoArt;
            }
        });
    }
}

ArtId Document::duplicate(ArtId id, PaintOrder order, ArtId relative) { return duplicateFrom(*this, id, order, relative); }

ArtId Document::duplicateFrom(const Document& source, ArtId id, PaintOrder order, ArtId relative) {
    const ArtNode* s = source.find(id);
    if (!s || s->isLayer) return kNoArt;
    auto slot = slotFor(order, relative);
    // The place is checked before copying, so a refusal needs no undoing.
    if (!slot || slot->parent == kNoArt || !slotWritable(*slot)) return kNoArt;
    std::map<ArtId, ArtId> map;
    ArtId copy = copySubtree(source, id, map);
    if (copy == kNoArt) return kNoArt;
    remapRefs(map, &source != this);
    if (&source != this) {
        // The map's new ids tell importResources which arts came from the other document. A copy
        // within one document skips this.
        std::vector<ArtId> copied;
        for (const auto& kv : map) copied.push_back(kv.second);
        importResources(source, copied);
    }
    // The slot may have moved while resources were imported (a symbol definition does not touch the
    // layers, so the index is still good); recompute to be safe.
    slot = slotFor(order, relative);
    if (!slot) slot = Slot{content_.currentLayer, 0};
    if (inResultGroup(slot->parent)) setSelectedDeep(copy, false);  // what plug-in art draws is never selected
    attach(copy, *slot);
    refreshSelectionUp(copy);
    changed(copy);
    if (isSelected(copy)) selectionTouched();
    return copy;
}

// ---- moves and disposal ------------------------------------------------------------------------

bool Document::reorder(ArtId id, PaintOrder order, ArtId relative) {
    ArtNode* n = find(id);
    if (!n || id == relative) return false;
    if (n->isLayer) {
        // Computed once to refuse a bad target while nothing has moved, and again after detach
        // because the indexes shift. With layers A, B, C and A going below B, the first answer is
        // 2. Without A it is 1, which gives B, A, C.
        auto slot = slotFor(order, relative, true);
        if (!slot || relative == kNoArt) return false;
        detach(id);
        slot = slotFor(order, relative, true);
        attach(id, *slot);
        contentChanged();
        return true;
    }
    const ArtNode* p = find(n->parent);
    if (p && p->kind == ArtKind::PluginArt) return false;  // the groups of plug-in art stay
    auto slot = slotFor(order, relative);
    // Art cannot be moved into itself or into anything it contains, which would cut the branch off
    // from the layers and close it into a ring.
    if (!slot || slot->parent == kNoArt || slot->parent == id || isAncestor(id, slot->parent) ||
        !slotWritable(*slot))
        return false;
    ArtId oldParent = n->parent;
    // The plug-in art being left has to be told before detach, while the chain of parents still
    // leads to it. The later changed(id) climbs from the new place.
    reportEditsAbove(id);
    detach(id);
    slot = slotFor(order, relative);
    const bool wasSelected = n->has(attr::Selected);
    if (inResultGroup(slot->parent)) setSelectedDeep(id, false);  // what plug-in art draws is never selected
    attach(id, *slot);
    // A move among the same siblings changes no one's selection.
    if (oldParent != n->parent) refreshSelectionUp(id);
    if (oldParent != kNoArt && oldParent != n->parent) {
        refreshSelectionAfterRemoval(oldParent);
    }
    // The old parent is reported only when the art really left it. A move among siblings is
    // reported once, for the art itself.
    if (oldParent != kNoArt && oldParent != n->parent) changed(oldParent);
    changed(id);
    if (wasSelected || isSelected(id)) selectionTouched();
    return true;
}

void Document::eraseSubtree(ArtId id, std::vector<ArtId>& gone) {
    const ArtNode* n = peek(id);
    if (!n) return;
    // The ids are copied first because the record goes away below. Members are erased before their
    // container, so gone lists the inner art first.
    std::vector<ArtId> kids = n->children;
    ArtId edit = n->plugin->editGroup;
    ArtId result = n->plugin->resultGroup;
    bool plugin = n->kind == ArtKind::PluginArt;
    for (ArtId c : kids) eraseSubtree(c, gone);
    if (plugin) {
        eraseSubtree(edit, gone);
        eraseSubtree(result, gone);
    }
    // Layer names are not in the name index, so they must not be counted out of it.
    if (!n->isLayer) nameRemoved(n->name);
    styleUsed(n->path.style.get(), -1);
    eraseRecord(id);
    gone.push_back(id);
}

bool Document::dispose(ArtId id) {
    ArtNode* n = find(id);
    if (!n) return false;
    // The last layer cannot be removed: content_.layers is never left empty by a disposal, which
    // the front() below relies on.
    if (n->isLayer && content_.layers.size() <= 1) return false;
    const ArtNode* p = find(n->parent);
    if (p && p->kind == ArtKind::PluginArt) return false;
    if (!n->isLayer && !p) {
        for (const Symbol& s : content_.symbols.get())
            if (s.art == id) return false;  // a symbol's definition goes with deleteSymbol
    }
    bool wasSelected = n->has(attr::Selected);
    ArtId oldParent = n->parent;
    bool layer = n->isLayer;
    // As in reorder, this must come before detach cuts the way up to the plug-in art.
    reportEditsAbove(id);
    detach(id);
    std::vector<ArtId> gone;
    eraseSubtree(id, gone);
    if (layer) {
        // If the current layer was the one removed, the topmost remaining layer takes its place.
        if (!exists(content_.currentLayer)) content_.currentLayer = content_.layers.front();
        contentChanged();
    } else if (find(oldParent)) {
        refreshSelectionAfterRemoval(oldParent);
        changed(oldParent);
    } else {
        contentChanged();
    }
    // Observers hear of each erased id only when the tree is whole again. The records are already
    // gone, so looking up such an id finds nothing.
    for (ArtId g : gone) notify([&](DocumentObserver& o) { o.artDisposed(*this, g); });
    if (wasSelected) selectionTouched();
    return true;
}

// ---- layers ------------------------------------------------------------------------------------

ArtId Document::newLayer(const std::string& name) {
    ArtNode& n = makeNode(ArtKind::Group);
    n.isLayer = true;
    // A layer's name is taken as given: it is neither made unique nor counted in the name index.
    n.name = name;
    ArtId id = n.id;
    // New layers go on top. The current layer changes only if there was none.
    content_.layers.insert(content_.layers.begin(), id);
    if (content_.currentLayer == kNoArt) content_.currentLayer = id;
    contentChanged();
    return id;
}

bool Document::setCurrentLayer(ArtId layer) {
    if (!isLayer(layer)) return false;
    content_.currentLayer = layer;
    return true;
}

ArtId Document::findLayer(const std::string& name) const {
    // Layers may share a name; the topmost match is returned.
    for (ArtId l : content_.layers)
        if (find(l)->name == name) return l;
    return kNoArt;
}

// ---- names, flags, attributes, tags ------------------------------------------------------------

std::string Document::name(ArtId id) const {
    const ArtNode* n = find(id);
    return n ? n->name : std::string();
}

namespace {
// "base N" as (base, N) when the name ends in a space and a number written as to_string writes it.
std::optional<std::pair<std::string, int>> numberedName(const std::string& name) {
    // "Star 12" gives ("Star", 12). "Star 02", "Star 0" and "Star " give nothing, since to_string
    // would not write such a suffix for a number in use. At most nine digits are accepted, so stoi
    // cannot overflow an int.
    const std::size_t sp = name.find_last_of(' ');
    if (sp == std::string::npos || sp + 1 >= name.size() || sp + 10 < name.size() || name[sp + 1] == '0' ||
        name.find_first_not_of("0123456789", sp + 1) != std::string::npos)
        return std::nullopt;
    return std::make_pair(name.substr(0, sp), std::stoi(name.substr(sp + 1)));
}
}  // namespace

void Document::nameAdded(const std::string& name) const {
    // Until uniqueArtName has built the index there is nothing to keep up. Counting here earlier
    // would be pointless, as the build counts every record afresh.
    if (!nameIndexValid_ || name.empty()) return;
    // Only the first user of a name changes what is taken; a second one just raises the count.
    if (++nameUse_[name] != 1) return;
    if (auto numbered = numberedName(name)) {
        auto nums = nameNumbers_.find(numbered->first);
        if (nums != nameNumbers_.end()) nums->second.free.erase(numbered->second);
    }
}

void Document::nameRemoved(const std::string& name) const {
    if (!nameIndexValid_ || name.empty()) return;
    auto it = nameUse_.find(name);
    // The name stays taken while another art still uses it.
    if (it == nameUse_.end() || --it->second > 0) return;
    nameUse_.erase(it);
    // "base N" freed below the numbers of base looked at so far: the next "base" may take it.
    if (auto numbered = numberedName(name)) {
        auto nums = nameNumbers_.find(numbered->first);
        if (nums != nameNumbers_.end() && numbered->second < nums->second.next) nums->second.free.insert(numbered->second);
    }
}

std::string Document::uniqueArtName(ArtId self, const std::string& wanted) const {
    // Empty names are never numbered, and any number of arts may have one.
    if (wanted.empty()) return wanted;
    if (!nameIndexValid_) {
        nameUse_.clear();
        nameNumbers_.clear();
        // Counts every record in the table, not only what hangs from the layers, so names inside
        // symbol definitions are taken too.
        content_.arts.forEach([&](ArtId, const ArtTable::Record& n) {
            if (!n->isLayer && !n->name.empty()) ++nameUse_[n->name];
        });
        nameIndexValid_ = true;
    }
    const ArtNode* me = find(self);
    const std::string* own = me && !me->isLayer ? &me->name : nullptr;
    auto taken = [&](const std::string& candidate) {
        auto it = nameUse_.find(candidate);
        int users = it == nameUse_.end() ? 0 : it->second;
        // The art being named does not stand in its own way: if it is the only "Star", asking for
        // "Star" again gives "Star".
        if (own && *own == candidate) --users;
        return users > 0;
    };
    if (!taken(wanted)) return wanted;
    auto numbered = [&](int k) { return wanted + " " + std::to_string(k); };
    NameNumbers& nums = nameNumbers_[wanted];
    int best = 0;
    // Freed numbers are tried before new ones. An entry that turns out to be in use is dropped
    // from the set and the next is tried.
    while (!nums.free.empty() && best == 0) {
        const int k = *nums.free.begin();
        if (!taken(numbered(k))) best = k;
        else nums.free.erase(nums.free.begin());
    }
    if (best == 0) {
        // Starts where the last search ended, so a long run of copies does not test every number
        // again. With next at 2 and "Star 2" in use, 3 is chosen and next becomes 3. It is not
        // moved past 3, because the name is only offered here and may never be taken.
        int k = nums.next;
        while (taken(numbered(k))) ++k;
        nums.next = k;
        best = k;
    }
    // Art already named "wanted N" keeps its number when that is the smallest one free.
    if (own) {
        // Say the art is "Star 3", next is 5, no number is free and it asks for "Star", which
        // another art has. The search offers 5, but 3 is lower and already its own, so the name
        // does not change.
        auto mine = numberedName(*own);
        if (mine && mine->first == wanted && mine->second >= 2 && mine->second < best) best = mine->second;
    }
    return numbered(best);
}

bool Document::setName(ArtId id, const std::string& name) {
    ArtNode* n = find(id);
    if (!n) return false;
    std::string unique = n->isLayer ? name : uniqueArtName(id, name);
    // The art already has the name it would get. That counts as success, but nothing is reported.
    if (unique == n->name) return true;
    if (!n->isLayer) {
        // The old name is counted out while the record still holds it, and the new one is counted
        // in before it is written.
        nameRemoved(n->name);
        nameAdded(unique);
    }
    n->name = unique;
    changed(id);
    return true;
}

std::vector<ArtId> Document::findByName(const std::string& name) const {
    std::vector<ArtId> out;
    // Goes through the tree under the layers in pre-order. Layers match too, but art in symbol
    // definitions does not.
    for (ArtId id : allArt())
        if (find(id)->name == name) out.push_back(id);
    return out;
}

std::uint32_t Document::attributes(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n) return 0;
    // Full selection is kept in a field of its own, so any such bit in the stored attributes is
    // masked out and replaced by the field.
    std::uint32_t a = n->attributes & ~attr::FullySelected;
    if (n->fullySelected) a |= attr::FullySelected;
    return a;
}

bool Document::setAttribute(ArtId id, std::uint32_t which, bool on) {
    ArtNode* n = find(id);
    if (!n) return false;
    bool ok = true;
    // Selection is settled first. Asking for Selected and Hidden together therefore ends with the
    // art hidden and not selected, because the block below clears the selection again.
    if (which & attr::Selected) ok = on ? select(id) : deselect(id);
    std::uint32_t plain = which & (attr::Locked | attr::Hidden | attr::ClipMask);
    if (plain) {
        // Asked for again after the selection step, since the record may have been replaced in the
        // meantime.
        n = find(id);
        std::uint32_t before = n->attributes;
        if (on) n->attributes |= plain;
        else n->attributes &= ~plain;
        if (n->attributes != before) {
            if (n->isLayer) contentChanged();
            else changed(id);
        }
        // Locked or hidden art cannot stay selected, nor can anything inside it.
        if (on && (plain & (attr::Locked | attr::Hidden)) && n->has(attr::Selected)) {
            setSelectedDeep(id, false);
            refreshSelectionUp(id);
            selectionTouched();
        }
    }
    return ok;
}

bool Document::isLocked(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->has(attr::Locked);
}

bool Document::isHidden(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->has(attr::Hidden);
}

bool Document::isEditable(ArtId id) const {
    const ArtNode* n = find(id);
    if (!n) return false;
    // The flags on the art and on every parent count. isLocked and isHidden, in contrast, report
    // the art's own flag only.
    for (; n; n = find(n->parent))
        if (n->has(attr::Locked) || n->has(attr::Hidden)) return false;
    return true;
}

bool Document::isClipMask(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->has(attr::ClipMask);
}

bool Document::isGroupClipped(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->groupClipped;
}

bool Document::setGroupClipped(ArtId id, bool on) {
    ArtNode* n = findKind(id, ArtKind::Group);
    // A layer is stored as a group, so findKind lets it through and it has to be refused here.
    if (!n || n->isLayer) return false;
    if (n->groupClipped != on) {
        n->groupClipped = on;
        changed(id);
    }
    return true;
}

bool Document::centerPointVisible(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->centerPointVisible;
}

bool Document::setCenterPointVisible(ArtId id, bool on) {
    ArtNode* n = find(id);
    if (!n) return false;
    if (n->centerPointVisible != on) {
        n->centerPointVisible = on;
        changed(id);
    }
    return true;
}

std::optional<std::string> Document::tag(ArtId id, const std::string& name) const {
    const ArtNode* n = find(id);
    if (!n) return std::nullopt;
    auto it = n->tags->find(name);
    // An absent tag gives nothing, while a tag with an empty value gives an empty string. Callers
    // can tell the two apart.
    if (it == n->tags->end()) return std::nullopt;
    return it->second;
}

bool Document::setTag(ArtId id, const std::string& name, const std::string& value) {
    ArtNode* n = find(id);
    if (!n) return false;
    n->tags.edit()[name] = value;
    // Tags have no report of their own and are announced as a dictionary change.
    dictionaryTouched(id);
    return true;
}

bool Document::removeTag(ArtId id, const std::string& name) {
    ArtNode* n = find(id);
    if (!n || n->tags.edit().erase(name) == 0) return false;
    dictionaryTouched(id);
    return true;
}

// ---- dictionaries ------------------------------------------------------------------------------

const Dictionary* Document::dictionary(ArtId id) const {
    const ArtNode* n = find(id);
    return n ? &n->dictionary : nullptr;
}

Dictionary* Document::editDictionary(ArtId id) {
    ArtNode* n = find(id);
    if (!n) return nullptr;
    // The report goes out before the caller writes, because nothing runs here once the pointer is
    // handed over. An observer may take a snapshot while being told, so the record is looked up
    // again to separate it. Use the pointer at once: after a later snapshot, a write through it
    // would change the snapshot as well.
    dictionaryTouched(id);
    return &find(id)->dictionary;
}

Dictionary& Document::editDocumentDictionary() {
    dictionaryTouched(kNoArt);
    return content_.dictionary.edit();
}

std::string Document::note(ArtId id) const {
    const Dictionary* d = dictionary(id);
    if (!d) return {};
    return d->getString("AdobeNoteAttribute").value_or(std::string());
}

bool Document::setNote(ArtId id, const std::string& text) {
    Dictionary* d = editDictionary(id);
    if (!d) return false;
    // An empty note is stored as no entry at all. note reads a missing entry as an empty string,
    // so the caller sees no difference.
    if (text.empty()) d->remove("AdobeNoteAttribute");
    else d->setString("AdobeNoteAttribute", text);
    return true;
}

// ---- snapshots ---------------------------------------------------------------------------------

DocumentSnapshot Document::snapshot() const { return DocumentSnapshot(content_); }

namespace {

// The members of a record that the selection walk goes on to, in its order: the selected ones.
std::vector<ArtId> selectedMembers(const ArtNode& n, const ArtTable& arts) {
    std::vector<ArtId> out;
    const auto add = [&](ArtId m) {
        const ArtTable::Record* r = arts.find(m);
        if (r && (*r)->has(attr::Selected)) out.push_back(m);
    };
    for (ArtId m : n.children) add(m);
    // The result group is left out because what plug-in art draws is never selected.
    if (n.kind == ArtKind::PluginArt) add(n.plugin->editGroup);
    return out;
}

// Whether a record that changed leaves the selection walk as it was: selected in both or in neither, and,
// when selected, going on to the same selected members in the same order. The walk lists the same art in
// the same order exactly when every changed record does, and the selected layers are the same.
bool walkedAlike(const ArtNode* was, const ArtTable& before, const ArtNode* now, const ArtTable& after) {
    const bool wasSelected = was && was->has(attr::Selected), isSelected = now && now->has(attr::Selected);
    // Art that is missing on one side counts as not selected there, so adding or removing
    // unselected art does not make the selection differ.
    if (wasSelected != isSelected) return false;
    // Here both records exist, as both are selected. Selected members going from a, b to b, a
    // count as a difference; an unselected member put between them does not.
    return !isSelected || selectedMembers(*was, before) == selectedMembers(*now, after);
}

std::vector<ArtId> selectedOf(const std::vector<ArtId>& list, const ArtTable& arts) {
    // The list is put into a temporary record so that layers pass through the same filter as the
    // members of a group.
    ArtNode holder;
    holder.children = list;
    return selectedMembers(holder, arts);
}

}  // namespace

void Document::restore(const DocumentSnapshot& s) {
    const DocumentContent& to = s.content_;
    // Only records one of the two wrote since the other was taken are looked at: with nothing changed this
    // costs nothing, and otherwise what changed.
    struct Change {
        ArtId id;
        // These handles keep both versions alive until the end of the method, including records
        // that nothing else holds once content_ is replaced.
        ArtTable::Record was, now;
    };
    std::vector<Change> changes;
    bool differs = false;
    ArtTable::forEachDifference(content_.arts, to.arts, [&](ArtId id, const ArtTable::Record* a, const ArtTable::Record* b) {
        changes.push_back({id, a ? *a : nullptr, b ? *b : nullptr});
        // Every touched record is collected, but only a difference in value makes the restore do
        // anything.
        differs = differs || !a || !b || !(**a == **b);
    });
    if (!differs && content_.layers == to.layers && content_.currentLayer == to.currentLayer &&
        content_.dictionary == to.dictionary && content_.currentStyle == to.currentStyle &&
        content_.gradients == to.gradients && content_.swatches == to.swatches && content_.symbols == to.symbols &&
        content_.isolation == to.isolation)
        return;
    // The host reports a selection change only when the selection differs.
    bool selectionDiffers = selectedOf(content_.layers, content_.arts) != selectedOf(to.layers, to.arts);
    for (const Change& c : changes)
        selectionDiffers = selectionDiffers || !walkedAlike(c.was.get(), content_.arts, c.now.get(), to.arts);
    // What the document keeps about its records follows the ones that change.
    for (const Change& c : changes) {
        // The old record's name and style are counted out and the new one's counted in, the same
        // steps as erasing and adding art. The counts come out right without going through
        // unchanged records.
        if (c.was) {
            if (!c.was->isLayer) nameRemoved(c.was->name);
            styleUsed(c.was->path.style.get(), -1);
        }
        if (c.now) {
            // This address is that of the record the snapshot holds. The next find for writing
            // sees it is shared and makes a copy, so the same snapshot can be restored again.
            records_[c.id] = c.now.get();
            if (!c.now->isLayer) nameAdded(c.now->name);
            styleUsed(c.now->path.style.get(), 1);
            if (c.now->kind == ArtKind::PluginArt && c.now->plugin->dirty) dirtyNoted(c.id);
        } else {
            records_.erase(c.id);
            positions_.erase(c.id);
        }
    }
    // These comparisons have to come before the assignment below, after which both sides would be
    // the same and the outdated lookups would stay.
    if (!content_.gradients.sameAs(to.gradients)) gradientIndex_.invalidate();
    if (!content_.symbols.sameAs(to.symbols)) symbolPositionsValid_ = false;
    content_ = to;
    // Revisions go up on a restore too and never return to the number the snapshot was taken at,
    // so a reader that compares revisions notices it.
    ++revision_;
    ++selectionRevision_;
    modified_ = true;
    // Observers are told only now that the content and the lookups agree: first the arts that
    // vanished, then the restore, then the selection if it differs.
    for (const Change& c : changes)
        if (c.was && !c.now) notify([&](DocumentObserver& o) { o.artDisposed(*this, c.id); });
    notify([&](DocumentObserver& o) { o.restored(*this); });
    if (selectionDiffers) notify([&](DocumentObserver& o) { o.selectionChanged(*this); });
}

}  // namespace qorhost
