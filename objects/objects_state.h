#pragma once
// The working state of the transformation objects, held by the main object.

#include "objects/draw_settings.h"
#include "objects/transformation_record.h"
#include "platform/framework/art.h"
#include "platform/suites/document_values.h"
#include "platform/values/point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

struct TransformationObjectsState {
    TransformationRecord currentRecord;  // the current object's record (its art: the current object)
    TransformationRecord copiedRecord;
    DrawSettings objectSet;     // the current object's embedded settings while shown or edited
    DrawSettings backupSet;     // the active values while an object's set is active for a moment
    DrawSettings clipboardSet;  // copy and paste of the Draw Settings flyout
    std::vector<hdi::core::Art> selectedObjects;
    // The anchor of the selected object and its place after each move; drawn while it has two points.
    std::vector<hdi::core::ArtboardPoint> objectMovePath;
    // The objects whose source is out in isolation mode (Edit Original), one at most a document, until the
    // isolation ends: no reload lists, marks or rebuilds them, and leaving isolation puts their source back.
    struct OriginalEdit {
        hdi::core::Art object;
        qorsuite::DocID document = 0;
    };
    std::vector<OriginalEdit> originalEdits;
    // The objects drawn anew for a setting Undo cannot take back (a preference, a draw setting kept in no
    // document), with the number of undo steps their document had then: the redraw went with the last of
    // them, so an Undo below it takes the drawing away while the setting stays in force.
    struct SettingRedraw {
        hdi::core::Art object;
        qorsuite::DocID document = 0;
        std::int32_t steps = 0;
    };
    std::vector<SettingRedraw> settingRedraws;
    // Set while the plug-in takes up what Undo or Redo gave back: the panels' refreshes mark no object to be
    // drawn anew, so each keeps the art the history held.
    bool keepRestoredArt = false;
    // The object being rebuilt, and the objects the host asked to update while it was: a rebuild that asks
    // the host to bring the document up to date must not have another rebuild run inside it (the inner one
    // would empty the result the outer one is still filling, and draw with the outer one's settings).
    hdi::core::Art rebuilding;
    std::vector<hdi::core::Art> rebuildsAfter;
    hdi::core::Art popArtPlaced;   // what the last expansion left
    // Problems met inside the host's update are shown once, not on every rebuild.
    std::vector<std::string> reportedProblems;
};

}  // namespace qor
