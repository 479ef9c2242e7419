// The "AI ..." suites on art, tags, width profiles, arrays, symbols, file paths and strings.

#include "platform/host/suites/document_suites_state.h"
#include "platform/suites/ai/array_suite.h"
#include "platform/suites/ai/art_style_parser_suite.h"
#include "platform/suites/ai/art_style_suite.h"
#include "platform/suites/ai/art_suite.h"
#include "platform/suites/ai/beautiful_strokes_suite.h"
#include "platform/suites/ai/dictionary_suite.h"
#include "platform/suites/ai/file_path_suite.h"
#include "platform/suites/ai/mask_suite.h"
#include "platform/suites/ai/plugin_group_suite.h"
#include "platform/suites/ai/symbol_suite.h"
#include "platform/suites/ai/tag_suite.h"
#include "platform/suites/ai/unicode_string_suite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qorhost::docsuites {

// Called by publishAISuites and withdrawAISuites, so the color suites come and go together with
// the ones below.
void publishColorSuites(SuiteRegistry& r);
void withdrawColorSuites(SuiteRegistry& r);

namespace {

using namespace qorsuite::ai;
using qorsuite::ArtID;

// ---- art -----------------------------------------------------------------------------------------

std::string kindDescription(ArtKind k) {
    // Stands in for the name of unnamed art in getArtName; it is never stored in the document.
    switch (k) {
        case ArtKind::Group: return "<Group>";
        case ArtKind::Path: return "<Path>";
        case ArtKind::CompoundPath: return "<Compound Path>";
        case ArtKind::Placed: return "<Linked File>";
        case ArtKind::Raster: return "<Image>";
        case ArtKind::PluginArt: return "<Plug-in Art>";
        case ArtKind::Text: return "<Text>";
        case ArtKind::SymbolInstance: return "<Symbol>";
        default: return "<Art>";
    }
}

// An empty stored name means unnamed: the caller then gets the description of the kind, such as
// "<Path>", with isDefault true. isDefault may be null, name may not.
QorErr getArtName(ArtID art, std::string* name, bool* isDefault) {
    Document* doc = documentOf(art);
    if (!doc || !name) return kQorBadParameter;
    std::string own = doc->name(art);
    if (isDefault) *isDefault = own.empty();
    *name = own.empty() ? kindDescription(doc->kind(art)) : own;
    return kQorNoErr;
}

// Calls that change art look it up with editableDocumentOf, calls that only read use documentOf. A
// null document from either one ends in kQorBadParameter.
QorErr setArtName(ArtID art, const std::string& name) {
    Document* doc = editableDocumentOf(art);
    return doc && doc->setName(art, name) ? kQorNoErr : kQorBadParameter;
}

QorErr getArtType(ArtID art, int* kind) {
    Document* doc = documentOf(art);
    if (!doc || !kind) return kQorBadParameter;
    *kind = static_cast<int>(doc->kind(art));
    return kQorNoErr;
}

QorErr getArtParent(ArtID art, ArtID* parent) {
    Document* doc = documentOf(art);
    if (!doc || !parent) return kQorBadParameter;
    *parent = doc->parent(art);
    return kQorNoErr;
}

QorErr getArtFirstChild(ArtID art, ArtID* child) {
    Document* doc = documentOf(art);
    if (!doc || !child) return kQorBadParameter;
    *child = doc->firstChild(art);
    return kQorNoErr;
}

QorErr getArtSibling(ArtID art, ArtID* sibling) {
    Document* doc = documentOf(art);
    if (!doc || !sibling) return kQorBadParameter;
    *sibling = doc->nextSibling(art);
    return kQorNoErr;
}

// Bits outside the mask come back as 0, so a 0 there says nothing about the art.
QorErr getArtUserAttributes(ArtID art, int mask, int* attributes) {
    Document* doc = documentOf(art);
    if (!doc || !attributes) return kQorBadParameter;
    *attributes = suiteAttributes(*doc, art) & mask;
    return kQorNoErr;
}

// The mask says which attributes to touch and attributes gives their new values. With selected and
// locked in the mask and only locked in attributes, the art is deselected and locked, while its
// hidden and clip mask states stay as they are.
QorErr setArtUserAttributes(ArtID art, int mask, int attributes) {
    Document* doc = editableDocumentOf(art);
    if (!doc) return kQorBadParameter;
    // Selection goes through the document's own select and deselect; the other bits are set as
    // plain attributes.
    if (mask & qorsuite::kAttrSelected) (attributes & qorsuite::kAttrSelected) ? doc->select(art) : doc->deselect(art);
    // The suite's bit is cast straight to the document's attribute bit, so both sets of constants
    // must keep the same values for these three.
    for (int bit : {qorsuite::kAttrLocked, qorsuite::kAttrHidden, qorsuite::kAttrClipMask})
        if (mask & bit) doc->setAttribute(art, static_cast<std::uint32_t>(bit), (attributes & bit) != 0);
    return kQorNoErr;
}

QorErr disposeArt(ArtID art) {
    Document* doc = editableDocumentOf(art);
    return doc && doc->dispose(art) ? kQorNoErr : kQorBadParameter;
}

// Unknown art is an answer here, not an error: the call succeeds with false. Only a null result
// pointer fails.
QorErr validArt(ArtID art, bool* valid) {
    if (!valid) return kQorBadParameter;
    *valid = documentOf(art) != nullptr;
    return kQorNoErr;
}

QorErr hasNote(ArtID art, bool* has) {
    Document* doc = documentOf(art);
    if (!doc || !has) return kQorBadParameter;
    *has = !doc->note(art).empty();
    return kQorNoErr;
}
QorErr getNote(ArtID art, std::string* note) {
    Document* doc = documentOf(art);
    if (!doc || !note) return kQorBadParameter;
    *note = doc->note(art);
    return kQorNoErr;
}
QorErr setNote(ArtID art, const std::string& note) {
    Document* doc = editableDocumentOf(art);
    return doc && doc->setNote(art, note) ? kQorNoErr : kQorBadParameter;
}
QorErr deleteNote(ArtID art) {
    Document* doc = editableDocumentOf(art);
    if (!doc) return kQorBadParameter;
    // Art without a note stays untouched (no change recorded).
    if (!doc->note(art).empty() && !doc->setNote(art, std::string())) return kQorBadParameter;
    return kQorNoErr;
}

// The table is filled by position, so its order must follow the fields of ArtSuite. getArtParent
// and getArtFirstChild have the same signature: swapping them would still compile and give
// plug-ins the wrong function. The same goes for the other suite tables below.
const ArtSuite kArtSuite{
    &getArtName, &setArtName, &getArtType, &getArtParent, &getArtFirstChild, &getArtSibling,
    &getArtUserAttributes, &setArtUserAttributes, &disposeArt, &validArt,
    &hasNote, &getNote, &setNote, &deleteNote,
};

// ---- plug-in groups, masks, dictionaries, art styles ---------------------------------------------

QorErr getEditArt(ArtID art, ArtID* edit) {
    // Only plug-in art has an edit group and a result group; any other kind is refused rather than
    // answered with 0.
    Document* doc = documentOf(art);
    if (!doc || !edit || doc->kind(art) != ArtKind::PluginArt) return kQorBadParameter;
    *edit = doc->editGroup(art);
    return kQorNoErr;
}
QorErr getResultArt(ArtID art, ArtID* result) {
    Document* doc = documentOf(art);
    if (!doc || !result || doc->kind(art) != ArtKind::PluginArt) return kQorBadParameter;
    *result = doc->resultGroup(art);
    return kQorNoErr;
}
QorErr markPluginArtDirty(ArtID art) {
    Document* doc = editableDocumentOf(art);
    return doc && doc->markDirty(art) ? kQorNoErr : kQorBadParameter;
}
const PluginGroupSuite kPluginGroupSuite{&getEditArt, &getResultArt, &markPluginArtDirty};

// Gives the first direct child that is a clip mask. A group that is not clipped, or has no such
// child, yields 0 and still succeeds, so callers must test the art and not just the error code.
QorErr getClipPath(ArtID group, ArtID* clip) {
    Document* doc = documentOf(group);
    if (!doc || !clip) return kQorBadParameter;
    *clip = 0;
    if (doc->isGroupClipped(group))
        for (ArtId c : doc->children(group))
            if (doc->isClipMask(c)) {
                *clip = c;
                break;
            }
    return kQorNoErr;
}
const MaskSuite kMaskSuite{&getClipPath};

QorErr countArtEntries(ArtID art, int* count) {
    Document* doc = documentOf(art);
    if (!doc || !count) return kQorBadParameter;
    // Art without a dictionary counts as having no entries, which is not an error; artHasKey
    // treats it the same way.
    const Dictionary* d = doc->dictionary(art);
    *count = d ? static_cast<int>(d->size()) : 0;
    return kQorNoErr;
}
QorErr artHasKey(ArtID art, const std::string& key, bool* has) {
    Document* doc = documentOf(art);
    if (!doc || !has) return kQorBadParameter;
    const Dictionary* d = doc->dictionary(art);
    *has = d && d->contains(key);
    return kQorNoErr;
}
const qorsuite::ai::DictionarySuite kAIDictionarySuite{&countArtEntries, &artHasKey};

QorErr hasComplexAppearance(ArtID art, bool* complex) {
    if (!complex || !documentOf(art)) return kQorBadParameter;
    *complex = false;
    return kQorNoErr;
}
const ArtStyleSuite kArtStyleSuite{&hasComplexAppearance};

QorErr countPaintFields(ArtID art, int* fills, int* strokes) {
    Document* doc = documentOf(art);
    if (!doc || !fills || !strokes) return kQorBadParameter;
    // A style holds one fill and one stroke, so each count is 0 or 1; art without a style gives 0
    // for both.
    auto s = doc->style(art);
    *fills = s && s->fill.on ? 1 : 0;
    *strokes = s && s->stroke.on ? 1 : 0;
    return kQorNoErr;
}
const ArtStyleParserSuite kArtStyleParserSuite{&countPaintFields};

// ---- tags ----------------------------------------------------------------------------------------

QorErr setTag(ArtID art, const std::string& name, const std::string& value) {
    Document* doc = editableDocumentOf(art);
    // An empty name is refused here, before the document sees it; an empty value is passed on.
    return doc && !name.empty() && doc->setTag(art, name, value) ? kQorNoErr : kQorBadParameter;
}
QorErr getTag(ArtID art, const std::string& name, std::string* value) {
    Document* doc = documentOf(art);
    if (!doc || !value) return kQorBadParameter;
    auto t = doc->tag(art, name);
    // A missing tag is an error and leaves *value untouched. hasTag answers the same question
    // without failing.
    if (!t) return kQorBadParameter;
    *value = *t;
    return kQorNoErr;
}
QorErr hasTag(ArtID art, const std::string& name, bool* has) {
    Document* doc = documentOf(art);
    if (!doc || !has) return kQorBadParameter;
    *has = doc->tag(art, name).has_value();
    return kQorNoErr;
}
QorErr removeTag(ArtID art, const std::string& name) {
    Document* doc = editableDocumentOf(art);
    if (!doc) return kQorBadParameter;
    // Removing a tag that is not there succeeds and leaves the document alone.
    if (doc->tag(art, name)) doc->removeTag(art, name);
    return kQorNoErr;
}
QorErr countTags(ArtID art, int* count) {
    Document* doc = documentOf(art);
    if (!doc || !count) return kQorBadParameter;
    const ArtNode* n = doc->node(art);
    *count = n ? static_cast<int>(n->tags->size()) : 0;
    return kQorNoErr;
}
const TagSuite kTagSuite{&setTag, &getTag, &hasTag, &removeTag, &countTags};

// ---- arrays and width profiles -------------------------------------------------------------------

std::vector<double>* arrayOf(ArrayHandle h) {
    // The arrays live in the shared state under their handles. The pointer is borrowed from that
    // map, so it must not be used after the array is disposed of; an unknown handle gives null.
    auto& arrays = state().arrays;
    auto it = arrays.find(h);
    return it == arrays.end() ? nullptr : &it->second;
}

QorErr newArray(ArrayHandle* out) {
    if (!out) return kQorBadParameter;
    State& s = state();
    *out = s.nextHandle++;
    s.arrays[*out] = {};
    return kQorNoErr;
}
// erase returns how many entries went, so disposing of the same handle twice fails the second
// time.
QorErr disposeArray(ArrayHandle h) { return state().arrays.erase(h) ? kQorNoErr : kQorBadParameter; }
QorErr arrayCount(ArrayHandle h, int* count) {
    auto* a = arrayOf(h);
    if (!a || !count) return kQorBadParameter;
    *count = static_cast<int>(a->size());
    return kQorNoErr;
}
QorErr getReal(ArrayHandle h, int index, double* value) {
    auto* a = arrayOf(h);
    if (!a || !value || index < 0 || index >= static_cast<int>(a->size())) return kQorBadParameter;
    *value = (*a)[static_cast<std::size_t>(index)];
    return kQorNoErr;
}
// An index equal to the count appends, so an array is filled in order from 0 without setting its
// size first. With three values, index 3 adds a fourth and index 4 is refused, which keeps gaps
// from arising.
QorErr setReal(ArrayHandle h, int index, double value) {
    auto* a = arrayOf(h);
    if (!a || index < 0 || index > static_cast<int>(a->size())) return kQorBadParameter;
    if (index == static_cast<int>(a->size()))
        a->push_back(value);
    else
        (*a)[static_cast<std::size_t>(index)] = value;
    return kQorNoErr;
}
QorErr clearArray(ArrayHandle h) {
    auto* a = arrayOf(h);
    if (!a) return kQorBadParameter;
    a->clear();
    return kQorNoErr;
}
const ArraySuite kArraySuite{&newArray, &disposeArray, &arrayCount, &getReal, &setReal, &clearArray};

// Takes a null document too, so callers can pass on the result of their lookup unchecked. It tests
// the kind alone and does not ask whether the stroke is on.
bool strokedPath(Document* doc, ArtID path) { return doc && doc->kind(path) == ArtKind::Path; }

// Sets the width at one place along the path, from 0 at its start to 1 at its end, and keeps the
// other points. On a path of stroke width 2 without a profile, fraction 0.5 and width 6 give the
// points (0, 2), (0.5, 6), (1, 2).
QorErr setCenteredWidthAtFraction(ArtID path, double fraction, double width, int options) {
    Document* doc = editableDocumentOf(path);
    // NaN compares false with everything, so the range tests alone would let it through; isfinite
    // has to be asked as well.
    if (!strokedPath(doc, path) || !std::isfinite(fraction) || !std::isfinite(width) || fraction < 0 || fraction > 1 || width < 0)
        return kQorBadParameter;
    auto profile = doc->widthProfile(path);
    // Without points the stroke has one even width. Both ends are pinned to it first, otherwise
    // the new point would be the only one and the width elsewhere would be lost.
    if (profile.empty()) {
        const double w = doc->style(path).value_or(hdi::core::PathStyle()).stroke.width;
        profile = {{0.0, w, 0}, {1.0, w, 0}};
    }
    // A point within 1e-9 of the fraction counts as the same place and is replaced, so repeated
    // calls with a slightly rounded value don't pile up points.
    auto same = std::find_if(profile.begin(), profile.end(), [&](const WidthPoint& p) { return std::fabs(p.fraction - fraction) < 1e-9; });
    if (same != profile.end()) {
        *same = {fraction, width, options};
    } else {
        // Inserting before the first larger fraction keeps the profile in ascending order; when
        // none is larger, at is end() and the point goes last.
        auto at = std::find_if(profile.begin(), profile.end(), [&](const WidthPoint& p) { return p.fraction > fraction; });
        profile.insert(at, WidthPoint{fraction, width, options});
    }
    return doc->setWidthProfile(path, std::move(profile)) ? kQorNoErr : kQorBadParameter;
}

// Fills two parallel arrays: entry i of each describes the same point. What they held before is
// dropped, but only after every argument has passed its check. A path without a profile leaves
// both empty. The points' options are not handed out.
QorErr getWidthProfile(ArtID path, ArrayHandle fractions, ArrayHandle widths) {
    Document* doc = documentOf(path);
    auto* f = arrayOf(fractions);
    auto* w = arrayOf(widths);
    if (!strokedPath(doc, path) || !f || !w) return kQorBadParameter;
    f->clear();
    w->clear();
    for (const auto& p : doc->widthProfile(path)) {
        f->push_back(p.fraction);
        w->push_back(p.width);
    }
    return kQorNoErr;
}

// The counterpart of getWidthProfile: takes parallel arrays of equal length in any order. The
// profile is built aside first, so one bad value refuses the whole call and the path keeps its old
// widths. Two empty arrays pass an empty profile on.
QorErr setWidthProfile(ArtID path, ArrayHandle fractions, ArrayHandle widths) {
    Document* doc = editableDocumentOf(path);
    auto* f = arrayOf(fractions);
    auto* w = arrayOf(widths);
    if (!strokedPath(doc, path) || !f || !w || f->size() != w->size()) return kQorBadParameter;
    std::vector<WidthPoint> profile;
    for (std::size_t i = 0; i < f->size(); ++i) {
        const double fr = (*f)[i], wd = (*w)[i];
        if (!std::isfinite(fr) || !std::isfinite(wd) || fr < 0 || fr > 1 || wd < 0) return kQorBadParameter;
        profile.push_back({fr, wd, 0});
    }
    // Stable, so points given at the same fraction keep the caller's order, which allows a sudden
    // step in width.
    std::stable_sort(profile.begin(), profile.end(), [](const WidthPoint& a, const WidthPoint& b) { return a.fraction < b.fraction; });
    return doc->setWidthProfile(path, std::move(profile)) ? kQorNoErr : kQorBadParameter;
}

const BeautifulStrokesSuite kBeautifulStrokesSuite{&setCenteredWidthAtFraction, &getWidthProfile, &setWidthProfile};

// ---- symbols -------------------------------------------------------------------------------------

Document* symbolDocument(qorsuite::DocID doc) { return doc == 0 ? currentDocument() : documentById(doc); }

// Finds or makes the handle of a symbol. An existing record for the same document and name is
// reused, so asking twice for one symbol gives equal handles that callers can compare.
SymbolHandle symbolHandle(const Document& doc, const std::string& name) {
    State& s = state();
    const qorsuite::DocID id = idOf(doc);
    for (const auto& [h, rec] : s.symbols)
        if (rec.first == id && rec.second == name) return h;
    const std::uint64_t h = s.nextHandle++;
    // The record holds the document's id and the symbol's name, not pointers, so it can outlive
    // both; symbolOf resolves it afresh on each use.
    s.symbols[h] = {id, name};
    return h;
}

// Turns a handle back into its document and symbol. The document may be found while the symbol is
// not, but a non-null symbol always comes with a non-null document, which is why callers test only
// sym.
std::pair<Document*, const Symbol*> symbolOf(SymbolHandle h) {
    auto& symbols = state().symbols;
    auto it = symbols.find(h);
    if (it == symbols.end()) return {nullptr, nullptr};
    Document* d = documentById(it->second.first);
    if (!d) return {nullptr, nullptr};
    return {d, d->symbol(it->second.second)};
}

QorErr openLibrary(const std::string& filePath, qorsuite::DocID* library) {
    State& s = state();
    if (!library || !s.list || filePath.empty()) return kQorBadParameter;
    *library = 0;
    Document* lib = s.list->openLibrary(filePath);
    if (!lib) return kQorBadParameter;
    *library = idOf(*lib);
    return kQorNoErr;
}
QorErr countSymbols(qorsuite::DocID doc, int* count) {
    // Document id 0 stands for the current document, here and in symbolAt.
    Document* d = symbolDocument(doc);
    if (!d || !count) return kQorBadParameter;
    *count = static_cast<int>(d->symbols().size());
    return kQorNoErr;
}
QorErr symbolAt(qorsuite::DocID doc, int index, SymbolHandle* out) {
    Document* d = symbolDocument(doc);
    // The index is a position in the document's present list, while the handle returned is tied to
    // the symbol's name. Keep the handle, not the index, across changes to the symbols.
    if (!d || !out || index < 0 || index >= static_cast<int>(d->symbols().size())) return kQorBadParameter;
    *out = symbolHandle(*d, d->symbols()[static_cast<std::size_t>(index)].name);
    return kQorNoErr;
}
QorErr getSymbolName(SymbolHandle h, std::string* name) {
    auto [d, sym] = symbolOf(h);
    if (!sym || !name) return kQorBadParameter;
    *name = sym->name;
    return kQorNoErr;
}
QorErr getSymbolArt(SymbolHandle h, ArtID* art) {
    auto [d, sym] = symbolOf(h);
    if (!sym || !art) return kQorBadParameter;
    *art = sym->art;
    return kQorNoErr;
}
QorErr getSymbolOfInstance(ArtID instance, SymbolHandle* out) {
    Document* d = documentOf(instance);
    // Other art has no symbol behind it and is refused. For an instance the result equals the
    // handle symbolAt gives for that symbol in the same document.
    if (!d || !out || d->kind(instance) != ArtKind::SymbolInstance) return kQorBadParameter;
    *out = symbolHandle(*d, d->symbolOf(instance));
    return kQorNoErr;
}

// Checked before an order from a plug-in is cast to PaintOrder, so that no number outside these
// four reaches the document.
bool validPaintOrder(int order) {
    return order == qorsuite::kPlaceAbove || order == qorsuite::kPlaceBelow || order == qorsuite::kPlaceInsideOnTop ||
           order == qorsuite::kPlaceInsideOnBottom;
}

// The document that receives new art: that of the relative art, else the current one; never a library.
Document* receivingDocument(ArtID relative) { return relative != 0 ? editableDocumentOf(relative) : currentDocument(); }

// Places an instance in the document of the relative art, or in the current one when relative is
// 0. If that document has no symbol of this name, the symbol is first copied in from its source.
// *out is 0 unless the placement succeeds.
QorErr placeSymbolInstance(SymbolHandle h, const hdi::core::TransformMatrix& m, int order, ArtID relative, ArtID* out) {
    if (!out) return kQorBadParameter;
    *out = 0;
    auto [src, sym] = symbolOf(h);
    Document* dst = receivingDocument(relative);
    // Everything that can be refused up front is tested before the symbol is copied. isLibrary is
    // needed for relative 0, where the current document is taken without going through
    // editableDocumentOf.
    if (!sym || !dst || isLibrary(dst) || !validPaintOrder(order) || m.isSingular()) return kQorBadParameter;
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(v)) return kQorBadParameter;
    const std::string name = sym->name;
    // A document's symbols are known by name: one of the same name already there is the one placed.
    const bool copyIn = dst != src && !dst->symbol(name);
    std::string local = name;
    if (copyIn) {
        // The document returns the name it stored the symbol under, and that name is used for
        // placing and for undoing the copy; an empty one means the copy failed.
        local = dst->addSymbolFrom(*src, name, sym->art);
        if (local.empty()) return kQorBadParameter;
    }
    const ArtId id = dst->placeSymbol(local, m, static_cast<PaintOrder>(order), relative);
    if (id == kNoArt) {
        if (copyIn) dst->deleteSymbol(local);  // no instance, no stray symbol
        return kQorBadParameter;
    }
    *out = id;
    return kQorNoErr;
}

// Moves the symbol's art so that the middle of its bounds lands on center. With bounds centered on
// (50, 30) and center (200, 100), the translation is (150, 70). Order, relative art and a null out
// are checked by placeSymbolInstance.
QorErr placeSymbolInstanceAt(SymbolHandle h, hdi::core::ArtboardPoint center, int order, ArtID relative, ArtID* out) {
    if (out) *out = 0;
    auto [src, sym] = symbolOf(h);
    if (!sym || !std::isfinite(center.x) || !std::isfinite(center.y)) return kQorBadParameter;
    const auto b = src->bounds(sym->art);
    // Art without bounds has no middle, so a default point takes its place.
    const hdi::core::ArtboardPoint c = b ? b->center() : hdi::core::ArtboardPoint();
    return placeSymbolInstance(h, hdi::core::TransformMatrix::translation(center.x - c.x, center.y - c.y), order, relative, out);
}

// Puts a plain copy of the symbol's art into the receiving document, not an instance; unlike
// placeSymbolInstance, it adds no symbol there.
QorErr copySymbolArt(SymbolHandle h, int order, ArtID relative, ArtID* out) {
    if (!out) return kQorBadParameter;
    *out = 0;
    auto [src, sym] = symbolOf(h);
    Document* dst = receivingDocument(relative);
    if (!sym || !dst || isLibrary(dst) || !validPaintOrder(order)) return kQorBadParameter;
    const auto po = static_cast<PaintOrder>(order);
    const ArtId art = sym->art;
    *out = dst == src ? dst->duplicate(art, po, relative) : dst->duplicateFrom(*src, art, po, relative);
    return *out != kNoArt ? kQorNoErr : kQorBadParameter;
}

QorErr newSymbol(ArtID art, const std::string& name, SymbolHandle* out) {
    if (!out) return kQorBadParameter;
    *out = 0;
    Document* doc = editableDocumentOf(art);
    // A layer cannot become a symbol, only art inside one.
    if (!doc || doc->isLayer(art)) return kQorBadParameter;
    const std::string made = doc->newSymbol(name, art);
    if (made.empty()) return kQorBadParameter;
    *out = symbolHandle(*doc, made);
    return kQorNoErr;
}

QorErr getSymbolDocument(SymbolHandle h, qorsuite::DocID* doc) {
    auto [d, sym] = symbolOf(h);
    if (!sym || !doc) return kQorBadParameter;
    *doc = idOf(*d);
    return kQorNoErr;
}

const SymbolSuite kSymbolSuite{&openLibrary,         &countSymbols,          &symbolAt,      &getSymbolName,
                               &getSymbolArt,        &getSymbolOfInstance,   &placeSymbolInstance,
                               &placeSymbolInstanceAt, &copySymbolArt,       &newSymbol,     &getSymbolDocument};

// ---- file paths ----------------------------------------------------------------------------------

namespace fs = std::filesystem;

// Makes an absolute path: relative text is taken from the process's working directory, and "." and
// ".." are resolved in the text alone, without following links. In /work, "a/../b.txt" becomes
// "/work/b.txt". The file need not exist.
QorErr fromText(const std::string& text, FilePath* out) {
    // An embedded null character would end the path early in system calls that take C strings, so
    // they would see another path than the one stored.
    if (!out || text.empty() || text.find('\0') != std::string::npos) return kQorBadParameter;
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(text), ec);
    if (ec) return kQorBadParameter;
    out->native = p.lexically_normal().string();
    return kQorNoErr;
}
QorErr toText(const FilePath& path, std::string* text) {
    if (!text) return kQorBadParameter;
    *text = path.native;
    return kQorNoErr;
}
QorErr exists(const FilePath& path, bool* exists, bool* isFolder) {
    if (!exists) return kQorBadParameter;
    std::error_code ec;
    // With an error_code a failed lookup does not throw; it is reported as not existing, and the
    // call itself still succeeds.
    const auto st = fs::status(fs::path(path.native), ec);
    *exists = !path.native.empty() && !ec && fs::exists(st);
    if (isFolder) *isFolder = *exists && fs::is_directory(st);
    return kQorNoErr;
}
QorErr fileName(const FilePath& path, std::string* name) {
    // A path that ends in a separator has an empty file name, and that is not an error.
    if (!name) return kQorBadParameter;
    *name = fs::path(path.native).filename().string();
    return kQorNoErr;
}
// Works on the text alone. The parent of a root is the root itself, so a loop climbing upward must
// stop when the path no longer changes.
QorErr parentPath(const FilePath& path, FilePath* out) {
    if (!out || path.native.empty()) return kQorBadParameter;
    out->native = fs::path(path.native).parent_path().string();
    return kQorNoErr;
}
// Joins a relative name, which may have several parts, to a folder and refuses a result that
// leaves the folder by its text. For "/a/b", the name "c/../d" gives "/a/b/d", while "c/../../d"
// gives "/a/d" and is refused.
QorErr append(const FilePath& folder, const std::string& name, FilePath* out) {
    if (!out || folder.native.empty() || name.empty()) return kQorBadParameter;
    const fs::path child(name);
    // The / operator of fs::path drops the folder when the right side is absolute, so such names
    // are turned away before joining. Backslashes are refused on every platform, since only some
    // treat them as separators.
    if (child.is_absolute() || child.has_root_name() || child.has_root_directory() || name.find('\\') != std::string::npos)
        return kQorBadParameter;
    const fs::path base = fs::path(folder.native).lexically_normal();
    const fs::path joined = (base / child).lexically_normal();
    const fs::path rel = joined.lexically_relative(base);
    // Seen from the folder, a path outside it starts with ".."; an empty result means that no
    // relative path could be formed.
    if (rel.empty() || *rel.begin() == "..") return kQorBadParameter;
    out->native = joined.string();
    return kQorNoErr;
}
const FilePathSuite kFilePathSuite{&fromText, &toText, &exists, &fileName, &parentPath, &append};

// ---- strings -------------------------------------------------------------------------------------

QorErr fromUTF8(const std::string& s, std::u16string* out) {
    if (!out) return kQorBadParameter;
    // The result is built aside, so text that fails halfway leaves *out as it was.
    std::u16string r;
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length of the sequence; 0 marks a byte that
        // cannot start one, such as a stray continuation byte.
        int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return kQorBadParameter;
        // Keeps the payload bits of the first byte; each further byte adds six. E2 82 AC starts
        // with 2, becomes 0x82, then 0x20AC.
        char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return kQorBadParameter;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It refuses overlong
        // forms: C0 80 decodes to 0, which is below 0x80 for two bytes.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kQorBadParameter;
        if (cp >= 0x10000) {
            // Above 0xFFFF a character takes two units. For 0x1F600 the rest is 0xF600: its upper
            // ten bits 0x3D give 0xD83D and its lower ten 0x200 give 0xDE00.
            cp -= 0x10000;
            r.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            r.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            r.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(len);
    }
    *out = std::move(r);
    return kQorNoErr;
}

// The reverse of fromUTF8 and just as strict: a surrogate without its partner refuses the whole
// text and leaves *out unchanged.
QorErr toUTF8(const std::u16string& s, std::string* out) {
    if (!out) return kQorBadParameter;
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return kQorBadParameter;
            // The increment of i consumes the low surrogate together with the high one. 0xD83D and
            // 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return kQorBadParameter;
        }
        if (cp < 0x80) {
            r.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            r.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            r.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 becomes F0 9F 98 80.
            r.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            r.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    *out = std::move(r);
    return kQorNoErr;
}
const UnicodeStringSuite kUnicodeStringSuite{&fromUTF8, &toUTF8};

}  // namespace

// The registry keeps only the addresses of these tables. They are constants with static storage,
// so pointers held by plug-ins stay valid even after the suites are withdrawn.
void publishAISuites(SuiteRegistry& r) {
    publishColorSuites(r);
    r.add(kArtSuiteName, kArtSuiteVersion, &kArtSuite);
    r.add(kPluginGroupSuiteName, kPluginGroupSuiteVersion, &kPluginGroupSuite);
    r.add(kMaskSuiteName, kMaskSuiteVersion, &kMaskSuite);
    r.add(qorsuite::ai::kDictionarySuiteName, qorsuite::ai::kDictionarySuiteVersion, &kAIDictionarySuite);
    r.add(kArtStyleSuiteName, kArtStyleSuiteVersion, &kArtStyleSuite);
    r.add(kArtStyleParserSuiteName, kArtStyleParserSuiteVersion, &kArtStyleParserSuite);
    r.add(kTagSuiteName, kTagSuiteVersion, &kTagSuite);
    r.add(kArraySuiteName, kArraySuiteVersion, &kArraySuite);
    r.add(kBeautifulStrokesSuiteName, kBeautifulStrokesSuiteVersion, &kBeautifulStrokesSuite);
    r.add(kSymbolSuiteName, kSymbolSuiteVersion, &kSymbolSuite);
    r.add(kFilePathSuiteName, kFilePathSuiteVersion, &kFilePathSuite);
    r.add(kUnicodeStringSuiteName, kUnicodeStringSuiteVersion, &kUnicodeStringSuite);
}

// Must mirror publishAISuites: a suite added there but not removed here could still be acquired
// afterwards. Removing an entry also drops its count, so a later release of that suite reports
// kQorSuiteNotFound.
void withdrawAISuites(SuiteRegistry& r) {
    withdrawColorSuites(r);
    r.remove(kArtSuiteName, kArtSuiteVersion);
    r.remove(kPluginGroupSuiteName, kPluginGroupSuiteVersion);
    r.remove(kMaskSuiteName, kMaskSuiteVersion);
    r.remove(qorsuite::ai::kDictionarySuiteName, qorsuite::ai::kDictionarySuiteVersion);
    r.remove(kArtStyleSuiteName, kArtStyleSuiteVersion);
    r.remove(kArtStyleParserSuiteName, kArtStyleParserSuiteVersion);
    r.remove(kTagSuiteName, kTagSuiteVersion);
    r.remove(kArraySuiteName, kArraySuiteVersion);
    r.remove(kBeautifulStrokesSuiteName, kBeautifulStrokesSuiteVersion);
    r.remove(kSymbolSuiteName, kSymbolSuiteVersion);
    r.remove(kFilePathSuiteName, kFilePathSuiteVersion);
    r.remove(kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
}

}  // namespace qorhost::docsuites
