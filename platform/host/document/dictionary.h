#pragma once
// The host's typed dictionaries, kept on every art and on the document. Entries keep the order in which
// their keys were first written. Reals are stored in single precision (finite values beyond the float range
// are clamped to it; NaN and the infinities stay as they are). A typed read of an absent or wrong-typed entry gives nothing and never throws.
// Copies are deep: copying a dictionary copies every nested array and dictionary.

#include "platform/host/document/art_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qorhost {

class Dictionary;
class DictArray;

// A reference to art held in a dictionary entry.
struct ArtRef {
    ArtId id = kNoArt;
    bool operator==(const ArtRef&) const = default;
};

enum class EntryType { Integer, Real, Bool, String, Array, Dictionary, Art };

// One typed value: the element of a dictionary or an array.
class DictValue {
public:
    DictValue();  // integer 0
    DictValue(std::int64_t v);
    DictValue(int v) : DictValue(static_cast<std::int64_t>(v)) {}
    DictValue(double v);  // stored as float
    DictValue(float v);
    DictValue(bool v);
    DictValue(std::string v);
    DictValue(const char* v) : DictValue(std::string(v)) {}
    DictValue(DictArray v);
    DictValue(Dictionary v);
    DictValue(ArtRef v);
    ~DictValue();
    DictValue(const DictValue& o);
    DictValue(DictValue&& o) noexcept;
    DictValue& operator=(const DictValue& o);
    DictValue& operator=(DictValue&& o) noexcept;

    EntryType type() const;
    std::optional<std::int64_t> integer() const;
    std::optional<double> real() const;  // the stored float widened
    std::optional<bool> boolean() const;
    std::optional<std::string> string() const;
    std::optional<ArtId> art() const;
    // Nested containers: null when the value is of another type.
    const DictArray* array() const;
    DictArray* array();
    const Dictionary* dictionary() const;
    Dictionary* dictionary();
    // The art id held by an art reference, for rewriting it in place; null for other types.
    ArtId* artSlot();

    bool operator==(const DictValue& o) const;

private:
    using Storage = std::variant<std::int64_t, float, bool, std::string, std::unique_ptr<DictArray>,
                                 std::unique_ptr<Dictionary>, ArtRef>;
    Storage v_;
};

class DictArray {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void append(DictValue v) { items_.push_back(std::move(v)); }
    // Out-of-range indexes read as nothing and write as no-ops (returning false).
    const DictValue* at(std::size_t i) const { return i < items_.size() ? &items_[i] : nullptr; }
    DictValue* at(std::size_t i) { return i < items_.size() ? &items_[i] : nullptr; }
    bool set(std::size_t i, DictValue v);
    bool insert(std::size_t i, DictValue v);
    bool remove(std::size_t i);
    const std::vector<DictValue>& items() const { return items_; }
    bool operator==(const DictArray&) const = default;

private:
    std::vector<DictValue> items_;
};

class Dictionary {
public:
    using Entry = std::pair<std::string, DictValue>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    std::optional<EntryType> typeOf(const std::string& key) const;
    const DictValue* find(const std::string& key) const;
    DictValue* find(const std::string& key);
    // Writes keep the position of an existing key and append new keys.
    void set(const std::string& key, DictValue v);
    bool remove(const std::string& key);
    void clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

    void setInteger(const std::string& key, std::int64_t v) { set(key, DictValue(v)); }
    void setReal(const std::string& key, double v) { set(key, DictValue(v)); }
    void setBool(const std::string& key, bool v) { set(key, DictValue(v)); }
    void setString(const std::string& key, std::string v) { set(key, DictValue(std::move(v))); }
    void setArray(const std::string& key, DictArray v);
    void setDictionary(const std::string& key, Dictionary v);
    void setArt(const std::string& key, ArtId id) { set(key, DictValue(ArtRef{id})); }

    std::optional<std::int64_t> getInteger(const std::string& key) const;
    std::optional<double> getReal(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<ArtId> getArt(const std::string& key) const;
    // Nested containers, in place: null when absent or of another type.
    const DictArray* getArray(const std::string& key) const;
    DictArray* getArray(const std::string& key);
    const Dictionary* getDictionary(const std::string& key) const;
    Dictionary* getDictionary(const std::string& key);

    // Calls f(ArtId&) for every art reference in this dictionary and everything nested in it.
    template <class F>
    void forEachArtRef(F&& f);

    bool operator==(const Dictionary&) const = default;

private:
    std::vector<Entry> entries_;
};

// Single-precision storage of a real: NaN and the infinities stay as they are, finite values beyond the float
// range are clamped to it.
float toStoredReal(double v);

// ---- template bodies -------------------------------------------------------------------------

namespace detail {
template <class F>
void forEachArtRefIn(DictValue& v, F& f);
}

template <class F>
void Dictionary::forEachArtRef(F&& f) {
    for (auto& e : entries_) detail::forEachArtRefIn(e.second, f);
}

namespace detail {
template <class F>
void forEachArtRefIn(DictValue& v, F& f) {
    if (ArtId* slot = v.artSlot()) {
        f(*slot);
    } else if (DictArray* a = v.array()) {
        for (std::size_t i = 0; i < a->size(); ++i) forEachArtRefIn(*a->at(i), f);
    } else if (Dictionary* d = v.dictionary()) {
        d->forEachArtRef(f);
    }
}
}  // namespace detail

}  // namespace qorhost
