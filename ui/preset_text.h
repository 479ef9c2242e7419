#pragma once
// The text form of the auxiliary and transformation presets. A value is up to three parts joined by "|":
// the projection (tilt~turn~spin), the object (six fields joined by "~") and the operation rows (joined by
// "~"). A list holds a popup's entries as title TAB value, joined by carriage returns. Lists come from
// documents, so reading one skips what the program never writes instead of indexing into it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

struct PresetEntry {
    std::string title;
    std::string value;
    bool operator==(const PresetEntry&) const = default;
};

struct PresetValue {
    double tilt = 0, turn = 0, spin = 0;
    bool hasObject = false;
    std::array<std::string, 6> object;    // anchor x, anchor y, move x, move y, extrusion text, orientation
    std::vector<std::string> operations;  // "R X 45", "M Z 12 mm", ...
};

// Whether a name shows nothing: empty, or only blanks (spaces, tabs, line breaks and the other spaces of
// Unicode). Such a name would look like the popup's "no preset" entry; it counts as no name.
bool isBlankName(std::string_view name);
// A typed name made fit for a list: the value separator "|", tabs, line breaks and other control
// characters become blanks, so a name can never split or cut short the entry it names. A name of blanks
// only gives the empty name.
std::string presetName(std::string_view typed);
// A text made fit for one field of a value: "~", "|" and control characters become blanks.
std::string presetField(std::string_view text);

// An angle of the projection part: the shortest text that reads back as the very value, so that a preset gives
// back its view bit for bit (35.264389682754654, 45, 20.3).
std::string presetAngleText(double degrees);
// Whether an angle stored as `text` (read as `stored`) names `degrees`: within a millionth of a degree when
// written in full; to its last place when written with at most 4 decimals, as lists of older documents are.
bool presetAngleNames(std::string_view text, double stored, double degrees);
// The projection part: the three angles as presetAngleText writes them.
std::string projectionPresetPart(double tilt, double turn, double spin);
// A value that moves nothing on an object: the projection part, no offsets, the extrusion text "0" and the
// orientation ("tilt~turn~spin|0~0~0~0~0~orientation"); operation rows may follow after a "|".
std::string plainObjectPresetValue(double tilt, double turn, double spin, int orientation);
// The value of an auxiliary projection: orientation 1 (Front), no operations. Saving an auxiliary preset
// stores it and the panel's refresh looks it up in the popup, so the two always agree.
std::string auxProjectionPresetValue(double tilt, double turn, double spin);

// The most entries a preset list offers in its popup. Lists come from files: a longer one (a damaged or
// hostile file) offers its first entries and keeps the others as they are stored.
inline constexpr std::size_t kMostPresets = 1000;

// What a preset list holds besides the entries it offers, read in one pass whatever its length: the names of
// the entries that do not read (the pieces themselves when nameless), the number of readable entries past the
// most offered, and every piece not offered (these, and repeats of a value offered), as stored, to be written
// back after the entries so that nothing stored is lost.
struct PresetListRest {
    std::vector<std::string> unreadable;
    std::size_t beyondMost = 0;
    std::vector<std::string> kept;
};
// The message that tells the user of a list's unreadable entries and of those past the most offered; empty when
// there are none. `list` names the list ("Transformations panel presets stored in this document"), `place` where
// the rest is kept ("in the document").
std::string presetListMessage(const PresetListRest& rest, std::string_view list, std::string_view place);

// The list text of the entries (empty for none), followed by the pieces kept as they were stored.
std::string presetListText(const std::vector<PresetEntry>& entries, const std::vector<std::string>& kept = {});
// The entries a list text offers: pieces with one tab between a title and a value that reads
// (parsePresetValue), the first of each value, at most kMostPresets of them; the rest in `rest`.
std::vector<PresetEntry> readPresetList(std::string_view text, PresetListRest* rest = nullptr);

// Reads a value: a projection part of three numbers, then optionally an object part of exactly six fields
// and an operations part whose rows are at least five characters long ("R X 1"). False for anything else.
bool parsePresetValue(std::string_view value, PresetValue& out);

// An operation row read back: the amount text is the row from its fifth character, whole, so that an amount
// typed longer than any fixed cut ("1000.125 mm + 1 1/2 in") comes back as it was saved.
std::string presetRowAmount(std::string_view row);

}  // namespace qor
