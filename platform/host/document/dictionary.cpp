/*
 * Stores typed values under string keys, where a value may itself be an array or a dictionary, so
 * entries form a tree. Each value owns its nested containers: copying one copies everything below
 * it, and equality compares contents rather than addresses. Dictionary reads go through find() and
 * then the value's typed accessor, which answers only for the exact kind stored. Real numbers are
 * narrowed to single precision when a double comes in, so what is read back may differ slightly
 * from what was given.
 */
#include "platform/host/document/dictionary.h"

#include <cmath>
#include <limits>

namespace qorhost {

float toStoredReal(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // Single precision holds the infinities as it holds NaN: a document's "Infinity" stays what it is. Only a
    // finite number beyond its range is clamped, rather than turned into an infinity.
    if (std::isinf(v)) return static_cast<float>(v);
    constexpr double maxF = std::numeric_limits<float>::max();
    // For example, 1e39 is finite but too large for a float, so it is stored as the largest float.
    if (v > maxF) return std::numeric_limits<float>::max();
    if (v < -maxF) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// A default value is the integer 0, not an "empty" kind, and type() reports Integer for it.
DictValue::DictValue() : v_(std::int64_t{0}) {}
DictValue::DictValue(std::int64_t v) : v_(v) {}
// The narrowing happens here, once: 0.1 comes back from real() as about 0.1000000015.
DictValue::DictValue(double v) : v_(toStoredReal(v)) {}
DictValue::DictValue(float v) : v_(v) {}
DictValue::DictValue(bool v) : v_(v) {}
DictValue::DictValue(std::string v) : v_(std::move(v)) {}
DictValue::DictValue(DictArray v) : v_(std::make_unique<DictArray>(std::move(v))) {}
DictValue::DictValue(Dictionary v) : v_(std::make_unique<Dictionary>(std::move(v))) {}
DictValue::DictValue(ArtRef v) : v_(v) {}
DictValue::~DictValue() = default;
DictValue::DictValue(DictValue&& o) noexcept = default;
DictValue& DictValue::operator=(DictValue&& o) noexcept = default;

// The nested containers sit behind unique_ptr, which cannot be copied, so they are cloned by hand;
// the clone shares nothing with the source, and changing one leaves the other alone.
DictValue::DictValue(const DictValue& o) {
    if (auto* a = std::get_if<std::unique_ptr<DictArray>>(&o.v_)) {
        v_ = std::make_unique<DictArray>(**a);
    } else if (auto* d = std::get_if<std::unique_ptr<Dictionary>>(&o.v_)) {
        v_ = std::make_unique<Dictionary>(**d);
    } else {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // The visitor is compiled for every alternative, including the two pointers that
                // have no copy assignment. This test removes the assignment for them; at run time
                // they were already handled above.
                if constexpr (!std::is_same_v<T, std::unique_ptr<DictArray>> &&
                              !std::is_same_v<T, std::unique_ptr<Dictionary>>) {
                    v_ = x;
                }
            },
            o.v_);
    }
}

DictValue& DictValue::operator=(const DictValue& o) {
    if (this != &o) {
        // The copy is complete before the old contents go. That lets a value be assigned from an
        // element of its own array, which would otherwise be destroyed while being read, and
        // leaves this value untouched if copying throws.
        DictValue copy(o);
        *this = std::move(copy);
    }
    return *this;
}

EntryType DictValue::type() const {
    // The cases follow the order of the alternatives in the variant, so the two must be changed
    // together; an art reference is what falls to the default.
    switch (v_.index()) {
        case 0: return EntryType::Integer;
        case 1: return EntryType::Real;
        case 2: return EntryType::Bool;
        case 3: return EntryType::String;
        case 4: return EntryType::Array;
        case 5: return EntryType::Dictionary;
        default: return EntryType::Art;
    }
}

std::optional<std::int64_t> DictValue::integer() const {
    // No accessor converts between kinds: asking an integer value for real() gives nullopt, not
    // the number as a double.
    if (auto* p = std::get_if<std::int64_t>(&v_)) return *p;
    return std::nullopt;
}
std::optional<double> DictValue::real() const {
    if (auto* p = std::get_if<float>(&v_)) return static_cast<double>(*p);
    return std::nullopt;
}
std::optional<bool> DictValue::boolean() const {
    if (auto* p = std::get_if<bool>(&v_)) return *p;
    return std::nullopt;
}
std::optional<std::string> DictValue::string() const {
    if (auto* p = std::get_if<std::string>(&v_)) return *p;
    return std::nullopt;
}
std::optional<ArtId> DictValue::art() const {
    if (auto* p = std::get_if<ArtRef>(&v_)) return p->id;
    return std::nullopt;
}
const DictArray* DictValue::array() const {
    // The value keeps ownership; the pointer is good until the value is replaced or destroyed.
    if (auto* p = std::get_if<std::unique_ptr<DictArray>>(&v_)) return p->get();
    return nullptr;
}
DictArray* DictValue::array() {
    if (auto* p = std::get_if<std::unique_ptr<DictArray>>(&v_)) return p->get();
    return nullptr;
}
const Dictionary* DictValue::dictionary() const {
    if (auto* p = std::get_if<std::unique_ptr<Dictionary>>(&v_)) return p->get();
    return nullptr;
}
Dictionary* DictValue::dictionary() {
    if (auto* p = std::get_if<std::unique_ptr<Dictionary>>(&v_)) return p->get();
    return nullptr;
}

bool DictValue::operator==(const DictValue& o) const {
    // Kinds must match first, so integer 1 and real 1.0 are unequal. It also guarantees that the
    // other side has the array, dictionary or real number fetched from it below.
    if (v_.index() != o.v_.index()) return false;
    if (const DictArray* a = array()) return *a == *o.array();
    if (const Dictionary* d = dictionary()) return *d == *o.dictionary();
    if (auto r = real()) {
        // NaN == NaN here: two stored copies of one value compare equal.
        double x = *r, y = *o.real();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return v_ == o.v_;
}

// Gives write access to the stored id, so that a reference can be pointed at other art in place;
// nullptr for any other kind.
ArtId* DictValue::artSlot() {
    if (auto* p = std::get_if<ArtRef>(&v_)) return &p->id;
    return nullptr;
}

bool DictArray::set(std::size_t i, DictValue v) {
    if (i >= items_.size()) return false;
    items_[i] = std::move(v);
    return true;
}
bool DictArray::insert(std::size_t i, DictValue v) {
    // The end position is allowed here but not in set(): with three items, insert(3, v) appends
    // while set(3, v) returns false.
    if (i > items_.size()) return false;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(v));
    return true;
}
bool DictArray::remove(std::size_t i) {
    if (i >= items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

std::optional<EntryType> Dictionary::typeOf(const std::string& key) const {
    if (const DictValue* v = find(key)) return v->type();
    return std::nullopt;
}
const DictValue* Dictionary::find(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}
DictValue* Dictionary::find(const std::string& key) {
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}
void Dictionary::set(const std::string& key, DictValue v) {
    // Replacing keeps the entry's position, and a new key goes to the end. Looking first is also
    // what keeps keys unique, which find() and remove() rely on when they stop at the first match.
    if (DictValue* existing = find(key)) {
        *existing = std::move(v);
        return;
    }
    entries_.emplace_back(key, std::move(v));
}
bool Dictionary::remove(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            // Erasing invalidates the iterator, so the loop must not go on after it.
            return true;
        }
    }
    return false;
}
void Dictionary::setArray(const std::string& key, DictArray v) { set(key, DictValue(std::move(v))); }
void Dictionary::setDictionary(const std::string& key, Dictionary v) { set(key, DictValue(std::move(v))); }

std::optional<std::int64_t> Dictionary::getInteger(const std::string& key) const {
    const DictValue* v = find(key);
    // A missing key and a key of another kind both give nullopt; typeOf() tells them apart.
    return v ? v->integer() : std::nullopt;
}
std::optional<double> Dictionary::getReal(const std::string& key) const {
    const DictValue* v = find(key);
    return v ? v->real() : std::nullopt;
}
std::optional<bool> Dictionary::getBool(const std::string& key) const {
    const DictValue* v = find(key);
    return v ? v->boolean() : std::nullopt;
}
std::optional<std::string> Dictionary::getString(const std::string& key) const {
    const DictValue* v = find(key);
    return v ? v->string() : std::nullopt;
}
std::optional<ArtId> Dictionary::getArt(const std::string& key) const {
    const DictValue* v = find(key);
    return v ? v->art() : std::nullopt;
}
const DictArray* Dictionary::getArray(const std::string& key) const {
    const DictValue* v = find(key);
    return v ? v->array() : nullptr;
}
// Changes through this pointer edit the stored array in place. The array has its own allocation,
// so adding other keys does not move it, but replacing or removing this key ends its life.
DictArray* Dictionary::getArray(const std::string& key) {
    DictValue* v = find(key);
    return v ? v->array() : nullptr;
}
const Dictionary* Dictionary::getDictionary(const std::string& key) const {
    const DictValue* v = find(key);
    return v ? v->dictionary() : nullptr;
}
Dictionary* Dictionary::getDictionary(const std::string& key) {
    DictValue* v = find(key);
    // Nested dictionaries can be edited in place this way too, level by level, without writing the
    // outer one back.
    return v ? v->dictionary() : nullptr;
}

}  // namespace qorhost
