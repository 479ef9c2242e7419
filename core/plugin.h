#pragma once
// The one main object of the plug-in. It owns every framework object the plug-in creates and the working
// records the drawing features share; every callback the plug-in hands to the framework is one of its
// member functions. The entry hook creates it and the exit hook destroys it (plugin_entry.h).

#include "core/operation_params.h"
#include "core/state_owner.h"
#include "geometry/projection.h"
#include "platform/framework/annotator.h"
#include "platform/framework/art.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu_group.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/notifier.h"
#include "platform/framework/plugin.h"
#include "platform/framework/tool.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/widget.h"
#include "platform/suites/ai/host_color.h"
#include "platform/values/path_style.h"
#include "platform/values/rect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor {

struct FastenerSpec;
struct GizmoObject;

// The subsystems' working states. Each is declared in its own folder, made and deleted by that folder's
// *_states.cpp and owned here through a StateOwner (core/state_owner.h), so this header includes none of them.
// objects/
struct TransformationObjectsState;
// tools/
struct LineToolsState;  struct MeasureState;  struct ToolFrameState;  struct ZoneToolState;
// ui/
struct ArcDialog;  struct AuxProjectionPanelState;  struct AxisDialogs;  struct CadLinkState;  struct InterfaceState;
struct LightingWidgets;  struct PrimitiveDialog;  struct ShapeDialog;  struct TransformationsPanelState;
struct WorkingContextUi;
// fasteners/
struct FastenerBuildState;  struct FastenerLibraryState;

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

    // --- tool callbacks (select doubles as reselect) ----------------------------------------------------
    void onQorToolSelect();     void onQorToolDeselect();     void onQorToolTrackCursor();
    void onQorToolMouseDown();  void onQorToolDrag();         void onQorToolMouseUp();
    void onLineToolSelect();    void onLineToolTrackCursor();  void onLineToolMouseDown();
    void onLineToolDrag();      void onLineToolMouseUp();
    void onFastenerToolSelect();     void onFastenerToolDeselect();  void onFastenerToolTrackCursor();
    void onFastenerToolMouseDown();  void onFastenerToolDrag();      void onFastenerToolMouseUp();
    void onTangentToolSelect();  void onTangentToolTrackCursor();  void onTangentToolMouseDown();
    void onTangentToolDrag();    void onTangentToolMouseUp();
    void onExtrudeToolSelect();  void onExtrudeToolTrackCursor();  void onExtrudeToolMouseDown();
    void onExtrudeToolDrag();    void onExtrudeToolMouseUp();
    void onMeasureToolSelect();  void onMeasureToolTrackCursor();  void onMeasureToolMouseDown();
    void onMeasureToolDrag();    void onMeasureToolMouseUp();
    // The arc centre the Measure tool waits with after a click (none: the next drag measures a distance).
    std::optional<hdi::core::ArtboardPoint> measureCentre() const;
    void setMeasureCentre(std::optional<hdi::core::ArtboardPoint> centre);
    void onRectToolSelect();     void onRectToolDeselect();  void onRectToolTrackCursor();
    void onRectToolMouseDown();  void onRectToolDrag();      void onRectToolMouseUp();
    void onEllipseToolSelect();     void onEllipseToolDeselect();  void onEllipseToolTrackCursor();
    void onEllipseToolMouseDown();  void onEllipseToolDrag();      void onEllipseToolMouseUp();
    void onArcToolSelect();     void onArcToolDeselect();  void onArcToolTrackCursor();
    void onArcToolMouseDown();  void onArcToolDrag();      void onArcToolMouseUp();
    void onScaleToolSelect();  void onScaleToolTrackCursor();  void onScaleToolMouseDown();
    void onScaleToolDrag();    void onScaleToolMouseUp();
    void onRotateToolSelect();  void onRotateToolTrackCursor();  void onRotateToolMouseDown();
    void onRotateToolDrag();    void onRotateToolMouseUp();
    void onShearToolSelect();     void onShearToolDeselect();  void onShearToolTrackCursor();
    void onShearToolMouseDown();  void onShearToolDrag();      void onShearToolMouseUp();
    void onAuxAxisToolSelect();  void onAuxAxisToolTrackCursor();  void onAuxAxisToolMouseDown();
    void onAuxAxisToolDrag();    void onAuxAxisToolMouseUp();
    void onZoneToolSelect();  void onZoneToolTrackCursor();  void onZoneToolMouseDown();
    void onZoneToolDrag();    void onZoneToolMouseUp();
    // The annotator's draw callback.
    void drawAnnotations();

    // --- menu commands -----------------------------------------------------------------------------------
    void defineAxonometricZone();  void defineLeftZone();  void defineRightZone();
    void defineTopLeftZone();  void defineTopRightZone();  void defineBottomLeftZone();
    void defineBottomRightZone();  void clearViewZones();
    void showAllPanels();  void toggleControlBar();  void toggleProjectionPanel();  void toggleDrawSettingsPanel();
    void toggleFastenersPanel();  void toggleExtrudePanel();  void toggleTransformationsPanel();
    void toggleAuxProjectionPanel();  void toggleLightingPanel();  void toggleInformationPanel();
    void onExtrudePathMenu();
    void projectToLeft();  void projectToRight();  void projectToTopLeft();  void projectToTopRight();
    void projectToBottomLeft();  void projectToBottomRight();
    void unprojectFromLeft();  void unprojectFromRight();  void unprojectFromTopLeft();  void unprojectFromTopRight();
    void unprojectFromBottomLeft();  void unprojectFromBottomRight();
    // The four face buttons of the Projection panel and the control bar: a click projects onto the face,
    // Shift-click flattens from it, Alt works on a copy (ui/project_commands.cpp).
    void projectLeftButton();  void projectTopLeftButton();  void projectTopRightButton();  void projectRightButton();
    void openMoveDialog();
    void goToAxonometricView();  void goToLeftView();  void goToRightView();  void goToTopLeftView();
    void goToTopRightView();  void goToBottomLeftView();  void goToBottomRightView();
    void toggleReferencePoints();
    void openPrimitiveDialog();
    void openDocumentation();
    // Before the host shows its menus: enables the items and names the reference-points item.
    void updateMenus();
    // For callbacks that must exist and do nothing (the separators).
    void ignoreEvent();

    // --- host notifications and messages ----------------------------------------------------------------
    void onDocumentClosed();  void onDocumentChanged();  void onDocumentAboutToClose();  void onRulerUnitChanged();
    void onSelectionChanged();  void onBeforeIsolationModeChanged();  void onIsolationModeChanged();
    void onToolSuspended();  void onToolResumed();  void onBeforeExpandCommand();  void onSymbolSetChanged();
    void onTransformAgain();
    void onPluginGroupUpdate();
    void onPluginGroupNotifyEdits();

    // --- the current view --------------------------------------------------------------------------------
    // Makes the view of this tilt and turn (no spin), or of these X and Z axis angles, the current
    // projection, leaves the CADtools view, and writes the document settings.
    void setProjectionFromTiltTurn(double tilt, double turn);
    void setProjectionFromAxes(double xAxis, double zAxis);

    // --- view zones and the axis gizmo (tools/zone_services.cpp, engine/axis_gizmo.cpp) -------------------
    // Defines zone 0..6 from zoneRect, or first makes zoneRect the selection's bounds with a margin.
    void defineViewZone(int index, bool fromSelection);
    // Sets viewAtPoint to the view of p; the unset point stands for the cursor of the current tool event.
    void findViewAtPoint(hdi::core::ArtboardPoint p);
    // The first defined zone whose view rectangle, grown by 5 pixels, holds the cursor of the current tool
    // event: its index and the handle under the cursor (1..9 as on a keypad, 5 unused; 0 for none). False
    // leaves both outputs untouched.
    bool hitTestZones(double handleSize, int& zoneOut, int& handleOut) const;
    // Fills the gizmo lists of gGlobals.xformAxis for the current transformation object (null: none) and its
    // projection; the unset pin stands for the object's anchor.
    void buildAxisGizmo(Projection projection, hdi::core::ArtboardPoint pin, const GizmoObject* object);
    std::vector<hdi::core::Point> gizmoArrowX, gizmoArrowY, gizmoArrowZ;        // tail, centre, tip
    std::vector<hdi::core::SegPoint> gizmoRingX, gizmoRingY, gizmoRingZ;        // closed loop of four arcs

    // --- host actions (host_actions.h) ---------------------------------------------------------------
    // Registers the eight action events; nothing without the action manager suite.
    void registerActions();
    // Records action 1..8 from the last-operation parameters while the host records and no gesture is
    // under way; any other number records nothing.
    void recordAction(int action);
    // The "Do Action" handler: reads the played event's values and runs its operation or its dialog.
    void playAction();

    // --- the operations a played-back action runs --------------------------------------------------------
    // Each acts on the current selection with the plug-in's settings, keeps what it did in the last-operation
    // parameters and returns whether it acted.
    // With `placed` (a played recording), the art is placed as it says, and copied only when `copy` says so.
    bool projectSelection(int plane, bool copy, hdi::core::ArtboardPoint pin, Projection projection,
                          std::optional<ProjectionPlacement> placed = std::nullopt);
    // Onto the free plane turned to a screen direction, as a free extrusion along it projects first.
    bool projectOntoFreePlane(hdi::core::Angle direction, bool copy,
                              std::optional<ProjectionPlacement> placed = std::nullopt);
    bool moveSelection(bool copy);  // by gGlobals.downPoint -> gGlobals.dragPoint
    bool scaleSelectionInPlane(int plane, double sx, double sy, bool copy, Projection projection);
    bool rotateSelectionInPlane(int plane, double angle, bool copy, Projection projection);
    bool shearSelectionInPlane(int plane, double amount, double axisAngle, bool copy);
    // The pin of the in-plane commands: the centre of the selection's bounds.
    hdi::core::ArtboardPoint selectionCentre() const;
    // Extrudes the selection from the last-operation parameters (the pin (2048, 2048): none given), tags
    // the result, records the host actions and sets the undo texts.
    void performExtrude(hdi::core::ArtboardPoint pin);

    // --- extrusion driver, compound paths, cut-outs, draw settings on flat art (engine/) ---------------
    // The working projection must be set first: the extrusion runs along its Z axis. `full` false draws
    // the outline preview. Results are restacked in painter's order and selected.
    std::vector<hdi::core::Art> extrudeSelection(double depth, bool full, bool seated);
    hdi::core::Art extrudeArtTree(hdi::core::Art art, double depth, bool seated);
    std::vector<hdi::core::Art> extrudeArtList(const std::vector<hdi::core::Art>& list, double depth, bool full,
                                               bool seated);
    // A compound path as a whole, split into its separate outlines when it has several.
    hdi::core::Art extrudeCompoundGroup(hdi::core::Art art, hdi::core::Angle direction, double depth, bool seated);
    // One outline with its holes.
    hdi::core::Art extrudeCompoundPath(hdi::core::Art art, hdi::core::Angle direction, double depth, bool seated);
    // The shape as a hole cut into a surface ("Qor Cutout Art").
    hdi::core::Art cutOutArt(hdi::core::Art art, double depth);
    // The draw settings on flat projected art, outlines split into sides seen along `direction`.
    hdi::core::Art applyDrawSettingsToPath(hdi::core::Art art, hdi::core::Angle direction, bool invert,
                                           Projection projection, bool applyWidths);
    std::vector<hdi::core::Art> applyDrawSettingsToArtList(const std::vector<hdi::core::Art>& list,
                                                           hdi::core::Angle direction, Projection projection);
    hdi::core::Art applyDrawSettingsToArt(hdi::core::Art art, hdi::core::Angle direction, Projection projection);
    std::vector<hdi::core::Art> applyDrawSettingsToSelection(hdi::core::Angle direction, Projection projection);
    // The draw settings on the selection just projected onto a face (plane 7 to 12), along that face's depth,
    // as the face buttons apply them, whatever "Draw Settings to projected art" holds (ui/project_commands.cpp).
    void applyDrawSettingsToProjected(int plane);

    // --- path extrusion (engine/path_extrusion.cpp) ---------------------------------------------------
    // Turns one path into a drawn solid along the working projection's depth axis with the active draw
    // settings; `direction` is not consulted. Returns the group made, the art itself when it is not a
    // path, and nothing for no art or an inverted hole in cut-out mode.
    hdi::core::Art extrudePath(hdi::core::Art art, hdi::core::Angle direction, double depth, bool invert,
                               bool cleanUp, bool compoundPart, bool seated);

    // --- path clean-up, outline extrusion and shading (engine/) ----------------------------------------
    // With the plug-in's step distance, working projection, detail width and light values.
    bool cleanUpPathSegments(hdi::core::Art::Path path, bool fine);
    hdi::core::Art extrudePathOutline(hdi::core::Art art, double depth);
    // The shading ramp of a colour becomes the current ramp (gGlobals.currentRamp) and is returned.
    qorsuite::ai::GradientHandle makeRampSwatch(const hdi::core::ArtColor& colour, bool keepAsSwatch, bool replace);
    qorsuite::ai::HostColor buildRampGradient(const hdi::core::ArtColor& colour, const std::string& name, bool replace);
    // The shade of a curved side panel: a flat colour or a linear gradient across it.
    qorsuite::ai::HostColor buildCurvedFaceGradient(const hdi::core::Art& piece);
    hdi::core::PathStyle applyPanelGradient(hdi::core::PathStyle& style, const hdi::core::Art& piece,
                                            const std::string& groupName, const std::string& swatchName,
                                            hdi::core::Art panel);

    // --- numeric dialogs ------------------------------------------------------------------------------
    enum class NumericDialog { None, Scale, Rotate, Shear, Move, Rectangle, Ellipse };
    void updateScaleDialog(bool keepValues);
    void updateRotateDialog(bool keepValues);
    void updateShearDialog(bool keepValues);
    void updateMoveDialog();
    void updateRectangleDialog(bool keepSizes);
    void updateEllipseDialog();
    void createRectangleFromDialog();
    void createEllipseFromDialog();
    // Runs the dialog modally; true when its OK carried the operation out.
    bool runNumericDialog(NumericDialog which);
    NumericDialog lastNumericDialog = NumericDialog::None;  // the dialog run last
    bool numericDialogApplied = false;  // set by the dialogs' OK handlers once their operation ran
    // A played-back action opened with its dialog (ui/axis_dialogs.cpp, ui/move_dialog.cpp,
    // ui/shape_dialogs.cpp): the dialog shows the recorded face and values, and OK then does what playing
    // without the dialog does. Unless OK carries the operation out, everything the playback filled the dialog
    // from is put back, so that the user's next dialog starts where the user left it.
    // Scale (first, second: the factors), rotate (first: the angle) or shear (first, second: amount, axis).
    // `anchor`: the point the recording turned about (unset: the middle of the selection).
    void playAxisDialog(NumericDialog which, int plane, double first, double second, bool copy,
                        hdi::core::ArtboardPoint anchor);
    // The recorded vector on the artboard (none: the fields stay as they are) and the face it was made on
    // (0: none recorded).
    void playMoveDialog(std::optional<hdi::core::ArtboardPoint> vector, std::int32_t face, bool copy);
    // How a recorded shape was made: dragged with its tool (else in its dialog), with the draw settings
    // applied, and which of its sides the drag drew reversed (1 the width, 2 the height).
    struct PlayedShape {
        bool dragged = false;
        bool styled = false;
        std::int32_t reversed = 0;
    };
    // A recorded shape, on the face code and plane it was recorded with (a plane of another face: the face
    // code's plane in the view now), with its dialog shown or made at once, made as the recording says.
    void playShape(NumericDialog which, bool withDialog, std::int32_t face, int plane,
                   hdi::core::ArtboardPoint location, double width, double height, double depth, PlayedShape made);
    // A played drag of the Rectangle or Ellipse tool: its flat shape `flat`, made by the dialog about the
    // recorded location, is projected onto `plane` as the drag projected it (about that location, which it
    // keeps), tagged, left alone in no selection, styled with the draw settings when `styled` (the result then
    // selected), recorded and named for undo. False, with nothing left, when the shape would leave the
    // artboard (told) (tools/shape_tools.cpp).
    bool finishDraggedShape(NumericDialog which, hdi::core::Art flat, int plane, std::int32_t reversed, bool styled);
    // A played action that works on the selection, played without its dialog, tells why it did nothing as
    // its dialog's OK would: with nothing selected "Please select art to <verb>." (false), and for an
    // operation in a plane of `projection` that refused, a face the view shows edge-on.
    bool hasSelectionToPlayOn(const char* verb);
    void tellWhyPlayedRefused(const char* verb, int plane, const Projection& projection);

    // --- the Scale, Rotate, Shear and Move dialogs (ui/axis_dialogs.cpp, ui/move_dialog.cpp) -------------
    void cycleScalePlane();  void cycleRotatePlane();  void cycleShearPlane();
    void pickAxisFaceLeft();  void pickAxisFaceRight();  void pickAxisFaceTop();
    void scaleFromDialog();  void rotateFromDialog();  void shearFromDialog();
    void cycleMovePlane();  void pickMoveFace();
    void convertMoveOffsetsToPolar();  void onMoveVerticalChanged();
    void convertMovePolarToOffsets();  void onMoveAngleChanged();
    void moveFromDialog();
    StateOwner<AxisDialogs> axisDialogsOwner = makeState<AxisDialogs>();
    AxisDialogs& axisDialogs = *axisDialogsOwner;

    // --- fasteners (fasteners/) ---------------------------------------------------------------------------
    // Builds the Fasteners panel and its flyout, reads the size table into the preset tree, fills the panel
    // and schedules its refresh 3 seconds later. Runs once, after the post-start-up message.
    void buildFastenersPanel();
    // The built panel joins the interface: its widgets follow whether a document is open.
    void connectFastenersPanel();
    // The panel's window (the Window menu shows and hides it).
    hdi::core::Panel& fastenersPanel();
    void loadFastenerPresets();
    void applyFastenerPreset();
    // Makes row n the current preset; an index outside the table changes nothing.
    void selectFastenerPreset(std::int32_t n);
    // Up and Down while the Fastener tool drags: the next or previous size of the same standard.
    void stepFastenerSize(int step);
    // Left and Right while the Fastener tool drags: the shank length a step shorter or longer.
    void stepFastenerLength(int direction);
    // The shank length within the range the drawing scale in force gives it: a length a scale change put beyond
    // it is told and brought to the bound. True when it was.
    bool fitFastenerLengthToScale();
    void onFastenerPresetChosen();
    void updateFastenerPresetLabel();
    void updateFastenerPanel();
    void readFastenerOptions();
    void layoutFastenersPanel();
    void onScrewToggled();  void onBoltToggled();  void onWasher1Toggled();  void onWasher2Toggled();
    void onNutToggled();  void onHoleToggled();  void onThreadedToggled();  void onFlowLinesToggled();
    void onSeatedToggled();  void onCoarseToggled();  void onReversedToggled();
    void onSpacingTightClicked();  void onSpacingMediumClicked();  void onSpacingLooseClicked();
    void onFacingLeftClicked();  void onFacingTopClicked();  void onFacingRightClicked();  void onFacingAuxClicked();
    void onScrewTypeChosen();  void onBoltTypeChosen();  void onWasher1TypeChosen();  void onWasher2TypeChosen();
    void onNutTypeChosen();
    void onShankLengthLabelClicked();
    void onShankLengthChanged();
    void onFastenersFlyout();
    void updateFastenersFlyout();
    void onFastenerPanelRefreshDue();
    StateOwner<FastenerLibraryState> fastenersOwner = makeState<FastenerLibraryState>();
    FastenerLibraryState& fasteners = *fastenersOwner;

    // --- fastener parts, the stack and the symbol library (fasteners/) -----------------------------------
    // Each part is drawn about the origin and returns its art, or none.
    hdi::core::Art buildScrew(double diameter, int headType, int plane, bool seated, bool reversed);
    hdi::core::Art buildHexFastener(double diameter, int index, int plane, bool seated, bool reversed);
    hdi::core::Art buildWasher(double diameter, int variation, int plane, bool seated, bool reversed);
    hdi::core::Art buildHole(double diameter, double depth, int plane);
    hdi::core::Art extrudeFastenerShank(hdi::core::Art section, int plane);
    // The stack at p as the panel's settings say, turned into the facing plane; the items in the order made.
    std::vector<hdi::core::Art> createFasteners(hdi::core::ArtboardPoint p);
    void onCreateFastenersClicked();
    // A placed, scaled, restyled copy of a library symbol, or none.
    hdi::core::Art readFastenerSymbolNotes(hdi::core::Art symbol, double b, double c, double d, bool& reversed,
                                           hdi::core::Art& extrusionPart, hdi::core::PathStyle style);
    void loadFastenerSymbols();
    void checkFastenerLibrary();
    void startFastenerDownload();
    void onFastenerLibraryDownloaded();
    void showFastenerDownloadHelp();
    // The Fastener tool's own steps, run inside the tool frame's common ones.
    void trackFastenerTool();  void fastenerToolMouseDown();  void fastenerToolDrag();  void fastenerToolMouseUp();
    // Alt-click: takes the clicked fastener's preset, kind, type and length into the panel.
    void importFastenerSettings(hdi::core::Art art);
    StateOwner<FastenerBuildState> fastenerBuildOwner = makeState<FastenerBuildState>();
    FastenerBuildState& fastenerBuild = *fastenerBuildOwner;

    // --- panels, dialogs and the control bar (ui/) ------------------------------------------------------
    // Shown callback of six panels and the document notifications: enables what needs a document and
    // refreshes every panel.
    void refreshPanelsForDocument();
    // Builds the control bar, the panels, their flyouts and the dialogs, in that order (post-start-up).
    void buildInterface();
    // Runs the text prompt and returns the answer, which the prompt's field keeps (empty: cancelled).
    std::string askForText(const std::string& prompt, const std::string& defaultText);
    void cancelTextPrompt();
    void openPreferencesOnDoubleClick();
    void showProjectionPanelOnDoubleClick();
    void onUseSimplePanelClicked();
    void closeSetupWindow();
    // A click counts as a double click when it comes less than 0.3 s after the last click of any tool or
    // control; every click stores its time.
    bool isDoubleClick();
    void updateControlBar();
    void onControlBarUpdate();
    void toggleAlwaysCopy();  void toggleUseReferencePoints();  void toggleRotateEllipses();
    void toggleDrawSettingsToProjectedArt();
    void setAlwaysCopyIcon(bool on);  void setReferencePointsIcon(bool on);  void setRotateEllipsesIcon(bool on);
    void setStrokeWidthsIcon(bool on);
    void setCompactProjectionPanel(bool compact);
    void updateProjectionPanel();
    void applyTurnField();  void applyTiltField();
    void onLeftAxisField();  void onRightAxisField();
    bool applyLeftAxisField();  bool applyRightAxisField();
    // The fields the arrow keys step: the Projection panel's tilt, turn and axis fields and the
    // Transformations panel's operation value and distance fields (ui/stepping_fields.cpp).
    std::vector<hdi::core::Widget> steppingFields() const;
    // Up and Down on the Projection panel's tilt, turn and axis fields; false when none has the focus.
    bool nudgeProjectionField(bool up);
    // Left and Right on its turn field: unrounded steps.
    void nudgeTurnUnrounded(bool up);
    void fillLeftAxisOnDoubleClick();  void fillRightAxisOnDoubleClick();
    void selectProjectionPreset();  void saveProjectionPreset();  void deleteProjectionPreset();
    void drawProjectionPreview();
    void drawTiltDial();  void onTiltDialDown();  void onTiltDialDrag();  void onTiltDialUp();
    void onTiltDialEnter();  void onTiltDialLeave();
    void drawTurnDial();  void onTurnDialDown();  void onTurnDialDrag();  void onTurnDialUp();
    void onTurnDialEnter();  void onTurnDialLeave();
    void updateDrawSettingsPanel();
    void setFillNone();  void setFillWhite();  void setFillObjectColor();  void setFillShadedColor();
    void setApplyStrokeWidths();  void setVariedWidths();  void setSeated();  void setLayered();
    void setExtrudeHiddenFaces();  void setInvertExtrusion();  void setWhiteBackground();
    void setSeparateSegments();  void setAutoConcatenate();
    void setInvertOpen();  void setInvertRecessed();  void setInvertCutout();
    void setLayerByDivisions();  void setLayerByDistance();  void setForeshortenLayers();
    void applyLayerDistanceField();  void applyLayerCountField();
    void applyOutlineWidthField();  void applyDetailWidthField();
    void onDrawSettingsFlyout();  void updateDrawSettingsFlyout();
    void updateExtrudePanel();
    // The Extrude tool's drag in the Extrude panel: its project box, the depth as the distance (divided by
    // the Z scale when the panel foreshortens) and the angle in degrees.
    void showExtrudeToolDrag(double depth, double zScale, double angle);
    void updateExtrudeDirectionButtons();
    void setExtrudeDirection(int button);
    void pickExtrudeDirection1();  void pickExtrudeDirection2();  void pickExtrudeDirection3();
    void pickExtrudeDirection4();  void pickExtrudeDirection5();  void pickExtrudeDirection6();
    void applyExtrudeDistanceField();  void applyExtrudeAngleField();
    void fillExtrudeDistanceOnDoubleClick();  void fillExtrudeAngleOnDoubleClick();
    void onProjectOrthoArtChecked();  void onExtrudeForeshortenChecked();
    void extrudeFromPanel();  void moveFromExtrudePanel();
    StateOwner<InterfaceState> uiOwner = makeState<InterfaceState>();
    InterfaceState& ui = *uiOwner;

    // --- projection presets and the CADtools link (ui/projection_presets.cpp, ui/cad_link.cpp) ----------
    // Fills the Projection panel's preset popup from the preferences, first entry chosen (post-start-up).
    void fillProjectionPresetPopup();
    // Chooses the entry of the current view, or shows the blank entry; true when one matched.
    bool selectMatchingProjectionPreset();
    // Writes the popup's entries into "projectionMenuData" and saves the preferences.
    void storeProjectionPresets();
    void buildCadStatusWindow();
    // Adopts the CADtools view and scale; true when a view was obtained. `explicitRequest`: the user asked.
    bool syncWithCadPlugin(bool explicitRequest);
    bool readCadSettingsFromDocument();
    StateOwner<CadLinkState> cadLinkOwner = makeState<CadLinkState>();
    CadLinkState& cadLink = *cadLinkOwner;

    // --- transformation objects (objects/) -------------------------------------------------------------
    // The Create button: undo texts, then the selection becomes one object (Alt: copies of it).
    // The selection-change step of the objects: the selected objects and their embedded draw settings.
    void loadObjectsForSelection();
    void onCreateTransformationObjectClicked();
    void createTransformationObject();
    // Throws the object's result away and builds it again from its source and record; `full` (or the
    // preview option) extrudes and applies draw settings, else only outline extrusions are drawn.
    void rebuildTransformationObject(hdi::core::Art object, bool full);
    // One rebuild itself, never nested in another: rebuildTransformationObject is the way in.
    void buildObjectResult(hdi::core::Art object, bool full);
    // A selected object as Undo or Redo gave it back, art and all: its anchor, moves and view are taken up
    // as a rebuild would take them, and its art is left as it is.
    void followRestoredObject(hdi::core::Art object);
    void editOriginal();
    void onExpandClicked();
    // Bakes a full rebuild into plain art and removes the object; the art left, or empty.
    hdi::core::Art expandTransformationObject(hdi::core::Art object);
    void releaseTransformationObject();
    // The project command's hook: moves the object's anchor onto its projection, sets its orientation. The
    // anchor is placed as plain art is: about the pin and onto the landing the command placed its art by
    // (with a bare pin: as the settings in force place art about it).
    bool projectTransformationObject(hdi::core::Art object, int plane, Projection projection,
                                     hdi::core::ArtboardPoint pin);
    bool projectTransformationObject(hdi::core::Art object, int plane, Projection projection,
                                     ProjectionPlacement placed);
    // The box round the object, result and source, as projectTransformationObject and the rebuild after it
    // will leave it; nothing changes. None for other art and an object whose record cannot be read.
    std::optional<hdi::core::ArtboardRect> projectedObjectBox(hdi::core::Art object, int plane, Projection projection,
                                                              ProjectionPlacement placed);
    bool makeAdaptiveMask(hdi::core::Art object);
    void rebuildAdaptiveMask(hdi::core::Art object);
    // The drawing scale ratio stored with an object (empty art: the current object).
    double readObjectScaleRatio(hdi::core::Art object = hdi::core::Art());
    bool setObjectAnchorOffset(hdi::core::ArtboardPoint offset);
    bool setObjectMoveOffset(hdi::core::ArtboardPoint offset);
    // Asks for a percentage and scales the selected objects by it.
    void scaleTransformationObjects();
    void captureObjectDrawSettings();
    void backupDrawSettings();
    void applyObjectDrawSettings();
    void restoreDrawSettings();
    bool loadEmbeddedDrawSettings(hdi::core::Art object = hdi::core::Art());
    void saveEmbeddedDrawSettings();
    void removeEmbeddedDrawSettings();
    bool hasEmbeddedDrawSettings(hdi::core::Art object = hdi::core::Art()) const;
    hdi::core::Art findSelectedTransformationObject();
    // The current document's object whose source is out in isolation mode (Edit Original), or none; whether
    // an object (of any open document) is so; the end of an object's edit.
    hdi::core::Art objectBeingEdited() const;
    bool isBeingEdited(const hdi::core::Art& object) const;
    void endOriginalEdit(const hdi::core::Art& object);
    // Start-up: no Edit Original is in progress.
    void forgetOriginalEdits();
    // The selection notifier is off while the current document's object is edited in isolation mode.
    void updateSelectionNotifierForDocument();
    void loadSelectedTransformationObjects(bool markDirty);
    // The selected objects drawn anew, at once, after a setting kept in the preferences changed: Undo cannot
    // take such a setting back, so the art that follows it makes no undo step of its own.
    void redrawSelectedObjectsForPreference();
    // After Undo or Redo: the objects so drawn whose drawing the history took back are drawn again with the
    // settings still in force, in no step; every other object stays as the history gave it back.
    void redrawObjectsUndoTookBack();
    // The closing document's objects are no longer drawn again.
    void forgetSettingRedraws();
    // Back to no current operations (the panel's controls follow once the panel exists).
    void resetTransformationsPanel();
    StateOwner<TransformationObjectsState> objectsOwner = makeState<TransformationObjectsState>();
    TransformationObjectsState& objects = *objectsOwner;

    // --- the Transformations panel and the "Expand to axonometric" dialog (ui/transformations_*.cpp) ------
    void refreshTransformationsPanel();
    void updateOperationControls();
    void updateOrientationButtons();
    // Enables the panel's groups for the selected objects and refreshes it (the selection handler's part).
    void refreshTransformationsForSelection();
    // The controls that edit the one current object (off while its source is out in isolation mode).
    void enableObjectControls(bool on);
    void commitTransformOp(bool add);
    // Up or Down on the focused operation value or extrusion field (ui/transformations_nudge.cpp); false
    // when neither holds the keyboard focus.
    bool nudgeTransformationsField(bool up);
    void onOperationRowSelected();  void onOperationValueKey();  void onOperationValueChanged();
    void takePastedOperationAmount();
    // A letter held in the value field as the start of a unit that no key carried on stood alone: its switch
    // is made and it leaves the text. Run before the field's text is read or replaced.
    void settleHeldUnitLetter();
    void onAddUpdateClicked();  void onDeleteOperationClicked();
    void onMoveOperationUpClicked();  void onMoveOperationDownClicked();
    void onRotateModeClicked();  void onMoveModeClicked();
    void onAxisXClicked();  void onAxisYClicked();  void onAxisZClicked();
    void onExtrudeDistanceKey();  void onExtrudeDistanceChanged();  void fillObjectExtrusionOnDoubleClick();
    void onCustomDrawSettingsToggled();
    void onOrientationFrontChosen();  void onOrientationLeftChosen();  void onOrientationRightChosen();
    void onOrientationTopChosen();  void onOrientationAxonometricLeftChosen();
    void onOrientationAxonometricRightChosen();  void onOrientationAxonometricTopLeftChosen();
    void onOrientationAxonometricTopRightChosen();  void onOrientationAxonometricBottomLeftChosen();
    void onOrientationAxonometricBottomRightChosen();
    void chooseOrientation(int code);
    void applyOrientationToSelection(int code);
    void drawRotationDial();  void onRotationDialMouseDown();  void onRotationDialDrag();
    void onRotationDialMouseUp();  void redrawRotationDial();  void endRotationDialDrag();
    void onTransformationsMenuItem();  void updateTransformationsMenu();
    void selectTransformationPreset();  void saveTransformationPreset();  void deleteTransformationPreset();
    // A placed symbol instance of axonometric art becomes a copy of its art, and the dialog asks for a view.
    bool expandPlacedAxonometricArt();
    void popArtToView(int view);
    void popArtItem(hdi::core::Art art, int view);
    void popTransformationObject(hdi::core::Art art, int view);
    void onExpandToTopLeftClicked();  void onExpandToTopRightClicked();  void onExpandToLeftClicked();
    void onExpandToRightClicked();  void onExpandToAuxiliaryClicked();
    void onResizeToDocumentScaleToggled();  void onKeepOriginalArtClicked();  void onExpandDialogCancelled();
    StateOwner<TransformationsPanelState> xformOwner = makeState<TransformationsPanelState>();
    TransformationsPanelState& xform = *xformOwner;

    // --- Lighting panel, Projection flyout, create-shape and primitive dialogs (ui/) --------------------
    void buildLightingPanel();
    void updateLightsPanel();
    void updateLightSliders();
    void applyLightSlider();
    void applyLightField();
    void rebuildShadesFromFill();
    void saveGradientSwatch();
    void applyRangeColor();
    void onLightingFlyout();
    void updateLightingFlyout();
    void buildProjectionFlyout();
    void onProjectionFlyout();
    void buildShapeDialogs();
    bool runShapeDialog(NumericDialog which);
    void cycleRectanglePlane();  void cycleEllipsePlane();
    void pickRectangleFace();  void pickEllipseFace();
    void buildPrimitiveDialog();
    void showPrimitiveDialog();
    void createPrimitiveFromDialog();
    void cancelPrimitiveDialog();
    void pickPrimitiveCube();  void pickPrimitiveCylinderLeft();  void pickPrimitiveCylinderTop();
    void pickPrimitiveCylinderRight();
    void clickPrimitiveCube();  void clickPrimitiveCylinderLeft();  void clickPrimitiveCylinderTop();
    void clickPrimitiveCylinderRight();
    // False when nothing was built (no document, or a solid that would reach beyond the artboard's bound).
    bool createCubePrimitive();
    bool createCylinderPrimitive();
    StateOwner<LightingWidgets> lightingOwner = makeState<LightingWidgets>();
    LightingWidgets& lighting = *lightingOwner;
    StateOwner<ShapeDialog> rectangleDialogOwner = makeState<ShapeDialog>();
    ShapeDialog& rectangleDialog = *rectangleDialogOwner;
    StateOwner<ShapeDialog> ellipseDialogOwner = makeState<ShapeDialog>();
    ShapeDialog& ellipseDialog = *ellipseDialogOwner;
    StateOwner<PrimitiveDialog> primitiveDialogOwner = makeState<PrimitiveDialog>();
    PrimitiveDialog& primitiveDialog = *primitiveDialogOwner;
    std::int32_t primitiveKind = 0;  // 0 none, 1 cube, 2 cylinder left, 3 top, 4 right
    double primitiveSize = 72;       // points in the document; 0 the default size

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

    // The fourteen tools in the order the shut-down removes them: Qor Tool, Line, Arc, Measure, Fastener,
    // Tangent Line, Rectangle, Ellipse, Scale, Rotate, Shear, Extrude, Auxiliary Axis, Zone.
    enum ToolIndex : std::size_t {
        kQorTool, kLineTool, kArcTool, kMeasureTool, kFastenerTool, kTangentTool, kRectTool, kEllipseTool,
        kScaleTool, kRotateTool, kShearTool, kExtrudeTool, kAuxAxisTool, kZoneTool, kToolCount
    };
    std::array<hdi::core::Tool, kToolCount> tools;
    // The host numbers of the tools, by the same index; -2 for a tool the host refused.
    std::array<std::int16_t, kToolCount> toolNumbers{};
    std::int16_t currentToolNumber = 0;
    std::int16_t firstToolNumber = -2;

    hdi::core::Annotator annotator;
    Projection auxAxisProjection;
    bool dragKeysRegistered = false;
    bool arrowKeysRegistered = false;

    // The menu items start-up adds, in the order the shut-down removes them; the View menu's
    // reference-points item comes last and is removed after the groups. The Lighting item stays empty
    // while the Lighting panel is switched off.
    enum MenuSlot : std::size_t {
        kInformationItem, kProjectionItem, kDrawSettingsItem, kPrimitiveItem, kDocumentationItem,
        kFastenersItem, kControlItem, kShowAllPanelsItem, kAuxProjectionItem, kExtrudeItem, kLightingItem,
        kClearViewZonesItem,
        kDefineAxonometricZoneItem, kDefineLeftZoneItem, kDefineRightZoneItem, kDefineTopLeftZoneItem,
        kDefineTopRightZoneItem, kDefineBottomLeftZoneItem, kDefineBottomRightZoneItem,
        kTransformationsItem,
        kProjectToLeftItem, kProjectToRightItem, kProjectToTopLeftItem, kProjectToTopRightItem,
        kProjectToBottomLeftItem, kProjectToBottomRightItem,
        kUnprojectFromLeftItem, kUnprojectFromRightItem, kUnprojectFromTopLeftItem, kUnprojectFromTopRightItem,
        kUnprojectFromBottomLeftItem, kUnprojectFromBottomRightItem,
        kMoveItem, kExtrudePathItem,
        kAxonometricViewItem, kLeftViewItem, kRightViewItem, kTopLeftViewItem, kTopRightViewItem,
        kBottomLeftViewItem, kBottomRightViewItem,
        kReferencePointsItem,
        kMenuItemCount
    };
    std::array<hdi::core::MenuItem, kMenuItemCount> menuItems;
    // The zones group, the panels group, "Axonometric", "Go to Axonometric View".
    static constexpr std::size_t kMenuGroupCount = 4;
    std::array<hdi::core::MenuGroup, kMenuGroupCount> menuGroups;

    // The notifiers in the order the shut-down removes them: Art Selection Changed, Before Isolation Mode
    // Changed, Isolation Mode Changed, Document Changed, Document Closed, Document About To Close, Document
    // Ruler Unit Changed, Tool Suspended, Tool Resumed, Before Expand, Art Symbol Set Detailed Change.
    static constexpr std::size_t kNotifierCount = 11;
    std::array<hdi::core::Notifier, kNotifierCount> notifiers;

    // --- the Auxiliary Projection panel, its presets and the Auxiliary Axis tool (ui/aux_*.cpp,
    // ui/presets.cpp, tools/aux_axis_tool.cpp) ------------------------------------------------------------
    void updateAuxProjectionInfo();
    void evaluateArtProjection();  void projectWithAuxProjection();  void flattenWithAuxProjection();
    void extrudeWithAuxProjection();  void moveWithAuxProjection();  void applyAuxDistanceField();
    void onAuxForeshortenChecked();  void setUseAuxProjectionForTools();  void copyAuxInfoToClipboard();
    void onAuxFlyout();  void drawAuxProjectionPreview();
    // The panel's "Use Auxiliary projection for Qor tools" box shows the setting (drag key A changes it).
    void syncAuxToolsCheckbox();
    void selectAuxProjectionPreset();  void saveAuxProjectionPreset();  void deleteAuxProjectionPreset();
    // Both preset popups emptied and filled again from the document's preset lists.
    void reloadPresetPopups();
    StateOwner<AuxProjectionPanelState> auxPanelOwner = makeState<AuxProjectionPanelState>();
    AuxProjectionPanelState& auxPanel = *auxPanelOwner;
    // Whether the Auxiliary Axis tool's gesture began on art; only such a gesture commits.
    bool auxAxisGestureOnArt = false;

    // --- the tools' frame, drag and arrow keys, annotator (tools/) ------------------------------------------
    // Registers the seven drag keys (A, R, C, E, W, H, J) unless dragging hot keys are off.
    void registerDragKeys();
    void onDragKeyAuxProjection();  void onDragKeyRefPoints();  void onDragKeyCopyArt();
    void onDragKeyRotateEllipses();  void onDragKeyStrokeWidths();  void onDragKeyHelpText();
    void onDragKeyJoinPaths();
    // Up, Down, Left and Right: fastener size and length, the Measure tool's axis, the focused field.
    void nudgeNext();  void nudgePrevious();  void nudgeShorter();  void nudgeLonger();
    // The tool of a host tool number; kToolCount for none of the fourteen.
    ToolIndex toolIndexOf(std::int16_t number) const;
    // Tells the user why a command refused. During a tool's gesture a refusal comes with every drag event
    // and again at mouse up: each text is told once a gesture.
    void tellRefusal(const std::string& text);
    StateOwner<ToolFrameState> toolFrameOwner = makeState<ToolFrameState>();
    ToolFrameState& toolFrame = *toolFrameOwner;

    // --- zones, common points, measuring and the Information panel (tools/zone_tool.cpp,
    // tools/measure_tool.cpp, ui/zone_dialogs.cpp, ui/information_panel.cpp, ui/menu_commands.cpp) ----------
    // The zone dialog's buttons: view 0..6 from the Zone tool's rectangle (zoneRect).
    void defineZone(int view);
    void showZoneDialog();
    void cancelZoneDialog();
    // The common point dialog's buttons: view 0..6 gets the Qor tool's click point.
    void setCommonPoint(int view);
    void clearCommonPoints();
    void showCommonPointDialog();
    void cancelCommonPointDialog();
    void buildWorkingContextWindows();
    // Refreshes the Information panel; with reformat the distances are rewritten in the ruler units.
    void updateMeasureInfo(bool reformat);
    void showMeasureAuto();  void showMeasureAll();  void showMeasureLeft();  void showMeasureRight();
    void showMeasureTop();  void showMeasureAux();  void showMeasureOrtho();
    void onInformationFlyout();  void keepMeasurementHistory();  void dismissMeasurementHistory();
    // Centres the document view on zone 0..6, or on its view's common point when the zone is empty.
    void goToView(int zone);
    StateOwner<MeasureState> measureOwner = makeState<MeasureState>();
    MeasureState& measure = *measureOwner;
    StateOwner<ZoneToolState> zoneToolOwner = makeState<ZoneToolState>();
    ZoneToolState& zoneTool = *zoneToolOwner;
    StateOwner<WorkingContextUi> contextOwner = makeState<WorkingContextUi>();
    WorkingContextUi& context = *contextOwner;

    // --- the Line, Tangent Line and Arc tools and the Create Arc dialog (tools/line_tool.cpp,
    // tools/tangent_tool.cpp, tools/arc_tool.cpp, ui/arc_dialog.cpp) -----------------------------------------
    void buildArcDialog();
    // Fills the dialog from the face, the click and the stored arc values (keepFields: only the face parts).
    void updateArcDialog(bool keepFields);
    void showArcDialog();
    void cycleArcPlane();  void pickArcFace();
    void createArcFromDialog();
    StateOwner<LineToolsState> linesOwner = makeState<LineToolsState>();
    LineToolsState& lines = *linesOwner;
    StateOwner<ArcDialog> arcDialogOwner = makeState<ArcDialog>();
    ArcDialog& arcDialog = *arcDialogOwner;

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
