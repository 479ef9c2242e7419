#pragma once
// The host application's own preferences: typed values (integer, real, bool, text) by section and key,
// kept in a file in the application data folder so they survive between runs of the host.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace qorhost {

class HostPreferences {
public:
    using Value = std::variant<std::int32_t, double, bool, std::string>;

    // Reads the file (a missing file is an empty store). A file that cannot be read (or anything else in its
    // place: a FIFO, a device, a file beyond the bound) is kept aside as hdi::core::keepUnreadableFile does,
    // and the store keeps what could be read; the reason is in lastError().
    bool load(const std::string& path);
    // Writes the whole store (through a temporary file). Every change is written at once when a path is set.
    bool save() const;
    const std::string& path() const { return path_; }
    const std::string& lastError() const { return lastError_; }

    std::optional<Value> get(const std::string& section, const std::string& key) const;
    void put(const std::string& section, const std::string& key, Value v);
    bool remove(const std::string& section, const std::string& key);
    bool empty() const { return values_.empty(); }

private:
    std::map<std::string, std::map<std::string, Value>> values_;
    std::string path_;
    std::string lastError_;
};

// $QORHOST_APPDATA when set, else the XDG data folder ($XDG_DATA_HOME, else ~/.local/share).
std::string appDataFolder();

}  // namespace qorhost
