#pragma once
// The document settings record "mvQorDataDict": a document's view, view zones, common reference points,
// auxiliary offsets, the two document preset texts, the drawing scale and, while the user keeps them in the
// document, the draw and light settings.
//
// These functions work on the record as a value; mv::mvPrefs moves it in and out of the current document.
// The view ("tilt", "turn", the axes and scales) is read as a whole: a tilt beyond -90..90, a turn beyond
// 0..90, or a tilt beyond -89..89 with a turn (only a plan view, turn 0, goes there) is no view the plug-in
// makes, and is refused as an unreadable entry is. A view with an entry refused is built from its tilt and
// turn (the refused one at its default); its stored entries stay as they are, all of them, until the user sets
// another view, so the record never holds a view made of two.
// Values from a document are checked before use. A key that is missing is written from the working value.
// An entry that cannot be read (of another type, NaN or infinite, or out of its setting's range: a scale
// ratio <= 0, a zoom <= 0, a face type out of range...) leaves the working value in force, is told to the
// user, and stays in the record as it was until the user changes that setting. An integer where a real is
// stored is read as that real.

#include "core/global_settings.h"
#include "platform/suites/document_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace mv {

inline constexpr const char* kDocumentSettingsKey = "mvQorDataDict";
inline constexpr const char* kViewZonesKey = "mvQorViews";
inline constexpr int kViewZoneCount = 7;

// The preset texts a document keeps besides the working settings.
struct DocumentPresetTexts {
    std::string auxPopMenuData;    // Auxiliary Projection panel
    std::string xformPopMenuData;  // Transformations panel
};

// An entry of the record that could not be read, and the value in force in its place as the record would
// store it. An entry kept only because it belongs with one that could not be read (the other values of a view
// whose tilt is refused) is not named to the user.
struct UnreadableEntry {
    std::string key;
    qorsuite::DictValue inForce;
    bool named = true;
};

// Reads a record (a dictionary value) into the working settings. Keys that are missing are written into the
// record from the working values; entries that cannot be read are left as they are and listed in
// `unreadable` (when given) in the record's order of reading. A record that is not a dictionary is listed
// whole, under "mvQorDataDict". The view-zone list always ends with seven zones. Returns true when the
// record was changed.
bool readDocumentRecord(qorsuite::DictValue& record, mvGlobals& g, DocumentPresetTexts& presets,
                        std::vector<UnreadableEntry>* unreadable = nullptr);

// Writes the working settings into a record, keeping entries it does not own (and the draw or light keys
// while the document does not keep them). An empty scale unit is fixed to "x" and a ratio <= 0 to 1, in
// the working settings too. An entry listed in `unreadable` stays as it was while its setting still holds
// the value put in its place; once the user changed that setting, it is written and leaves the list. A
// record listed whole stays as stored while every setting holds what was put in its place.
void writeDocumentRecord(qorsuite::DictValue& record, mvGlobals& g, const DocumentPresetTexts& presets,
                         std::vector<UnreadableEntry>* unreadable = nullptr);

// Whether a record read with these entries found unreadable gave the whole view in force: the view is then
// the document's own, as stored.
bool gaveWholeView(const qorsuite::DictValue& record, const std::vector<UnreadableEntry>& unreadable);

// The message that tells the user which settings of the current document could not be read.
std::string unreadableSettingsMessage(const std::vector<UnreadableEntry>& unreadable);

// Removes the five light keys or the eight draw keys from a record.
void removeDocumentLightKeys(qorsuite::DictValue& record);
void removeDocumentDrawKeys(qorsuite::DictValue& record);

// The state a document without a record starts from: isometric view, seven undefined zones, unset common
// points, no auxiliary offsets, empty preset texts. (The scale, draw and light values come from the
// preferences; the preferences object restores them.)
void resetDocumentState(mvGlobals& g, DocumentPresetTexts& presets);

// Whether two views make one record: the same view to the document, which keeps its values in single
// precision.
bool sameStoredView(const qor::Projection& a, const qor::Projection& b);

// Looks a key up in a dictionary value; nullptr when absent.
const qorsuite::DictValue* findEntry(const qorsuite::DictValue& dict, std::string_view key);

}  // namespace mv
