/*
 * Keeps typed settings in a map in memory and mirrors them to one JSON file. load sets the path
 * and replaces the map, so it has to come before changes that are meant to last; until then save
 * returns false and values live in memory only. put and remove change the map first and then write
 * the whole store again. Each value is filed under the name of its type, which is how load knows
 * which variant member to restore.
 */
#include "platform/host/runtime/host_preferences.h"

#include "platform/values/outside_files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qorhost {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset, and a relative XDG_DATA_HOME is passed over.
// With only HOME=/home/u set, the result is /home/u/.local/share. With none usable, it is an empty
// string.
std::string appDataFolder() {
    if (const char* a = std::getenv("QORHOST_APPDATA"); a && *a) return a;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local" / "share").string();
    return {};
}

bool HostPreferences::load(const std::string& path) {
    path_ = path;
    lastError_.clear();
    values_.clear();
    // An empty path gives a store without a file, which counts as success.
    if (path.empty()) return true;
    // A regular file within the bound only: a FIFO or a device in its place would hang the start or read
    // until memory runs out.
    const hdi::core::OutsideFile file = hdi::core::readOutsideFile(path, hdi::core::kMaxSettingsFileBytes);
    if (file.problem == hdi::core::OutsideFile::Problem::Missing) return true;
    std::string problem;
    nlohmann::json j;
    if (file.problem != hdi::core::OutsideFile::Problem::None) {
        problem = file.error;
    } else {
        // Format: {"section": {"key": {"int"|"real"|"bool"|"string": value}}}
        j = nlohmann::json::parse(file.text, nullptr, false);
        // With exceptions turned off, parse reports bad syntax as a discarded value, so it is
        // caught here together with valid JSON that is not an object.
        if (j.is_discarded() || !j.is_object()) problem = "not a host preferences file";
    }
    std::map<std::string, std::map<std::string, Value>> read;
    if (problem.empty()) {
        for (auto& [section, keys] : j.items()) {
            if (!keys.is_object()) {
                problem = "section \"" + section + "\" is not a table";
                // A bad section or entry is skipped and reading goes on. Only the last problem
                // found ends up in lastError_.
                continue;
            }
            for (auto& [key, entry] : keys.items()) {
                if (!entry.is_object() || entry.size() != 1) {
                    problem = "\"" + section + "/" + key + "\" has no single typed value";
                    continue;
                }
                const auto first = entry.begin();
                const std::string type = first.key();
                const nlohmann::json& v = first.value();
                // The range is checked at 64 bits before narrowing: 2147483648 is reported as
                // unreadable instead of turning negative. A whole number under "real" is accepted,
                // so 3 is read as 3.0.
                if (type == "int" && v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                    v.get<std::int64_t>() <= INT32_MAX)
                    read[section][key] = static_cast<std::int32_t>(v.get<std::int64_t>());
                else if (type == "real" && v.is_number() && std::isfinite(v.get<double>()))
                    read[section][key] = v.get<double>();
                else if (type == "bool" && v.is_boolean())
                    read[section][key] = v.get<bool>();
                else if (type == "string" && v.is_string())
                    read[section][key] = v.get<std::string>();
                else
                    problem = "\"" + section + "/" + key + "\" has a value that cannot be read";
            }
        }
    }
    values_ = std::move(read);  // what could be read is kept
    if (problem.empty()) return true;
    lastError_ = path + ": " + problem;
    // This happens before a later put or remove can write the path again with only the values that
    // were read.
    hdi::core::keepUnreadableFile(path);
    return false;
}

bool HostPreferences::save() const {
    if (path_.empty()) return false;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [section, keys] : values_) {
        nlohmann::json s = nlohmann::json::object();
        for (const auto& [key, v] : keys) {
            // The stored type picks the tag: an int32 of 5 is written as {"int": 5}. Text is the
            // one alternative left for the last branch.
            if (const auto* i = std::get_if<std::int32_t>(&v)) s[key] = {{"int", *i}};
            else if (const auto* r = std::get_if<double>(&v)) s[key] = {{"real", *r}};
            else if (const auto* b = std::get_if<bool>(&v)) s[key] = {{"bool", *b}};
            else s[key] = {{"string", std::get<std::string>(v)}};
        }
        j[section] = s;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // The new text goes to a file beside the target and then takes its name, so a write that fails
    // early leaves the previous preferences in place.
    const std::string temp = path_ + ".saving";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << j.dump(2) << '\n';
        if (!out) return false;
    }
    fs::rename(temp, path_, ec);
    // rename sets ec anew, so an error from creating the folder does not decide the result.
    return !ec;
}

std::optional<HostPreferences::Value> HostPreferences::get(const std::string& section, const std::string& key) const {
    auto s = values_.find(section);
    if (s == values_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

// Replaces an existing value even if its type differs. The result of save is dropped: if writing
// fails, the value still holds in memory.
void HostPreferences::put(const std::string& section, const std::string& key, Value v) {
    values_[section][key] = std::move(v);
    save();
}

bool HostPreferences::remove(const std::string& section, const std::string& key) {
    auto s = values_.find(section);
    if (s == values_.end() || s->second.erase(key) == 0) return false;
    // A section that loses its last key goes too, so empty() can become true again. True means the
    // key was removed from memory, not that the file was written.
    if (s->second.empty()) values_.erase(s);
    save();
    return true;
}

}  // namespace qorhost
