#pragma once
// The plug-in's working state between host calls: working copies of the preferences, the drawing scale,
// the current view and the projections derived from it, the light values, the common reference points,
// the view zones, the draw settings, the tools' interaction state, the CADtools values and the fastener
// library's working values. There is one instance, gGlobals; every field is read and written directly.
//
// mvBaseGlobals is the part the maker's plug-ins share (interaction state, snap and step distances, arc
// display values, the enabled flag, help text and the start-up message queue).

#include "core/fastener_preset.h"
#include "core/view_zone.h"
#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/framework/hit_data.h"
#include "platform/values/angle.h"
#include "platform/values/color.h"
#include "platform/values/point.h"
#include "platform/suites/ai/host_color.h"

#include <initializer_list>
#include <string>
#include <vector>

class mvBaseGlobals {
public:
    mvBaseGlobals();
    mvBaseGlobals(const mvBaseGlobals&) = default;
    mvBaseGlobals& operator=(const mvBaseGlobals&) = default;
    virtual ~mvBaseGlobals();

    // Tool points, hits, flags, modifiers and tangents back to "nothing": points unset, hits empty.
    void resetInteractionState();
    // The gesture and modifier flags, which the tools clear together.
    void clearInteractionFlags();
    // Sets `enabled`, warns once under another host major version, loads the help colour.
    void checkHostVersion(const std::string& pluginName);
    void loadHelpColor();
    void storeHelpColor(hdi::core::Color c);

    hdi::core::ArtboardPoint downPoint;
    hdi::core::ArtboardPoint dragPoint;
    hdi::core::ArtboardPoint hitPoint;
    hdi::core::ArtboardPoint upPoint;
    hdi::core::ArtboardPoint currentPoint;
    hdi::core::HitData downHit;
    hdi::core::HitData targetHit;
    bool mouseDown = false;
    bool dragged = false;
    bool commandKey = false;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    hdi::core::Angle lastTangentAngle = hdi::core::Angle::radians(0);
    hdi::core::Angle tangentAngle = hdi::core::Angle::radians(0);
    double stepDist = 0.1;
    double snapDist = 2;  // view pixels; the preference (default 3) replaces it at load
    hdi::core::Art lastDrawnArt;
    hdi::core::ArtboardPoint arcStartPoint;
    hdi::core::ArtboardPoint arcEndPoint;
    hdi::core::ArtboardPoint arcCenter;
    hdi::core::ArtboardPoint arcTangentMark;
    double arcSweep = 0;
    double arcRadius = 0;
    hdi::core::Art arcArt;
    bool enabled = false;
    bool useHelpText = false;
    std::vector<std::string> startupMessages;
    bool startupMessagesShown = false;
    hdi::core::Color helpColor;
    double lastClickTime = 0;  // seconds; a second click within 0.3 s is a double click
};

class mvGlobals : public mvBaseGlobals {
public:
    mvGlobals();
    mvGlobals(const mvGlobals&) = default;
    mvGlobals& operator=(const mvGlobals&) = default;
    ~mvGlobals() override;

    void resetIsometricView();
    // The per-document part: interaction state, seven undefined zones, the isometric view copied into the
    // auxiliary and light projections, unset anchor and common points, the light values.
    void resetDocumentData();

    // "Use common reference points" as the user set it, whoever asks (the toggles, the R key, the Preferences
    // dialog, the file): while a gesture holds the points off (holdRefPtsOff) it waits aside, and a change made
    // meanwhile changes it, not the value the gesture holds. Turning it off turns "alwaysShowRefPts" off too,
    // which would otherwise turn it on again at the next load.
    bool refPtsSetting() const { return refPtsHeldOff_ ? heldRefPtsSetting_ : useRefPts; }
    void setRefPtsSetting(bool on);
    // Holds the points off; `setting` is the user's setting that waits aside (by default the one in force).
    void holdRefPtsOff();
    void holdRefPtsOff(bool setting);
    void giveRefPtsBack();
    bool refPtsHeldOff() const { return refPtsHeldOff_; }

    // The factor of the drawing scale the settings give: CADtools' while "useCADtoolsScale" is on and its link has
    // answered (cadValid), otherwise the ratio's; no scale is taken from CADtools before it has answered. What
    // changes a setting stores it in "scaleFactor" (as does an explicit request to CADtools, its scale); whatever
    // reads a length at the drawing scale asks drawingScaleFactor() (core/drawing_scale.h) for the factor stored.
    double scaleFactorInForce() const;

    hdi::core::ArtboardPoint anchorPoint;  // (2048, 2048): unset
    bool lineContinuesPath = false;
    double extrudeOutlineWt = 0.75;
    double extrudeDetailWt = 0.25;
    double defaultWt = 0.5;
    bool extrudeApplyWt = false;
    bool extrudeBackFaces = false;
    bool stylizeProjection = false;
    bool extrudeSeated = false;
    bool extrudeLayered = false;
    bool extrudeLayeredInterpolated = true;
    bool extrudeLayeredForeshortened = true;
    int toolState = 0;
    int zoneHandle = 0;
    int xformOpMode = 0;  // 1 rotate, 2 move
    int extrudeFillMode = 0;  // 0 none, 1 white, 2 object colour, 3 shaded colour
    int zoneIndex = 0;
    int infoPanelMode = 0;  // 0 Auto, 1 All, 2 Left, 3 Right, 4 Top, 5 Aux, 6 Ortho
    bool autoConcatLines = true;
    bool useCADtoolsQor = false;
    bool useCADtoolsScale = false;
    bool useXhairCursor = false;
    bool showLightOptions = true;
    bool useDraggingHotKeys = true;
    bool useHelpTextPanel = false;
    bool showLightCube = false;
    bool showLightCubeLive = false;
    bool useRefPts = false;
    bool rotateEllipses = false;
    bool copyArt = false;
    bool useClockwiseTurn = false;
    bool compactProjPanel = false;
    bool alwaysShowRefPts = false;
    bool useAuxProjectionForTools = false;

private:
    bool refPtsHeldOff_ = false;
    bool heldRefPtsSetting_ = false;

public:
    std::string scaleUnits;  // "x" (document ruler units), "mm", "cm", "m", "in", "ft", "fi"
    double scaleRatio = 1;
    double scaleFactor = 1;
    double arcDragCount = 0;
    bool cadValid = false;
    std::string cadViewName;
    double cadViewAngle = 0;
    double cadViewTilt = 0;
    std::string cadScaleName;
    double cadScaleFactor = 1;
    double cadScaleValue1 = 0;
    std::string cadScaleUnits1;
    std::string cadScaleSeparator;
    double cadScaleValue2 = 0;
    std::string cadScaleUnits2;
    double auxOffsetX = 0;
    double auxOffsetY = 0;
    double auxOffsetZ = 0;
    int xformAxis = 0;  // 1 X, 2 Y, 3 Z
    qor::Projection currentProjection;
    qor::Projection auxProjection;
    qor::Projection workingProjection;
    qor::Projection lightProjection;
    qor::Projection shadeProjection;
    qorsuite::ai::GradientHandle currentRamp = 0;  // the current shading ramp
    double lightTilt = 0;
    double lightTurn = 0;
    double lightIntensity = 0;
    double ambientIntensity = 0;
    double backLightIntensity = 0;
    std::vector<qor::ViewZone> viewZones;
    hdi::core::ArtboardPoint commonTopLeftPt;
    hdi::core::ArtboardPoint commonTopRightPt;
    hdi::core::ArtboardPoint commonLeftPt;
    hdi::core::ArtboardPoint commonRightPt;
    hdi::core::ArtboardPoint commonBottomLeftPt;
    hdi::core::ArtboardPoint commonBottomRightPt;
    hdi::core::ArtboardPoint commonQorPt;
    hdi::core::ArtboardPoint savedTopLeftPt;
    hdi::core::ArtboardPoint savedTopRightPt;
    hdi::core::ArtboardPoint savedLeftPt;
    hdi::core::ArtboardPoint savedRightPt;
    hdi::core::ArtboardPoint savedQorPt;
    bool useMetricStrokes = false;
    bool useVariedWidth = false;
    bool extrudeSeparateSegments = false;
    bool useDocDrawSettings = true;
    bool useDocLightSettings = true;
    bool extrudeInverted = false;
    bool extrudeInvertedBackground = false;
    bool extrudeInvertedCutout = false;
    bool extrudeInvertedRecessed = false;
    bool popArtResize = false;
    double tangentPathPosition = 0;
    qor::FastenerPreset currentPreset;  // the current fastener preset
    double fastenerLength = 0;  // the shank length setting; 0 reads as 288
    double minLayerSpacing = 0.35;
    double threadLength = 0;
    double extrudeLayeredDist = 6;
    double extrudeLayeredCount = 4;
    double partOffsetA = 0;
    double partOffsetB = 0;
    bool threadMode = false;
    bool makeBolt = false;
    bool makeScrew = false;
    bool makeNut = false;
    bool makeWasher = false;
    bool makeWasher2 = false;
    bool makeHole = false;
    bool threadedHole = false;
    bool fastenerSeated = false;
    bool threadCoarse = false;
    bool threadsReversed = false;
    bool flowLines = false;
    bool symbolNoShank = false;
    bool lockFastenerSymbolAspectRatio = false;
    bool updateSymbolsRequested = false;
    bool xformPreview = true;  // preference key "livePreview"
    bool openPathShading = false;
    int fastenerFacing = 0;  // 8 top, 9 left, 10 right, 13 auxiliary
    std::string fastenerPreset;  // group, tab, size
    int fastenerPresetIndex = 0;
    int nutVariation = 0;
    int screwVariation = 0;
    int boltVariation = 0;
    int washerVariation = 0;
    int washer2Variation = 0;
    // The library symbol each type chosen above is, by name beside its place: a library replaced is matched by name.
    // Empty for a built-in type (and for a choice saved by its place only).
    std::string nutVariationName, screwVariationName, boltVariationName, washerVariationName, washer2VariationName;
    int fastenerSpacing = 0;  // 0 tight, 1 medium, 2 loose
};

// The one settings object, built when the library loads.
extern mvGlobals gGlobals;

namespace qor {

// The texts of the link to Hot Door CADtools, built at library load before gGlobals.
extern const std::string kCadCallerName;
extern const std::string kCadGetVersion;
extern const std::string kCadGetCurrentView;
extern const std::string kCadGetCurrentScale;

// A drawing scale ratio 1 : N that measurements can use: N within the ratio bound either way, so that the
// scale factor 1 / N is one too (a ratio as small as 1e-320 is positive, but its factor is infinite).
bool isUsableScaleRatio(double ratio);

// A length times (toZoomed) or divided by (fromZoomed) the zoom of the current document view; with no
// document open the zoom is 1.
double toZoomed(double value);
double fromZoomed(double value);

// A real as a document gives it back: documents keep reals in single precision, and the value read back is
// taken as the shortest decimal of that single value. The same for a typed 0.3 and for 0.3 read back, and for
// a value already at this precision; what a document stores from it is what it stores from the value itself.
// Values beyond the single range, infinities and NaN stay as they are.
double atStoredPrecision(double value);

// A length (points) as a document gives it back when it was typed in one of `pointsPerUnit`'s units: of the
// lengths the stored single value stands for, the one written with the fewest digits in one of those units
// (the first unit on a tie). So 40 mm (113.38582677 pt), kept as the single 113.385826, reads back as 40 mm
// to the last bit, where the single's own shortest decimal, 113.38583 pt, is another length. Values beyond
// the single range, infinities and NaN stay as they are.
double lengthAtStoredPrecision(double points, std::initializer_list<double> pointsPerUnit);

}  // namespace qor
