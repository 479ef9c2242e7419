#pragma once
// Reals read back from a document's dictionaries. The host stores reals in single precision and clamps
// anything larger, infinities included, to the largest single value, so that value and NaN are what a
// damaged or foreign record looks like; neither is ever used as a coordinate or amount, and neither is a
// length beyond the artboard's bound.

#include "platform/framework/ai_dictionary.h"
#include "platform/values/number_bounds.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace qor {

inline bool isDocumentReal(double v) {
    return std::isfinite(v) && std::fabs(v) < static_cast<double>(std::numeric_limits<float>::max());
}

// A length or coordinate of a record: a usable number within the artboard's bound.
inline bool isDocumentLength(double v) { return isDocumentReal(v) && hdi::core::isWithinArtboard(v); }

// A number where a real is stored. Another program, or a hand-edited file, may store a whole number as an
// integer: it stands for the real of its value (the range checks of the caller then apply as to any real).
inline bool getDocumentNumber(const hdi::core::ai::Dictionary& d, const std::string& key, double& out) {
    if (d.getReal(key, out)) return true;
    std::int64_t whole = 0;
    if (!d.getInteger(key, whole)) return false;
    out = static_cast<double>(whole);
    return true;
}

inline bool getDocumentNumber(const hdi::core::ai::Array& a, int index, double& out) {
    if (a.getReal(index, out)) return true;
    std::int64_t whole = 0;
    if (!a.getInteger(index, whole)) return false;
    out = static_cast<double>(whole);
    return true;
}

// A whole number where an integer is stored. Another program may store one as a real ({"real": 5}): a real
// without a fraction stands for that integer; one with a fraction, NaN, an infinity or a real too large to
// be an exact whole number stands for none.
inline bool wholeNumberOf(double v, std::int64_t& out) {
    if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) >= 9e15) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

// An integer where an integer is stored, or a whole real standing for one.
inline bool getDocumentInteger(const hdi::core::ai::Dictionary& d, const std::string& key, std::int64_t& out) {
    if (d.getInteger(key, out)) return true;
    double v = 0.0;
    return d.getReal(key, v) && wholeNumberOf(v, out);
}

inline bool getDocumentInteger(const hdi::core::ai::Array& a, int index, std::int64_t& out) {
    if (a.getInteger(index, out)) return true;
    double v = 0.0;
    return a.getReal(index, v) && wholeNumberOf(v, out);
}

// The real under key, or fallback when it is absent, of another type, or not a usable number.
inline double readDocumentReal(const hdi::core::ai::Dictionary& d, const std::string& key, double fallback) {
    double v = 0.0;
    return getDocumentNumber(d, key, v) && isDocumentReal(v) ? v : fallback;
}

// The same for a length or coordinate: beyond the artboard's bound it is the fallback too.
inline double readDocumentLength(const hdi::core::ai::Dictionary& d, const std::string& key, double fallback) {
    double v = 0.0;
    return getDocumentNumber(d, key, v) && isDocumentLength(v) ? v : fallback;
}

}  // namespace qor
