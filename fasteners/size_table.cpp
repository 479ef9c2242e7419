/*
 * Turns the tab-separated fastener table into rows, and a chosen row into a preset measured in
 * points. parseFastenerSizeTable cuts the text into lines and columns and leaves the measurements
 * as text; convertFastenerSpec reads those columns as numbers later, choosing the unit from the
 * row's metric flag, and finishes with the thread-length rule. The specification text joins the
 * columns unconverted, so it shows them as the table spells them. Nothing here keeps state between
 * calls.
 */
#include "fasteners/size_table.h"

#include "core/measurement_parse.h"

#include <algorithm>

namespace qor {

namespace {

// The parts are views into text, so text must outlive them. Empty fields are kept, which lets the
// caller count columns: "a,,b" split at commas gives three parts, and an empty text gives one
// empty part.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The table is a constant, so every column reads; a column that did not would count as 0.
double number(std::string_view text) {
    double v = 0;
    return parseNumber(text, v) ? v : 0;
}

}  // namespace

std::vector<FastenerSpec> parseFastenerSizeTable(std::string_view text) {
    std::vector<FastenerSpec> rows;
    const std::vector<std::string_view> lines = split(text, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> c = split(lines[i], '\t');
        // The count must match exactly: a blank line splits into one part and drops out here, as
        // does a line with a column too many.
        if (c.size() != 12) continue;
        FastenerSpec r;
        r.index = static_cast<std::int32_t>(number(c[0]));
        r.group = static_cast<std::int32_t>(number(c[1]));
        r.size = c[2];
        // Only the exact text TRUE counts as metric; anything else makes an inch row.
        r.metric = c[3] == "TRUE";
        r.dia = c[4];
        r.threads = c[5];
        r.threadsCoarse = c[6];
        r.washerID = c[7];
        r.narrowOD = c[8];
        r.regularOD = c[9];
        r.wideOD = c[10];
        r.thick = c[11];
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string fastenerGroupId(std::int32_t group) {
    switch (group) {
        case 1: return "Numbered";
        case 2: return "Inch";
        case 3: return "Metric";
        default: return {};
    }
}

std::string fastenerGroupTitle(std::int32_t group) {
    switch (group) {
        case 1: return "Numbered sizes";
        case 2: return "Imperial sizes";
        case 3: return "Metric sizes";
        default: return {};
    }
}

double fastenerThreadLength(double shankLength, double diameter) {
    // With a diameter of 18, a shank of 288 gets 2 * 18 + 18 = 54 and one of 432 gets 72. A shank
    // of 36 is shorter than the 54 the rule asks for, so it is threaded over its whole 36.
    const double allowance = shankLength < 432 ? 18 : 36;
    return std::min(shankLength, 2 * diameter + allowance);
}

void applyThreadLengthRule(FastenerPreset& preset, double shankLength) {
    preset.shankLength = shankLength;
    preset.threadLength = fastenerThreadLength(shankLength, preset.diameter);
}

FastenerPreset convertFastenerSpec(const FastenerSpec& row, double shankLength) {
    FastenerPreset p;
    p.specIndex = row.index;
    p.size = row.size;
    p.metric = row.metric;
    p.group = row.group;
    const double unit = row.metric ? kFastenerPointsPerMillimetre : 72.0;
    p.diameter = number(row.dia) * unit;
    p.washerID = number(row.washerID) * unit;
    p.narrowOD = number(row.narrowOD) * unit;
    p.regularOD = number(row.regularOD) * unit;
    p.wideOD = number(row.wideOD) * unit;
    p.washerThickness = number(row.thick) * unit;
    // Inch rows count threads per inch; a count of 0 would give no spacing at all, so it stays 0.
    const auto pitch = [&](std::string_view column) {
        const double v = number(column);
        // A metric column already holds the spacing and is only converted: 1.25 gives about 3.54
        // pt. For an inch row, 20 threads give 72 / 20 = 3.6 pt.
        if (row.metric) return v * kFastenerPointsPerMillimetre;
        return v > 0 ? 72.0 / v : 0.0;
    };
    p.threadPitch = pitch(row.threads);
    p.coarsePitch = pitch(row.threadsCoarse);
    // The rule reads the diameter from the preset, so it has to run after the diameter is in
    // points.
    applyThreadLengthRule(p, shankLength == 0 ? kDefaultShankLength : shankLength);
    return p;
}

std::string fastenerPresetLabel(const std::string& groupId, const std::string& size, const std::string& scaleText) {
    return groupId + " series, " + size + "\n" + scaleText;
}

std::string fastenerPresetScaleLabel(const std::string& groupId, const std::string& size,
                                     const std::string& ratioText) {
    return groupId + " series, " + size + "; Scale 1:" + ratioText;
}

std::string noFastenerPresetLabel(const std::string& scaleText) { return "No preset chosen\n" + scaleText; }

std::string fastenerSpecificationText(const FastenerSpec& r) {
    return "Fastener: " + r.size + "\n" + (r.metric ? "Metric type" : "Imperial (inch) type") + "\n" +
           "Diameter: " + r.dia + "\n" + "Threads: " + r.threads + "\n" + "Threads (coarse): " + r.threadsCoarse +
           "\n" + "Washer ID: " + r.washerID + "\n" + "Washer OD: " + r.regularOD + "\n" +
           "Washer narrow OD: " + r.narrowOD + "\n" + "Washer wide OD: " + r.wideOD + "\n" +
           "Washer thickness: " + r.thick;
}

}  // namespace qor
