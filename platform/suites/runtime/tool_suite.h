#pragma once
// The toolbox: tools in sets within groups, numbered by the host; the current tool; the cursor.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorToolSuite = "Qor Tool Suite";
inline constexpr int kQorToolSuiteVersion = 2;

// Placement numbers: kQorNewToolGroup opens a new group; kQorNewToolSet (0) opens a new set in the group.
inline constexpr std::int32_t kQorNewToolGroup = -2;
inline constexpr std::int32_t kQorNewToolSet = 0;
inline constexpr std::int32_t kQorNoToolNumber = -2;

struct QorToolSpec {
    const char* title = nullptr;
    const char* internalName = nullptr;
    std::int32_t iconKind = 0;
    std::int32_t lightIcon = 0;  // the larger sizes follow: +1 double, +2 one and a half
    std::int32_t darkIcon = 0;
    std::int32_t options = 0;
    std::int32_t groupToolNumber = kQorNewToolGroup;  // join the group of this tool
    std::int32_t setToolNumber = kQorNewToolSet;      // join the set of this tool
};

struct QorToolSuite {
    QorErr (*addTool)(void* pluginRef, const QorToolSpec* spec, QorHandle* tool, std::int32_t* number);
    QorErr (*removeTool)(QorHandle tool);
    std::int32_t (*toolNumber)(QorHandle tool);  // kQorNoToolNumber when unknown
    // Makes the tool current: the old tool is deselected first, then this one selected.
    QorErr (*selectTool)(QorHandle tool);
    QorHandle (*currentTool)();

    // Cursors: a built-in kind, or three PNG ids (1x, 1.5x, 2x) with a hot spot.
    QorErr (*setCursorKind)(std::int32_t kind);
    QorErr (*setCursorImages)(std::int32_t id1x, std::int32_t id15x, std::int32_t id2x, std::int32_t hotX,
                              std::int32_t hotY);

    // The modal dialog the host runs as the tool's options (a double click on its icon); 0: none.
    QorErr (*setOptionsDialog)(QorHandle tool, QorHandle dialog);
};

}  // extern "C"
