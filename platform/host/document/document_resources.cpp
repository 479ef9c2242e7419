// Gradients, swatches and symbols of a document.

#include "platform/host/document/document.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace qorhost {

namespace {
// base, else "base 2", "base 3", ... : the first that `taken` refuses.
template <class Taken>
std::string uniqueFrom(const std::string& base, Taken taken) {
    // The number is added to base as it stands: a taken "Star" gives "Star 2", but a taken "Star
    // 2" gives "Star 2 2".
    if (!taken(base)) return base;
    for (int k = 2;; ++k) {
        std::string candidate = base + " " + std::to_string(k);
        if (!taken(candidate)) return candidate;
    }
}

void renameInColor(hdi::core::ArtColor& c, const std::string& from, const std::string& to) {
    if (!c.isGradient() || c.gradientColor().gradient != from) return;
    hdi::core::GradientColor g = c.gradientColor();
    g.gradient = to;
    c = hdi::core::ArtColor::gradient(g);
}
}  // namespace

// ---- gradients ---------------------------------------------------------------------------------

const Gradient* Document::gradient(const std::string& name) const {
    const auto at = gradientIndex_.position(content_.gradients.get(), name);
    return at ? &content_.gradients.get()[*at] : nullptr;
}

// The change is reported before the caller has made it, so the pointer is for use at once, not for
// keeping. A new name has to go through renameGradient, since colours refer to gradients by name
// and that method rewrites them.
Gradient* Document::editGradient(const std::string& name) {
    const auto at = gradientIndex_.position(content_.gradients.get(), name);
    if (!at) return nullptr;
    contentChanged();
    gradientIndex_.touched(name);
    return &content_.gradients.edit()[*at];
}

std::string Document::uniqueGradientName(const std::string& base) const {
    return gradientIndex_.uniqueName(content_.gradients.get(), base);
}

std::string Document::newGradient(const std::string& base) {
    std::string name = uniqueGradientName(base.empty() ? std::string("New Gradient") : base);
    content_.gradients.edit().push_back(Gradient::standard(name));
    gradientIndex_.appended(content_.gradients.get());
    contentChanged();
    return name;
}

bool Document::renameGradient(const std::string& fromName, const std::string& to) {
    // A taken or empty name fails, except that renaming a gradient to its own name succeeds and
    // changes nothing: "A" to "A" gives true, "A" to an existing "B" gives false.
    if (to.empty() || gradient(to)) return fromName == to && gradient(fromName);
    const std::string from = fromName;  // the caller's string may be the gradient's own name
    const auto at = gradientIndex_.position(content_.gradients.get(), from);
    if (!at) return false;
    content_.gradients.edit()[*at].name = to;
    gradientIndex_.renamed(from, to);
    // The count covers the styles of art alone, so zero spares the walk over the table, while the
    // current style and the swatches are handled below in either case. The call also makes
    // gradientUse_ valid before its entries are moved.
    if (gradientUsers(from) > 0) {
        // Gathered during the walk and written after it, so the table is not edited while forEach
        // goes through it.
        std::vector<std::pair<ArtId, hdi::core::PathStyle>> renamed;
        content_.arts.forEach([&](ArtId id, const ArtTable::Record& record) {
            hdi::core::PathStyle style = record->path.style.get();
            renameInColor(style.fill.color, from, to);
            renameInColor(style.stroke.color, from, to);
            if (!(style == record->path.style.get())) renamed.emplace_back(id, style);
        });
        for (const auto& [id, style] : renamed) find(id)->path.style = style;  // only what uses it is copied
        // The styles were set without styleUsed, so the count is moved by hand. It is added
        // because the new name may have users already, left by deleteGradient: 3 users of the old
        // name and 2 of the new make 5.
        gradientUse_[to] += gradientUse_[from];
        gradientUse_.erase(from);
    }
    renameInColor(content_.currentStyle.fill.color, from, to);
    renameInColor(content_.currentStyle.stroke.color, from, to);
    auto renameGroup = [&](SwatchGroup& grp) {
        for (std::size_t i = 0; i < grp.count(); ++i) renameInColor(grp.at(i)->color, from, to);
    };
    SwatchList& swatches = content_.swatches.edit();
    renameGroup(swatches.main());
    for (std::size_t i = 0; i < swatches.groupCount(); ++i) renameGroup(*swatches.group(i));
    contentChanged();
    return true;
}

// Colours that name the gradient are left as they are, and so is their count in gradientUse_. From
// then on gradient() returns null for that name and gradientsInUse passes over it.
bool Document::deleteGradient(const std::string& gradientName) {
    const std::string name = gradientName;  // the caller's string may be the gradient's own name
    const auto at = gradientIndex_.position(content_.gradients.get(), name);
    if (!at) return false;
    std::vector<Gradient>& list = content_.gradients.edit();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
    gradientIndex_.removed(name);
    contentChanged();
    return true;
}

const Gradient* Document::gradientWithStops(GradientType type, const std::vector<GradientStop>& stops,
                                            const std::string& base) const {
    std::vector<GradientStop> stored;
    stored.reserve(stops.size());
    for (const GradientStop& s : stops) stored.push_back(normalizedStop(s));
    const auto at = gradientIndex_.withStops(content_.gradients.get(), type, stored, base);
    return at ? &content_.gradients.get()[*at] : nullptr;
}

// The walk takes in symbol definitions as well as placed art, so gradients used in a symbol
// without instances are kept too. The answer follows the order of the gradient list, however many
// colours name a gradient.
std::vector<const Gradient*> Document::gradientsInUse() const {
    // Walked afresh: what is saved must not hang on bookkeeping that a missed change could leave behind.
    std::unordered_set<std::string> named;
    const auto note = [&](const hdi::core::ArtColor& c) {
        if (c.isGradient()) named.insert(c.gradientColor().gradient);
    };
    content_.arts.forEach([&](ArtId, const ArtTable::Record& record) {
        note(record->path.style->fill.color);
        note(record->path.style->stroke.color);
    });
    note(content_.currentStyle.fill.color);
    note(content_.currentStyle.stroke.color);
    for (const Swatch& s : content_.swatches.get().main().swatches()) note(s.color);
    for (const SwatchGroup& g : content_.swatches.get().groups())
        for (const Swatch& s : g.swatches()) note(s.color);
    std::vector<const Gradient*> out;
    for (const Gradient& g : content_.gradients.get())
        if (named.contains(g.name)) out.push_back(&g);
    return out;
}

// Counts uses, not art: a path with "A" in both fill and stroke adds 2. An entry that falls to
// zero is removed. While the counts are invalid nothing is kept up, as gradientUsers will count
// afresh.
void Document::styleUsed(const hdi::core::PathStyle& s, int delta) const {
    if (!gradientUseValid_) return;
    for (const auto* c : {&s.fill.color, &s.stroke.color}) {
        if (!c->isGradient()) continue;
        auto it = gradientUse_.try_emplace(c->gradientColor().gradient, 0).first;
        if ((it->second += delta) <= 0) gradientUse_.erase(it);
    }
}

int Document::gradientUsers(const std::string& name) const {
    if (!gradientUseValid_) {
        gradientUse_.clear();
        // Has to be set before the walk, since styleUsed returns at once while it is false and the
        // counts would stay empty.
        gradientUseValid_ = true;
        content_.arts.forEach([&](ArtId, const ArtTable::Record& record) { styleUsed(record->path.style.get(), 1); });
    }
    auto it = gradientUse_.find(name);
    return it == gradientUse_.end() ? 0 : it->second;
}

// ---- swatches ----------------------------------------------------------------------------------

SwatchList& Document::editSwatches() {
    contentChanged();
    return content_.swatches.edit();
}

// ---- symbols -----------------------------------------------------------------------------------

const Symbol* Document::symbol(const std::string& name) const {
    const std::vector<Symbol>& symbols = content_.symbols.get();
    if (!symbolPositionsValid_) {
        symbolPositions_.clear();
        // Of two equal names emplace keeps the first, as a search from the front would.
        for (std::size_t i = 0; i < symbols.size(); ++i) symbolPositions_.emplace(symbols[i].name, i);
        symbolPositionsValid_ = true;
    }
    const auto it = symbolPositions_.find(name);
    return it == symbolPositions_.end() ? nullptr : &symbols[it->second];
}

void Document::symbolAppended() {
    const std::vector<Symbol>& symbols = content_.symbols.get();
    // Has to run right after the push_back, as it takes the last symbol for the new one. An
    // invalid map is left alone, since symbol() rebuilds it from the whole list.
    if (symbolPositionsValid_) symbolPositions_.emplace(symbols.back().name, symbols.size() - 1);
}

ArtId Document::symbolArt(const std::string& name) const {
    const Symbol* s = symbol(name);
    return s ? s->art : kNoArt;
}

std::string Document::symbolOf(ArtId instance) const {
    const ArtNode* n = findKind(instance, ArtKind::SymbolInstance);
    return n ? n->instance->symbol : std::string();
}

// Copies art from source, which may be this document, as the definition of a new symbol. The name
// can differ from the one asked for, so callers have to go by the returned one; it is empty if the
// art is missing, a layer or could not be copied.
std::string Document::addSymbolFrom(const Document& source, const std::string& name, ArtId art) {
    const ArtNode* s = source.find(art);
    if (!s || s->isLayer) return {};
    std::string unique = uniqueFrom(name.empty() ? std::string("New Symbol") : name,
                                    [&](const std::string& n) { return symbol(n) != nullptr; });
    std::map<ArtId, ArtId> map;
    ArtId copy = copySubtree(source, art, map);
    if (copy == kNoArt) return {};
    remapRefs(map, true);
    // Definitions are never selected.
    for (const auto& kv : map) {
        ArtNode* n = find(kv.second);
        n->attributes &= ~attr::Selected;
        std::fill(n->path.selection.begin(), n->path.selection.end(), segsel::None);
        clearFullySelected(*n);
    }
    content_.symbols.edit().push_back({unique, copy});
    symbolAppended();
    // The new symbol is already listed here. importResources may come back to addSymbolFrom for
    // symbols used inside the copy, and it skips names that the list already has.
    if (&source != this) {
        std::vector<ArtId> copied;
        for (const auto& kv : map) copied.push_back(kv.second);
        importResources(source, copied);
    }
    contentChanged();
    notify([&](DocumentObserver& o) { o.symbolsChanged(*this); });
    return unique;
}

std::string Document::newSymbol(const std::string& name, ArtId art) {
    if (!isWithinDrawnBounds(drawnSize({art}))) return {};
    return addSymbolFrom(*this, name, art);
}

// The arts and their size are checked before the first record is added, so a refused call leaves
// the document as it was.
std::string Document::newSymbolOf(const std::string& name, const std::vector<ArtId>& arts) {
    if (arts.empty()) return {};
    for (ArtId a : arts) {
        const ArtNode* n = find(a);
        if (!n || n->isLayer) return {};
    }
    const DrawnSize drawn = drawnSize(arts);
    if (!isWithinDrawnBounds(inNewGroup(drawn))) return {};
    // A definition is always a group: one selected group is it, anything else goes into a new one.
    if (arts.size() == 1 && find(arts.front())->kind == ArtKind::Group) return newSymbol(name, arts.front());
    std::string unique = uniqueFrom(name.empty() ? std::string("New Symbol") : name,
                                    [&](const std::string& n) { return symbol(n) != nullptr; });
    ArtNode group;
    group.id = nextArtId();
    group.kind = ArtKind::Group;
    const ArtId root = group.id;
    addRecord(std::move(group));
    // One map serves all members and remapRefs runs once, after the last copy, so that references
    // from one member to another can be resolved as well.
    std::map<ArtId, ArtId> map;
    std::vector<ArtId> members;
    for (ArtId a : arts) {
        const ArtId copy = copySubtree(*this, a, map);
        find(copy)->parent = root;
        members.push_back(copy);
    }
    find(root)->children = std::move(members);
    remapRefs(map, true);
    // Definitions are never selected.
    for (const auto& kv : map) {
        ArtNode* n = find(kv.second);
        n->attributes &= ~attr::Selected;
        std::fill(n->path.selection.begin(), n->path.selection.end(), segsel::None);
        clearFullySelected(*n);
    }
    content_.symbols.edit().push_back({unique, root});
    symbolAppended();
    contentChanged();
    notify([&](DocumentObserver& o) { o.symbolsChanged(*this); });
    return unique;
}

bool Document::deleteSymbol(const std::string& name) {
    if (!symbol(name)) return false;
    // Instances are expanded first, while the definition they copy from still exists. The ids were
    // listed before the loop and expanding disposes of art, hence the null check.
    for (ArtId id : allArt()) {
        const ArtNode* n = find(id);
        if (n && n->kind == ArtKind::SymbolInstance && n->instance->symbol == name) expand(id);
    }
    std::vector<Symbol>& symbols = content_.symbols.edit();
    const auto it = std::find_if(symbols.begin(), symbols.end(), [&](const Symbol& s) { return s.name == name; });
    ArtId root = it->art;
    symbols.erase(it);
    // Erasing moves the later symbols down: with place 1 gone, the symbol at 2 is now at 1, and
    // the stored places no longer fit.
    symbolPositionsValid_ = false;
    std::vector<ArtId> gone;
    eraseSubtree(root, gone);
    for (ArtId g : gone) notify([&](DocumentObserver& o) { o.artDisposed(*this, g); });
    contentChanged();
    notify([&](DocumentObserver& o) { o.symbolsChanged(*this); });
    return true;
}

ArtId Document::placeSymbol(const std::string& name, const hdi::core::TransformMatrix& m, PaintOrder order,
                            ArtId relative) {
    // A singular matrix would flatten the art to a line or a point and cannot be inverted, so it
    // is refused before anything is created.
    if (!symbol(name) || m.isSingular()) return kNoArt;
    ArtId id = createAt(ArtKind::SymbolInstance, order, relative);
    if (id == kNoArt) return kNoArt;
    ArtNode* n = find(id);
    n->instance.edit().symbol = name;
    n->instance.edit().matrix = m;
    n->name = name;
    invalidateNames();
    return id;
}

ArtId Document::copySymbolArt(const std::string& name, PaintOrder order, ArtId relative) {
    const Symbol* s = symbol(name);
    if (!s) return kNoArt;
    return duplicate(s->art, order, relative);
}

// Brings over from src what the copied art names and this document lacks. On a clash the one here
// wins: with a gradient "Sky" in both, the copied art takes on this document's "Sky", even if its
// stops differ.
void Document::importResources(const Document& src, const std::vector<ArtId>& copied) {
    std::set<std::string> gradients, symbols;
    for (ArtId id : copied) {
        const ArtNode* n = find(id);
        if (!n) continue;
        for (const auto* c : {&n->path.style->fill.color, &n->path.style->stroke.color})
            if (c->isGradient()) gradients.insert(c->gradientColor().gradient);
        if (n->kind == ArtKind::SymbolInstance) symbols.insert(n->instance->symbol);
    }
    for (const auto& g : gradients) {
        const Gradient* sg = src.gradient(g);
        if (sg && !gradient(g)) {
            content_.gradients.edit().push_back(*sg);
            gradientIndex_.appended(content_.gradients.get());
        }
    }
    for (const auto& s : symbols) {
        const Symbol* ss = src.symbol(s);
        // The name is free at this point, so addSymbolFrom keeps it and the copied instances find
        // their symbol. It also imports what that definition uses in turn.
        if (ss && !symbol(s)) addSymbolFrom(src, s, ss->art);
    }
}

}  // namespace qorhost
