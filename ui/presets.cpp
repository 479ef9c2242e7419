// The named presets of the Auxiliary Projection and Transformations panels: saving, deleting and choosing
// them, and the two lists the document keeps. Both popups share one value form, so each can hold the
// other's presets: a transformation preset chosen in the Auxiliary Projection popup gives the projection of
// its tag.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/value_bounds.h"
#include "engine/projection_tag.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/aux_projection_panel.h"
#include "ui/interface_state.h"
#include "ui/preset_text.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/text_field.h"

#include <cmath>

namespace qor {

using namespace hdi::core;

namespace {

constexpr const char* kXformRefused =
    "The preset could not be added to the Transformations panel menu \xE2\x80\x94 this may be caused by an item "
    "with the same settings already saved under a different name.";
constexpr const char* kAuxRefused =
    "The preset could not be added to the Auxiliary Projection panel menu \xE2\x80\x94 this may be caused by an "
    "item with the same settings already saved under a different name.";

// The list the popup stands for: its entries, then what the list held and the popup does not offer, as
// stored (entries that do not read, repeats, entries past the most a popup offers).
void storeList(std::string mv::mvPrefs::*list, const PopupMenu& popup) {
    if (!mv::gPrefs) return;
    std::vector<PresetEntry> entries;
    for (const PopupEntry& e : popup.entries()) entries.push_back({e.title, e.id});
    PresetListRest rest;
    readPresetList(mv::gPrefs->*list, &rest);
    mv::gPrefs->*list = presetListText(entries, rest.kept);
}

PresetListRest fill(PopupMenu popup, const std::string& list) {
    PresetListRest rest;
    const std::vector<PresetEntry> entries = readPresetList(list, &rest);
    popup.clearEntries();
    for (const PresetEntry& e : entries) popup.appendEntry(PopupEntry{e.value, e.title});
    popup.update();
    return rest;
}

// A popup that offers the most it may refuses another entry.
bool full(const PopupMenu& popup) { return popup.entryCount() >= static_cast<int>(kMostPresets); }

const std::string kFullList = "The preset could not be added: the menu holds " + std::to_string(kMostPresets) +
                              " presets, the most it offers. Delete one to make room.";

// The name typed at the prompt, made fit for a list; empty when cancelled.
std::string askName(Plugin& p, const char* prompt) {
    return presetName(p.askForText(prompt, ""));
}

bool chooseLast(PopupMenu& popup) { return popup.setChosenIndex(popup.entryCount() - 1); }

// Chosen again after a choice, so that the blank entry goes.
void keepChosen(PopupMenu& popup) {
    const int chosen = popup.chosenIndex();
    if (popup.setChosenIndex(chosen)) {
        popup.removeBlankEntry();
        popup.setChosenIndex(chosen);
    }
    popup.update();
}

const std::string kOpenQuote = "\xE2\x80\x9C", kCloseQuote = "\xE2\x80\x9D";

std::string quoted(const std::string& text) { return kOpenQuote + text + kCloseQuote; }

// The record a transformation preset gives the object, read as the panel reads what it stores: a move and the
// extrusion as their fields read them, in the scale units at the drawing scale in force, so that "1 1/2in" and
// "1'-6\"" come back as they were saved. What does not read, or lies beyond what the field takes, is returned
// as the reason the preset cannot be used; `record` is then of no use.
std::string readPresetRecord(const PresetValue& v, TransformationRecord& record) {
    if (v.hasObject) {
        double offsets[4] = {};
        for (int i = 0; i < 4; ++i)
            if (!parseNumber(v.object[i], offsets[i]) || !isWithinArtboard(offsets[i]))
                return "its offsets " + quoted(v.object[0] + " " + v.object[1] + " " + v.object[2] + " " + v.object[3]) +
                       " cannot be used.";
        record.anchorOffset = {offsets[0], offsets[1]};
        record.moveOffset = {offsets[2], offsets[3]};
        record.extrusionText = v.object[4];
        double extrusion = 0;
        // An empty field stands for no extrusion, as it does in the panel.
        if (!v.object[4].empty()) {
            const FieldReading read = readField(extrusionField(), v.object[4]);
            if (read.outcome == FieldReading::Outcome::Unreadable)
                return "its extrusion distance " + quoted(v.object[4]) + " cannot be read.";
            if (!read.taken())
                return "its extrusion distance " + quoted(v.object[4]) + " must be " + scaledLengthRange(true) + ".";
            extrusion = read.value;
        }
        record.extrusion = extrusion;
        double orientation = 0;
        if (!parseNumber(v.object[5], orientation) || std::trunc(orientation) < static_cast<double>(kFront) ||
            std::trunc(orientation) > static_cast<double>(kAuxiliary))
            return "its orientation " + quoted(v.object[5]) + " cannot be read.";
        record.orientation = static_cast<std::int64_t>(std::trunc(orientation));
    }
    for (const std::string& row : v.operations) {
        TransformOp op;
        op.op = row[0] == 'M' ? kMoveOp : kRotateOp;
        op.axis = row[2] == 'X' ? 1 : row[2] == 'Y' ? 2 : 3;
        op.amountText = presetRowAmount(row);
        double amount = 0;
        if (op.op == kMoveOp) {
            if (!readOperationAmount(false, op.amountText, amount))
                return "its distance to move " + quoted(op.amountText) + " cannot be read.";
            if (!isWithinArtboard(amount))
                return "its distance to move " + quoted(op.amountText) + " must be " + scaledLengthRange(true) + ".";
            op.amount = amount;
        } else {
            if (!parsePoints(withoutDegrees(op.amountText), amount))
                return "its angle to rotate " + quoted(op.amountText) + " cannot be read.";
            if (!isUsableAngle(amount))
                return "its angle to rotate " + quoted(op.amountText) + " must be " + angleRange() + ".";
            op.amount = amount;
        }
        record.operations.push_back(op);
    }
    return {};
}

void deletePreset(PopupMenu popup, std::string mv::mvPrefs::*list) {
    if (popup.entryCount() == 0) return;
    const PopupEntry chosen = popup.chosenEntry();
    if (confirmAlert("Are you sure you want to delete the menu item \xE2\x80\x9C" + chosen.title + "\xE2\x80\x9D ?") !=
        kAlertOK)
        return;
    const int index = popup.chosenIndex();
    if (!chosen.id.empty() && popup.removeEntry(chosen.id)) {
        if (index >= popup.entryCount()) chooseLast(popup);
        popup.update();
    } else {
        showAlert("The menu item could not be deleted.");
    }
    storeList(list, popup);
    writeDocumentSettings();
}

}  // namespace

void Plugin::reloadPresetPopups() {
    if (!mv::gPrefs) return;
    std::string told;
    const auto tell = [&told](const PresetListRest& rest, const char* list) {
        const std::string message = presetListMessage(rest, list, "in the document");
        if (!message.empty()) told += (told.empty() ? "" : "\n\n") + message;
    };
    if (ui.auxProjection.w.size() == auxp::Count)
        tell(fill(as<PopupMenu>(ui.auxProjection[auxp::PresetPopup]), mv::gPrefs->auxPopMenuData),
             "Auxiliary Projection panel presets stored in this document");
    if (xform.built())
        tell(fill(as<PopupMenu>(xform[xf::PresetPopup]), mv::gPrefs->xformPopMenuData),
             "Transformations panel presets stored in this document");
    // Once for each document: Undo and Redo, or coming back to it, fill the popups again.
    const hdi::core::CurrentDocument* doc = currentDocument();
    if (!told.empty() && doc && ui.toldPresetLists.insert(doc->id()).second) showAlert(told);
    // The popup shows the preset of the auxiliary projection, if the new list has it.
    if (documentIsOpen()) updateAuxProjectionInfo();
}

// ---- auxiliary presets ------------------------------------------------------------------------------------

void Plugin::saveAuxProjectionPreset() {
    const std::string name = askName(*this, "Name of projection preset:");
    if (name.empty()) return;
    PopupMenu xformPopup = as<PopupMenu>(xform[xf::PresetPopup]);
    PopupMenu auxPopup = as<PopupMenu>(ui.auxProjection[auxp::PresetPopup]);
    if (!auxPanel.evaluatedTransformValue.empty()) {
        if (full(xformPopup)) {
            showAlert(kFullList);
        } else if (xformPopup.appendEntry(PopupEntry{auxPanel.evaluatedTransformValue, name})) {
            xformPopup.update();
            chooseLast(xformPopup);
            storeList(&mv::mvPrefs::xformPopMenuData, xformPopup);
            xformPopup.showBlankEntry();
        } else {
            showAlert(kXformRefused);
        }
    }
    const Projection& p = gGlobals.auxProjection;
    const std::string value = auxPresetValueOf(p);
    if (full(auxPopup)) {
        showAlert(kFullList);
        return;
    }
    // A preset of the same view stored with its spin a whole turn away is the same preset.
    if (auxPresetIndexOf(auxPopup, p) >= 0 || !auxPopup.appendEntry(PopupEntry{value, name})) {
        showAlert(kAuxRefused);
        return;
    }
    auxPopup.update();
    chooseLast(auxPopup);
    auxPopup.removeBlankEntry();
    storeList(&mv::mvPrefs::auxPopMenuData, auxPopup);
    writeDocumentSettings();
}

void Plugin::deleteAuxProjectionPreset() {
    deletePreset(as<PopupMenu>(ui.auxProjection[auxp::PresetPopup]), &mv::mvPrefs::auxPopMenuData);
}

void Plugin::selectAuxProjectionPreset() {
    markUndoSilent();
    PopupMenu popup = as<PopupMenu>(ui.auxProjection[auxp::PresetPopup]);
    if (popup.chosenIndex() < 0 || popup.chosenIndex() >= popup.entryCount()) {
        popup.showBlankEntry();
        popup.update();
        return;
    }
    const std::string value = popup.chosenID();
    PresetValue v;
    if (value.empty() || !parsePresetValue(value, v)) return;
    gGlobals.auxProjection = makeProjection(v.tilt, v.turn, shownAngle(v.spin));
    keepChosen(popup);
    updateAuxProjectionInfo();
}

// ---- transformation presets -------------------------------------------------------------------------------

void Plugin::saveTransformationPreset() {
    const std::string name = askName(*this, "Name of transformation preset:");
    if (name.empty()) return;
    const TransformationRecord& r = objects.currentRecord;
    if (r.art.isEmpty()) return;
    const Projection& current = gGlobals.currentProjection;
    const ArtProjectionTag tag = readArtProjectionTag(r.art, current);
    // The tag keeps single values: each is saved as the shortest decimal of its single (a turn typed as 20.3
    // is "20.3", not 20.299999237060547), as the document gives its reals back.
    std::string value = tag.valid ? projectionPresetPart(atStoredPrecision(tag.tilt), atStoredPrecision(tag.turn),
                                                         atStoredPrecision(tag.spin))
                                  : projectionPresetPart(current.viewTilt, current.viewTurn, current.viewSpin);
    // The extrusion as the object holds it, which is what the field shows once refreshed: a text the field
    // refused, still standing in it, is not saved as the preset's extrusion.
    value += "|" + numberToText(r.anchorOffset.x, 0) + "~" + numberToText(r.anchorOffset.y, 0) + "~" +
             numberToText(r.moveOffset.x, 0) + "~" + numberToText(r.moveOffset.y, 0) + "~" +
             presetField(r.extrusion == 0 && r.extrusionText.empty() ? "" : extrusionFieldText(r.extrusion, r.extrusionText)) +
             "~" +
             numberToText(static_cast<double>(r.orientation), -1);
    std::string rows;
    for (const TransformOp& op : r.operations)
        rows += (rows.empty() ? "" : "~") +
                presetField(operationRowText(op.op, op.axis, operationAmountText(op.op, op.amount, op.amountText)));
    if (!rows.empty()) value += "|" + rows;

    PopupMenu xformPopup = as<PopupMenu>(xform[xf::PresetPopup]);
    PopupMenu auxPopup = as<PopupMenu>(ui.auxProjection[auxp::PresetPopup]);
    if (full(xformPopup) || full(auxPopup)) {
        showAlert(kFullList);
        return;
    }
    if (!xformPopup.appendEntry(PopupEntry{value, name})) {
        showAlert(kXformRefused);
        return;
    }
    xformPopup.update();
    chooseLast(xformPopup);
    xformPopup.removeBlankEntry();
    storeList(&mv::mvPrefs::xformPopMenuData, xformPopup);
    if (!auxPopup.appendEntry(PopupEntry{value, name})) {
        showAlert(kAuxRefused);
        return;
    }
    auxPopup.update();
    storeList(&mv::mvPrefs::auxPopMenuData, auxPopup);
    auxPopup.showBlankEntry();
    writeDocumentSettings();
}

void Plugin::deleteTransformationPreset() {
    deletePreset(as<PopupMenu>(xform[xf::PresetPopup]), &mv::mvPrefs::xformPopMenuData);
}

void Plugin::selectTransformationPreset() {
    markUndoSilent();
    if (objects.currentRecord.art.isEmpty()) return;
    PopupMenu popup = as<PopupMenu>(xform[xf::PresetPopup]);
    if (popup.chosenIndex() < 0 || popup.chosenIndex() >= popup.entryCount()) {
        popup.showBlankEntry();
        popup.update();
        return;
    }
    PresetValue v;
    const std::string value = popup.chosenID();
    if (value.empty() || !parsePresetValue(value, v)) return;

    TransformationRecord record;
    record.art = objects.currentRecord.art;
    // A preset the document keeps with a value that cannot be used is told, never applied in part or as 0: the
    // object stays as it is and the popup shows that no preset is in force.
    if (const std::string why = readPresetRecord(v, record); !why.empty()) {
        const std::string title = popup.chosenEntry().title;
        popup.showBlankEntry();
        popup.update();
        showAlert("The transformation preset " + quoted(title) + " cannot be applied: " + why);
        return;
    }
    keepChosen(popup);
    objects.currentRecord = record;
    // A preset in force already changes nothing: the object is not rebuilt.
    const bool inForce = recordInForce(record, record.art);
    writeTransformationRecord(record, record.art);
    refreshTransformationsPanel();
    if (!inForce) Art(record.art).pluginGroup().markDirty();
}

}  // namespace qor
