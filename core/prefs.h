#pragma once
// The plug-in's preferences object: one mv::mvPrefs, reached through mv::gPrefs, created by the main object
// when the plug-in is enabled and deleted at shut-down. It binds the 57 keys of the preferences file
// (prefs_keys.h), copies them into the working settings at load and back at save, keeps the preset texts of
// the Projection, Auxiliary Projection and Transformations panels, and moves the document settings record
// in and out of the current document.
//
// Whoever changes a stored setting changes its working copy and calls savePrefs(), which writes the
// preferences file and the document settings at once.

#include "core/base_prefs.h"
#include "core/document_settings.h"
#include "core/global_settings.h"
#include "core/prefs_keys.h"

#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/simple_widgets.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class mvPrefs : public mvBasePrefs {
public:
    // The working settings are `globals` (the plug-in's gGlobals).
    explicit mvPrefs(mvGlobals& globals = gGlobals);
    ~mvPrefs() override;

    // The base start-up, the preferences menu item, then the file is read and loaded once more.
    void startup() override;
    void postStartup() override;
    // Flushes the file and closes the dialogs the preferences own.
    void preShutdown() override;
    void shutdown() override;
    // Reads every key from the store in memory (not from the disk) into its working copy.
    void loadPrefs() override;
    // Reads the draw keys alone, the defaults the draw settings come back to: the view, scale, light and every
    // other setting in force stay as they are.
    void loadDrawDefaults();
    // Writes every working copy back, saves the file and writes the document settings.
    void savePrefs();
    // The same, and the light or draw settings (kLightKey, kDocDrawKey) become the defaults: they go into
    // the file even while the document keeps its own. Where they are kept ("useDocLightSettings",
    // "useDocDrawSettings") stays as it is.
    void saveAsDefaults(unsigned roles);

    // A setting found to hold a value no setting takes once what it may take is known (a fastener style
    // beyond the entries of its popup once the symbol library is loaded): it goes back to its default, in the
    // store as well, and is told with the values reset at load, with `why` when given.
    void resetSetting(std::string_view key, std::string_view why = {});

    // The document settings of the current document; nothing happens while no document is open.
    void readDocumentData();
    void writeDocumentData();
    // The view in force is the one the current document's record stores, as read by readDocumentData.
    bool documentGaveView() const { return documentGaveView_; }
    void removeDocumentLightSettings();
    void removeDocumentDrawSettings();

    // ---- the Preferences dialog ----
    // Builds it once (with the start-up messages and Update dialogs of the base).
    void buildPrefsDialog();
    // Select callback of the preferences menu item: the current settings, then the dialog, modally.
    void showPrefsDialog();
    // Shows the current settings in the widgets.
    void updatePrefsDialog();
    // Copies the widgets into the settings.
    void applyPrefsDialog();
    // Shows the curve tangent precision in its field.
    void updateDrawSettingsWidgets();
    void onPrefsOk();
    void onPrefsCancel();
    // Commit of the precision field: out of 0.001 to 1 the field is set to the nearest limit, with a message.
    void onCurvePrecisionField();
    void onUseCADtoolsQor();
    void onUseCADtoolsScale();
    // Validates and applies the scale ratio field; returns the scale factor of measurements.
    double onScaleRatioField();
    void onScaleRatioFieldCommitted();
    void onScaleUnitsPopup();
    // Clicks on controls whose value waits for OK only hand the keyboard back.
    void onFocusOnlyClick();
    // Run when OK or Cancel closes the dialog, however it was opened (the menu item, a scale label, a
    // tool's options): whatever shows these settings follows them.
    hdi::core::CallbackHolder dialogClosedCallback;
    // Run at OK when "Use CADtools scale" is ticked while no link to CADtools has answered: the link is asked.
    hdi::core::CallbackHolder cadScaleChosenCallback;

    // The value object a key is bound to (for the tests and the dialog).
    const hdi::core::BoolPref* boolPref(std::string_view key) const;
    const hdi::core::NumberPref* numberPref(std::string_view key) const;
    const hdi::core::StringPref* stringPref(std::string_view key) const;

    std::string projectionMenuData;
    std::string auxPopMenuData;
    std::string xformPopMenuData;

    // The Preferences dialog and its widgets, in the order they are added.
    hdi::core::ModalDialog prefsDialog;
    hdi::core::Checkbox useRefPtsBox, rotateEllipsesBox, copyArtBox;
    hdi::core::Box helpTextBox;
    hdi::core::RadioButton helpNoneRadio, helpTopRadio, helpCursorRadio;
    hdi::core::RadioButtonGroup helpTextGroup;
    hdi::core::ColorWell helpColorWell;
    hdi::core::Checkbox dimBox;
    hdi::core::TextField snapField, precisionField;
    hdi::core::Checkbox crosshairBox, cadViewBox, cadScaleBox;
    hdi::core::TextField scaleRatioField;
    hdi::core::PopupMenu scaleUnitsPopup;
    hdi::core::TextField strokeWidthField;
    hdi::core::Checkbox docDrawBox, docLightBox, dragKeysBox;

private:
    struct Slot {
        hdi::core::BoolPref boolPref;
        hdi::core::NumberPref numberPref;
        hdi::core::StringPref stringPref;
    };

    // Binds one key and copies its stored (checked) value, or its default, into the working copy.
    void loadKey(std::size_t index);
    void saveKey(std::size_t index);
    // The draw and light settings a document without its own record uses: the preferences' values.
    void loadKeysWithRole(unsigned role);
    // savePrefs, with the keys of the roles `asDefaults` written whoever keeps them.
    void save(unsigned asDefaults);
    DocumentPresetTexts presetTexts() const { return {auxPopMenuData, xformPopMenuData}; }

    // The settings the dialog's controls apply as they change (the scale ratio and units, the CADtools boxes),
    // as they were before the first of them changed since the dialog opened, however it was opened: Cancel
    // puts them back.
    struct AppliedAtOnce {
        double scaleRatio = 1, scaleFactor = 1;
        std::string scaleUnits;
        bool useCADtoolsQor = false, useCADtoolsScale = false;
    };
    void keepAppliedAtOnce();
    void restoreAppliedAtOnce();

    mvGlobals& g_;
    std::array<Slot, kPrefKeyCount> slots_;
    AppliedAtOnce atOpen_;
    bool atOpenKept_ = false;
    // The current document's settings that could not be read, kept in it as stored until the user changes
    // them, and the document they belong to.
    std::vector<UnreadableEntry> unreadable_;
    qorsuite::DocID unreadableDocument_ = 0;
    bool documentGaveView_ = false;
    // The documents whose unreadable settings were told: once for each document opened.
    std::set<qorsuite::DocID> toldDocuments_;
};

extern mvPrefs* gPrefs;

}  // namespace mv

namespace qor {

// Writes the preferences (and the document settings) at once; nothing while there is no preferences object.
void savePreferences();
// mv::mvPrefs::resetSetting; without a preferences object the working setting alone takes its default.
void resetPreference(std::string_view key, std::string_view why = {});

}  // namespace qor
