/*
 * Reads and writes the host's dictionaries through the table dictionarySuite() returns, which each
 * operation fetches afresh and tests for null. A Dictionary carries one counted reference, with 0
 * meaning none; constructors, assignment and adopt() keep retain and release in balance. Scalar,
 * string, array and art entries pass through getValue and setValue as tagged DictValues, while
 * nested dictionaries use suite calls of their own that deal in references. Array works on its own
 * vector of DictValues, so a changed array reaches a dictionary only when setArray writes it back.
 */
#include "platform/framework/ai_dictionary.h"

#include "platform/framework/document_suite_access.h"

#include <limits>
#include <utility>

namespace hdi::core::ai {

using internal::dictionarySuite;
using Type = qorsuite::DictValue::Type;

// Without a suite ref_ stays 0, and the handle then reads as empty. Otherwise the reference from
// newDictionary belongs to this object, and the destructor gives it back.
Dictionary::Dictionary() {
    if (const auto* s = dictionarySuite()) ref_ = s->newDictionary();
}

Dictionary::~Dictionary() {
    if (ref_ != 0)
        if (const auto* s = dictionarySuite()) s->release(ref_);
}

Dictionary::Dictionary(const Dictionary& o) : ref_(o.ref_) {
    if (ref_ != 0)
        if (const auto* s = dictionarySuite()) s->retain(ref_);
}

// The copy retains the new reference first; after the swap, the temporary's destructor releases
// the old one at the end of the block.
Dictionary& Dictionary::operator=(const Dictionary& o) {
    if (this != &o) {
        Dictionary copy(o);
        std::swap(ref_, copy.ref_);
    }
    return *this;
}

Dictionary::Dictionary(Dictionary&& o) noexcept : ref_(std::exchange(o.ref_, 0)) {}

// Swapping hands this object's old reference to o, so it is released when o is destroyed or
// assigned again, not at this point.
Dictionary& Dictionary::operator=(Dictionary&& o) noexcept {
    if (this != &o) std::swap(ref_, o.ref_);
    return *this;
}

// Takes ownership without a retain, so ref must be a reference the caller is entitled to release;
// a borrowed one would be released once too often. The NoRef constructor matters here: the default
// constructor would create a host dictionary whose reference the next line would overwrite and
// leak.
Dictionary Dictionary::adopt(qorsuite::DictRef ref) {
    Dictionary d{NoRef{}};
    d.ref_ = ref;
    return d;
}

// A value of another type, like a missing suite, gives an empty handle, so callers test isEmpty()
// on the result.
Dictionary Dictionary::fromValue(const qorsuite::DictValue& value) {
    const auto* s = dictionarySuite();
    return adopt(s && value.type == Type::Dictionary ? s->fromValue(value) : 0);
}

// A nonzero reference is not enough: the host is asked as well, because the dictionary behind it
// may no longer be valid.
bool Dictionary::isEmpty() const {
    const auto* s = dictionarySuite();
    return ref_ == 0 || !s || !s->isValid(ref_);
}

int Dictionary::count() const {
    const auto* s = dictionarySuite();
    return s ? s->count(ref_) : 0;
}

std::vector<std::string> Dictionary::keys() const {
    const auto* s = dictionarySuite();
    return s ? s->keys(ref_) : std::vector<std::string>();
}

bool Dictionary::containsKey(const std::string& key) const {
    const auto* s = dictionarySuite();
    return s && s->contains(ref_, key);
}

bool Dictionary::remove(const std::string& key) {
    const auto* s = dictionarySuite();
    return s && s->remove(ref_, key);
}

void Dictionary::clear() {
    if (const auto* s = dictionarySuite()) s->clear(ref_);
}

bool Dictionary::getValue(const std::string& key, qorsuite::DictValue& out) const {
    const auto* s = dictionarySuite();
    return s && s->get(ref_, key, out);
}

bool Dictionary::setValue(const std::string& key, const qorsuite::DictValue& v) {
    const auto* s = dictionarySuite();
    return s && s->set(ref_, key, v);
}

// The typed getters demand an exact type tag and convert nothing, so an entry tagged Integer with
// value 1 is not read as true. The target is assigned only after the check.
bool Dictionary::getBool(const std::string& key, bool& out) const {
    qorsuite::DictValue v;
    if (!getValue(key, v) || v.type != Type::Bool) return false;
    out = v.boolean;
    return true;
}

bool Dictionary::getInteger(const std::string& key, std::int64_t& out) const {
    qorsuite::DictValue v;
    if (!getValue(key, v) || v.type != Type::Integer) return false;
    out = v.integer;
    return true;
}

// The range is tested in 64 bits before the cast. With a 32-bit int, a stored 3000000000 exceeds
// 2147483647 and gives false instead of a wrapped number.
bool Dictionary::getInteger(const std::string& key, int& out) const {
    std::int64_t v = 0;
    if (!getInteger(key, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool Dictionary::getReal(const std::string& key, double& out) const {
    qorsuite::DictValue v;
    if (!getValue(key, v) || v.type != Type::Real) return false;
    out = v.real;
    return true;
}

bool Dictionary::getString(const std::string& key, std::string& out) const {
    qorsuite::DictValue v;
    if (!getValue(key, v) || v.type != Type::String) return false;
    // v is a local filled by getValue, so its string can be moved out instead of copied.
    out = std::move(v.string);
    return true;
}

bool Dictionary::getArray(const std::string& key, Array& out) const {
    qorsuite::DictValue v;
    if (!getValue(key, v) || v.type != Type::Array) return false;
    out = Array(std::move(v.array));
    return true;
}

bool Dictionary::getArt(const std::string& key, Art& out) const {
    qorsuite::DictValue v;
    if (!getValue(key, v) || v.type != Type::Art) return false;
    out = Art(v.art);
    return true;
}

// Asks the suite for a reference instead of going through getValue, which would deliver a value
// detached from the stored dictionary. adopt() takes over that reference, and out's former one is
// released with the temporary.
bool Dictionary::getDictionary(const std::string& key, Dictionary& out) const {
    const auto* s = dictionarySuite();
    if (!s) return false;
    const qorsuite::DictRef r = s->getDictionary(ref_, key);
    if (r == 0) return false;
    out = adopt(r);
    return true;
}

bool Dictionary::setBool(const std::string& key, bool v) { return setValue(key, qorsuite::DictValue::ofBool(v)); }
bool Dictionary::setInteger(const std::string& key, std::int64_t v) { return setValue(key, qorsuite::DictValue::ofInteger(v)); }
bool Dictionary::setReal(const std::string& key, double v) { return setValue(key, qorsuite::DictValue::ofReal(v)); }
bool Dictionary::setString(const std::string& key, const std::string& v) { return setValue(key, qorsuite::DictValue::ofString(v)); }
bool Dictionary::setArray(const std::string& key, const Array& v) { return setValue(key, qorsuite::DictValue::ofArray(v.items())); }
bool Dictionary::setArt(const std::string& key, const Art& v) { return setValue(key, qorsuite::DictValue::ofArt(v.id())); }

// An empty dict is refused because its reference may be 0, and the overload below passes 0 to ask
// the host for a new empty dictionary.
bool Dictionary::setDictionary(const std::string& key, const Dictionary& dict) {
    const auto* s = dictionarySuite();
    return s && !dict.isEmpty() && s->setDictionary(ref_, key, dict.ref_);
}

// Stores first, then looks the new dictionary up under the same key. When stored is given, false
// can therefore also mean that the entry was created but no reference to it was obtained.
bool Dictionary::setDictionary(const std::string& key, Dictionary* stored) {
    const auto* s = dictionarySuite();
    if (!s || !s->setDictionary(ref_, key, 0)) return false;
    if (stored) return getDictionary(key, *stored);
    return true;
}

// Starting from an empty dictionary value keeps the result tagged Dictionary even when there is no
// suite to fill it.
qorsuite::DictValue Dictionary::value() const {
    qorsuite::DictValue v = qorsuite::DictValue::ofDictionary({});
    if (const auto* s = dictionarySuite()) s->value(ref_, v);
    return v;
}

// ---- arrays ------------------------------------------------------------------------------------

Entry::Entry(const Array& a) : v_(qorsuite::DictValue::ofArray(a.items())) {}

// Gives null outside 0 to size() - 1. The pointer leads into items_, so it must not be kept across
// an append, a removal or a clear.
const qorsuite::DictValue* Array::at(int index) const {
    return index >= 0 && index < size() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

// An index equal to size() appends: with three elements, 2 replaces the last, 3 adds a fourth and
// 4 fails.
bool Array::setEntry(int index, const Entry& e) {
    if (index < 0 || index > size()) return false;
    if (index == size())
        items_.push_back(e.value());
    else
        items_[static_cast<std::size_t>(index)] = e.value();
    return true;
}

// Later elements move down by one, so a loop that removes several should run from the highest
// index to the lowest.
bool Array::removeEntry(int index) {
    if (!at(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

Entry Array::entry(int index) const {
    const auto* v = at(index);
    return v ? Entry(*v) : Entry();
}

bool Array::getInteger(int index, std::int64_t& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::Integer) return false;
    out = v->integer;
    return true;
}

bool Array::getInteger(int index, int& out) const {
    std::int64_t v = 0;
    if (!getInteger(index, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool Array::getReal(int index, double& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::Real) return false;
    out = v->real;
    return true;
}

bool Array::getBool(int index, bool& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::Bool) return false;
    out = v->boolean;
    return true;
}

bool Array::getString(int index, std::string& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::String) return false;
    // Copied, not moved, because v points at the array's own element, which must survive the read.
    out = v->string;
    return true;
}

bool Array::getArt(int index, Art& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::Art) return false;
    out = Art(v->art);
    return true;
}

bool Array::getArray(int index, Array& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::Array) return false;
    out = Array(v->array);
    return true;
}

// Builds the dictionary in d first, so out stays untouched when the host cannot make one. Changes
// made through out do not reach this array; setEntry has to put the result back.
bool Array::getDictionary(int index, Dictionary& out) const {
    const auto* v = at(index);
    if (!v || v->type != Type::Dictionary) return false;
    Dictionary d = Dictionary::fromValue(*v);
    if (d.isEmpty()) return false;
    out = std::move(d);
    return true;
}

}  // namespace hdi::core::ai
