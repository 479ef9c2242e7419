/*
 * Turns presets into text and back, with the carriage return, the tab, the bar and the tilde as
 * nested separators. presetListText joins titles and values without checking them, so names and
 * free text have to pass through presetName or presetField first. Reading goes the other way:
 * readPresetList cuts the list into pieces, lets parsePresetValue judge the values and sorts the
 * pieces into offered and kept ones, and presetListMessage words the result for the user. The
 * functions share no state.
 */
#include "ui/preset_text.h"

#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "geometry/projection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_set>

namespace qor {

namespace {

// Keeps empty pieces: "a~~b" gives three, and an empty text gives one empty piece, so the result
// has at least one element and parts[0] in parsePresetValue exists. The pieces are views into the
// text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// The cast matters where char is signed: the bytes of a UTF-8 character would be negative there,
// count as below 0x20 and be blanked.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string blanked(std::string_view text, std::string_view separators) {
    std::string out(text);
    for (char& c : out)
        if (isControl(c) || separators.find(c) != std::string_view::npos) c = ' ';
    return out;
}

// The length of the blank at the start of `text`, 0 when it starts with anything else.
std::size_t blankAt(std::string_view text) {
    // UTF-8 sequences, none of which begins another, so their order does not affect the length
    // found.
    static constexpr std::string_view kBlanks[] = {
        " ", "\t", "\n", "\r", "\v", "\f",
        "\xC2\xA0",                                    // no-break space
        "\xE1\x9A\x80",                                // Ogham space mark
        "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
        "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // en quad .. hair space
        "\xE2\x80\x8B",                                // zero width space
        "\xE2\x80\xAF", "\xE2\x81\x9F",                 // narrow no-break, medium mathematical space
        "\xE3\x80\x80",                                // ideographic space
        "\xEF\xBB\xBF",                                // zero width no-break space
    };
    for (std::string_view b : kBlanks)
        if (text.substr(0, b.size()) == b) return b.size();
    return 0;
}

}  // namespace

bool isBlankName(std::string_view name) {
    while (!name.empty()) {
        const std::size_t n = blankAt(name);
        if (n == 0) return false;
        name.remove_prefix(n);
    }
    return true;
}

// Blanking comes before the test, so a name of bars or tabs alone also ends up empty. The tilde
// stays, since titles are not split at it: "a|b~c" becomes "a b~c".
std::string presetName(std::string_view typed) {
    std::string name = blanked(typed, "|");
    return isBlankName(name) ? std::string() : name;
}

std::string presetField(std::string_view text) { return blanked(text, "~|"); }

std::string presetAngleText(double degrees) {
    // Catches negative zero too, which to_chars would write as "-0".
    if (degrees == 0) return "0";
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, degrees);
    return written.ec == std::errc() ? std::string(text, written.ptr) : numberToText(degrees, -1);
}

bool presetAngleNames(std::string_view text, double stored, double degrees) {
    const std::size_t point = text.find_first_of(".,");
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    // Half the last place of a number written with 4 decimals. One written in full names the views within a
    // millionth of a degree of it: a view worked out again from art (an evaluated object) parts from the one
    // saved in its last digits, and no shown angle tells them apart.
    const double tolerance = decimals <= 4 ? 0.00005 + 1e-9 : 1e-6;
    // The tolerance does not widen for fewer decimals: "20.3" names 20.30004 but not 20.34. With 4
    // decimals, "35.2644" names 35.264389682754654, about 0.00001 away; the same angle stored in
    // full has to agree within 0.000001.
    return std::fabs(stored - degrees) <= tolerance;
}

std::string projectionPresetPart(double tilt, double turn, double spin) {
    // With 4 decimals where they give the very view the angles give (20 and 30 for a turn computed as
    // 29.999999999999996), in full where they would not.
    const std::string t = numberToText(tilt, -1), u = numberToText(turn, -1), s = numberToText(spin, -1);
    double rt = 0, ru = 0, rs = 0;
    // The short texts are read back and projected as selectAuxProjectionPreset would do it, with
    // the spin through shownAngle. One view angle that differs sends all three to the full form
    // below.
    if (parseNumber(t, rt) && parseNumber(u, ru) && parseNumber(s, rs)) {
        const Projection exact = makeProjection(tilt, turn, shownAngle(spin));
        const Projection rounded = makeProjection(rt, ru, shownAngle(rs));
        if (shownAngle(exact.viewTilt) == shownAngle(rounded.viewTilt) &&
            shownAngle(exact.viewTurn) == shownAngle(rounded.viewTurn) &&
            shownAngle(exact.viewSpin) == shownAngle(rounded.viewSpin))
            return t + "~" + u + "~" + s;
    }
    return presetAngleText(tilt) + "~" + presetAngleText(turn) + "~" + presetAngleText(spin);
}

std::string plainObjectPresetValue(double tilt, double turn, double spin, int orientation) {
    // Four zero offsets, a zero extrusion and the orientation make up the six fields
    // parsePresetValue insists on.
    return projectionPresetPart(tilt, turn, spin) + "|0~0~0~0~0~" + numberToText(orientation, -1);
}

std::string auxProjectionPresetValue(double tilt, double turn, double spin) {
    return plainObjectPresetValue(tilt, turn, spin, 1);
}

std::string presetListText(const std::vector<PresetEntry>& entries, const std::vector<std::string>& kept) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) out += '\r';
        out += entries[i].title + '\t' + entries[i].value;
    }
    for (const std::string& piece : kept) {
        // Tests the text rather than an index, so that kept pieces do not begin with a separator
        // when there are no entries.
        if (!out.empty()) out += '\r';
        out += piece;
    }
    return out;
}

namespace {

// A name as a message quotes it: a long one (a damaged list's whole piece) is cut, at a character's start.
std::string quotedName(std::string_view name) {
    constexpr std::size_t kLongest = 60;
    std::string shown(name.substr(0, kLongest));
    if (name.size() > kLongest) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        // The loop above has dropped the trailing continuation bytes; their lead byte goes too,
        // even if the character was complete. Sixty bytes of two-byte characters thus shrink to 58
        // before the dots, while an ASCII ending loses nothing.
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "...";
    }
    for (char& c : shown)
        if (isControl(c)) c = ' ';
    return "\xE2\x80\x9C" + shown + "\xE2\x80\x9D";
}

}  // namespace

std::string presetListMessage(const PresetListRest& rest, std::string_view list, std::string_view place) {
    std::string text;
    if (!rest.unreadable.empty()) {
        // A few names are enough to find them; a list of thousands is counted.
        constexpr std::size_t kNamed = 10;
        std::string names;
        for (std::size_t i = 0; i < rest.unreadable.size() && i < kNamed; ++i)
            names += (i ? ", " : "") + quotedName(rest.unreadable[i]);
        // With 12 unreadable entries, ten are named and "and 2 more" follows.
        if (rest.unreadable.size() > kNamed)
            names += " and " + std::to_string(rest.unreadable.size() - kNamed) + " more";
        text = "Quorvane: Some " + std::string(list) + " cannot be read: " + names + ". They are kept " +
               std::string(place) + " as they are stored, and not offered.";
    }
    if (rest.beyondMost > 0) {
        if (!text.empty()) text += "\n\n";
        text += "Quorvane: The " + std::string(list) + " are more than " + std::to_string(kMostPresets) +
                ": the first " + std::to_string(kMostPresets) + " are offered, the other " +
                std::to_string(rest.beyondMost) + " are kept " + std::string(place) + " as they are stored.";
    }
    return text;
}

std::vector<PresetEntry> readPresetList(std::string_view text, PresetListRest* rest) {
    std::vector<PresetEntry> out;
    PresetListRest ignored;
    PresetListRest& r = rest ? *rest : ignored;
    r = PresetListRest();
    // Values are compared as text, so "45~0~0" and "45.0~0~0" count as two. The set holds views
    // into the list text, which stays alive for the whole call.
    std::unordered_set<std::string_view> values;
    std::size_t start = 0;
    // After the last piece start is one past the size, which ends the loop. A list ending in a
    // carriage return yields one more, empty piece, which is skipped.
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find('\r', start), text.size());
        std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        // A list written with CR LF line ends.
        if (!piece.empty() && piece.front() == '\n') piece.remove_prefix(1);
        if (piece.empty()) continue;
        const std::size_t tab = piece.find('\t');
        const std::string_view title = piece.substr(0, tab);
        const std::string_view value = tab == std::string_view::npos ? std::string_view() : piece.substr(tab + 1);
        PresetValue v;
        const bool reads = tab != std::string_view::npos && !title.empty() && !value.empty() &&
                           value.find('\t') == std::string_view::npos && parsePresetValue(value, v);
        if (!reads) {
            r.unreadable.emplace_back(title.empty() || tab == std::string_view::npos ? piece : title);
            r.kept.emplace_back(piece);
        } else if (!values.insert(value).second) {
            r.kept.emplace_back(piece);  // the popup offers one entry a value
        } else if (out.size() == kMostPresets) {
            // The value is already in the set by now, so a repeat of a surplus entry is kept as a
            // repeat and not counted again. With 1003 different readable values, 1000 are offered
            // and this reaches 3.
            ++r.beyondMost;
            r.kept.emplace_back(piece);
        } else {
            out.push_back({std::string(title), std::string(value)});
        }
    }
    return out;
}

bool parsePresetValue(std::string_view value, PresetValue& out) {
    const std::vector<std::string_view> parts = split(value, '|');
    if (parts.size() > 3) return false;
    const std::vector<std::string_view> angles = split(parts[0], '~');
    if (angles.size() != 3) return false;
    // Filled locally and moved out at the very end, so a value that fails halfway leaves the
    // caller's out untouched.
    PresetValue v;
    if (!parseNumber(angles[0], v.tilt) || !parseNumber(angles[1], v.turn) || !parseNumber(angles[2], v.spin))
        return false;
    if (parts.size() >= 2) {
        const std::vector<std::string_view> fields = split(parts[1], '~');
        // Only the number of fields is checked here; their texts are read as numbers later, in
        // readPresetRecord, when the preset is applied.
        if (fields.size() != v.object.size()) return false;
        for (std::size_t i = 0; i < fields.size(); ++i) v.object[i] = std::string(fields[i]);
        v.hasObject = true;
    }
    if (parts.size() == 3) {
        // A bar with nothing after it gives one empty row and fails the whole value, which is why
        // saveTransformationPreset adds the second bar only when there are rows.
        for (std::string_view row : split(parts[2], '~')) {
            // The length test has to come first, as it guards the indexing. In "R X 45" the blanks
            // stand at 1 and 3 and the amount starts at 4.
            if (row.size() < 5 || row[1] != ' ' || row[3] != ' ') return false;
            v.operations.emplace_back(row);
        }
    }
    out = std::move(v);
    return true;
}

std::string presetRowAmount(std::string_view row) {
    // "M Z 12 mm" gives "12 mm". Without this test, substr would throw for a row shorter than four
    // characters.
    if (row.size() <= 4) return {};
    return std::string(row.substr(4));
}

}  // namespace qor
