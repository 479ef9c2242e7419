#pragma once
// The one main object of the plug-in. It owns every framework object the plug-in creates and the working
// records the drawing features share; every callback the plug-in hands to the framework is one of its
// member functions. The entry hook creates it and the exit hook destroys it (plugin_entry.h).

#include "core/operation_params.h"
#include "engine/projection.h"
#include "platform/framework/annotator.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu_group.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/notifier.h"
#include "platform/framework/plugin.h"
#include "platform/framework/tool.h"
#include "platform/framework/values/path_style.h"
#include "platform/framework/values/rect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qor {

struct FastenerSpec;

class Plugin {
public:
    explicit Plugin(hdi::core::Plugin* framework);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Life-cycle callbacks; each does nothing while the plug-in is disabled.
    void startup();
    void postStartup();
    void preShutdown();
    void shutdown();

    hdi::core::Plugin* framework() const { return framework_; }

    // --- the tools' services the core calls ---------------------------------------------------------
    void registerArrowKeys();
    void unregisterArrowKeys();
    // Unregisters the drag keys and then the arrow keys; harmless when none is registered.
    void unregisterDragKeys();

    // --- host actions --------------------------------------------------------------------------------
    void registerActions();

    // --- state ----------------------------------------------------------------------------------------
    std::int32_t viewAtPoint = 0;
    Projection lastObjectProjection;
    std::int32_t faceCode = 0;

    // Cursors in the order the tools index them: framework types, then the plug-in's three pictures
    // (slots 9..11), loaded only when the plug-in is enabled.
    static constexpr std::size_t kCursorCount = 16;
    std::array<hdi::core::Cursor, kCursorCount> cursors;

    const FastenerSpec* currentFastenerPreset = nullptr;  // not owned; null at start-up and pre-shut-down
    std::int32_t fastenerToolNumber = -2;

    OperationParams operationParams;
    hdi::core::ArtboardRect zoneRect;
    hdi::core::PathStyle lineStyle;
    double lineStrokeWeight = 0;
    bool isolationEdit = false;

    // The fourteen tools in the order the shut-down removes them: Qor Tool, Line, Arc, Measure, Fastener,
    // Tangent Line, Rectangle, Ellipse, Scale, Rotate, Shear, Extrude, Auxiliary Axis, Zone.
    enum ToolIndex : std::size_t {
        kQorTool, kLineTool, kArcTool, kMeasureTool, kFastenerTool, kTangentTool, kRectTool, kEllipseTool,
        kScaleTool, kRotateTool, kShearTool, kExtrudeTool, kAuxAxisTool, kZoneTool, kToolCount
    };
    std::array<hdi::core::Tool, kToolCount> tools;
    std::int16_t currentToolNumber = 0;
    std::int16_t firstToolNumber = -2;

    hdi::core::Annotator annotator;
    Projection auxAxisProjection;
    bool savedRefPtsState = false;
    bool dragKeysRegistered = false;
    bool arrowKeysRegistered = false;

    // Menu items in the order the shut-down removes them, then the four groups, then the View menu's
    // reference-points item.
    std::vector<hdi::core::MenuItem> menuItems;
    std::vector<hdi::core::MenuGroup> menuGroups;
    hdi::core::MenuItem referencePointsItem;

    // The notifiers in the order the shut-down removes them.
    std::vector<hdi::core::Notifier> notifiers;

private:
    void loadPictureCursors();
    void destroyPanelWindows();
    void destroyDialogWindows();
    void createTools();
    void createMenus();
    void createNotifiersAndHandlers();
    void createAnnotator();

    hdi::core::Plugin* framework_ = nullptr;
};

}  // namespace qor
