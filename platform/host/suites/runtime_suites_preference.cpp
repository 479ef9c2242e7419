// "AI Preference Suite": the host's own preferences.

#include "platform/host/suites/runtime_suites_internal.h"
#include "platform/suites/ai/preference_suite.h"

#include <cmath>

namespace qorhost::suites {

namespace {
// Backs the pointer getString hands out. Each successful read replaces it, so a caller comparing
// two preferences has to copy the first.
std::string gText;

// The stored value is a variant, and T must be exactly the alternative it holds. Nothing is
// converted: a preference saved as an integer and read as a real comes back as
// kAIPreferenceNotFound, just like a missing key. *out is written only on success.
template <class T>
QorErr get(const char* section, const char* key, T* out) {
    if (!host() || !section || !key || !out) return kQorBadParameter;
    const auto v = host()->preferences().get(section, key);
    if (!v) return kAIPreferenceNotFound;
    const T* typed = std::get_if<T>(&*v);
    if (!typed) return kAIPreferenceNotFound;
    *out = *typed;
    return kQorNoErr;
}
template <class T>
QorErr put(const char* section, const char* key, T value) {
    if (!host() || !section || !key) return kQorBadParameter;
    host()->preferences().put(section, key, std::move(value));
    return kQorNoErr;
}

QorErr getInteger(const char* s, const char* k, std::int32_t* v) { return get(s, k, v); }
QorErr putInteger(const char* s, const char* k, std::int32_t v) { return put(s, k, v); }
QorErr getReal(const char* s, const char* k, double* v) { return get(s, k, v); }
// NaN and the infinities are refused here, so putReal stores finite numbers only.
QorErr putReal(const char* s, const char* k, double v) {
    if (!std::isfinite(v)) return kQorBadParameter;
    return put(s, k, v);
}
QorErr getBoolean(const char* s, const char* k, bool* v) { return get(s, k, v); }
QorErr putBoolean(const char* s, const char* k, bool v) { return put(s, k, v); }
// Reads into a local first, so a failed read leaves both *v and the text handed out earlier
// untouched.
QorErr getString(const char* s, const char* k, const char** v) {
    if (!v) return kQorBadParameter;
    std::string text;
    const QorErr e = get(s, k, &text);
    if (e != kQorNoErr) return e;
    *v = keep(gText, text);
    return kQorNoErr;
}
// The null check has to come before std::string(v), which is undefined for a null pointer.
QorErr putString(const char* s, const char* k, const char* v) {
    if (!v) return kQorBadParameter;
    return put(s, k, std::string(v));
}
// Removing a key that is not there is reported as kAIPreferenceNotFound.
QorErr removePreference(const char* s, const char* k) {
    if (!host() || !s || !k) return kQorBadParameter;
    return host()->preferences().remove(s, k) ? kQorNoErr : kAIPreferenceNotFound;
}

const AIPreferenceSuite kPreferenceSuite{&getInteger, &putInteger, &getReal,   &putReal,        &getBoolean,
                                         &putBoolean, &getString,  &putString, &removePreference};
}  // namespace

void publishPreferenceSuite(SuiteRegistry& r) { r.add(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kPreferenceSuite); }

}  // namespace qorhost::suites
