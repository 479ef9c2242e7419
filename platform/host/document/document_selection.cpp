// Selection: the selected attribute of art, segment selection of paths, and the selection list.
//
// The Selected bit of a leaf is its own; a path's bit follows its segment selection. The bit of a
// container (group, compound path, layer) with members mirrors them, as does plug-in art's for its edit
// group; it is brought up to date upward after every change. So is the fully selected state each record
// keeps (see computeFullySelected), which a container also changes when a member joins or leaves it.
//
// Locked or hidden art, itself or in a locked or hidden group or layer, is never selected: selecting it does
// nothing, selecting a container passes over such members (the container is then selected but not fully),
// and locking or hiding art deselects it.

#include "platform/host/document/document.h"

#include <algorithm>

namespace qorhost {

namespace {
bool anySegmentSelected(const PathData& p) {
    return std::any_of(p.selection.begin(), p.selection.end(), [](std::uint8_t b) { return b != segsel::None; });
}
}  // namespace

bool Document::computeSelected(const ArtNode& n) const {
    switch (n.kind) {
        case ArtKind::Path:
            if (!n.path.segments.empty()) return anySegmentSelected(n.path);
            return n.has(attr::Selected);
        case ArtKind::Group:
        case ArtKind::CompoundPath:
            if (!n.children.empty()) {
                return std::any_of(n.children.begin(), n.children.end(), [&](ArtId c) {
                    const ArtNode* cn = find(c);
                    return cn && cn->has(attr::Selected);
                });
            }
            return n.has(attr::Selected);
        case ArtKind::PluginArt: {
            const ArtNode* e = find(n.plugin->editGroup);
            return e ? e->has(attr::Selected) : n.has(attr::Selected);
        }
        default:
            return n.has(attr::Selected);
    }
}

bool Document::computeFullySelected(const ArtNode& n) const {
    switch (n.kind) {
        case ArtKind::Path:
            if (!n.path.segments.empty()) {
                if (n.path.selection.size() != n.path.segments.size()) return false;
                return std::all_of(n.path.selection.begin(), n.path.selection.end(),
                                   [](std::uint8_t b) { return (b & segsel::Anchor) != 0; });
            }
            return n.has(attr::Selected);
        case ArtKind::Group:
        case ArtKind::CompoundPath:
            // A locked or hidden member is never selected, so it keeps its container from being fully selected.
            if (!n.children.empty()) return n.fullySelectedMembers == n.children.size();
            return n.has(attr::Selected);
        case ArtKind::PluginArt: {
            const ArtNode* e = find(n.plugin->editGroup);
            return e ? e->fullySelected : n.has(attr::Selected);
        }
        default:
            return n.has(attr::Selected);
    }
}

bool Document::keepFullySelected(ArtId id) {
    const ArtNode* seen = peek(id);
    if (!seen) return false;
    const bool full = computeFullySelected(*seen);
    if (full == seen->fullySelected) return false;
    ArtNode* n = find(id);
    n->fullySelected = full;
    // Only groups and compound paths count their members; plug-in art reads its edit group's state.
    if (const ArtNode* p = peek(n->parent); p && isContainer(*p)) {
        ArtNode* w = find(p->id);
        if (full) ++w->fullySelectedMembers;
        else if (w->fullySelectedMembers > 0) --w->fullySelectedMembers;
    }
    return true;
}

void Document::refreshFullySelectedUp(ArtId id) {
    int level = 0;
    for (ArtId x = id; x != kNoArt; ++level) {
        // The art's own count may have changed before it was asked (a member joined, left or was selected
        // deep down), so its container is always looked at; above that only a change goes on up.
        if (!keepFullySelected(x) && level >= 1) return;
        const ArtNode* n = peek(x);
        x = n ? n->parent : kNoArt;
    }
}

void Document::clearFullySelected(ArtNode& n) {
    n.fullySelected = false;
    n.fullySelectedMembers = 0;
}

void Document::setSelectedDeep(ArtId id, bool on) {
    ArtNode* n = find(id);
    if (!n) return;
    if (on && (n->has(attr::Locked) || n->has(attr::Hidden))) return;
    if (on) n->attributes |= attr::Selected;
    else n->attributes &= ~attr::Selected;
    switch (n->kind) {
        case ArtKind::Path:
            n->path.selection.assign(n->path.segments.size(), on ? segsel::Anchor : segsel::None);
            break;
        case ArtKind::Group:
        case ArtKind::CompoundPath: {
            std::vector<ArtId> kids = n->children;
            for (ArtId c : kids) setSelectedDeep(c, on);
            break;
        }
        case ArtKind::PluginArt: {
            ArtId edit = n->plugin->editGroup;
            ArtId result = n->plugin->resultGroup;
            setSelectedDeep(edit, on);
            setSelectedDeep(result, false);
            break;
        }
        default:
            break;
    }
    // The members are up to date (each counted itself in here), so this one can be, and counts in its container.
    keepFullySelected(id);
}

void Document::refreshSelectionUp(ArtId id) {
    refreshSelectedUp(id);
    refreshFullySelectedUp(id);
}

void Document::refreshSelectedUp(ArtId id) {
    ArtNode* n = find(id);
    if (!n) return;
    // The art and its parent (whose members may have changed) are brought up to date; above them a
    // container whose member kept its state keeps its own, so the walk stops there. A container that was
    // not selected had no selected member, so it becomes selected only through the member below it: large
    // groups are not rescanned for every change inside them while nothing in them is selected.
    bool memberSelected = false;
    int level = 0;
    for (ArtNode* x = n; x; x = find(x->parent), ++level) {
        if (x->kind == ArtKind::Path || x->kind == ArtKind::Group || x->kind == ArtKind::CompoundPath ||
            x->kind == ArtKind::PluginArt) {
            const bool was = x->has(attr::Selected);
            const bool sel = level >= 1 && !was ? memberSelected : computeSelected(*x);
            if (sel) x->attributes |= attr::Selected;
            else x->attributes &= ~attr::Selected;
            if (level >= 1 && sel == was) return;
            memberSelected = sel;
        } else {
            memberSelected = x->has(attr::Selected);
        }
    }
}

void Document::refreshSelectionAfterRemoval(ArtId container) {
    const ArtNode* c = find(container);
    if (c && c->has(attr::Selected)) refreshSelectionUp(container);
}

void Document::selectionTouched() {
    ++selectionRevision_;
    notify([&](DocumentObserver& o) { o.selectionChanged(*this); });
}

bool Document::inResultGroup(ArtId id) const {
    for (ArtId x = id; x != kNoArt; x = parent(x)) {
        const ArtId p = parent(x);
        if (kind(p) == ArtKind::PluginArt && resultGroup(p) == x) return true;
    }
    return false;
}

bool Document::isSelected(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->has(attr::Selected);
}

bool Document::isFullySelected(ArtId id) const {
    const ArtNode* n = find(id);
    return n && n->has(attr::Selected) && n->fullySelected;
}

bool Document::select(ArtId id) {
    if (!exists(id) || inResultGroup(id) || !isEditable(id)) return false;
    setSelectedDeep(id, true);
    refreshSelectionUp(id);
    selectionTouched();
    return true;
}

bool Document::deselect(ArtId id) {
    if (!exists(id)) return false;
    setSelectedDeep(id, false);
    refreshSelectionUp(id);
    selectionTouched();
    return true;
}

void Document::deselectAll() {
    bool any = false;
    std::vector<ArtId> cleared;
    content_.arts.forEach([&](ArtId id, const ArtTable::Record& record) {
        const ArtNode& seen = *record;
        const bool segments = std::any_of(seen.path.selection.begin(), seen.path.selection.end(),
                                          [](std::uint8_t b) { return b != segsel::None; });
        if (!seen.has(attr::Selected) && !segments && !seen.fullySelected && seen.fullySelectedMembers == 0)
            return;  // nothing to clear: left shared
        any = any || seen.has(attr::Selected);
        cleared.push_back(id);
    });
    for (ArtId id : cleared) {
        ArtNode* n = find(id);
        n->attributes &= ~attr::Selected;
        std::fill(n->path.selection.begin(), n->path.selection.end(), segsel::None);
        clearFullySelected(*n);
    }
    if (any) selectionTouched();
}

void Document::selectAll() {
    // In isolation mode only the isolated art is within reach.
    if (const ArtNode* iso = find(content_.isolation.art)) {
        const std::vector<ArtId> within = iso->kind == ArtKind::Group ? iso->children : std::vector<ArtId>{iso->id};
        for (ArtId c : within) {
            const ArtNode* n = find(c);
            if (n && !n->has(attr::Locked) && !n->has(attr::Hidden)) setSelectedDeep(c, true);
        }
        if (!within.empty()) refreshSelectionUp(within.front());
        selectionTouched();
        return;
    }
    for (ArtId l : content_.layers) {
        const ArtNode* layer = find(l);
        if (layer->has(attr::Locked) || layer->has(attr::Hidden)) continue;
        for (ArtId c : layer->children) {
            const ArtNode* n = find(c);
            if (!n->has(attr::Locked) && !n->has(attr::Hidden)) setSelectedDeep(c, true);
        }
        refreshSelectionUp(l);
        if (!layer->children.empty()) refreshSelectionUp(layer->children.front());
    }
    selectionTouched();
}

bool Document::hasSelection() const {
    for (ArtId l : content_.layers)
        if (find(l)->has(attr::Selected)) return true;
    return false;
}

std::vector<ArtId> Document::selection() const {
    std::vector<ArtId> out;
    std::function<void(ArtId)> walk = [&](ArtId id) {
        const ArtNode* n = find(id);
        if (!n || !n->has(attr::Selected)) return;
        out.push_back(id);
        for (ArtId c : n->children) walk(c);
        if (n->kind == ArtKind::PluginArt) walk(n->plugin->editGroup);
    };
    for (ArtId l : content_.layers) walk(l);
    return out;
}

std::vector<std::uint8_t> Document::segmentSelection(ArtId path) const {
    const ArtNode* n = findKind(path, ArtKind::Path);
    if (!n) return {};
    std::vector<std::uint8_t> s = n->path.selection;
    s.resize(n->path.segments.size(), segsel::None);
    return s;
}

bool Document::setSegmentSelection(ArtId path, std::size_t index, std::uint8_t bits) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n || index >= n->path.segments.size() || inResultGroup(path)) return false;
    if ((bits & (segsel::Anchor | segsel::In | segsel::Out)) != segsel::None && !isEditable(path)) return false;
    n->path.selection.resize(n->path.segments.size(), segsel::None);
    n->path.selection[index] = bits & (segsel::Anchor | segsel::In | segsel::Out);
    refreshSelectionUp(path);
    selectionTouched();
    return true;
}

}  // namespace qorhost
