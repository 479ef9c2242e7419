/*
 * Reads and writes the host's preferences by section and key. Each call fetches the preference
 * suite and returns false when it is missing or reports anything but kQorNoErr. Nothing is cached
 * here, so a read reflects what the host holds at that moment.
 */
#include "platform/framework/app_preferences.h"

#include "platform/framework/runtime_internal.h"

namespace hdi::core {

bool AppPreferences::getInteger(const std::string& section, const std::string& key, std::int32_t& value) {
    const auto* ps = internal::preferenceSuite();
    // Reading into a local protects the caller's default: if value holds 5 and the read fails, it
    // still holds 5 whatever the host wrote to v.
    std::int32_t v = 0;
    if (!ps || ps->getInteger(section.c_str(), key.c_str(), &v) != kQorNoErr) return false;
    value = v;
    return true;
}

bool AppPreferences::setInteger(const std::string& section, const std::string& key, std::int32_t value) {
    const auto* ps = internal::preferenceSuite();
    return ps && ps->putInteger(section.c_str(), key.c_str(), value) == kQorNoErr;
}

bool AppPreferences::getReal(const std::string& section, const std::string& key, double& value) {
    const auto* ps = internal::preferenceSuite();
    double v = 0;
    if (!ps || ps->getReal(section.c_str(), key.c_str(), &v) != kQorNoErr) return false;
    value = v;
    return true;
}

bool AppPreferences::setReal(const std::string& section, const std::string& key, double value) {
    const auto* ps = internal::preferenceSuite();
    return ps && ps->putReal(section.c_str(), key.c_str(), value) == kQorNoErr;
}

bool AppPreferences::getBool(const std::string& section, const std::string& key, bool& value) {
    const auto* ps = internal::preferenceSuite();
    bool v = false;
    if (!ps || ps->getBoolean(section.c_str(), key.c_str(), &v) != kQorNoErr) return false;
    value = v;
    return true;
}

bool AppPreferences::setBool(const std::string& section, const std::string& key, bool value) {
    const auto* ps = internal::preferenceSuite();
    return ps && ps->putBoolean(section.c_str(), key.c_str(), value) == kQorNoErr;
}

// The host supplies a pointer to its text, which is copied into value at once. A null pointer
// counts as a failed read even with a success code, because a std::string cannot be assigned from
// null.
bool AppPreferences::getString(const std::string& section, const std::string& key, std::string& value) {
    const auto* ps = internal::preferenceSuite();
    const char* v = nullptr;
    if (!ps || ps->getString(section.c_str(), key.c_str(), &v) != kQorNoErr || !v) return false;
    value = v;
    return true;
}

// The text is passed as a C string, so it ends at the first zero character in value.
bool AppPreferences::setString(const std::string& section, const std::string& key, const std::string& value) {
    const auto* ps = internal::preferenceSuite();
    return ps && ps->putString(section.c_str(), key.c_str(), value.c_str()) == kQorNoErr;
}

// False does not tell a missing suite from a removal the host refused.
bool AppPreferences::remove(const std::string& section, const std::string& key) {
    const auto* ps = internal::preferenceSuite();
    return ps && ps->removePreference(section.c_str(), key.c_str()) == kQorNoErr;
}

}  // namespace hdi::core
