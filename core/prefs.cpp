/*
 * Moves settings between the preferences store, the working globals and the current document's
 * settings record. A table of key specs drives it: a key's index in prefKeys() is also the index
 * of its slot, and the spec's type picks the member of the globals and the kind of preference. At
 * startup the store is opened before the keys are loaded. Reading a document resets its state,
 * reloads chosen keys from the preferences and lays the record over them; saving leaves out of the
 * preferences the keys the document keeps for itself, then updates the record.
 */
#include "core/prefs.h"

#include "core/value_bounds.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <optional>
#include <utility>

namespace mv {

// The two functions of namespace qor below test this for null, so they can be called while no
// preferences object exists.
mvPrefs* gPrefs = nullptr;

namespace {
std::size_t indexOf(std::string_view key) {
    const auto keys = prefKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].key == key) return i;
    // An unknown key gives the table size, which resetSetting and the typed accessors test against
    // the slot count before they index.
    return keys.size();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The document's settings record as stored, whatever its type; none when the document has none.
std::optional<qorsuite::DictValue> storedSettings(const hdi::core::ai::Dictionary& dict) {
    if (!dict.containsKey(kDocumentSettingsKey)) return std::nullopt;
    for (auto& [key, value] : dict.value().dictionary)
        if (key == kDocumentSettingsKey) return std::move(value);
    return std::nullopt;
}

// Puts the working setting of `spec` back to its default; returns what it held and what it holds now, as
// the reset message quotes them ("projectionMenuData" aside: it lives in the preferences object).
std::pair<std::string, std::string> setToDefault(mvGlobals& g, const PrefKeySpec& spec) {
    switch (spec.type) {
        case PrefType::Bool: {
            const auto text = [](bool v) { return std::string(v ? "true" : "false"); };
            // Both texts are made before the assignment, as the old value is gone after it.
            std::pair<std::string, std::string> told{text(g.*spec.boolField), text(spec.boolDefault)};
            g.*spec.boolField = spec.boolDefault;
            return told;
        }
        case PrefType::Integer: {
            std::pair<std::string, std::string> told{std::to_string(g.*spec.intField), std::to_string(spec.intDefault)};
            g.*spec.intField = static_cast<int>(spec.intDefault);
            return told;
        }
        case PrefType::Real: {
            std::pair<std::string, std::string> told{mvPrefs::realText(g.*spec.realField),
                                                     mvPrefs::realText(spec.realDefault)};
            g.*spec.realField = spec.realDefault;
            return told;
        }
        case PrefType::String: {
            // A string key without a field has no place in the globals: nothing changes and two
            // empty texts are returned.
            if (!spec.stringField) break;
            std::pair<std::string, std::string> told{quoted(g.*spec.stringField), quoted(std::string(spec.stringDefault))};
            g.*spec.stringField = std::string(spec.stringDefault);
            return told;
        }
    }
    return {};
}
}  // namespace

mvPrefs::mvPrefs(mvGlobals& globals) : g_(globals) {}
mvPrefs::~mvPrefs() = default;

void mvPrefs::startup() {
    mvBasePrefs::startup();
    addMakerMenu("Quorvane");
    prefsItem.setCallback(hdi::core::__Callback<mvPrefs>(this, &mvPrefs::showPrefsDialog));
    openPrefsFile();
    loadPrefs();
}

void mvPrefs::postStartup() {
    mvBasePrefs::postStartup();
    buildPrefsDialog();
    updatePrefsDialog();
}

void mvPrefs::preShutdown() {
    // A dialog the host closes as it quits is not taken: what its controls applied goes back before the save.
    restoreAppliedAtOnce();
    mvBasePrefs::preShutdown();
    if (prefsDialog.isRunning()) prefsDialog.endModal();
}

void mvPrefs::shutdown() {}

void mvPrefs::loadPrefs() {
    mvBasePrefs::loadPrefs();
    const auto keys = prefKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        loadKey(i);
        // Called as soon as this key has its value; keys further down the table are not loaded
        // yet.
        if (keys[i].key == "infoPanelMode") g_.loadHelpColor();
    }
    // A gesture holding the reference points off keeps them off: the setting read waits aside until it ends.
    if (g_.refPtsHeldOff()) g_.holdRefPtsOff(g_.useRefPts);
    // Done after the loop, so that a useRefPts loaded as false cannot undo it.
    if (g_.alwaysShowRefPts) g_.setRefPtsSetting(true);
    tellResetValues();
}

void mvPrefs::loadDrawDefaults() {
    // Draw settings a document had put in the globals give way here to the stored preferences.
    loadKeysWithRole(kDocDrawKey);
    tellResetValues();
}

// Binds one key to its slot and puts the stored value in the globals, or the default when binding
// fails. Where a value is noted as reset, the bound preference is corrected too, so the bad value
// does not come back with the next load. The reset is only noted here; loadPrefs and
// loadDrawDefaults tell it once their keys are through.
void mvPrefs::loadKey(std::size_t index) {
    const PrefKeySpec& spec = prefKeys()[index];
    Slot& slot = slots_[index];
    const std::string key(spec.key);
    switch (spec.type) {
        case PrefType::Bool: {
            const bool v = bindBool(key, spec.boolDefault, slot.boolPref) ? slot.boolPref.boolValue() : spec.boolDefault;
            // Clockwise turns are never restored: every session starts counter-clockwise.
            g_.*spec.boolField = spec.key == "useClockwiseTurn" ? false : v;
            break;
        }
        case PrefType::Integer: {
            std::int64_t v = bindInteger(key, spec.intDefault, slot.numberPref) ? slot.numberPref.intValue() : spec.intDefault;
            // The range is tested in 64 bits, before the narrowing to int. For a key limited to 0
            // to 10, a stored 4294967297 is refused here; narrowed first, it would become 1 and
            // pass.
            if (v < spec.minInt || v > spec.maxInt) {
                noteResetValue(key, std::to_string(v), std::to_string(spec.intDefault));
                v = spec.intDefault;
                slot.numberPref.setIntValue(v);
            }
            g_.*spec.intField = static_cast<int>(v);
            break;
        }
        case PrefType::Real: {
            double v = bindReal(key, spec.realDefault, slot.numberPref) ? slot.numberPref.realValue() : spec.realDefault;
            // The hook runs before the acceptance test, so the test and the globals see the
            // adjusted value. The preference keeps the stored one unless the test fails.
            if (spec.held) v = spec.held(g_, v);
            if (!acceptsReal(spec, v)) {
                noteResetValue(key, realText(v), realText(spec.realDefault));
                v = spec.realDefault;
                slot.numberPref.setRealValue(v);
            }
            if (spec.key == "scaleRatio") {
                // A second test after acceptsReal: the fallback to 1 is neither noted nor written
                // to the preference. Changing v itself makes the general assignment below store
                // the same ratio.
                if (!qor::isUsableScaleRatio(v)) v = 1;
                g_.scaleRatio = v;
                g_.scaleFactor = g_.scaleFactorInForce();
            }
            g_.*spec.realField = v;
            break;
        }
        case PrefType::String: {
            const std::string def(spec.stringDefault);
            std::string v = bindString(key, def, slot.stringPref) ? slot.stringPref.stringValue() : def;
            if (spec.key == "projectionMenuData") {
                // Empty text selects the built-in presets, and the next save stores them in full.
                // The case ends here because this key has no field in the globals for the
                // assignment below.
                projectionMenuData = v.empty() ? builtInProjectionPresets() : v;
                break;
            }
            if (spec.key == "scaleUnits" && !qor::isScaleUnitsCode(v)) {
                // "" stands for the document's ruler units as "x" does: a change of form, not of value.
                if (!v.empty()) noteResetValue(key, "\"" + v + "\"", "\"x\"");
                v = "x";
                slot.stringPref.setStringValue(v);
            }
            g_.*spec.stringField = v;
            break;
        }
    }
}

// One shared bit is enough: a key with several roles is loaded when the mask holds at least one of
// them.
void mvPrefs::loadKeysWithRole(unsigned role) {
    const auto keys = prefKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].roles & role) loadKey(i);
}

void mvPrefs::saveKey(std::size_t index) {
    const PrefKeySpec& spec = prefKeys()[index];
    Slot& slot = slots_[index];
    switch (spec.type) {
        case PrefType::Bool: slot.boolPref.setBoolValue(g_.*spec.boolField); break;
        case PrefType::Integer: slot.numberPref.setIntValue(g_.*spec.intField); break;
        case PrefType::Real: slot.numberPref.setRealValue(g_.*spec.realField); break;
        case PrefType::String:
            // The string key without a field is projectionMenuData, so its text comes from this
            // object.
            slot.stringPref.setStringValue(spec.stringField ? g_.*spec.stringField : projectionMenuData);
            break;
    }
}

void mvPrefs::savePrefs() { save(0); }

void mvPrefs::saveAsDefaults(unsigned roles) { save(roles); }

// asDefaults names the roles to write to the preferences even though the document keeps them. With
// a document open and useDocLightSettings on, save(0) skips the kLightKey keys, while
// save(kLightKey) writes them. With no document open, neither group is held back.
void mvPrefs::save(unsigned asDefaults) {
    writePrefs();
    const bool documentOpen = hdi::core::documentCount() > 0;
    const bool documentKeepsLight = documentOpen && g_.useDocLightSettings && !(asDefaults & kLightKey);
    const bool documentKeepsDraw = documentOpen && g_.useDocDrawSettings && !(asDefaults & kDocDrawKey);
    const auto keys = prefKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const unsigned roles = keys[i].roles;
        // A key with both roles is skipped as soon as the document keeps one of them.
        if ((roles & kLightKey) && documentKeepsLight) continue;
        if ((roles & kDocDrawKey) && documentKeepsDraw) continue;
        saveKey(i);
    }
    // The reference points as the user set them, not as a gesture holds them for its length.
    slots_[indexOf("useRefPts")].boolPref.setBoolValue(g_.refPtsSetting());
    writeDocumentData();
    saveStore();
    updatePrefsDialog();
}

void mvPrefs::resetSetting(std::string_view key, std::string_view why) {
    const std::size_t i = indexOf(key);
    // An unknown key, or a string key without a field, is left alone without a message.
    if (i >= slots_.size() || (prefKeys()[i].type == PrefType::String && !prefKeys()[i].stringField)) return;
    const PrefKeySpec& spec = prefKeys()[i];
    // The globals change first, because saveKey copies the preference from them.
    const auto [held, now] = setToDefault(g_, spec);
    saveKey(i);
    // An integer key holding 7 with default 3 and the reason "too large" is noted as "7" and "3:
    // too large"; without a reason the second text is just "3".
    noteResetValue(std::string(prefKeys()[i].key), held, why.empty() ? now : now + ": " + std::string(why));
    tellResetValues();
}

void mvPrefs::readDocumentData() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return;
    // Whatever the record lacks comes from the defaults and the preferences, never from the document read
    // before.
    DocumentPresetTexts presets;
    // The order gives each later source precedence: the reset first, then the preferences, then
    // the record.
    resetDocumentState(g_, presets);
    unsigned fromPreferences = kDocScaleKey;
    // The two flags are tested as they stand after the reset. Scale keys are reloaded whatever the
    // flags say.
    if (g_.useDocDrawSettings) fromPreferences |= kDocDrawKey;
    if (g_.useDocLightSettings) fromPreferences |= kLightKey;
    loadKeysWithRole(fromPreferences);

    hdi::core::ai::Dictionary dict = doc->dictionary();
    // The list and the document's id are set together, even for a document without a record, so
    // the list cannot be taken for another document's.
    unreadable_.clear();
    unreadableDocument_ = doc->id();
    documentGaveView_ = false;
    if (std::optional<qorsuite::DictValue> record = storedSettings(dict)) {
        // A true result puts the record back at once, so reading a document can also change it.
        if (readDocumentRecord(*record, g_, presets, &unreadable_))
            dict.setDictionary(kDocumentSettingsKey, hdi::core::ai::Dictionary::fromValue(*record));
        // Comes after the reader because it needs the filled list. A record that is not a
        // dictionary counts as giving no view.
        documentGaveView_ = record->type == qorsuite::DictValue::Type::Dictionary && gaveWholeView(*record, unreadable_);
    }
    // insert reports true only for an id not seen before, so a document read again is not told
    // twice. The list is tested first, which keeps a document with nothing unreadable out of the
    // set and lets a later problem still be told.
    if (!unreadable_.empty() && toldDocuments_.insert(doc->id()).second)
        hdi::core::showAlert(unreadableSettingsMessage(unreadable_));
    // Without a record these take what the reset put in the presets.
    auxPopMenuData = presets.auxPopMenuData;
    xformPopMenuData = presets.xformPopMenuData;
    updatePrefsDialog();
    updateDrawSettingsWidgets();
}

void mvPrefs::writeDocumentData() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (doc) {
        hdi::core::ai::Dictionary dict = doc->dictionary();
        const std::optional<qorsuite::DictValue> stored = storedSettings(dict);
        const bool present = stored.has_value();
        const qorsuite::DictValue before = present ? *stored : qorsuite::DictValue::ofDictionary({});
        // Starting from a copy of the stored record keeps the keys the writer does not touch and
        // leaves the original for the comparison below.
        qorsuite::DictValue record = before;
        // The current document may not be the one last read; the writer then gets null instead of
        // a list about another record.
        writeDocumentRecord(record, g_, presetTexts(), doc->id() == unreadableDocument_ ? &unreadable_ : nullptr);
        // An unchanged record is not stored again, so saving a preference leaves the document unmodified.
        if (!present || record != before)
            dict.setDictionary(kDocumentSettingsKey, hdi::core::ai::Dictionary::fromValue(record));
    }
    updatePrefsDialog();
}

namespace {
// Runs the given remover on a copy of the record and stores the result without comparing it, so a
// document that had no record gets one.
void removeFromDocument(void (*remove)(qorsuite::DictValue&)) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return;
    hdi::core::ai::Dictionary dict = doc->dictionary();
    qorsuite::DictValue record = qorsuite::DictValue::ofDictionary({});
    if (std::optional<qorsuite::DictValue> stored = storedSettings(dict)) record = std::move(*stored);
    // A record that cannot be read holds no keys to remove: it stays as stored.
    if (record.type != qorsuite::DictValue::Type::Dictionary) return;
    remove(record);
    dict.setDictionary(kDocumentSettingsKey, hdi::core::ai::Dictionary::fromValue(record));
}
}  // namespace

void mvPrefs::removeDocumentLightSettings() { removeFromDocument(&removeDocumentLightKeys); }
void mvPrefs::removeDocumentDrawSettings() { removeFromDocument(&removeDocumentDrawKeys); }

// The pointer leads into this object's slots and must not be used after the object is gone. An
// unknown key or one of another type gives null.
const hdi::core::BoolPref* mvPrefs::boolPref(std::string_view key) const {
    const std::size_t i = indexOf(key);
    return i < slots_.size() && prefKeys()[i].type == PrefType::Bool ? &slots_[i].boolPref : nullptr;
}

const hdi::core::NumberPref* mvPrefs::numberPref(std::string_view key) const {
    const std::size_t i = indexOf(key);
    if (i >= slots_.size()) return nullptr;
    const PrefType t = prefKeys()[i].type;
    // Integer and real keys share the slot's numberPref, so both are answered here.
    return t == PrefType::Integer || t == PrefType::Real ? &slots_[i].numberPref : nullptr;
}

const hdi::core::StringPref* mvPrefs::stringPref(std::string_view key) const {
    const std::size_t i = indexOf(key);
    return i < slots_.size() && prefKeys()[i].type == PrefType::String ? &slots_[i].stringPref : nullptr;
}

}  // namespace mv

namespace qor {

void savePreferences() {
    if (mv::gPrefs) mv::gPrefs->savePrefs();
}

// With a preferences object the default also reaches the preference and the user is told. Without
// one only the working value changes, and the reason goes unused.
void resetPreference(std::string_view key, std::string_view why) {
    if (mv::gPrefs) {
        mv::gPrefs->resetSetting(key, why);
    } else if (const mv::PrefKeySpec* spec = mv::findPrefKey(key)) {
        if (spec->type != mv::PrefType::String || spec->stringField) mv::setToDefault(gGlobals, *spec);
    }
}

}  // namespace qor
