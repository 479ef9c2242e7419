/*
 * Holds the one shared record behind the document suites and converts colours, path styles and
 * dictionary values between the model and the plug-in's side. Publishing points the record at a
 * document list and registers the suite tables; withdrawing removes the tables and drops the
 * handles tied to that list. Lookups by document id or by art go through the list, try the current
 * document first, and give null while no list is published. Gradient handles live in two maps that
 * have to change together. Colour conversion leans on them: a gradient comes back as a gradient
 * only while its handle and its document can still be found.
 */
#include "platform/host/suites/document_suites_state.h"

#include "platform/suites/document_suites.h"

#include <algorithm>

namespace qorhost {

qorsuite::DocID DocumentList::documentId(const Document& doc) { return doc.serial(); }

// Matches by address, so an equal copy of a library would not count. The list is held in a local
// so that begin and end come from the same container.
bool DocumentList::isLibrary(const Document& doc) {
    const auto libs = libraries();
    return std::find(libs.begin(), libs.end(), &doc) != libs.end();
}

// Adds up reference counts, not records: one dictionary held twice and another held once give 3.
// Withdrawing leaves the dictionaries in place, so the sum still means something afterwards.
int outstandingDictionaryRefs() {
    int n = 0;
    for (const auto& [ref, rec] : docsuites::state().dicts) n += rec.refs;
    return n;
}

void publishDocumentSuites(SuiteRegistry& registry, DocumentList& documents) {
    // The list is set before the tables are registered, so a suite function reached through them
    // already finds it. The remembered document is dropped because it may belong to an earlier
    // list.
    docsuites::state().list = &documents;
    docsuites::state().lastFound = nullptr;
    registry.add(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion, docsuites::artSuiteTable());
    registry.add(qorsuite::kPathSuiteName, qorsuite::kPathSuiteVersion, docsuites::pathSuiteTable());
    registry.add(qorsuite::kDictionarySuiteName, qorsuite::kDictionarySuiteVersion, docsuites::dictionarySuiteTable());
    registry.add(qorsuite::kDocumentSuiteName, qorsuite::kDocumentSuiteVersion, docsuites::documentSuiteTable());
    registry.add(qorsuite::kDocumentViewSuiteName, qorsuite::kDocumentViewSuiteVersion, docsuites::documentViewSuiteTable());
    docsuites::publishAISuites(registry);
}

// Each remove must name the same suite and version that publishDocumentSuites added. The tables go
// first and the state after them, so the suites are out of the registry before their list becomes
// null.
void withdrawDocumentSuites(SuiteRegistry& registry) {
    registry.remove(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion);
    registry.remove(qorsuite::kPathSuiteName, qorsuite::kPathSuiteVersion);
    registry.remove(qorsuite::kDictionarySuiteName, qorsuite::kDictionarySuiteVersion);
    registry.remove(qorsuite::kDocumentSuiteName, qorsuite::kDocumentSuiteVersion);
    registry.remove(qorsuite::kDocumentViewSuiteName, qorsuite::kDocumentViewSuiteVersion);
    docsuites::withdrawAISuites(registry);
    // The counters nextHandle and nextDict are not reset here, so a handle number from before a
    // withdrawal is not given to something else after the next publish.
    auto& s = docsuites::state();
    s.list = nullptr;
    s.lastFound = nullptr;
    // Handles belong to the documents of that list; dictionaries held by the plug-in stay countable.
    s.gradients.clear();
    s.gradientByName.clear();
    s.groups.clear();
    s.swatches.clear();
    s.symbols.clear();
    s.arrays.clear();
}

namespace docsuites {

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference but must expect its contents to change on publish and withdraw.
State& state() {
    static State s;
    return s;
}

// Open documents come before libraries, and the searches below take the first match, so this order
// decides which one wins. The pointers are borrowed from the list, and the vector is empty while
// nothing is published.
std::vector<Document*> allDocuments() {
    State& s = state();
    if (!s.list) return {};
    std::vector<Document*> all = s.list->documents();
    for (Document* d : s.list->libraries()) all.push_back(d);
    return all;
}

// The result 0 stands for "no list", which is why documentById refuses 0 before it compares
// anything.
qorsuite::DocID idOf(const Document& doc) {
    State& s = state();
    return s.list ? s.list->documentId(doc) : 0;
}

Document* documentById(qorsuite::DocID id) {
    if (id == 0) return nullptr;
    Document* current = currentDocument();
    if (current && idOf(*current) == id) return current;
    // The current document was already tested above, so it is skipped here, as are null entries.
    for (Document* d : allDocuments())
        if (d && d != current && idOf(*d) == id) return d;
    return nullptr;
}

Document* currentDocument() {
    State& s = state();
    return s.list ? s.list->currentDocument() : nullptr;
}

// Tries the current document, then the one remembered from the last search, and only then scans
// the whole list. Null means no published document holds the art.
Document* documentOf(ArtId art) {
    State& s = state();
    if (art == kNoArt || !s.list) return nullptr;
    // Art ids are never handed out twice, so the first document holding the art is the only one.
    Document* current = s.list->currentDocument();
    if (current && current->exists(art)) return current;
    // The version must be compared before lastFound is used, because the pointer may outlive its
    // document; an unchanged version is what vouches for it. If the art was found at version 7 and
    // the list is now at 8, the pointer is not touched and the scan below runs.
    const std::optional<std::uint64_t> version = s.list->documentsVersion();
    if (s.lastFound && version && *version == s.lastFoundVersion && s.lastFound != current && s.lastFound->exists(art))
        return s.lastFound;
    for (Document* d : allDocuments()) {
        if (d && d != current && d->exists(art)) {
            // A list that reports no version gives no way to notice a closed document, so nothing
            // is remembered and the next call scans again. The stored 0 has no meaning then.
            s.lastFound = version ? d : nullptr;
            s.lastFoundVersion = version.value_or(0);
            return d;
        }
    }
    return nullptr;
}

// The cheap pointer comparison comes first, so the list of libraries is not fetched for the
// current document.
bool isLibrary(const Document* doc) {
    State& s = state();
    if (!doc || !s.list) return false;
    // A library is never the current document.
    return doc != s.list->currentDocument() && s.list->isLibrary(*doc);
}

// Null has two causes here: no document holds the art, or a library does. A caller that must tell
// them apart has to ask documentOf as well.
Document* editableDocumentOf(ArtId art) {
    Document* d = documentOf(art);
    return isLibrary(d) ? nullptr : d;
}

Document* editableDocumentById(qorsuite::DocID id) {
    Document* d = documentById(id);
    return isLibrary(d) ? nullptr : d;
}

// The two selection bits are masked out of the stored attributes and set again from the document's
// own answers, so the selection queries alone decide what the plug-in sees.
int suiteAttributes(const Document& doc, ArtId id) {
    int bits = static_cast<int>(doc.attributes(id)) & ~(qorsuite::kAttrSelected | qorsuite::kAttrFullySelected);
    if (doc.isSelected(id)) bits |= qorsuite::kAttrSelected;
    if (doc.isFullySelected(id)) bits |= qorsuite::kAttrFullySelected;
    return bits;
}

// ---- colours --------------------------------------------------------------------------------------

namespace {
// Host page coordinates have y upward: conjugating by the y flip.
hdi::core::TransformMatrix flipY(const hdi::core::TransformMatrix& m) { return {m.a, -m.b, -m.c, m.d, m.tx, -m.ty}; }
}  // namespace

// Finds the handle for this document and name or makes one, writing both maps. With nextHandle at
// 5, the first request for a name gives 5 and a repeat gives 5 again; the next new name gets 6.
// Counting starts at 1, which leaves 0 free to mean no gradient. Whether the document has such a
// gradient is not checked here.
std::uint64_t gradientHandle(Document& doc, const std::string& name) {
    State& s = state();
    const qorsuite::DocID id = idOf(doc);
    if (auto it = s.gradientByName.find({id, name}); it != s.gradientByName.end()) return it->second;
    const std::uint64_t h = s.nextHandle++;
    s.gradients[h] = GradientRecord{id, name};
    s.gradientByName[{id, name}] = h;
    return h;
}

// Keeps the handle number and moves it to the new name, so handles the plug-in holds go on
// working. Only the tables change; the gradient in the document is not renamed here.
void renameGradientHandle(std::uint64_t handle, const std::string& to) {
    State& s = state();
    auto it = s.gradients.find(handle);
    if (it == s.gradients.end()) return;
    auto& rec = it->second;
    // The old name may by now lead to another handle, so its entry is erased only if it still
    // points to this one.
    if (auto old = s.gradientByName.find({rec.doc, rec.name}); old != s.gradientByName.end() && old->second == handle)
        s.gradientByName.erase(old);
    rec.name = to;
    s.gradientByName[{rec.doc, to}] = handle;
}

void forgetGradientHandle(std::uint64_t handle) {
    State& s = state();
    auto it = s.gradients.find(handle);
    if (it == s.gradients.end()) return;
    // The reverse entry goes first because its key is read from the record that is erased below.
    // It stays if the name now belongs to another handle.
    if (auto byName = s.gradientByName.find({it->second.doc, it->second.name});
        byName != s.gradientByName.end() && byName->second == handle)
        s.gradientByName.erase(byName);
    s.gradients.erase(it);
}

// The gradient is looked up by name on each call instead of being stored as a pointer, so a handle
// follows renames made through renameGradientHandle. An unknown handle or a closed document gives
// two nulls. Callers test the second member, since the document can be found without its gradient.
std::pair<Document*, const Gradient*> gradientOf(std::uint64_t handle) {
    State& s = state();
    auto it = s.gradients.find(handle);
    if (it == s.gradients.end()) return {nullptr, nullptr};
    Document* d = documentById(it->second.doc);
    if (!d) return {nullptr, nullptr};
    return {d, d->gradient(it->second.name)};
}

// A colour of type None leaves the record as it was default constructed. Without a document a
// gradient gets handle 0, which fromHostColor cannot resolve.
qorsuite::ai::HostColor toHostColor(const hdi::core::ArtColor& c, Document* doc) {
    using hdi::core::ArtColor;
    qorsuite::ai::HostColor h;
    const auto& k = c.components();
    switch (c.type()) {
        case ArtColor::Type::None: break;
        case ArtColor::Type::Gray: h = qorsuite::ai::HostColor::gray(k[0]); break;
        case ArtColor::Type::RGB: h = qorsuite::ai::HostColor::rgb(k[0], k[1], k[2]); break;
        case ArtColor::Type::CMYK: h = qorsuite::ai::HostColor::cmyk(k[0], k[1], k[2], k[3]); break;
        case ArtColor::Type::Lab: {
            // The host's colour record has no Lab kind: such colours reach it as RGB.
            const auto rgb = c.toRGB();
            h = qorsuite::ai::HostColor::rgb(rgb.r, rgb.g, rgb.b);
            break;
        }
        case ArtColor::Type::Gradient: {
            const auto& g = c.gradientColor();
            h.kind = qorsuite::ai::HostColorKind::Gradient;
            h.gradient.gradient = doc ? gradientHandle(*doc, g.gradient) : 0;
            h.gradient.originX = g.origin.x;
            // The y axis is turned over on the way out: an origin of (10, 40) becomes (10, -40).
            // The matrix gets the same treatment through flipY, while angles and lengths cross
            // unchanged.
            h.gradient.originY = -g.origin.y;
            h.gradient.angle = g.angle.asDegrees();
            h.gradient.length = g.length;
            h.gradient.highlightAngle = g.highlightAngle.asDegrees();
            h.gradient.highlightLength = g.highlightLength;
            const auto m = flipY(g.matrix);
            const double mm[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
            std::copy(mm, mm + 6, h.gradient.matrix);
            break;
        }
        // Only the kind crosses. Coming back through fromHostColor, a pattern turns into light
        // gray, so the round trip does not keep it.
        case ArtColor::Type::Pattern: h.kind = qorsuite::ai::HostColorKind::Pattern; break;
    }
    return h;
}

// The document argument is unused because a gradient's handle already leads to its document.
hdi::core::ArtColor fromHostColor(const qorsuite::ai::HostColor& h, Document*) {
    using hdi::core::ArtColor;
    switch (h.kind) {
        case qorsuite::ai::HostColorKind::None: return ArtColor::none();
        case qorsuite::ai::HostColorKind::Gray: return ArtColor::fromGray(h.c[0]);
        case qorsuite::ai::HostColorKind::RGB: return ArtColor::fromRGB(h.c[0], h.c[1], h.c[2]);
        case qorsuite::ai::HostColorKind::CMYK: return ArtColor::fromCMYK(h.c[0], h.c[1], h.c[2], h.c[3]);
        case qorsuite::ai::HostColorKind::Gradient: {
            auto [d, g] = gradientOf(h.gradient.gradient);
            // A handle that is 0, forgotten or tied to a closed document ends here as light gray.
            if (!g) return ArtColor::lightGray();
            hdi::core::GradientColor gc;
            gc.gradient = g->name;
            gc.origin = {h.gradient.originX, -h.gradient.originY};
            gc.angle = hdi::core::Angle::degrees(h.gradient.angle);
            gc.length = h.gradient.length;
            gc.highlightAngle = hdi::core::Angle::degrees(h.gradient.highlightAngle);
            gc.highlightLength = h.gradient.highlightLength;
            const double* m = h.gradient.matrix;
            // Flipping twice restores the matrix: a b of 0.5 left as -0.5 and returns as 0.5. This
            // must stay the mirror image of toHostColor.
            gc.matrix = flipY({m[0], m[1], m[2], m[3], m[4], m[5]});
            return ArtColor::gradient(gc);
        }
        case qorsuite::ai::HostColorKind::Pattern: return ArtColor::lightGray();
    }
    // Reached only by a kind value that the switch does not list.
    return ArtColor::none();
}

// Colours are converted even when the fill or stroke is off, so a switched-off paint keeps its
// colour. Cap and join cross as the plain numbers of their enums.
qorsuite::ai::HostPathStyle toHostStyle(const hdi::core::PathStyle& s, Document* doc) {
    qorsuite::ai::HostPathStyle h;
    h.fillOn = s.fill.on;
    h.fillColor = toHostColor(s.fill.color, doc);
    h.fillOverprint = s.fill.overprint;
    h.evenOdd = s.fill.evenOdd;
    h.strokeOn = s.stroke.on;
    h.strokeColor = toHostColor(s.stroke.color, doc);
    h.strokeOverprint = s.stroke.overprint;
    h.strokeWidth = s.stroke.width;
    h.cap = static_cast<int>(s.stroke.cap);
    h.join = static_cast<int>(s.stroke.join);
    h.miterLimit = s.stroke.miterLimit;
    h.dashes = s.stroke.dash.dashes;
    h.dashOffset = s.stroke.dash.offset;
    return h;
}

hdi::core::PathStyle fromHostStyle(const qorsuite::ai::HostPathStyle& h, Document* doc) {
    hdi::core::PathStyle s;
    s.fill.on = h.fillOn;
    s.fill.color = fromHostColor(h.fillColor, doc);
    s.fill.overprint = h.fillOverprint;
    s.fill.evenOdd = h.evenOdd;
    s.stroke.on = h.strokeOn;
    s.stroke.color = fromHostColor(h.strokeColor, doc);
    s.stroke.overprint = h.strokeOverprint;
    s.stroke.width = h.strokeWidth;
    // These three numbers are accepted for caps and joins alike. The plug-in may send any int, so
    // the value is checked before the cast: 110 passes, while 105 becomes Butt for a cap and Miter
    // for a join.
    auto capOk = [](int c) { return c == 100 || c == 110 || c == 120; };
    s.stroke.cap = capOk(h.cap) ? static_cast<hdi::core::StrokeCap>(h.cap) : hdi::core::StrokeCap::Butt;
    s.stroke.join = capOk(h.join) ? static_cast<hdi::core::StrokeJoin>(h.join) : hdi::core::StrokeJoin::Miter;
    s.stroke.miterLimit = h.miterLimit;
    s.stroke.dash.dashes = h.dashes;
    s.stroke.dash.offset = h.dashOffset;
    return s;
}

// ---- dictionary values ----------------------------------------------------------------------------

qorsuite::DictValue toSuiteValue(const DictValue& v) {
    using T = qorsuite::DictValue;
    // The accessors are dereferenced without a test, which holds because each is used only under
    // its own type tag. Arrays call this function again, and dictionaries do so through
    // dictionaryValue, so nested values are copied to their full depth.
    switch (v.type()) {
        case EntryType::Integer: return T::ofInteger(*v.integer());
        case EntryType::Real: return T::ofReal(*v.real());
        case EntryType::Bool: return T::ofBool(*v.boolean());
        case EntryType::String: return T::ofString(*v.string());
        case EntryType::Art: return T::ofArt(*v.art());
        case EntryType::Array: {
            std::vector<T> items;
            for (const auto& i : v.array()->items()) items.push_back(toSuiteValue(i));
            return T::ofArray(std::move(items));
        }
        case EntryType::Dictionary: return dictionaryValue(*v.dictionary());
    }
    return T();
}

qorsuite::DictValue dictionaryValue(const Dictionary& d) {
    std::vector<std::pair<std::string, qorsuite::DictValue>> entries;
    for (const auto& [k, v] : d.entries()) entries.emplace_back(k, toSuiteValue(v));
    return qorsuite::DictValue::ofDictionary(std::move(entries));
}

// Conversion is all or nothing: an array of 1, None and 3 gives no value at all, not an array of 1
// and 3. Dictionaries go through dictionaryFrom, which calls back here for each entry.
std::optional<DictValue> fromSuiteValue(const qorsuite::DictValue& v) {
    using T = qorsuite::DictValue::Type;
    switch (v.type) {
        case T::None: return std::nullopt;
        case T::Integer: return DictValue(v.integer);
        case T::Real: return DictValue(v.real);
        case T::Bool: return DictValue(v.boolean);
        case T::String: return DictValue(v.string);
        case T::Art: return DictValue(ArtRef{v.art});
        case T::Array: {
            DictArray a;
            for (const auto& i : v.array) {
                auto item = fromSuiteValue(i);
                if (!item) return std::nullopt;
                a.append(std::move(*item));
            }
            return DictValue(std::move(a));
        }
        case T::Dictionary: {
            auto d = dictionaryFrom(v);
            if (!d) return std::nullopt;
            return DictValue(std::move(*d));
        }
    }
    return std::nullopt;
}

// Anything but a dictionary is refused, and one entry that cannot be converted discards the whole
// result, so a caller never stores half a dictionary.
std::optional<Dictionary> dictionaryFrom(const qorsuite::DictValue& v) {
    if (v.type != qorsuite::DictValue::Type::Dictionary) return std::nullopt;
    Dictionary d;
    for (const auto& [k, e] : v.dictionary) {
        auto item = fromSuiteValue(e);
        if (!item) return std::nullopt;
        d.set(k, std::move(*item));
    }
    return d;
}

// The count starts at 1 whatever the passed record says; that one reference belongs to the caller.
// Numbers rise from 1, so 0 is not handed out.
qorsuite::DictRef newDictRef(DictRecord rec) {
    State& s = state();
    const qorsuite::DictRef r = s.nextDict++;
    rec.refs = 1;
    s.dicts.emplace(r, std::move(rec));
    return r;
}

}  // namespace docsuites
}  // namespace qorhost
