/*
 * Turns numbers, lengths in points and angles into display text. A length goes through shownUnit,
 * which picks the display unit from a code or the document's ruler, then through length, which
 * scales it and adds the suffix; picas and feet with inches are split into two parts first. Plain
 * numbers and angles are written by the RealToText function passed in, or by local printf-style
 * formatting when it is null. Lengths are always formatted locally and consult that function only
 * to learn its decimal separator. Zero trimming comes before the removal of a minus sign from zero
 * wherever both are applied.
 */
#include "core/measurement_format.h"

#include "core/host_suites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qor {

namespace {

// Formats twice: the first pass only measures, the second writes. The format must take an int for
// its "*" and then a double.
std::string printed(const char* format, int decimals, double value) {
    const int size = std::snprintf(nullptr, 0, format, decimals, value);
    // One extra character makes room for the terminator snprintf writes, and the resize below
    // drops it: "2.5000" needs 6 characters and a buffer of 7. A negative size, which reports an
    // error, ends as an empty text.
    std::string out(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, decimals, value);
    out.resize(static_cast<std::size_t>(std::max(size, 0)));
    return out;
}

// A negative count would make printf fall back to six decimals, so the callers pass 0 or more.
std::string fixed(double value, int decimals) { return printed("%.*f", decimals, value); }

// The default format of a number (six significant digits, as a stream writes it).
std::string plain(double value) { return printed("%.*g", 6, value); }

// "-0", "-0.00" and the like lose their sign.
std::string withoutNegativeZero(std::string text) {
    // The sign goes only when nothing but zeros and separators follows it: "-0.00" becomes "0.00",
    // while "-0.01" stays. The size test leaves a lone "-" alone.
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("0.,", 1) == std::string::npos && text.size() > 1)
        text.erase(0, 1);
    return text;
}

// At most `places` decimals (4 unless a field has no room for them), needless zeros dropped.
std::string decimalsN(double value, int places) { return withoutNegativeZero(stripTrailingZeros(fixed(value, places))); }

// Meters, Yards and FeetInches are reached only through a unit code, as no ruler unit maps to
// them. Bare is a number without a suffix.
enum class Shown { Points, Pixels, Inches, Feet, Millimeters, Centimeters, Meters, Yards, Picas, FeetInches, Bare };

// The document is asked only for the codes "" and "x", so an explicit code never calls the source.
// An empty source counts as points. Codes are compared exactly, in lower case.
Shown shownUnit(std::string_view code, const RulerUnitsSource& document) {
    if (code.empty() || code == "x") {
        switch (document ? document() : RulerUnits::Points) {
        case RulerUnits::Inches: return Shown::Inches;
        case RulerUnits::Centimeters: return Shown::Centimeters;
        case RulerUnits::Millimeters: return Shown::Millimeters;
        case RulerUnits::Picas: return Shown::Picas;
        case RulerUnits::Points: return Shown::Points;
        case RulerUnits::Pixels: return Shown::Pixels;
        case RulerUnits::Feet:
        case RulerUnits::Unknown: return Shown::Feet;
        case RulerUnits::Other: return Shown::Bare;
        }
    }
    if (code == "in" || code == "\"") return Shown::Inches;
    if (code == "ft") return Shown::Feet;
    if (code == "mm") return Shown::Millimeters;
    if (code == "cm") return Shown::Centimeters;
    if (code == "m") return Shown::Meters;
    if (code == "yd") return Shown::Yards;
    if (code == "fi") return Shown::FeetInches;
    // "pt" has no test of its own: it arrives here together with every code not recognised above.
    return Shown::Points;
}

// Whole units and the rest of a magnitude, the rest written with 4 decimals. A rest that rounds up to a
// whole unit carries, so 35.99999 pt never shows as "2p12".
struct Split {
    double whole;
    double rest;
};

// Expects a magnitude of 0 or more, as the callers put the sign back themselves. With 30.5 points
// and a unit of 12 the rest is 6.5 and the whole is 2. Rounding the quotient removes the small
// error the division may leave.
Split split(double magnitude, double unit) {
    const double rest = std::fmod(magnitude, unit);
    return {std::round((magnitude - rest) / unit), rest};
}

std::string picas(double x, int places) {
    Split s = split(std::fabs(x), pointsPerPica);
    std::string rest = decimalsN(s.rest, places);
    // The test is on the written text because rounding depends on the number of places. At 4
    // places 35.99999 points leaves 11.99999, written "12", so the result is "3p0"; at 0 places a
    // rest of 11.6 carries as well.
    if (rest == "12") {
        s.whole += 1;
        rest = "0";
    }
    // Decided after rounding, so a tiny negative length gives "0p0" without a sign.
    const bool zero = s.whole == 0 && rest == "0";
    // The sign leads the whole text, so the parser reads "-2p6.5" back as -30.5 points.
    return (x < 0 && !zero ? "-" : "") + fixed(s.whole, 0) + "p" + rest;
}

std::string feetAndInches(double x, int places) {
    Split s = split(std::fabs(x), pointsPerFoot);
    double inches = s.rest / pointsPerInch;
    // Anything above 11.99 inches becomes the next foot whatever the number of places: 11.995
    // inches is written as 1' 0".
    if (inches > 11.99) {
        s.whole += 1;
        inches = 0;
    }
    std::string inchText = decimalsN(inches, places);
    // Catches what the test above lets through but few places round up, such as 11.96 inches at
    // one place.
    if (inchText == "12") {
        s.whole += 1;
        inchText = "0";
    }
    const bool zero = s.whole == 0 && inchText == "0";
    std::string text = x < 0 && !zero ? "-" : "";
    // The feet part is left out when it is 0, so half a foot reads 6" and not 0' 6".
    if (s.whole >= 1) text += fixed(s.whole, 0) + "' ";
    return text + inchText + "\"";
}

// Points and pixels share the same scale, one to one, and differ only in the suffix. The two-part
// units leave sign and suffix to their own functions.
std::string length(double x, Shown unit, int places) {
    switch (unit) {
    case Shown::Inches: return decimalsN(x / pointsPerInch, places) + " in";
    case Shown::Centimeters: return decimalsN(x / pointsPerCentimeter, places) + " cm";
    case Shown::Millimeters: return decimalsN(x / pointsPerMillimeter, places) + " mm";
    case Shown::Points: return decimalsN(x, places) + " pt";
    case Shown::Pixels: return decimalsN(x, places) + " px";
    case Shown::Feet: return decimalsN(x / pointsPerFoot, places) + " ft";
    case Shown::Meters: return decimalsN(x / pointsPerMeter, places) + " m";
    case Shown::Yards: return decimalsN(x / pointsPerYard, places) + " yd";
    case Shown::Picas: return picas(x, places);
    case Shown::FeetInches: return feetAndInches(x, places);
    case Shown::Bare: break;
    }
    return decimalsN(x, places);
}

}  // namespace

std::string hostRealToText(double value, int precision) {
    return stripTrailingZeros(fixed(value, std::clamp(precision, 0, 15)));
}

namespace {
// The host's own conversion, through the user suite the plug-in acquired at start-up.
std::string userSuiteRealToText(double value, int precision) {
    // The suite is looked up on every call, so a writer kept by a caller falls back to
    // hostRealToText once the suites are released.
    const AIUserSuite* user = userSuite();
    char buffer[64] = {};
    // The order matters: the suite and its function pointer are tested before the call, and the
    // buffer is used only after a success code.
    if (!user || !user->realToText || user->realToText(value, precision, buffer, sizeof buffer) != kQorNoErr)
        return hostRealToText(value, precision);
    return buffer;
}
}  // namespace

// Before start-up (or in a host without the suite) the same rules are applied here.
RealToText hostNumberWriter() { return userSuite() ? userSuiteRealToText : hostRealToText; }

std::string numberToText(double value, int precision, RealToText realToText) {
    if (realToText) {
        // The unsigned cast turns -1 into 65535, which the limit then brings to 4; a precision of
        // 2 stays 2.
        const int hostPrecision = std::min<int>(static_cast<std::uint16_t>(precision), 4);
        return withoutNegativeZero(realToText(value, hostPrecision));
    }
    // This path keeps trailing zeros: 2.5 with precision 3 gives "2.500". A negative precision
    // goes to the six-digit format below, which may use an exponent: 1234567 becomes
    // "1.23457e+06".
    if (precision >= 0) return withoutNegativeZero(fixed(value, std::min(precision, 8)));
    return withoutNegativeZero(plain(value));
}

std::string formatWithUnit(double points, std::string_view unitCode, RulerUnits documentUnits, RealToText realToText) {
    return formatWithUnit(points, unitCode, RulerUnitsSource([documentUnits] { return documentUnits; }), realToText);
}

std::string formatWithUnit(double points, std::string_view unitCode, const RulerUnitsSource& documentUnits,
                           RealToText realToText) {
    return formatWithUnitDecimals(points, unitCode, documentUnits, 4, realToText);
}

std::string formatWithUnitDecimals(double points, std::string_view unitCode, const RulerUnitsSource& documentUnits,
                                   int decimals, RealToText realToText) {
    // A sample number with a fraction reveals the separator. A null writer means a point.
    const bool comma = realToText && realToText(12.3456, 4).find(',') != std::string::npos;
    // Comparing with 0 replaces a negative zero by a positive one before it is formatted.
    std::string text = length(points == 0 ? 0.0 : points, shownUnit(unitCode, documentUnits), std::clamp(decimals, 0, 20));
    // Every point can be replaced because no suffix contains one: "2.5 in" becomes "2,5 in".
    if (comma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

double lastShownPlace(std::string_view unitCode, const RulerUnitsSource& documentUnits, int decimals) {
    double unit = 1;
    switch (shownUnit(unitCode, documentUnits)) {
    case Shown::Inches:
    // In feet and inches the decimals belong to the inches, so the foot plays no part in the step.
    case Shown::FeetInches: unit = pointsPerInch; break;
    case Shown::Centimeters: unit = pointsPerCentimeter; break;
    case Shown::Millimeters: unit = pointsPerMillimeter; break;
    case Shown::Feet: unit = pointsPerFoot; break;
    case Shown::Meters: unit = pointsPerMeter; break;
    case Shown::Yards: unit = pointsPerYard; break;
    case Shown::Points:
    case Shown::Pixels:
    case Shown::Picas:
    // The step stays at one point, for picas too, since their decimals are written on the points
    // after the "p".
    case Shown::Bare: break;
    }
    // Two decimals in inches give 72 * 0.01 = 0.72 points.
    return unit * std::pow(10.0, -std::clamp(decimals, 0, 4));
}

std::string formatNumber(double value, int precision, double tolerance, RealToText realToText) {
    // Snapping comes before writing: 44.99995 with a tolerance of 0.0001 becomes 45, where five
    // decimals would otherwise show the difference.
    if (tolerance != 0) value = snapToInteger(value, tolerance);
    std::string text = realToText ? realToText(value, precision) : fixed(value, std::clamp(precision, 0, 8));
    const char separator = text.find(',') != std::string::npos ? ',' : '.';
    // Zeros are dropped only behind a separator; without this test "90" would shrink to "9".
    if (text.find(separator) != std::string::npos) {
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == separator) text.pop_back();
    }
    // The sign is checked after trimming and before the degree sign is added, because any other
    // character after the zeros would hide a negative zero.
    return withoutNegativeZero(text) + "\xC2\xB0";
}

std::string stripTrailingZeros(std::string_view text) {
    // A text without a separator is a whole number whose zeros carry value, so it is returned as
    // it is.
    if (text.find_first_of(".,") == std::string_view::npos) return std::string(text);
    while (text.size() > 1 && text.back() == '0') text.remove_suffix(1);
    if (!text.empty() && (text.back() == '.' || text.back() == ',')) text.remove_suffix(1);
    return std::string(text);
}

double snapToInteger(double value, double tolerance) {
    const double nearest = std::round(value);
    // The limit is inclusive. NaN fails the comparison and comes back unchanged, and a negative
    // tolerance never snaps.
    return std::fabs(value - nearest) <= tolerance ? nearest : value;
}

}  // namespace qor
