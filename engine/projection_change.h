#pragma once
// What follows a change of the current projection outside the record itself. The plug-in wires
// the three refresh steps to its panel, its document settings and its transformation objects
// (engine/current_view.cpp).

#include "geometry/projection.h"

#include <functional>

namespace qor {

struct ProjectionRefresh {
    std::function<void()> updateProjectionPanel;
    std::function<void()> writeDocumentData;
    // Reloads the selected transformation objects with their rebuild flag set.
    std::function<void()> reloadSelectedTransformationObjects;
};

// Makes record the current projection: assigns it, stops adopting the view of the CAD peer
// plug-in, then runs the refresh steps in their order; an unwired step is skipped.
void makeProjectionCurrent(const Projection& record, Projection& current, bool& useCADtoolsQor,
                           const ProjectionRefresh& refresh);

}  // namespace qor
