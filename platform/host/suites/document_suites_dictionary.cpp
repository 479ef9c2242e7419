// The framework's dictionary suite on the document model's dictionaries.

#include "platform/host/suites/document_suites_state.h"
#include "platform/suites/document_suites.h"

namespace qorhost::docsuites {
namespace {

using qorsuite::DictRef;

// The pointer leads into the shared table, so it must not be kept past a release that may erase
// the record.
DictRecord* record(DictRef r) {
    auto& dicts = state().dicts;
    auto it = dicts.find(r);
    return it == dicts.end() ? nullptr : &it->second;
}

// Follows the keys down through nested dictionaries. An empty path gives d itself; the path "a",
// "b" gives the dictionary b inside a. A missing step gives null, which the next round or the
// caller's check catches.
const Dictionary* walk(const Dictionary* d, const std::vector<std::string>& path) {
    for (const auto& key : path) {
        if (!d) return nullptr;
        d = d->getDictionary(key);
    }
    return d;
}

Dictionary* walk(Dictionary* d, const std::vector<std::string>& path) {
    for (const auto& key : path) {
        if (!d) return nullptr;
        d = d->getDictionary(key);
    }
    return d;
}

// Finds the dictionary afresh on each call, from a root plus a path. The root is either a
// dictionary the record owns or one in a document, so a ref whose document, art or nested key has
// gone yields null instead of a dangling pointer.
const Dictionary* readable(DictRef r) {
    const DictRecord* rec = record(r);
    if (!rec) return nullptr;
    // The cast selects the const overload of walk, so that reading never goes through the mutable
    // one.
    if (rec->owned) return walk(static_cast<const Dictionary*>(rec->owned.get()), rec->path);
    const Document* doc = documentById(rec->doc);
    if (!doc) return nullptr;
    // A record without art stands for the dictionary of the document itself.
    const Dictionary* base = rec->art == kNoArt ? &doc->documentDictionary() : doc->dictionary(rec->art);
    return walk(base, rec->path);
}

// Write access records the change with the document, so it is asked for only once the target is known
// to exist. Nothing for a dictionary of a symbol library (read only).
Dictionary* writable(DictRef r) {
    if (!readable(r)) return nullptr;
    DictRecord* rec = record(r);
    // An owned dictionary belongs to no document, so there is no change to record and no read-only
    // check to make.
    if (rec->owned) return walk(rec->owned.get(), rec->path);
    Document* doc = editableDocumentById(rec->doc);
    if (!doc) return nullptr;
    Dictionary* base = rec->art == kNoArt ? &doc->editDocumentDictionary() : doc->editDictionary(rec->art);
    return walk(base, rec->path);
}

// Ownership is shared so that refs to nested dictionaries, made by getDictionary, keep the root
// alive after this ref is released.
DictRef newDictionary() {
    DictRecord rec;
    rec.owned = std::make_shared<Dictionary>();
    return newDictRef(std::move(rec));
}

// Returns 0 when the value cannot be turned into a dictionary. The new one is a separate copy,
// tied to no document.
DictRef fromValue(const qorsuite::DictValue& v) {
    auto d = dictionaryFrom(v);
    if (!d) return 0;
    DictRecord rec;
    rec.owned = std::make_shared<Dictionary>(std::move(*d));
    return newDictRef(std::move(rec));
}

void retain(DictRef r) {
    if (DictRecord* rec = record(r)) ++rec->refs;
}

// Erases the record when its count drops to zero: one retained to 2 survives the first release and
// goes with the second. An unknown ref is ignored. An owned dictionary is freed only with the last
// record that shares it.
void release(DictRef r) {
    auto& dicts = state().dicts;
    auto it = dicts.find(r);
    if (it != dicts.end() && --it->second.refs <= 0) dicts.erase(it);
}

// Tells whether the dictionary can be reached now, not merely whether the ref is still held.
bool isValid(DictRef r) { return readable(r) != nullptr; }

int count(DictRef r) {
    const Dictionary* d = readable(r);
    return d ? static_cast<int>(d->size()) : 0;
}

std::vector<std::string> keys(DictRef r) {
    std::vector<std::string> out;
    if (const Dictionary* d = readable(r))
        for (const auto& e : d->entries()) out.push_back(e.first);
    return out;
}

bool contains(DictRef r, const std::string& key) {
    const Dictionary* d = readable(r);
    return d && d->contains(key);
}

int entryType(DictRef r, const std::string& key) {
    const Dictionary* d = readable(r);
    if (!d) return 0;
    const DictValue* v = d->find(key);
    // The type is taken from the converted value, so it agrees with what get would hand out for
    // the same key.
    return v ? static_cast<int>(toSuiteValue(*v).type) : 0;
}

bool remove(DictRef r, const std::string& key) {
    const Dictionary* d = readable(r);
    // Checking the key through the read path first means that removing an absent key records no
    // change with the document.
    if (!d || !d->contains(key)) return false;
    Dictionary* w = writable(r);
    return w && w->remove(key);
}

bool clear(DictRef r) {
    Dictionary* d = writable(r);
    if (!d) return false;
    d->clear();
    return true;
}

// A missing key and an unreachable dictionary both return false and leave out as it was.
bool get(DictRef r, const std::string& key, qorsuite::DictValue& out) {
    const Dictionary* d = readable(r);
    const DictValue* v = d ? d->find(key) : nullptr;
    if (!v) return false;
    out = toSuiteValue(*v);
    return true;
}

bool set(DictRef r, const std::string& key, const qorsuite::DictValue& value) {
    // The value is converted before write access is asked for, so one that cannot be stored leaves
    // no change recorded.
    auto v = fromSuiteValue(value);
    if (!v || !readable(r)) return false;
    Dictionary* w = writable(r);
    if (!w) return false;
    w->set(key, std::move(*v));
    return true;
}

bool value(DictRef r, qorsuite::DictValue& out) {
    const Dictionary* d = readable(r);
    if (!d) return false;
    out = dictionaryValue(*d);
    return true;
}

// Gives a new ref to the live nested dictionary, not a copy, so writes through it show in the
// parent. It needs a release of its own.
DictRef getDictionary(DictRef r, const std::string& key) {
    const Dictionary* d = readable(r);
    if (!d || !d->getDictionary(key)) return 0;
    DictRecord child;
    const DictRecord* parent = record(r);
    child.owned = parent->owned;
    child.doc = parent->doc;
    child.art = parent->art;
    child.path = parent->path;
    // The child keeps the parent's root and adds one step: a parent path of "a" and key "b" give
    // "a", "b". The record is complete before newDictRef adds it to the table that parent points
    // into.
    child.path.push_back(key);
    return newDictRef(std::move(child));
}

// Stores a copy under the key, so later changes to the source do not carry over. A source of 0
// stores an empty dictionary, while a nonzero source that cannot be read is refused.
bool setDictionary(DictRef r, const std::string& key, DictRef source) {
    Dictionary copy;
    if (source != 0) {
        const Dictionary* src = readable(source);
        if (!src) return false;
        copy = *src;  // taken before the write: the source may lie inside the target
    }
    if (!readable(r)) return false;
    Dictionary* w = writable(r);
    if (!w) return false;
    w->setDictionary(key, std::move(copy));
    return true;
}

// Matched to the members of DictionarySuite by position, so both have to keep the same order.
const qorsuite::DictionarySuite kDictionarySuite{
    &newDictionary, &fromValue, &retain, &release, &isValid,
    &count, &keys, &contains, &entryType, &remove, &clear,
    &get, &set, &value,
    &getDictionary, &setDictionary,
};

}  // namespace

const void* dictionarySuiteTable() { return &kDictionarySuite; }

}  // namespace qorhost::docsuites
