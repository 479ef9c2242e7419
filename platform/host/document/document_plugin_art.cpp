// Plug-in art, expansion and isolation mode.

#include "platform/host/document/document.h"

#include <algorithm>

namespace qorhost {

// The edit and result groups get the plug-in art as parent but are not added to its children here;
// they are reached through editGroup and resultGroup. Code that asks for an art's place among its
// siblings has to treat them apart, as dirtyPluginArt does.
ArtId Document::newPluginArt(const std::string& pluginGroup, PaintOrder order, ArtId relative) {
    ArtId id = createAt(ArtKind::PluginArt, order, relative);
    if (id == kNoArt) return kNoArt;
    ArtNode& edit = makeNode(ArtKind::Group);
    edit.parent = id;
    ArtId e = edit.id;
    ArtNode& result = makeNode(ArtKind::Group);
    result.parent = id;
    ArtId r = result.id;
    ArtNode* n = find(id);
    n->plugin.edit().pluginGroup = pluginGroup;
    n->plugin.edit().editGroup = e;
    n->plugin.edit().resultGroup = r;
    return id;
}

ArtId Document::editGroup(ArtId pluginArt) const {
    const ArtNode* n = findKind(pluginArt, ArtKind::PluginArt);
    return n ? n->plugin->editGroup : kNoArt;
}

ArtId Document::resultGroup(ArtId pluginArt) const {
    const ArtNode* n = findKind(pluginArt, ArtKind::PluginArt);
    return n ? n->plugin->resultGroup : kNoArt;
}

std::string Document::pluginGroupOf(ArtId pluginArt) const {
    const ArtNode* n = findKind(pluginArt, ArtKind::PluginArt);
    return n ? n->plugin->pluginGroup : std::string();
}

// Climbs from id and returns the innermost plug-in art whose edit group is or holds it. A result
// group does not count, but the climb goes on past it, so art in the result group of plug-in art
// nested in another's edit group yields the outer one.
ArtId Document::pluginArtEditing(ArtId id) const {
    for (ArtId x = id; x != kNoArt; x = parent(x)) {
        const ArtNode* p = find(parent(x));
        if (p && p->kind == ArtKind::PluginArt && p->plugin->editGroup == x) return p->id;
    }
    return kNoArt;
}

// While dirtyKnown_ is false nothing has to be noted: the next dirtyPluginArt scans the whole
// table and finds this art by its flag.
void Document::dirtyNoted(ArtId pluginArt) const {
    if (dirtyKnown_) dirty_.insert(pluginArt);
}

bool Document::isDirty(ArtId pluginArt) const {
    const ArtNode* n = findKind(pluginArt, ArtKind::PluginArt);
    return n && n->plugin->dirty;
}

bool Document::markDirty(ArtId pluginArt) {
    ArtNode* n = findKind(pluginArt, ArtKind::PluginArt);
    if (!n) return false;
    n->plugin.edit().dirty = true;
    dirtyNoted(pluginArt);
    return true;
}

bool Document::clearDirty(ArtId pluginArt) {
    ArtNode* n = findKind(pluginArt, ArtKind::PluginArt);
    if (!n) return false;
    n->plugin.edit().dirty = false;
    return true;
}

std::vector<ArtId> Document::dirtyPluginArt() const {
    std::vector<ArtId> out;
    // Every refresh asks, most often with nothing dirty: the plug-in art marked dirty since the last
    // answer tells that without looking at every art, which would make many refreshes in a large document
    // cost the square of its size.
    if (!dirtyKnown_) {
        dirty_.clear();
        content_.arts.forEach([&](ArtId id, const ArtTable::Record& n) {
            if (n->kind == ArtKind::PluginArt && n->plugin->dirty) dirty_.insert(id);
        });
        dirtyKnown_ = true;
    }
    // clearDirty leaves the id in dirty_, and art may have been disposed since it was noted, so
    // the flag in the art itself decides.
    std::erase_if(dirty_, [&](ArtId id) {
        const ArtNode* n = find(id);
        return !n || n->kind != ArtKind::PluginArt || !n->plugin->dirty;
    });
    if (dirty_.empty()) return out;
    // In the order of the art tree without walking it: each one's places on the way down from its layer
    // (in plug-in art, the edit group before the result group), compared as words are.
    std::vector<std::pair<std::vector<std::size_t>, ArtId>> placed;
    for (ArtId id : dirty_) {
        // Example: plug-in art that is child 3 of the edit group of plug-in art at place 2 in
        // layer 1 gets {1, 2, 0, 3}. The outer one has {1, 2}, a prefix of that, and so comes
        // first.
        std::vector<std::size_t> where;
        bool inLayers = false;
        for (const ArtNode* x = find(id); x;) {
            if (x->isLayer) {
                const auto at = positionOf(content_.layers, x->id);
                inLayers = at.has_value();
                if (at) where.push_back(*at);
                break;
            }
            const ArtNode* up = find(x->parent);
            if (!up) break;  // a symbol's definition
            if (up->kind == ArtKind::PluginArt) {
                where.push_back(x->id == up->plugin->editGroup ? 0 : 1);
            } else {
                const auto at = positionOf(up->children, x->id);
                if (!at) break;
                where.push_back(*at);
            }
            x = up;
        }
        // Dirty art outside the layers, such as in a symbol's definition, is left out of the
        // answer but stays in dirty_, so it is looked at again next time.
        if (!inLayers) continue;
        std::reverse(where.begin(), where.end());
        placed.emplace_back(std::move(where), id);
    }
    std::sort(placed.begin(), placed.end());
    for (const auto& p : placed) out.push_back(p.second);
    return out;
}

// Returns the art that now stands for id: id itself for groups and plain art, the result group for
// plug-in art, a new group for a symbol instance, or kNoArt when it could not be expanded.
ArtId Document::expand(ArtId id) {
    ArtNode* n = find(id);
    if (!n) return kNoArt;
    switch (n->kind) {
        case ArtKind::Group:
        case ArtKind::CompoundPath: {
            // A copy, since expanding a member can put another art in its place in n->children
            // during the loop.
            std::vector<ArtId> kids = n->children;
            for (ArtId c : kids) expand(c);
            return id;
        }
        case ArtKind::PluginArt: {
            ArtNode* p = find(n->parent);
            // Art directly under plug-in art is held as its edit or result group, not by a place
            // among children, so there is no slot to put a replacement in.
            if (!p || p->kind == ArtKind::PluginArt) return kNoArt;
            ArtId result = n->plugin->resultGroup;
            ArtId parentId = p->id;
            std::size_t index = positionOf(p->children, id).value_or(p->children.size());
            reportEditsAbove(id);
            // The result group leaves the plug-in art and takes its place; the rest goes.
            n->plugin.edit().resultGroup = kNoArt;
            // The result group goes in at the old index before the plug-in art is detached, so the
            // neighbours keep their order. As resultGroup is already cleared, erasing the plug-in
            // art does not take the result with it.
            attach(result, Slot{parentId, index});
            bool wasSelected = n->has(attr::Selected);
            n = find(id);
            detach(id);
            std::vector<ArtId> gone;
            eraseSubtree(id, gone);
            refreshSelectionUp(result);
            changed(result);
            for (ArtId g : gone) notify([&](DocumentObserver& o) { o.artDisposed(*this, g); });
            if (wasSelected) selectionTouched();
            expand(result);
            return result;
        }
        case ArtKind::SymbolInstance: {
            const Symbol* s = symbol(n->instance->symbol);
            const ArtNode* p = find(n->parent);
            if (!s || !p || p->kind == ArtKind::PluginArt) return kNoArt;
            hdi::core::TransformMatrix m = n->instance->matrix;
            std::string nm = n->name;
            ArtId group = createAt(ArtKind::Group, PaintOrder::Above, id);
            if (group == kNoArt) return kNoArt;
            // The copy lies in the definition's own coordinates until the instance's matrix is
            // applied. Unlike the result group above, it is not expanded in turn, so symbol
            // instances inside it stay instances.
            ArtId copy = duplicate(s->art, PaintOrder::InsideOnTop, group);
            if (copy != kNoArt) transform(copy, m, xform::Objects | xform::FillGradients | xform::FillPatterns);
            find(group)->name = nm;
            invalidateNames();
            dispose(id);
            return group;
        }
        default:
            return id;
    }
}

// ---- isolation mode ----------------------------------------------------------------------------

ArtId Document::isolatedArtParent() const {
    const IsolationState& iso = content_.isolation;
    if (iso.art == kNoArt || !exists(iso.container)) return kNoArt;
    return iso.container;
}

bool Document::enterIsolationMode(ArtId art) {
    if (isolationBusy_ || isInIsolationMode()) return false;
    const ArtNode* n = find(art);
    if (!n || n->isLayer || !isInLayers(art)) return false;
    const ArtNode* p = find(n->parent);
    if (!p || p->kind == ArtKind::PluginArt) return false;
    // While this is set, an observer that tries to enter or leave isolation from
    // beforeIsolationChange gets false.
    isolationBusy_ = true;
    notify([&](DocumentObserver& o) { o.beforeIsolationChange(*this, true); });
    // The observer may have removed or moved the art meanwhile.
    n = find(art);
    p = n ? find(n->parent) : nullptr;
    if (!n || !p || p->kind == ArtKind::PluginArt) {
        isolationBusy_ = false;
        return false;
    }
    // Taken before the art is detached. With the art at place 3 of six, detaching leaves five and
    // the container goes in at 3, so the siblings on both sides keep their order.
    Slot slot{p->id, positionOf(p->children, art).value_or(p->children.size())};
    ArtNode& c = makeNode(ArtKind::Group);
    c.isolationContainer = true;
    c.name = "Isolation Mode";
    invalidateNames();
    ArtId container = c.id;
    detach(art);
    attach(container, slot);
    attach(art, Slot{container, 0});
    refreshSelectionUp(art);
    content_.isolation = {art, container};
    changed(container);
    // Cleared before isolationChanged goes out, so that an observer can already call
    // exitIsolationMode from there.
    isolationBusy_ = false;
    notify([&](DocumentObserver& o) { o.isolationChanged(*this, true); });
    return true;
}

bool Document::exitIsolationMode() {
    if (isolationBusy_ || !isInIsolationMode()) return false;
    isolationBusy_ = true;
    notify([&](DocumentObserver& o) { o.beforeIsolationChange(*this, false); });
    ArtId container = content_.isolation.container;
    if (const ArtNode* c = find(container)) {
        ArtId parentId = c->parent;
        std::vector<ArtId> kids = c->children;
        const ArtNode* p = find(parentId);
        if (p) {
            std::size_t index = positionOf(p->children, container).value_or(p->children.size());
            // Members go back, in order, where the container stands.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                detach(*it);
                attach(*it, Slot{parentId, index + 1});
            }
            std::vector<ArtId> gone;
            detach(container);
            eraseSubtree(container, gone);
            for (ArtId k : kids) refreshSelectionUp(k);
            if (kids.empty()) refreshSelectionUp(parentId);
            changed(parentId);
            for (ArtId g : gone) notify([&](DocumentObserver& o) { o.artDisposed(*this, g); });
        }
    }
    // Reset even if the container or its parent is gone, so the document cannot stay in isolation
    // without one.
    content_.isolation = {};
    isolationBusy_ = false;
    notify([&](DocumentObserver& o) { o.isolationChanged(*this, false); });
    return true;
}

}  // namespace qorhost
