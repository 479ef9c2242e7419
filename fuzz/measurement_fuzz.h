#pragma once
// What must hold for any text typed into a measurement field: shared by the libFuzzer target and by a
// unit test that replays tricky and random inputs, so the g++ build exercises the same checks.

#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace qor::fuzzing {

inline constexpr std::array<std::string_view, 8> defaultUnits = {"x", "", "mm", "in", "ft", "p", "fi", "pt"};
inline constexpr std::array<RulerUnits, 9> documentUnits = {
    RulerUnits::Points, RulerUnits::Inches, RulerUnits::Millimeters, RulerUnits::Picas, RulerUnits::Feet,
    RulerUnits::Centimeters, RulerUnits::Pixels, RulerUnits::Unknown, RulerUnits::Other};

// A written length or number that rounds to zero must not carry a sign.
inline bool signedZero(std::string_view text) {
    return !text.empty() && text.front() == '-' && text.find_first_of("123456789") == std::string_view::npos;
}

// A display unit, and how far a value may move when written with 4 decimals in it and read back.
struct ShownUnit {
    std::string_view code;
    RulerUnits document;
    double slack;  // points
};

inline constexpr std::array<ShownUnit, 6> shownUnits = {{
    {"pt", RulerUnits::Points, 5e-5},
    {"in", RulerUnits::Points, 72 * 5e-5},
    {"mm", RulerUnits::Points, 2.8346456692913384 * 5e-5},
    {"x", RulerUnits::Picas, 5e-5},
    {"x", RulerUnits::Other, 5e-5},
    {"fi", RulerUnits::Points, 0.01 * 72 + 72 * 5e-5},  // inches beyond 11.99 carry into the feet
}};

inline std::string describe(std::string_view what, std::string_view text) {
    return std::string(what) + " for input \"" + std::string(text) + "\"";
}

// The first byte chooses the default unit and the document's unit; the rest is the text. Returns what
// went wrong, or an empty text.
inline std::string checkMeasurementInput(std::string_view input) {
    if (input.empty()) return {};
    const auto selector = static_cast<unsigned char>(input.front());
    const std::string_view defaultUnit = defaultUnits[selector % defaultUnits.size()];
    const RulerUnits document = documentUnits[(selector / defaultUnits.size()) % documentUnits.size()];
    const std::string_view text = input.substr(1);

    constexpr double untouched = -12345.678;
    const auto refuses = [&](bool ok, double v) { return ok ? !std::isfinite(v) : v != untouched; };
    double v = untouched;
    if (refuses(parseNumber(text, v), v)) return describe("parseNumber broke its promise", text);
    v = untouched;
    if (refuses(parsePoints(text, v), v)) return describe("parsePoints broke its promise", text);
    v = untouched;
    if (refuses(parseFieldNumber(text, v, {"\xC2\xB0", "%", "mm", "pt"}), v))
        return describe("parseFieldNumber broke its promise", text);
    v = untouched;
    if (refuses(parseFraction(text, v), v)) return describe("parseFraction broke its promise", text);
    v = untouched;
    if (refuses(parseValueWithUnit(text, v, defaultUnit, document), v))
        return describe("parseValueWithUnit broke its promise", text);
    v = untouched;
    if (refuses(parseAngle(text, v), v)) return describe("parseAngle broke its promise", text);
    v = untouched;
    const bool ok = parseMeasurement(text, v, defaultUnit, document);
    if (refuses(ok, v)) return describe("parseMeasurement broke its promise", text);

    if (ok) {
        for (const std::string_view written :
             {numberToText(v, 2), numberToText(v, 2, nullptr), numberToText(v, -1, nullptr), formatNumber(v, 5, 1e-4)})
            if (signedZero(written)) return describe("signed zero \"" + std::string(written) + "\"", text);
        // Well inside the reading bound (1e12), so that a rounded text still reads back.
        if (std::fabs(v) < 1e11) {
            for (const ShownUnit& unit : shownUnits) {
                const std::string written = formatWithUnit(v, unit.code, unit.document);
                if (signedZero(written)) return describe("signed zero \"" + written + "\"", text);
                double back = untouched;
                if (!parseMeasurement(written, back, "x", unit.document) ||
                    std::fabs(back - v) > unit.slack + std::fabs(v) * 1e-12)
                    return describe("\"" + written + "\" does not read back", text);
            }
        }
    }

    // The text helpers on the same input.
    std::size_t as = 0;
    for (const char c : text) as += c == 'a';
    if (replaceAll(text, "a", "aa").size() != text.size() + as) return describe("replaceAll lost text", text);
    if (trimNewlines(text).size() > text.size()) return describe("trimNewlines grew the text", text);
    std::size_t pieces = 0;
    for (const std::string& piece : splitString(text, ',')) pieces += piece.size() + 1;
    if (pieces > text.size() + 1) return describe("splitString made up text", text);
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && text.size() > 2) {
        const std::size_t at = text.size() / 3;
        const int hit = findNoCase(text, lowercaseText(text.substr(at, text.size() / 2)));
        if (hit < 0 || static_cast<std::size_t>(hit) > at) return describe("findNoCase missed a part of the text", text);
    }
    return {};
}

}  // namespace qor::fuzzing
