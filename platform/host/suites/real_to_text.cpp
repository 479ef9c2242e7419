/*
 * Turns a double into short decimal text by printing it at a fixed precision and trimming the
 * tail.
 */
#include "platform/host/suites/real_to_text.h"

#include <algorithm>
#include <cstdio>

namespace qorhost {

std::string formatReal(double value, int precision) {
    if (!std::isfinite(value)) return "0";
    precision = std::clamp(precision, 0, 10);
    // The largest double needs 309 digits; sign, point and 10 decimals still fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", precision, value);
    std::string s = buf;
    // Without this test, 100 at precision 0 would shrink to "1".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace qorhost
