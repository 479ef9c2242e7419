#pragma once
// The host application's own preferences, by section and key, kept by the host between runs. A read of an
// absent key (or one of another type) returns false and leaves the value as it was.

#include <cstdint>
#include <string>

namespace hdi::core {

class AppPreferences {
public:
    static bool getInteger(const std::string& section, const std::string& key, std::int32_t& value);
    static bool setInteger(const std::string& section, const std::string& key, std::int32_t value);
    static bool getReal(const std::string& section, const std::string& key, double& value);
    static bool setReal(const std::string& section, const std::string& key, double value);
    static bool getBool(const std::string& section, const std::string& key, bool& value);
    static bool setBool(const std::string& section, const std::string& key, bool value);
    static bool getString(const std::string& section, const std::string& key, std::string& value);
    static bool setString(const std::string& section, const std::string& key, const std::string& value);
    static bool remove(const std::string& section, const std::string& key);
};

}  // namespace hdi::core
