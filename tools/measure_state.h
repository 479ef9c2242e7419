#pragma once
// What the Measure tool keeps between its events. Held by value in qor::Plugin.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qor {

// The five measured values, in the order of the Information panel's columns.
enum MeasureColumn : std::size_t { kOrthoValue, kLeftValue, kTopValue, kRightValue, kAuxValue, kValueCount };

struct MeasureState {
    // The distance text of the value the readout showed at the last drag event; "0" for none. The panels'
    // "last measured distance" fills offer it where a face distance is asked for.
    std::string lastMeasuredDistance = "0";
    // The last measured values as the Information panel shows them, by column (Ortho, Left, Top, Right,
    // Aux); an empty text is a value that was not measured. The Ortho pair is "the measured distance" and
    // "the measured angle" that the panels' double-click fills take.
    std::array<std::string, 5> distances, angles;
    // The lengths behind the distance texts, in points on the page before the drawing scale; none where no
    // distance was measured. The texts are written from them, so a change of units loses nothing.
    std::array<std::optional<double>, 5> lengths;
    // The faces the view showed edge-on, which give no value: such a value cannot be measured in that view.
    std::array<bool, 5> edgeOn{};
    std::optional<double> lastMeasuredLength;
    // Finished measurements, newest first; lasts until the host quits.
    std::string measurementHistory;
};

// Writes the distance texts and the last measured distance again from their lengths, at the drawing scale and in
// the units now in force; a text with no length behind it stays as it is ("0" for the last).
void rewriteMeasuredDistances(MeasureState& m);

// The length a "last measured distance" fill takes, as measured (a page length): the one the readout showed, along
// the face it was read on, when `alongFace`; else the page distance. None where no distance was measured.
inline std::optional<double> measuredLength(const MeasureState& m, bool alongFace) {
    return alongFace ? m.lastMeasuredLength : m.lengths[kOrthoValue];
}

// The sentence for one value: 0 Ortho, 1 Left, 2 Top (or Bottom), 3 Right, 4 Aux; empty for any other.
// Face words only with an angle, the distance and " at " only with a distance; for a face seen edge-on, that it
// cannot be measured in this view.
std::string measureSentence(const MeasureState& m, std::int32_t axis);
// What the Information panel's table shows as a value's distance: "edge-on" for a face seen edge-on.
std::string shownDistance(const MeasureState& m, std::size_t column);

}  // namespace qor
