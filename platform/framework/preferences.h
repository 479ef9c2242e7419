#pragma once
// The framework's preferences store: a file of typed values by key (bool, integer, real, string), read into
// memory, edited through typed value objects and written back as a whole. Every value keeps the type it was
// stored with: a real that happens to be whole stays a real.
//
// A value object is bound to a key by the store's get-or-create calls. A bound object reads and writes the
// store in memory; nothing reaches the disk until save(). An unbound object reads false, 0 or "" and ignores
// writes. Binding fails (and leaves the object unbound) when the key holds a value of another type.
//
// A number the file holds that its type cannot hold ("nan", "inf", "1e400", an integer beyond 64 bits; under
// "int" also a fraction or a number in a real's notation) is a value, not damage: it is kept as written, binds
// as no type, and is written back as it was until the key is given a value of its own.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace hdi::core {

namespace internal {
// A number of the file that its type cannot hold, as written.
struct UnheldNumber {
    std::string type;  // the file's type word ("bool", "int", "real"): written back under it
    std::string text;
    bool operator==(const UnheldNumber&) const = default;
};
using PrefValue = std::variant<bool, std::int64_t, double, std::string, UnheldNumber>;
struct PrefStore {
    std::map<std::string, PrefValue> values;
};
}  // namespace internal

class PrefBinding {
public:
    bool isBound() const;
    const std::string& key() const { return key_; }

protected:
    internal::PrefValue* slot(std::size_t typeIndex) const;
    std::weak_ptr<internal::PrefStore> store_;
    std::string key_;
    friend class Preferences;
};

class BoolPref : public PrefBinding {
public:
    bool boolValue() const;
    void setBoolValue(bool v);
};

// An integer or a real, as the key was bound.
class NumberPref : public PrefBinding {
public:
    bool isInteger() const;
    std::int64_t intValue() const;  // a real is truncated
    double realValue() const;
    // Writes keep the stored type: an integer key takes the value truncated.
    void setIntValue(std::int64_t v);
    void setRealValue(double v);
};

class StringPref : public PrefBinding {
public:
    std::string stringValue() const;
    void setStringValue(const std::string& v);
};

// A line of a preferences file that could not be used as it stands. The file around it is read: a line that
// cannot be read leaves its key out (whoever binds it takes the default), and of a key given on several lines
// the last one counts.
struct PrefLineProblem {
    enum class Kind { Unreadable, Repeated };
    Kind kind = Kind::Unreadable;
    int line = 0;       // 1-based
    std::string key;    // empty when the key itself cannot be read
    std::string text;   // the line as written, cut to a readable length
    std::string why;    // Unreadable: what is wrong with it
    int usedLine = 0;   // Repeated: the last line of the same key, whose value counts
};

class Preferences {
public:
    Preferences();

    // Reads the file at path into memory (replacing what was there). A missing file gives an empty store and
    // success. A file that cannot be read, or is no preferences file, gives false with lastError(); a copy of it
    // is kept next to it before anything can overwrite it (keptCopy()), and the store stays usable so that
    // defaults can be created. A preferences file with lines that cannot be used as they stand gives true, with
    // those lines in lineProblems() and, where the next save would drop one, the copy kept as well.
    bool load(const std::string& path);
    bool reload(const std::string& path) { return load(path); }
    // Writes the whole store to path (through a temporary file, so a failed write leaves the old file); a file
    // replaced keeps its permissions.
    bool save(const std::string& path) const;
    // True while the store holds no file (nothing loaded yet).
    bool isEmpty() const { return path_.empty(); }
    const std::string& path() const { return path_; }
    const std::string& lastError() const { return lastError_; }
    // The lines of the last load that could not be used as they stand, in file order: at most kMostLineProblems,
    // with the count of the others in moreLineProblems().
    static constexpr std::size_t kMostLineProblems = 20;
    const std::vector<PrefLineProblem>& lineProblems() const { return lineProblems_; }
    std::size_t moreLineProblems() const { return moreLineProblems_; }
    // The copy kept by the last load of a file that could not be read: path + ".unreadable", or, when a copy
    // of another content already has that name, the first of ".unreadable 2", ".unreadable 3", ... not yet
    // used, so that no copy kept before is overwritten. Empty when the load kept none.
    const std::string& keptCopy() const { return keptCopy_; }

    // Get-or-create: binds `pref` to `key`, creating the key with the default when absent. false (pref left
    // unbound) when the store holds no file or the key holds another type.
    bool getBoolPref(const std::string& key, bool defaultValue, BoolPref& pref);
    bool getIntegerPref(const std::string& key, std::int64_t defaultValue, NumberPref& pref);
    bool getRealPref(const std::string& key, double defaultValue, NumberPref& pref);
    bool getStringPref(const std::string& key, const std::string& defaultValue, StringPref& pref);

    bool contains(const std::string& key) const;
    // The text of a number the key holds that its type cannot hold; empty when it holds none.
    std::string unheldNumberText(const std::string& key) const;
    bool remove(const std::string& key);
    std::vector<std::string> keys() const;

    // The text form written by save().
    std::string toText() const;
    // Parses the text form; false with an error message when it is no preferences file. The lines that cannot be
    // used as they stand go into `problems` (at most kMostLineProblems, the others counted in `more`), and the
    // other lines into `out`.
    static bool parseText(const std::string& text, std::map<std::string, internal::PrefValue>& out,
                          std::string& error, std::vector<PrefLineProblem>* problems = nullptr,
                          std::size_t* more = nullptr);

private:
    template <class T>
    bool bind(const std::string& key, T defaultValue, PrefBinding& pref);

    std::shared_ptr<internal::PrefStore> store_;
    std::string path_;
    std::string lastError_;
    std::string keptCopy_;
    std::vector<PrefLineProblem> lineProblems_;
    std::size_t moreLineProblems_ = 0;
};

}  // namespace hdi::core
