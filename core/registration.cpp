/*
 * Turns static tables of tools, menu groups, menu items, notifiers and message handlers into live
 * host objects, and keeps most of them in the plug-in's own members. The create methods walk these
 * tables in row order and wrap the member pointers they find there as host callbacks, so order and
 * indices in the tables are behaviour, not layout. Tools are placed in the toolbox through numbers
 * gathered along the way, starting from one shared through the host preferences. The global
 * settings have to hold their working values beforehand, since the stroke weight and the Lighting
 * item are taken from them once.
 */
#include "core/registration.h"

#include "core/global_settings.h"

#include "platform/framework/app_preferences.h"
#include "platform/framework/callback.h"
#include "platform/framework/dispatcher.h"
#include "platform/framework/menu_group.h"
#include "platform/framework/message.h"
#include "platform/framework/notifier.h"

#include <limits>

namespace qor {

namespace {
using P = Plugin;
constexpr const char* kSharedSection = "Mv";
constexpr const char* kBaseToolKey = "baseT";

// Table rows hold bare member pointers with no object; this joins one to the plug-in instance. The
// callback refers to that instance, so the object must stay alive and at the same address as long
// as the host can still call it. The handlers take no parameters, so they have to get the details
// of an event elsewhere.
hdi::core::__Callback<Plugin> bind(Plugin* p, PluginMember m) { return hdi::core::__Callback<Plugin>(p, m); }
}  // namespace

// clang-format off
const std::array<ToolSpec, Plugin::kToolCount> kToolTable{{
    {"Qor Tool", "QorTool", 18000, 18005, P::kQorTool, P::kQorTool,
     &P::onQorToolSelect, &P::onQorToolDeselect, &P::onQorToolTrackCursor,
     &P::onQorToolMouseDown, &P::onQorToolDrag, &P::onQorToolMouseUp},
    {"Qor Line Tool", "QorLineTool", 18030, 18035, P::kLineTool, P::kLineTool,
     &P::onLineToolSelect, &P::onFastenerToolDeselect, &P::onLineToolTrackCursor,
     &P::onLineToolMouseDown, &P::onLineToolDrag, &P::onLineToolMouseUp},
    {"Qor Fastener Tool", "QorFastenerTool", 18130, 18135, P::kFastenerTool, P::kLineTool,
     &P::onFastenerToolSelect, &P::onFastenerToolDeselect, &P::onFastenerToolTrackCursor,
     &P::onFastenerToolMouseDown, &P::onFastenerToolDrag, &P::onFastenerToolMouseUp},
    {"Qor Tangent Line Tool", "QorTangentTool", 18120, 18125, P::kTangentTool, P::kLineTool,
     &P::onTangentToolSelect, &P::onQorToolDeselect, &P::onTangentToolTrackCursor,
     &P::onTangentToolMouseDown, &P::onTangentToolDrag, &P::onTangentToolMouseUp},
    {"Qor Extrude Tool", "QorExtrudeTool", 18060, 18065, P::kExtrudeTool, P::kExtrudeTool,
     &P::onExtrudeToolSelect, &P::onQorToolDeselect, &P::onExtrudeToolTrackCursor,
     &P::onExtrudeToolMouseDown, &P::onExtrudeToolDrag, &P::onExtrudeToolMouseUp},
    {"Qor Measure Tool", "QorMeasureTool", 18070, 18075, P::kMeasureTool, P::kQorTool,
     &P::onMeasureToolSelect, &P::onQorToolDeselect, &P::onMeasureToolTrackCursor,
     &P::onMeasureToolMouseDown, &P::onMeasureToolDrag, &P::onMeasureToolMouseUp},
    {"Qor Rectangle Tool", "QorRectTool", 18080, 18085, P::kRectTool, P::kLineTool,
     &P::onRectToolSelect, &P::onRectToolDeselect, &P::onRectToolTrackCursor,
     &P::onRectToolMouseDown, &P::onRectToolDrag, &P::onRectToolMouseUp},
    {"Qor Ellipse Tool", "QorEllipseTool", 18050, 18055, P::kEllipseTool, P::kLineTool,
     &P::onEllipseToolSelect, &P::onEllipseToolDeselect, &P::onEllipseToolTrackCursor,
     &P::onEllipseToolMouseDown, &P::onEllipseToolDrag, &P::onEllipseToolMouseUp},
    {"Qor Arc Tool", "QorArcTool", 18010, 18015, P::kArcTool, P::kLineTool,
     &P::onArcToolSelect, &P::onArcToolDeselect, &P::onArcToolTrackCursor,
     &P::onArcToolMouseDown, &P::onArcToolDrag, &P::onArcToolMouseUp},
    {"Qor Scale Tool", "QorScaleTool", 18100, 18105, P::kScaleTool, P::kExtrudeTool,
     &P::onScaleToolSelect, &P::onRectToolDeselect, &P::onScaleToolTrackCursor,
     &P::onScaleToolMouseDown, &P::onScaleToolDrag, &P::onScaleToolMouseUp},
    {"Qor Rotate Tool", "QorRotateTool", 18090, 18095, P::kRotateTool, P::kScaleTool,
     &P::onRotateToolSelect, &P::onRectToolDeselect, &P::onRotateToolTrackCursor,
     &P::onRotateToolMouseDown, &P::onRotateToolDrag, &P::onRotateToolMouseUp},
    {"Qor Shear Tool", "QorShearTool", 18110, 18115, P::kShearTool, P::kScaleTool,
     &P::onShearToolSelect, &P::onShearToolDeselect, &P::onShearToolTrackCursor,
     &P::onShearToolMouseDown, &P::onShearToolDrag, &P::onShearToolMouseUp},
    {"Auxiliary Axis Tool", "AuxAxisTool", 18020, 18025, P::kAuxAxisTool, P::kQorTool,
     &P::onAuxAxisToolSelect, &P::onQorToolDeselect, &P::onAuxAxisToolTrackCursor,
     &P::onAuxAxisToolMouseDown, &P::onAuxAxisToolDrag, &P::onAuxAxisToolMouseUp},
    {"Qor Zone Tool", "QorZoneTool", 18040, 18045, P::kZoneTool, P::kQorTool,
     &P::onZoneToolSelect, &P::onQorToolDeselect, &P::onZoneToolTrackCursor,
     &P::onZoneToolMouseDown, &P::onZoneToolDrag, &P::onZoneToolMouseUp},
}};

// The row position is the number used in the `group` field of kMenuItemTable: 2 there means
// "Axonometric". Inserting or reordering rows here moves items to another menu unless those fields
// change too. The name alone does not identify a row, as the first two share theirs under
// different host groups.
const std::array<MenuGroupSpec, Plugin::kMenuGroupCount> kMenuGroupTable{{
    {hdi::core::kDocumentUtilitiesMenuGroup, "Quorvane"},
    {hdi::core::kToolPalettesMenuGroup, "Quorvane"},
    {hdi::core::kArrangeTransformMenuGroup, "Axonometric"},
    {hdi::core::kViewMenuGroup, "Go to Axonometric View"},
}};

// Items are created in this order. The size is written out by hand, here and in the header: a row
// too many does not compile, but a row too few leaves a zeroed one at the end, which createMenus
// would register in group 0 with a null text and callback and store over slot 0. Separators still
// name a callback, one that does nothing, because the loop binds one for any row.
const std::array<MenuItemSpec, 46> kMenuItemTable{{
    {0, 0, "Define Axonometric Zone", &P::defineAxonometricZone, P::kDefineAxonometricZoneItem},
    {0, 0, "Define Ortho Left Zone", &P::defineLeftZone, P::kDefineLeftZoneItem},
    {0, 0, "Define Ortho Right Zone", &P::defineRightZone, P::kDefineRightZoneItem},
    {0, 0, "Define Ortho Top (from left) Zone", &P::defineTopLeftZone, P::kDefineTopLeftZoneItem},
    {0, 0, "Define Ortho Top (from right) Zone", &P::defineTopRightZone, P::kDefineTopRightZoneItem},
    {0, 0, "Define Ortho Bottom (from left) Zone", &P::defineBottomLeftZone, P::kDefineBottomLeftZoneItem},
    {0, 0, "Define Ortho Bottom (from right) Zone", &P::defineBottomRightZone, P::kDefineBottomRightZoneItem},
    {0, 0, "Clear View Zones", &P::clearViewZones, P::kClearViewZonesItem},

    {1, 0, "Show all Quorvane panels", &P::showAllPanels, P::kShowAllPanelsItem},
    {1, 0, "Quorvane Control", &P::toggleControlBar, P::kControlItem},
    {1, 0, "Quorvane Projection", &P::toggleProjectionPanel, P::kProjectionItem},
    {1, 0, "Quorvane Draw Settings", &P::toggleDrawSettingsPanel, P::kDrawSettingsItem},
    {1, 0, "Quorvane Fasteners", &P::toggleFastenersPanel, P::kFastenersItem},
    {1, 0, "Quorvane Extrude", &P::toggleExtrudePanel, P::kExtrudeItem},
    {1, 0, "Quorvane Transformations", &P::toggleTransformationsPanel, P::kTransformationsItem},
    {1, 0, "Quorvane Auxiliary Projection", &P::toggleAuxProjectionPanel, P::kAuxProjectionItem},
    {1, 0, "Quorvane Lighting", &P::toggleLightingPanel, P::kLightingItem},
    {1, 0, "Quorvane Information", &P::toggleInformationPanel, P::kInformationItem},

    {2, 0, "Extrude Path", &P::onExtrudePathMenu, P::kExtrudePathItem},
    {2, 0, "", &P::ignoreEvent, kSeparator},
    {2, 0, "Project to Left", &P::projectToLeft, P::kProjectToLeftItem},
    {2, 0, "Project to Right", &P::projectToRight, P::kProjectToRightItem},
    {2, 0, "Project to Top (Left)", &P::projectToTopLeft, P::kProjectToTopLeftItem},
    {2, 0, "Project to Top (Right)", &P::projectToTopRight, P::kProjectToTopRightItem},
    {2, 0, "Project to Bottom (Left)", &P::projectToBottomLeft, P::kProjectToBottomLeftItem},
    {2, 0, "Project to Bottom (Right)", &P::projectToBottomRight, P::kProjectToBottomRightItem},
    {2, 0, "", &P::ignoreEvent, kSeparator},
    {2, 0, "Unproject (flatten) from Left", &P::unprojectFromLeft, P::kUnprojectFromLeftItem},
    {2, 0, "Unproject (flatten) from Right", &P::unprojectFromRight, P::kUnprojectFromRightItem},
    {2, 0, "Unproject (flatten) from Top (Left)", &P::unprojectFromTopLeft, P::kUnprojectFromTopLeftItem},
    {2, 0, "Unproject (flatten) from Top (Right)", &P::unprojectFromTopRight, P::kUnprojectFromTopRightItem},
    {2, 0, "Unproject (flatten) from Bottom (Left)", &P::unprojectFromBottomLeft, P::kUnprojectFromBottomLeftItem},
    {2, 0, "Unproject (flatten) from Bottom (Right)", &P::unprojectFromBottomRight, P::kUnprojectFromBottomRightItem},
    {2, 0, "", &P::ignoreEvent, kSeparator},
    {2, 0, "Axonometric Move...", &P::openMoveDialog, P::kMoveItem},

    {3, 0, "Axonometric View", &P::goToAxonometricView, P::kAxonometricViewItem},
    {3, 0, "Left View", &P::goToLeftView, P::kLeftViewItem},
    {3, 0, "Right View", &P::goToRightView, P::kRightViewItem},
    {3, 0, "Top (Left) View", &P::goToTopLeftView, P::kTopLeftViewItem},
    {3, 0, "Top (Right) View", &P::goToTopRightView, P::kTopRightViewItem},
    {3, 0, "Bottom (Left) View", &P::goToBottomLeftView, P::kBottomLeftViewItem},
    {3, 0, "Bottom (Right) View", &P::goToBottomRightView, P::kBottomRightViewItem},

    {kNoMenuGroup, hdi::core::kViewMenuGroup, "Show Qor Reference Points", &P::toggleReferencePoints, P::kReferencePointsItem},
    {kNoMenuGroup, hdi::core::kObjectUtilitiesMenuGroup, "Axonometric Primitive...", &P::openPrimitiveDialog, P::kPrimitiveItem},
    {kNoMenuGroup, hdi::core::kHelpMenuGroup, "Quorvane Documentation...", &P::openDocumentation, P::kDocumentationItem},
    {kNoMenuGroup, hdi::core::kHelpMenuGroup, "", &P::ignoreEvent, kSeparator},
}};

// The row order is the order of subscription, while the last number is the place in `notifiers`;
// the two differ on purpose. The first row, document closed, is subscribed first but kept at index
// 4. The slots must stay a permutation of 0 to 10, or one notifier would overwrite another. A row
// inserted among the first nine also pushes the ninth past the message handlers unless
// kNotifiersBeforeHandlers grows with it.
const std::array<NotifierSpec, Plugin::kNotifierCount> kNotifierTable{{
    {hdi::core::kDocumentClosedNotifier, &P::onDocumentClosed, 4},
    {hdi::core::kDocumentChangedNotifier, &P::onDocumentChanged, 3},
    {hdi::core::kDocumentAboutToCloseNotifier, &P::onDocumentAboutToClose, 5},
    {hdi::core::kDocumentRulerUnitChangedNotifier, &P::onRulerUnitChanged, 6},
    {hdi::core::kArtSelectionChangedNotifier, &P::onSelectionChanged, 0},
    {hdi::core::kBeforeIsolationModeChangedNotifier, &P::onBeforeIsolationModeChanged, 1},
    {hdi::core::kIsolationModeChangedNotifier, &P::onIsolationModeChanged, 2},
    {hdi::core::kToolSuspendedBySpacebarNotifier, &P::onToolSuspended, 7},
    {hdi::core::kToolResumedBySpacebarNotifier, &P::onToolResumed, 8},
    {hdi::core::kBeforeExpandCommandNotifier, &P::onBeforeExpandCommand, 9},
    {hdi::core::kArtSymbolSetDetailedChangeNotifier, &P::onSymbolSetChanged, 10},
}};

// Unlike notifiers, these have no slot: the registration leaves nothing in the plug-in's members.
const std::array<MessageHandlerSpec, 4> kMessageHandlerTable{{
    {hdi::core::kTransformAgainMessage, &P::onTransformAgain},
    {hdi::core::kActionMessage, &P::playAction},
    {hdi::core::kPluginArtUpdateMessage, &P::onPluginGroupUpdate},
    {hdi::core::kPluginArtNotifyEditsMessage, &P::onPluginGroupNotifyEdits},
}};
// clang-format on

std::int16_t readBaseToolNumber() {
    // Preset to "no tool", so a missing key gives the same answer as a stored 0.
    std::int32_t value = hdi::core::kNoToolNumber;
    hdi::core::AppPreferences::getInteger(kSharedSection, kBaseToolKey, value);
    // Tool numbers are 16-bit; anything else stored there names no tool.
    if (value == 0 || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return hdi::core::kNoToolNumber;
    // The cast loses nothing after the range test: 18 comes back as 18, while 40000 has already
    // been turned away instead of wrapping to a negative number.
    return static_cast<std::int16_t>(value);
}

void storeBaseToolNumber(std::int16_t toolNumber) {
    hdi::core::AppPreferences::setInteger(kSharedSection, kBaseToolKey, toolNumber);
}

// The key stays in place with the value 0, which readBaseToolNumber reports as no tool, so the
// next createTools starts a group afresh.
void clearBaseToolNumber() { hdi::core::AppPreferences::setInteger(kSharedSection, kBaseToolKey, 0); }

// Works only if the kQorTool row comes first: that pass sets firstToolNumber, which the later rows
// use as their group. The shared number is read once, before the loop, so the value stored during
// the first pass does not affect this run.
void Plugin::createTools() {
    const std::int16_t baseTool = readBaseToolNumber();
    for (const ToolSpec& spec : kToolTable) {
        const bool first = spec.slot == kQorTool;
        // Only the first tool looks at the shared number. If another plug-in has left one, the
        // first tool joins that group; the rest follow the first tool.
        const std::int16_t group = first ? baseTool : firstToolNumber;
        // A tool that joins a set needs the number of one created earlier, so its row must come
        // after the row it names. Rotate, for example, names Scale, which in turn named Extrude;
        // with Rotate above Scale, the number read here would not have been set yet.
        const std::int16_t set = spec.setOf == spec.slot ? hdi::core::kNewToolSet : toolNumbers[spec.setOf];
        hdi::core::Tool& tool = tools[spec.slot];
        // Assigned into the member before the callbacks are set, so they go onto the object that
        // is kept.
        tool = hdi::core::Tool(spec.title, spec.internalName, kToolIconKind, spec.lightIcon, spec.darkIcon,
                               kToolOptions, group, set);
        tool.setMouseDownCallback(bind(this, spec.mouseDown));
        tool.setDragCallback(bind(this, spec.drag));
        tool.setMouseUpCallback(bind(this, spec.mouseUp));
        tool.setSelectCallback(bind(this, spec.select));
        tool.setReselectCallback(bind(this, spec.select));
        tool.setDeselectCallback(bind(this, spec.deselect));
        tool.setTrackCursorCallback(bind(this, spec.trackCursor));
        // Recorded in the same pass, because a later row may look it up through its `setOf`.
        toolNumbers[spec.slot] = tool.number();
        if (first) {
            firstToolNumber = tool.number();
            // Written only when no number was found; a group head named by another plug-in is left
            // as it is.
            if (baseTool == hdi::core::kNoToolNumber) storeBaseToolNumber(firstToolNumber);
        }
        if (spec.slot == kFastenerTool) fastenerToolNumber = tool.number();
        // Copies the default of this moment; a later change of `defaultWt` does not reach the line
        // tool from here.
        if (spec.slot == kLineTool) lineStrokeWeight = gGlobals.defaultWt;
    }
}

void Plugin::createMenus() {
    // The groups come first because the items below are built from these objects.
    for (std::size_t g = 0; g < kMenuGroupCount; ++g)
        menuGroups[g] = hdi::core::MenuGroup(kMenuGroupTable[g].hostGroupCode, kMenuGroupTable[g].name);
    for (const MenuItemSpec& spec : kMenuItemTable) {
        // Decided once, here. When the item is skipped its slot in `menuItems` keeps its
        // default-constructed value, so code that uses kLightingItem must allow for that.
        if (spec.slot == kLightingItem && !gGlobals.showLightOptions) continue;
        const auto callback = bind(this, spec.callback);
        // Just one of the two placements counts: `hostGroupCode` is ignored for a row with a
        // group, which is why those rows carry 0.
        hdi::core::MenuItem item =
            spec.group == kNoMenuGroup
                ? hdi::core::MenuItem(spec.hostGroupCode, spec.text, callback)
                : hdi::core::MenuItem(menuGroups[static_cast<std::size_t>(spec.group)], spec.text, callback);
        // kSeparator equals kMenuItemCount, one past the last menu slot, so it must not be used as
        // an index.
        if (spec.slot != kSeparator) menuItems[spec.slot] = item;
    }
    if (framework_) framework_->setMenuUpdateCallback(bind(this, &Plugin::updateMenus));
}

void Plugin::createNotifiersAndHandlers() {
    // Without a framework there is no dispatcher, and the `notifiers` members stay as they were.
    if (!framework_) return;
    hdi::core::Dispatcher& dispatcher = framework_->dispatcher();
    auto subscribe = [&](const NotifierSpec& spec) {
        // Stored in its slot first, then the stored member is what the dispatcher is given.
        notifiers[spec.slot] = hdi::core::Notifier(spec.code, bind(this, spec.handler));
        dispatcher.addNotifier(notifiers[spec.slot]);
    };
    for (std::size_t i = 0; i < kNotifiersBeforeHandlers; ++i) subscribe(kNotifierTable[i]);
    for (const MessageHandlerSpec& spec : kMessageHandlerTable)
        dispatcher.addMessageHandler(spec.type, bind(this, spec.handler));
    for (std::size_t i = kNotifiersBeforeHandlers; i < kNotifierTable.size(); ++i) subscribe(kNotifierTable[i]);
}

void Plugin::createAnnotator() {
    annotator = hdi::core::Annotator(kAnnotatorName, bind(this, &Plugin::drawAnnotations));
    // Switched off before the dispatcher learns of it, so drawAnnotations is not called until
    // something activates the annotator.
    annotator.deactivate();
    if (framework_) framework_->dispatcher().addAnnotator(annotator);
}

}  // namespace qor
