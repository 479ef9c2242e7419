#pragma once
// "AI Preference Suite": the host application's own preferences, by section and key. Values persist between
// runs of the host. A read of an absent key, or of a key of another type, fails and leaves the target as it was.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kAIPreferenceSuite = "AI Preference Suite";
inline constexpr int kAIPreferenceSuiteVersion = 7;
inline constexpr QorErr kAIPreferenceNotFound = 'N' << 24 | 'P' << 16 | 'R' << 8 | 'F';

struct AIPreferenceSuite {
    QorErr (*getInteger)(const char* section, const char* key, std::int32_t* value);
    QorErr (*putInteger)(const char* section, const char* key, std::int32_t value);
    QorErr (*getReal)(const char* section, const char* key, double* value);
    QorErr (*putReal)(const char* section, const char* key, double value);
    QorErr (*getBoolean)(const char* section, const char* key, bool* value);
    QorErr (*putBoolean)(const char* section, const char* key, bool value);
    // The text stays valid until the next call into this suite.
    QorErr (*getString)(const char* section, const char* key, const char** value);
    QorErr (*putString)(const char* section, const char* key, const char* value);
    QorErr (*removePreference)(const char* section, const char* key);
};

}  // extern "C"
