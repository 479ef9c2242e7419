#include "platform/framework/preferences.h"

#include "platform/values/outside_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

namespace hdi::core {

namespace {
constexpr const char* kHeader = "qor-preferences 1";
enum : std::size_t { kBool = 0, kInt = 1, kReal = 2, kString = 3, kUnheld = 4 };

void writeQuoted(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    out += '"';
}

// Reads a quoted text at pos; advances pos past it.
bool readQuoted(const std::string& line, std::size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size()) return false;
        switch (line[pos]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: return false;
        }
    }
    return false;
}

void skipBlanks(const std::string& line, std::size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

std::string word(const std::string& line, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    return line.substr(start, pos - start);
}
}  // namespace

// --- value objects ------------------------------------------------------------------------------------

bool PrefBinding::isBound() const { return !store_.expired(); }

internal::PrefValue* PrefBinding::slot(std::size_t typeIndex) const {
    auto store = store_.lock();
    if (!store) return nullptr;
    auto it = store->values.find(key_);
    if (it == store->values.end() || it->second.index() != typeIndex) return nullptr;
    return &it->second;
}

bool BoolPref::boolValue() const {
    const auto* v = slot(kBool);
    return v && std::get<bool>(*v);
}
void BoolPref::setBoolValue(bool v) {
    if (auto* s = slot(kBool)) *s = v;
}

bool NumberPref::isInteger() const { return slot(kInt) != nullptr; }

std::int64_t NumberPref::intValue() const {
    if (const auto* v = slot(kInt)) return std::get<std::int64_t>(*v);
    if (const auto* v = slot(kReal)) {
        const double d = std::get<double>(*v);
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
    }
    return 0;
}

double NumberPref::realValue() const {
    if (const auto* v = slot(kReal)) return std::get<double>(*v);
    if (const auto* v = slot(kInt)) return static_cast<double>(std::get<std::int64_t>(*v));
    return 0.0;
}

void NumberPref::setIntValue(std::int64_t v) {
    if (auto* s = slot(kInt)) *s = v;
    else if (auto* r = slot(kReal)) *r = static_cast<double>(v);
}

void NumberPref::setRealValue(double v) {
    if (!std::isfinite(v)) return;  // the file could not hold it
    if (auto* s = slot(kReal)) *s = v;
    else if (auto* i = slot(kInt)) *i = std::fabs(v) < 9.2e18 ? static_cast<std::int64_t>(v) : std::int64_t{0};
}

std::string StringPref::stringValue() const {
    const auto* v = slot(kString);
    return v ? std::get<std::string>(*v) : std::string();
}
void StringPref::setStringValue(const std::string& v) {
    if (auto* s = slot(kString)) *s = v;
}

// --- the store ----------------------------------------------------------------------------------------

Preferences::Preferences() : store_(std::make_shared<internal::PrefStore>()) {}

namespace {
// A line as a message quotes it: cut at a character's start, control characters shown as blanks.
std::string shownLine(const std::string& line) {
    constexpr std::size_t kLongest = 80;
    std::string shown = line.substr(0, kLongest);
    if (line.size() > kLongest) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "...";
    }
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return shown;
}
}  // namespace

bool Preferences::parseText(const std::string& text, std::map<std::string, internal::PrefValue>& out,
                            std::string& error, std::vector<PrefLineProblem>* problems, std::size_t* more) {
    std::vector<PrefLineProblem> found;
    std::size_t uncounted = 0;
    const auto note = [&](PrefLineProblem p) {
        if (found.size() < kMostLineProblems) found.push_back(std::move(p));
        else ++uncounted;
    };
    // The line each key was last given on, to tell a key given again.
    std::map<std::string, int> givenOn;
    // A byte-order mark an editor put before the first line is no part of it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int lineNo = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t pos = 0;
        skipBlanks(line, pos);
        if (pos == line.size() || line[pos] == '#') continue;
        if (!headerSeen) {
            if (line.substr(pos) != kHeader) {
                error = "not a preferences file (line " + std::to_string(lineNo) + ")";
                return false;
            }
            headerSeen = true;
            continue;
        }
        // A line that cannot be read leaves its key out; the lines around it are still read.
        std::string key;
        std::string why;
        const auto readLine = [&]() -> bool {
            const std::string type = word(line, pos);
            skipBlanks(line, pos);
            if (!readQuoted(line, pos, key)) {
                key.clear();
                why = "its key cannot be read";
                return false;
            }
            skipBlanks(line, pos);
            internal::PrefValue value;
            if (type == "bool") {
                const std::string w = word(line, pos);
                double asReal = 0;
                const auto real = std::from_chars(w.data(), w.data() + w.size(), asReal);
                if (w == "true" || w == "false") {
                    value = (w == "true");
                } else if (!w.empty() && real.ptr == w.data() + w.size() &&
                           (real.ec == std::errc() || real.ec == std::errc::result_out_of_range)) {
                    // A number ("nan", "1e400", "1") is one the type cannot hold: a value, not damage.
                    value = internal::UnheldNumber{type, w};
                } else {
                    why = "its value is not true or false";
                    return false;
                }
            } else if (type == "int") {
                const std::string w = word(line, pos);
                std::int64_t v = 0;
                auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
                // Any other number ("nan", "-inf", "1e400", "2.5", one beyond 64 bits) is one the type cannot
                // hold: a value, not damage.
                double asReal = 0;
                const auto real = std::from_chars(w.data(), w.data() + w.size(), asReal);
                const bool isNumber = !w.empty() && real.ptr == w.data() + w.size() &&
                                      (real.ec == std::errc() || real.ec == std::errc::result_out_of_range);
                if (!w.empty() && ec == std::errc() && p == w.data() + w.size()) {
                    value = v;
                } else if (isNumber) {
                    value = internal::UnheldNumber{type, w};
                } else {
                    why = "its value is not a whole number";
                    return false;
                }
            } else if (type == "real") {
                const std::string w = word(line, pos);
                double v = 0;
                auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
                const bool whole = !w.empty() && p == w.data() + w.size();
                if (whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v)))) {
                    value = internal::UnheldNumber{type, w};
                } else if (!whole || ec != std::errc()) {
                    why = "its value is not a number";
                    return false;
                } else {
                    value = v;
                }
            } else if (type == "string") {
                std::string s;
                if (!readQuoted(line, pos, s)) {
                    why = "its text cannot be read";
                    return false;
                }
                value = std::move(s);
            } else {
                why = "its type \"" + shownLine(type) + "\" is none a preferences file holds";
                return false;
            }
            skipBlanks(line, pos);
            if (pos != line.size()) {
                why = "there is more after its value";
                return false;
            }
            out[key] = std::move(value);
            return true;
        };
        const bool read = readLine();
        if (!key.empty()) {
            // The earlier line of a key given again is not used, whatever this one holds.
            if (const auto earlier = givenOn.find(key); earlier != givenOn.end())
                note({PrefLineProblem::Kind::Repeated, earlier->second, key, {}, {}, lineNo});
            givenOn[key] = lineNo;
        }
        if (!read) {
            if (!key.empty()) out.erase(key);
            note({PrefLineProblem::Kind::Unreadable, lineNo, key, shownLine(line), why, 0});
        }
    }
    if (!headerSeen && !text.empty()) {
        error = "not a preferences file";
        return false;
    }
    // Of a key given on several lines the last one counts: each earlier line names it.
    for (PrefLineProblem& p : found)
        if (p.kind == PrefLineProblem::Kind::Repeated) p.usedLine = givenOn[p.key];
    std::stable_sort(found.begin(), found.end(),
                     [](const PrefLineProblem& a, const PrefLineProblem& b) { return a.line < b.line; });
    if (problems) *problems = std::move(found);
    if (more) *more = uncounted;
    return true;
}

bool Preferences::load(const std::string& path) {
    lastError_.clear();
    keptCopy_.clear();
    if (path.empty()) {
        lastError_ = "no preferences path";
        return false;
    }
    std::map<std::string, internal::PrefValue> values;
    lineProblems_.clear();
    moreLineProblems_ = 0;
    bool ok = true;
    // Only a regular file within the bound is read: whatever else lies there (a FIFO, a device, a link to
    // one, a file of gigabytes) is told and kept aside as an unreadable file is.
    const OutsideFile file = readOutsideFile(path, kMaxSettingsFileBytes);
    if (file.problem == OutsideFile::Problem::Missing) {
        // nothing there yet: an empty store
    } else if (file.problem != OutsideFile::Problem::None) {
        ok = false;
        lastError_ = "\"" + path + "\" " + file.error;
    } else if (!parseText(file.text, values, lastError_, &lineProblems_, &moreLineProblems_)) {
        ok = false;
        lastError_ = path + ": " + lastError_;
    }
    // Keep what the user had before anything can write over it (the whole file, or lines a save would drop); a
    // link is kept as a link, so that the content of a file elsewhere is never copied in here.
    if (!ok)
        keptCopy_ = keepUnreadableFile(path);
    else if (!lineProblems_.empty())
        keptCopy_ = keepReadText(path, file.text);
    store_->values = std::move(values);  // bound value objects keep their bindings
    path_ = path;
    return ok;
}

std::string Preferences::toText() const {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, value] : store_->values) {
        static constexpr const char* kTypes[] = {"bool", "int", "real", "string"};
        const auto* unheld = std::get_if<internal::UnheldNumber>(&value);
        out += unheld ? unheld->type : std::string(kTypes[value.index()]);
        out += ' ';
        writeQuoted(out, key);
        out += ' ';
        switch (value.index()) {
            case kBool: out += std::get<bool>(value) ? "true" : "false"; break;
            case kInt: out += std::to_string(std::get<std::int64_t>(value)); break;
            case kReal: {
                char buf[64];
                auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
                out.append(buf, ec == std::errc() ? p : buf);
                break;
            }
            case kString: writeQuoted(out, std::get<std::string>(value)); break;
            case kUnheld: out += unheld->text; break;
        }
        out += '\n';
    }
    return out;
}

bool Preferences::save(const std::string& path) const {
    if (path.empty()) return false;
    namespace fs = std::filesystem;
    fs::path target = fs::path(path);
    std::error_code ec;
    // A link the user put in the file's place is written through: the file it names is replaced, the link
    // stays. Only a link to a regular file is: never a device, and never a file made where a link to nothing
    // points.
    if (fs::is_symlink(target, ec)) {
        const fs::path named = fs::canonical(target, ec);
        if (ec || !fs::is_regular_file(named, ec)) return false;
        target = named;
    }
    const fs::path temp = fs::path(target.string() + ".saving");
    fs::remove(temp, ec);  // whatever a failed save left, a link among it, is never written through
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << toText();
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // The file written in place of another keeps the permissions the user gave that one.
    const fs::file_status before = fs::status(target, ec);
    if (!ec && fs::is_regular_file(before)) fs::permissions(temp, before.permissions(), fs::perm_options::replace, ec);
    ec.clear();
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

template <class T>
bool Preferences::bind(const std::string& key, T defaultValue, PrefBinding& pref) {
    pref.store_.reset();
    pref.key_ = key;
    if (isEmpty()) return false;
    auto it = store_->values.find(key);
    if (it == store_->values.end()) it = store_->values.emplace(key, internal::PrefValue(std::move(defaultValue))).first;
    else if (!std::holds_alternative<T>(it->second)) return false;
    pref.store_ = store_;
    return true;
}

bool Preferences::getBoolPref(const std::string& key, bool defaultValue, BoolPref& pref) {
    return bind<bool>(key, defaultValue, pref);
}
bool Preferences::getIntegerPref(const std::string& key, std::int64_t defaultValue, NumberPref& pref) {
    return bind<std::int64_t>(key, defaultValue, pref);
}
bool Preferences::getRealPref(const std::string& key, double defaultValue, NumberPref& pref) {
    return bind<double>(key, std::isfinite(defaultValue) ? defaultValue : 0.0, pref);
}
bool Preferences::getStringPref(const std::string& key, const std::string& defaultValue, StringPref& pref) {
    return bind<std::string>(key, defaultValue, pref);
}

bool Preferences::contains(const std::string& key) const { return store_->values.count(key) != 0; }

std::string Preferences::unheldNumberText(const std::string& key) const {
    const auto it = store_->values.find(key);
    if (it == store_->values.end()) return {};
    const auto* unheld = std::get_if<internal::UnheldNumber>(&it->second);
    return unheld ? unheld->text : std::string();
}
bool Preferences::remove(const std::string& key) { return store_->values.erase(key) != 0; }

std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : store_->values) out.push_back(k);
    return out;
}

}  // namespace hdi::core
