// The tools' help-text colour, kept in the host preferences section shared by the maker's plug-ins.

#include "core/global_settings.h"

#include "platform/framework/app_preferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr const char* kSection = "Mv";

// A stored channel outside 0..1 (or not a number) is refused and keeps its start value.
bool readChannel(const char* key, double& out) {
    double v = 0;
    if (!hdi::core::AppPreferences::getReal(kSection, key, v) || !std::isfinite(v) || v < 0 || v > 1) return false;
    out = v;
    return true;
}

bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= 10 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
}
}  // namespace

void mvBaseGlobals::loadHelpColor() {
    hdi::core::Color c(0, 0, 0, 1);
    bool dim = false;
    if (readChannel("HelpColorO", c.opacity)) {
        readChannel("HelpColorR", c.r);
        readChannel("HelpColorG", c.g);
        readChannel("HelpColorB", c.b);
        bool d = false;
        if (hdi::core::AppPreferences::getBool(kSection, "HelpColorDim", d)) dim = d;
    }
    if (c.opacity == 0) c.opacity = 1;
    // Never chosen: show red rather than black.
    if (nearlyEqual(c.r, 0) && nearlyEqual(c.g, 0) && nearlyEqual(c.b, 0) && nearlyEqual(c.opacity, 1))
        c = hdi::core::Color(1, 0, 0, 1);
    if (dim) c.opacity = 0.5;
    helpColor = c;
}

void mvBaseGlobals::storeHelpColor(hdi::core::Color c) {
    helpColor = c;
    hdi::core::Color stored = c;
    // Black would read back as "never chosen"; keep it as a dark grey.
    if (c.r == 0 && c.g == 0 && c.b == 0) stored.r = stored.g = stored.b = 0.1;
    hdi::core::AppPreferences::setReal(kSection, "HelpColorR", stored.r);
    hdi::core::AppPreferences::setReal(kSection, "HelpColorG", stored.g);
    hdi::core::AppPreferences::setReal(kSection, "HelpColorB", stored.b);
    hdi::core::AppPreferences::setReal(kSection, "HelpColorO", stored.opacity);
    hdi::core::AppPreferences::setBool(kSection, "HelpColorDim", stored.opacity < 1);
}
