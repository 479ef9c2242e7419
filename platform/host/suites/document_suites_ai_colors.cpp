// "AI Gradient Suite", "AI Swatch List Suite", "AI Swatch Group Suite", "AI Color Suite" and
// "AI Path Style Suite" on the current document.

#include "platform/host/suites/document_suites_state.h"
#include "platform/suites/ai/color_suite.h"
#include "platform/suites/ai/gradient_suite.h"
#include "platform/suites/ai/path_style_suite.h"
#include "platform/suites/ai/swatch_group_suite.h"
#include "platform/suites/ai/swatch_list_suite.h"

#include <algorithm>
#include <cmath>

namespace qorhost::docsuites {
namespace {

using namespace qorsuite::ai;

bool finite(double v) { return std::isfinite(v); }

// ---- gradients -----------------------------------------------------------------------------------

GradientStop toModelStop(const HostGradientStop& s, Document* doc) {
    GradientStop m;
    m.position = finite(s.position) ? s.position : 0.0;
    m.midpoint = finite(s.midpoint) ? s.midpoint : 50.0;
    m.color = fromHostColor(s.color, doc);
    m.opacity = finite(s.opacity) ? s.opacity : 1.0;
    return normalizedStop(m);
}

HostGradientStop toHostStop(const GradientStop& s, Document* doc) {
    HostGradientStop h;
    h.position = s.position;
    h.midpoint = s.midpoint;
    h.color = toHostColor(s.color, doc);
    h.opacity = s.opacity;
    return h;
}

// The gradient behind a handle, for changing it.
Gradient* editable(GradientHandle h, Document** docOut = nullptr) {
    auto [doc, g] = gradientOf(h);
    if (!g || isLibrary(doc)) return nullptr;
    if (docOut) *docOut = doc;
    return doc->editGradient(g->name);
}

QorErr newGradient(GradientHandle* out) {
    if (!out) return kQorBadParameter;
    *out = 0;
    Document* doc = currentDocument();
    if (!doc) return kQorBadParameter;
    *out = gradientHandle(*doc, doc->newGradient("New Gradient"));
    return kQorNoErr;
}

QorErr deleteGradient(GradientHandle h) {
    auto [doc, g] = gradientOf(h);
    if (!g || !doc->deleteGradient(g->name)) return kQorBadParameter;
    forgetGradientHandle(h);
    return kQorNoErr;
}

QorErr countGradients(int* count) {
    if (!count) return kQorBadParameter;
    Document* doc = currentDocument();
    *count = doc ? static_cast<int>(doc->gradients().size()) : 0;
    return doc ? kQorNoErr : kQorBadParameter;
}

QorErr gradientAt(int index, GradientHandle* out) {
    Document* doc = currentDocument();
    if (!out || !doc || index < 0 || index >= static_cast<int>(doc->gradients().size())) return kQorBadParameter;
    *out = gradientHandle(*doc, doc->gradients()[static_cast<std::size_t>(index)].name);
    return kQorNoErr;
}

QorErr findByName(const std::string& name, GradientHandle* out) {
    if (!out) return kQorBadParameter;
    *out = 0;
    Document* doc = currentDocument();
    if (!doc || !doc->gradient(name)) return kQorBadParameter;
    *out = gradientHandle(*doc, name);
    return kQorNoErr;
}

QorErr getName(GradientHandle h, std::string* name) {
    auto [doc, g] = gradientOf(h);
    if (!g || !name) return kQorBadParameter;
    *name = g->name;
    return kQorNoErr;
}

QorErr rename(GradientHandle h, const std::string& to) {
    auto [doc, g] = gradientOf(h);
    if (!g || to.empty()) return kQorBadParameter;
    if (g->name == to) return kQorNoErr;
    if (!doc->renameGradient(g->name, to)) return kQorBadParameter;
    renameGradientHandle(h, to);
    return kQorNoErr;
}

QorErr setName(GradientHandle h, const std::string& name) { return rename(h, name); }

QorErr setUniqueName(GradientHandle h, const std::string& base) {
    auto [doc, g] = gradientOf(h);
    if (!g || base.empty()) return kQorBadParameter;
    return rename(h, doc->uniqueGradientName(base));
}

QorErr getType(GradientHandle h, int* type) {
    auto [doc, g] = gradientOf(h);
    if (!g || !type) return kQorBadParameter;
    *type = static_cast<int>(g->type);
    return kQorNoErr;
}

QorErr setType(GradientHandle h, int type) {
    if (type != kGradientLinear && type != kGradientRadial) return kQorBadParameter;
    Gradient* g = editable(h);
    if (!g) return kQorBadParameter;
    g->type = static_cast<GradientType>(type);
    return kQorNoErr;
}

QorErr countStops(GradientHandle h, int* count) {
    auto [doc, g] = gradientOf(h);
    if (!g || !count) return kQorBadParameter;
    *count = static_cast<int>(g->stops.size());
    return kQorNoErr;
}

QorErr getStop(GradientHandle h, int index, HostGradientStop* stop) {
    auto [doc, g] = gradientOf(h);
    if (!g || !stop || index < 0 || index >= static_cast<int>(g->stops.size())) return kQorBadParameter;
    *stop = toHostStop(g->stops[static_cast<std::size_t>(index)], doc);
    return kQorNoErr;
}

QorErr setStop(GradientHandle h, int index, const HostGradientStop& stop) {
    auto [doc0, g0] = gradientOf(h);
    if (!g0 || index < 0 || index >= static_cast<int>(g0->stops.size())) return kQorBadParameter;
    Document* doc = nullptr;
    Gradient* g = editable(h, &doc);
    g->stops[static_cast<std::size_t>(index)] = toModelStop(stop, doc);
    std::stable_sort(g->stops.begin(), g->stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
    return kQorNoErr;
}

QorErr insertStop(GradientHandle h, int index, const HostGradientStop& stop) {
    auto [doc0, g0] = gradientOf(h);
    if (!g0 || index < 0 || index > static_cast<int>(g0->stops.size())) return kQorBadParameter;
    Document* doc = nullptr;
    Gradient* g = editable(h, &doc);
    g->insertStop(toModelStop(stop, doc));
    return kQorNoErr;
}

QorErr deleteStop(GradientHandle h, int index) {
    auto [doc0, g0] = gradientOf(h);
    // A ramp keeps at least two stops.
    if (!g0 || index < 0 || index >= static_cast<int>(g0->stops.size()) || g0->stops.size() <= 2) return kQorBadParameter;
    Gradient* g = editable(h);
    g->stops.erase(g->stops.begin() + index);
    return kQorNoErr;
}

QorErr colorAt(GradientHandle h, double position, HostColor* color) {
    auto [doc, g] = gradientOf(h);
    if (!g || !color || !finite(position)) return kQorBadParameter;
    *color = toHostColor(g->colorAt(position).first, doc);
    return kQorNoErr;
}

QorErr findByStops(int type, const std::vector<HostGradientStop>& stops, const std::string& base, GradientHandle* out) {
    if (!out) return kQorBadParameter;
    *out = 0;
    Document* doc = currentDocument();
    if (!doc || (type != kGradientLinear && type != kGradientRadial)) return kQorBadParameter;
    std::vector<GradientStop> model;
    model.reserve(stops.size());
    for (const HostGradientStop& s : stops) model.push_back(toModelStop(s, doc));
    const Gradient* g = doc->gradientWithStops(static_cast<GradientType>(type), model, base);
    if (!g) return kQorBadParameter;
    *out = gradientHandle(*doc, g->name);
    return kQorNoErr;
}

const GradientSuite kGradientSuite{
    &newGradient, &deleteGradient, &countGradients, &gradientAt, &findByName, &getName,  &setName,   &setUniqueName,
    &getType,     &setType,        &countStops,     &getStop,    &setStop,    &insertStop, &deleteStop, &colorAt,
    &findByStops,
};

// ---- swatches ------------------------------------------------------------------------------------

// Index of a group record's group in its document: -1 the main group, -2 gone.
int groupIndex(const Document& doc, const GroupRecord& g) {
    if (g.index == -1) return -1;
    const SwatchList& list = doc.swatches();
    if (g.index >= 0 && static_cast<std::size_t>(g.index) < list.groupCount() && list.group(static_cast<std::size_t>(g.index))->name() == g.name)
        return g.index;
    if (g.name.empty()) return -2;
    for (std::size_t i = 0; i < list.groupCount(); ++i)
        if (list.group(i)->name() == g.name) return static_cast<int>(i);
    return -2;
}

struct GroupAt {
    Document* doc = nullptr;
    int index = -2;
    GroupRecord* rec = nullptr;
    const SwatchGroup* group() const {
        return index == -1 ? &doc->swatches().main() : doc->swatches().group(static_cast<std::size_t>(index));
    }
    SwatchGroup* editGroup() const {
        return index == -1 ? &doc->editSwatches().main() : doc->editSwatches().group(static_cast<std::size_t>(index));
    }
};

GroupAt resolveGroup(SwatchGroupHandle h) {
    auto& groups = state().groups;
    auto it = groups.find(h);
    if (it == groups.end()) return {};
    Document* doc = documentById(it->second.doc);
    if (!doc) return {};
    const int idx = groupIndex(*doc, it->second);
    if (idx == -2) return {};
    it->second.index = idx;
    return {doc, idx, &it->second};
}

SwatchGroupHandle groupHandle(Document& doc, int index) {
    State& s = state();
    const qorsuite::DocID id = idOf(doc);
    const std::string name = index == -1 ? std::string() : doc.swatches().group(static_cast<std::size_t>(index))->name();
    for (auto& [h, rec] : s.groups) {
        if (rec.doc != id) continue;
        const int at = groupIndex(doc, rec);
        if (at == index) return h;
    }
    const std::uint64_t h = s.nextHandle++;
    s.groups[h] = GroupRecord{id, index, name};
    return h;
}

struct SwatchAt {
    GroupAt group;
    int index = -1;
    const Swatch* swatch() const { return group.group()->at(static_cast<std::size_t>(index)); }
    Swatch* editSwatch() const { return group.editGroup()->at(static_cast<std::size_t>(index)); }
};

SwatchAt resolveSwatch(SwatchHandle h) {
    auto& swatches = state().swatches;
    auto it = swatches.find(h);
    if (it == swatches.end()) return {};
    GroupAt g = resolveGroup(it->second.group);
    if (!g.doc) return {};
    const SwatchGroup* grp = g.group();
    int idx = it->second.index;
    if (!(idx >= 0 && static_cast<std::size_t>(idx) < grp->count() && grp->at(static_cast<std::size_t>(idx))->name == it->second.name))
        idx = grp->indexOf(it->second.name);
    if (idx < 0) return {};
    it->second.index = idx;
    return {g, idx};
}

SwatchHandle swatchHandle(SwatchGroupHandle group, int index, const std::string& name) {
    State& s = state();
    for (auto& [h, rec] : s.swatches)
        if (rec.group == group && rec.name == name) {
            rec.index = index;
            return h;
        }
    const std::uint64_t h = s.nextHandle++;
    s.swatches[h] = SwatchRecord{group, index, name};
    return h;
}

Document* listDocument(SwatchListHandle list) { return documentById(list); }

QorErr documentSwatchList(SwatchListHandle* out) {
    if (!out) return kQorBadParameter;
    Document* doc = currentDocument();
    *out = doc ? idOf(*doc) : 0;
    return doc ? kQorNoErr : kQorBadParameter;
}

QorErr countGroups(SwatchListHandle list, int* count) {
    Document* doc = listDocument(list);
    if (!doc || !count) return kQorBadParameter;
    *count = static_cast<int>(doc->swatches().groupCount());
    return kQorNoErr;
}

QorErr groupAt(SwatchListHandle list, int index, SwatchGroupHandle* out) {
    Document* doc = listDocument(list);
    if (!doc || !out || index < 0 || static_cast<std::size_t>(index) >= doc->swatches().groupCount()) return kQorBadParameter;
    *out = groupHandle(*doc, index);
    return kQorNoErr;
}

QorErr newGroupAtEnd(SwatchListHandle list, SwatchGroupHandle* out) {
    Document* doc = listDocument(list);
    if (!doc || !out) return kQorBadParameter;
    doc->editSwatches().addGroup("");
    const int index = static_cast<int>(doc->swatches().groupCount()) - 1;
    State& s = state();
    *out = s.nextHandle++;
    s.groups[*out] = GroupRecord{idOf(*doc), index, ""};
    return kQorNoErr;
}

QorErr removeGroup(SwatchListHandle list, SwatchGroupHandle group, bool) {
    GroupAt g = resolveGroup(group);
    if (!g.doc || g.index < 0 || idOf(*g.doc) != list) return kQorBadParameter;
    auto& groups = g.doc->editSwatches();
    // Groups are kept in a list; removing by position keeps unnamed twins apart.
    std::vector<SwatchGroup> keep;
    for (std::size_t i = 0; i < groups.groupCount(); ++i)
        if (static_cast<int>(i) != g.index) keep.push_back(*groups.group(i));
    while (groups.groupCount() > 0) groups.removeGroup(groups.group(0)->name());
    for (auto& k : keep) groups.addGroup(k.name()) = k;
    state().groups.erase(group);
    return kQorNoErr;
}

QorErr findSwatchByNameInList(SwatchListHandle list, const std::string& name, SwatchHandle* out) {
    Document* doc = listDocument(list);
    if (!doc || !out) return kQorBadParameter;
    *out = 0;
    const SwatchList& sl = doc->swatches();
    if (int i = sl.main().indexOf(name); i >= 0) {
        *out = swatchHandle(groupHandle(*doc, -1), i, name);
        return kQorNoErr;
    }
    for (std::size_t g = 0; g < sl.groupCount(); ++g)
        if (int i = sl.group(g)->indexOf(name); i >= 0) {
            *out = swatchHandle(groupHandle(*doc, static_cast<int>(g)), i, name);
            return kQorNoErr;
        }
    return kQorBadParameter;
}

QorErr getSwatchColor(SwatchHandle h, HostColor* color) {
    SwatchAt s = resolveSwatch(h);
    if (!s.group.doc || !color) return kQorBadParameter;
    *color = toHostColor(s.swatch()->color, s.group.doc);
    return kQorNoErr;
}

QorErr setSwatchColor(SwatchHandle h, const HostColor& color) {
    SwatchAt s = resolveSwatch(h);
    if (!s.group.doc) return kQorBadParameter;
    s.editSwatch()->color = fromHostColor(color, s.group.doc);
    return kQorNoErr;
}

QorErr getSwatchName(SwatchHandle h, std::string* name) {
    SwatchAt s = resolveSwatch(h);
    if (!s.group.doc || !name) return kQorBadParameter;
    *name = s.swatch()->name;
    return kQorNoErr;
}

QorErr setSwatchName(SwatchHandle h, const std::string& name) {
    SwatchAt s = resolveSwatch(h);
    if (!s.group.doc) return kQorBadParameter;
    s.editSwatch()->name = name;
    state().swatches[h].name = name;
    return kQorNoErr;
}

const SwatchListSuite kSwatchListSuite{
    &documentSwatchList, &countGroups, &groupAt, &newGroupAtEnd, &removeGroup, &findSwatchByNameInList,
    &getSwatchColor, &setSwatchColor, &getSwatchName, &setSwatchName,
};

QorErr groupName(SwatchGroupHandle h, std::string* name) {
    GroupAt g = resolveGroup(h);
    if (!g.doc || !name) return kQorBadParameter;
    *name = g.group()->name();
    return kQorNoErr;
}

QorErr setGroupName(SwatchGroupHandle h, const std::string& name) {
    GroupAt g = resolveGroup(h);
    if (!g.doc || g.index < 0) return kQorBadParameter;
    g.editGroup()->setName(name);
    g.rec->name = name;
    return kQorNoErr;
}

QorErr findGroupByName(SwatchListHandle list, const std::string& name, SwatchGroupHandle* out) {
    Document* doc = listDocument(list);
    if (!doc || !out) return kQorBadParameter;
    *out = 0;
    const SwatchList& sl = doc->swatches();
    for (std::size_t i = 0; i < sl.groupCount(); ++i)
        if (sl.group(i)->name() == name) {
            *out = groupHandle(*doc, static_cast<int>(i));
            return kQorNoErr;
        }
    return kQorBadParameter;
}

QorErr countSwatches(SwatchGroupHandle h, int* count) {
    GroupAt g = resolveGroup(h);
    if (!g.doc || !count) return kQorBadParameter;
    *count = static_cast<int>(g.group()->count());
    return kQorNoErr;
}

QorErr swatchAt(SwatchGroupHandle h, int index, SwatchHandle* out) {
    GroupAt g = resolveGroup(h);
    if (!g.doc || !out || index < 0 || static_cast<std::size_t>(index) >= g.group()->count()) return kQorBadParameter;
    *out = swatchHandle(h, index, g.group()->at(static_cast<std::size_t>(index))->name);
    return kQorNoErr;
}

QorErr findSwatchInGroup(SwatchGroupHandle h, const std::string& name, SwatchHandle* out) {
    GroupAt g = resolveGroup(h);
    if (!g.doc || !out) return kQorBadParameter;
    *out = 0;
    const int i = g.group()->indexOf(name);
    if (i < 0) return kQorBadParameter;
    *out = swatchHandle(h, i, name);
    return kQorNoErr;
}

QorErr insertSwatch(SwatchGroupHandle h, int index, const HostColor& color, const std::string& name, SwatchHandle* out) {
    GroupAt g = resolveGroup(h);
    if (!g.doc) return kQorBadParameter;
    const int n = static_cast<int>(g.group()->count());
    if (index != -1 && (index < 0 || index > n)) return kQorBadParameter;
    SwatchGroup* grp = g.editGroup();
    grp->add(name, fromHostColor(color, g.doc));
    int at = n;
    if (index != -1 && index < n) {
        // Swatches are added at the end; move the new one to its place.
        std::vector<Swatch> all = grp->swatches();
        Swatch added = all.back();
        all.pop_back();
        all.insert(all.begin() + index, added);
        while (grp->count() > 0) grp->removeAt(0);
        for (auto& sw : all) grp->add(sw.name, sw.color);
        at = index;
    }
    if (out) *out = swatchHandle(h, at, name);
    return kQorNoErr;
}

QorErr removeSwatch(SwatchGroupHandle h, SwatchHandle swatch, bool) {
    SwatchAt s = resolveSwatch(swatch);
    if (!s.group.doc || s.group.rec != resolveGroup(h).rec) return kQorBadParameter;
    s.group.editGroup()->removeAt(static_cast<std::size_t>(s.index));
    state().swatches.erase(swatch);
    return kQorNoErr;
}

const SwatchGroupSuite kSwatchGroupSuite{
    &groupName, &setGroupName, &findGroupByName, &countSwatches, &swatchAt, &findSwatchInGroup, &insertSwatch, &removeSwatch,
};

// ---- colours and styles --------------------------------------------------------------------------

QorErr isEqual(const HostColor& a, const HostColor& b, bool* equal) {
    if (!equal) return kQorBadParameter;
    bool same = a.kind == b.kind;
    if (same) {
        switch (a.kind) {
            case HostColorKind::Gray:
            case HostColorKind::RGB:
            case HostColorKind::CMYK:
                for (int i = 0; i < 4; ++i) same = same && std::fabs(a.c[i] - b.c[i]) <= 1e-6;
                break;
            case HostColorKind::Gradient: {
                const auto &g = a.gradient, &h = b.gradient;
                same = g.gradient == h.gradient && std::fabs(g.originX - h.originX) <= 1e-6 &&
                       std::fabs(g.originY - h.originY) <= 1e-6 && std::fabs(g.angle - h.angle) <= 1e-6 &&
                       std::fabs(g.length - h.length) <= 1e-6;
                break;
            }
            case HostColorKind::Pattern: same = a.pattern == b.pattern; break;
            case HostColorKind::None: break;
        }
    }
    *equal = same;
    return kQorNoErr;
}

QorErr convert(const HostColor& in, HostColorKind kind, HostColor* out) {
    if (!out) return kQorBadParameter;
    const hdi::core::ArtColor c = fromHostColor(in, currentDocument());
    switch (kind) {
        case HostColorKind::Gray: *out = toHostColor(c.asGray(), nullptr); return kQorNoErr;
        case HostColorKind::RGB: *out = toHostColor(c.asRGB(), nullptr); return kQorNoErr;
        case HostColorKind::CMYK: *out = toHostColor(c.asCMYK(), nullptr); return kQorNoErr;
        default: return kQorBadParameter;
    }
}

const ColorSuite kColorSuite{&isEqual, &convert};

QorErr getPathStyle(qorsuite::ArtID art, HostPathStyle* style) {
    Document* doc = documentOf(art);
    if (!doc || !style) return kQorBadParameter;
    auto s = doc->style(art);
    if (!s) return kQorBadParameter;
    *style = toHostStyle(*s, doc);
    return kQorNoErr;
}

QorErr setPathStyle(qorsuite::ArtID art, const HostPathStyle& style) {
    Document* doc = editableDocumentOf(art);
    if (!doc || !std::isfinite(style.strokeWidth) || style.strokeWidth < 0) return kQorBadParameter;
    return doc->setStyle(art, fromHostStyle(style, doc)) ? kQorNoErr : kQorBadParameter;
}

QorErr getCurrentPathStyle(HostPathStyle* style) {
    Document* doc = currentDocument();
    if (!doc || !style) return kQorBadParameter;
    *style = toHostStyle(doc->currentStyle(), doc);
    return kQorNoErr;
}

QorErr setCurrentPathStyle(const HostPathStyle& style) {
    Document* doc = currentDocument();
    if (!doc || !std::isfinite(style.strokeWidth) || style.strokeWidth < 0) return kQorBadParameter;
    doc->setCurrentStyle(fromHostStyle(style, doc));
    return kQorNoErr;
}

const PathStyleSuite kPathStyleSuite{&getPathStyle, &setPathStyle, &getCurrentPathStyle, &setCurrentPathStyle};

}  // namespace

void publishColorSuites(SuiteRegistry& r) {
    r.add(kGradientSuiteName, kGradientSuiteVersion, &kGradientSuite);
    r.add(kSwatchListSuiteName, kSwatchListSuiteVersion, &kSwatchListSuite);
    r.add(kSwatchGroupSuiteName, kSwatchGroupSuiteVersion, &kSwatchGroupSuite);
    r.add(kColorSuiteName, kColorSuiteVersion, &kColorSuite);
    r.add(kPathStyleSuiteName, kPathStyleSuiteVersion, &kPathStyleSuite);
}

void withdrawColorSuites(SuiteRegistry& r) {
    r.remove(kGradientSuiteName, kGradientSuiteVersion);
    r.remove(kSwatchListSuiteName, kSwatchListSuiteVersion);
    r.remove(kSwatchGroupSuiteName, kSwatchGroupSuiteVersion);
    r.remove(kColorSuiteName, kColorSuiteVersion);
    r.remove(kPathStyleSuiteName, kPathStyleSuiteVersion);
}

}  // namespace qorhost::docsuites
