#pragma once
// The host's typed dictionaries as the framework sees them.
//
// ai::Dictionary is a reference: the dictionary of an art or of the document, one stored inside another
// (getDictionary gives a reference through which writes reach the stored one), or a new free-standing one.
// Copies of a Dictionary refer to the same dictionary. An empty handle (no host) reads as empty and
// ignores writes.
//
// ai::Array and ai::Entry are values: an array is read whole from a dictionary and written whole back.
// Typed reads of an absent or wrong-typed entry return false and leave the target unchanged. Reals are
// stored by the host in single precision.

#include "platform/framework/art.h"
#include "platform/suites/document_values.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hdi::core::ai {

class Array;

class Dictionary {
public:
    // A new, empty, free-standing dictionary.
    Dictionary();
    ~Dictionary();
    Dictionary(const Dictionary& o);
    Dictionary& operator=(const Dictionary& o);
    Dictionary(Dictionary&& o) noexcept;
    Dictionary& operator=(Dictionary&& o) noexcept;

    // Takes over one reference the host handed out.
    static Dictionary adopt(qorsuite::DictRef ref);
    // A free-standing dictionary holding a copy of a dictionary value.
    static Dictionary fromValue(const qorsuite::DictValue& value);

    bool isEmpty() const;   // no dictionary behind the handle
    qorsuite::DictRef ref() const { return ref_; }

    int count() const;
    std::vector<std::string> keys() const;
    bool containsKey(const std::string& key) const;
    bool remove(const std::string& key);
    void clear();

    bool getBool(const std::string& key, bool& out) const;
    bool getInteger(const std::string& key, std::int64_t& out) const;
    bool getInteger(const std::string& key, int& out) const;
    bool getReal(const std::string& key, double& out) const;
    bool getString(const std::string& key, std::string& out) const;
    bool getArray(const std::string& key, Array& out) const;
    bool getArt(const std::string& key, Art& out) const;
    // A reference to the dictionary stored under key.
    bool getDictionary(const std::string& key, Dictionary& out) const;

    bool setBool(const std::string& key, bool v);
    bool setInteger(const std::string& key, std::int64_t v);
    bool setReal(const std::string& key, double v);
    bool setString(const std::string& key, const std::string& v);
    bool setArray(const std::string& key, const Array& v);
    bool setArt(const std::string& key, const Art& v);
    // Stores a copy of dict under key.
    bool setDictionary(const std::string& key, const Dictionary& dict);
    // Stores a new empty dictionary under key and returns a reference to it.
    bool setDictionary(const std::string& key, Dictionary* stored = nullptr);

    // The whole dictionary as a value.
    qorsuite::DictValue value() const;

private:
    struct NoRef {};
    explicit Dictionary(NoRef) {}
    bool getValue(const std::string& key, qorsuite::DictValue& out) const;
    bool setValue(const std::string& key, const qorsuite::DictValue& v);

    qorsuite::DictRef ref_ = 0;
};

// One array element or a value to append.
class Entry {
public:
    Entry() = default;
    Entry(std::int64_t v) : v_(qorsuite::DictValue::ofInteger(v)) {}
    Entry(int v) : v_(qorsuite::DictValue::ofInteger(v)) {}
    Entry(double v) : v_(qorsuite::DictValue::ofReal(v)) {}
    Entry(bool v) : v_(qorsuite::DictValue::ofBool(v)) {}
    Entry(const std::string& v) : v_(qorsuite::DictValue::ofString(v)) {}
    Entry(const char* v) : v_(qorsuite::DictValue::ofString(v)) {}
    Entry(const Dictionary& d) : v_(d.value()) {}
    Entry(const Array& a);
    Entry(const Art& a) : v_(qorsuite::DictValue::ofArt(a.id())) {}
    explicit Entry(qorsuite::DictValue v) : v_(std::move(v)) {}

    qorsuite::DictValue::Type type() const { return v_.type; }
    const qorsuite::DictValue& value() const { return v_; }

private:
    qorsuite::DictValue v_;
};

class Array {
public:
    Array() = default;
    explicit Array(std::vector<qorsuite::DictValue> items) : items_(std::move(items)) {}

    int size() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void appendEntry(const Entry& e) { items_.push_back(e.value()); }
    bool setEntry(int index, const Entry& e);
    bool removeEntry(int index);
    Entry entry(int index) const;

    bool getInteger(int index, std::int64_t& out) const;
    bool getInteger(int index, int& out) const;
    bool getReal(int index, double& out) const;
    bool getBool(int index, bool& out) const;
    bool getString(int index, std::string& out) const;
    bool getArt(int index, Art& out) const;
    bool getArray(int index, Array& out) const;
    // A free-standing copy of the dictionary at index.
    bool getDictionary(int index, Dictionary& out) const;

    const std::vector<qorsuite::DictValue>& items() const { return items_; }

private:
    const qorsuite::DictValue* at(int index) const;
    std::vector<qorsuite::DictValue> items_;
};

}  // namespace hdi::core::ai
