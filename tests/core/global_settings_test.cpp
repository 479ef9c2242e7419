#include "core/global_settings.h"
#include "core/operation_params.h"

#include "geometry/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <variant>

namespace {

using Value = std::variant<double, bool, std::string>;

struct StartRow {
    const char* field;
    std::function<Value(const mvGlobals&)> read;
    Value expected;
    const char* whoRelies;  // why a wrong value shows
};

}  // namespace

// Defaults of a freshly built settings object that other parts of the plug-in read before any preference
// or document has been loaded.
TEST(GlobalSettings, StartValuesOthersRelyOn) {
    const mvGlobals g;
    const StartRow rows[] = {
        {"enabled", [](auto& s) { return Value(s.enabled); }, false, "nothing runs before the version check"},
        {"snapDist", [](auto& s) { return Value(s.snapDist); }, 2.0, "tools' snap tolerance before the preferences load"},
        {"stepDist", [](auto& s) { return Value(s.stepDist); }, 0.1, "curve tangent precision; 0 would loop forever"},
        {"scaleRatio", [](auto& s) { return Value(s.scaleRatio); }, 1.0, "drawing scale 1:1"},
        {"scaleFactor", [](auto& s) { return Value(s.scaleFactor); }, 1.0, "every field divides by it"},
        {"cadScaleFactor", [](auto& s) { return Value(s.cadScaleFactor); }, 1.0, "CADtools scale replaces 1/ratio"},
        {"cadValid", [](auto& s) { return Value(s.cadValid); }, false, "start-up sets it; the scale text reads it"},
        {"cadViewName", [](auto& s) { return Value(s.cadViewName); }, std::string("Isometric"), "CADtools view shown"},
        {"cadViewAngle", [](auto& s) { return Value(s.cadViewAngle); }, 45.0, "turn = 90 - angle"},
        {"cadViewTilt", [](auto& s) { return Value(s.cadViewTilt); }, 35.26439, "isometric tilt"},
        {"cadScaleSeparator", [](auto& s) { return Value(s.cadScaleSeparator); }, std::string(":"), "scale text"},
        {"cadScaleValue1", [](auto& s) { return Value(s.cadScaleValue1); }, 1.0, "scale text"},
        {"cadScaleValue2", [](auto& s) { return Value(s.cadScaleValue2); }, 1.0, "scale text"},
        {"defaultWt", [](auto& s) { return Value(s.defaultWt); }, 0.5, "Line tool stroke"},
        {"extrudeOutlineWt", [](auto& s) { return Value(s.extrudeOutlineWt); }, 0.75, "outline style of solids"},
        {"extrudeDetailWt", [](auto& s) { return Value(s.extrudeDetailWt); }, 0.25, "detail style of solids"},
        {"extrudeLayeredInterpolated", [](auto& s) { return Value(s.extrudeLayeredInterpolated); }, true, "layers by count"},
        {"extrudeLayeredForeshortened", [](auto& s) { return Value(s.extrudeLayeredForeshortened); }, true, "layer spacing"},
        {"extrudeLayeredDist", [](auto& s) { return Value(s.extrudeLayeredDist); }, 6.0, "layer spacing"},
        {"extrudeLayeredCount", [](auto& s) { return Value(s.extrudeLayeredCount); }, 4.0, "layer divisions"},
        {"minLayerSpacing", [](auto& s) { return Value(s.minLayerSpacing); }, 0.35, "never changed; path extrusion"},
        {"autoConcatLines", [](auto& s) { return Value(s.autoConcatLines); }, true, "drag key J"},
        {"showLightOptions", [](auto& s) { return Value(s.showLightOptions); }, true, "Lighting menu item exists"},
        {"useDraggingHotKeys", [](auto& s) { return Value(s.useDraggingHotKeys); }, true, "letter keys while dragging"},
        {"xformPreview", [](auto& s) { return Value(s.xformPreview); }, true, "live transformation objects"},
        {"useDocDrawSettings", [](auto& s) { return Value(s.useDocDrawSettings); }, true, "document keeps draw settings"},
        {"useDocLightSettings", [](auto& s) { return Value(s.useDocLightSettings); }, true, "document keeps light"},
        {"fastenerPreset", [](auto& s) { return Value(s.fastenerPreset); }, std::string("Inch\t1/4\""), "group, tab, size"},
        {"fastenerPresetIndex", [](auto& s) { return Value(double(s.fastenerPresetIndex)); }, 7.0, "1/4 inch row"},
        {"scaleUnits", [](auto& s) { return Value(s.scaleUnits); }, std::string(), "empty becomes \"x\" at load"},
        {"lightIntensity", [](auto& s) { return Value(s.lightIntensity); }, 0.0, "set by the document reset only"},
        {"zoneIndex", [](auto& s) { return Value(double(s.zoneIndex)); }, 0.0, "Zone tool"},
    };
    for (const StartRow& r : rows) EXPECT_EQ(r.read(g), r.expected) << r.field << " (" << r.whoRelies << ")";
    EXPECT_TRUE(g.viewZones.empty());
    EXPECT_EQ(g.anchorPoint, hdi::core::ArtboardPoint(0, 0));
}

// The built-in isometric view must be the one the projection builder makes for tilt 35.26439, turn 45:
// a typo in either shows as a skewed drawing.
TEST(GlobalSettings, IsometricViewAgreesWithTheProjectionBuilder) {
    const mvGlobals g;
    const qor::Projection& iso = g.currentProjection;
    const qor::Projection built = qor::makeProjection(35.26439, 45, 0);
    const double tol = 1e-3;
    EXPECT_NEAR(iso.zAngle, built.zAngle, tol);
    EXPECT_NEAR(iso.xAngle, built.xAngle, tol);
    EXPECT_NEAR(iso.zAxis.asDegrees(), built.zAxis.asDegrees(), tol);
    EXPECT_NEAR(iso.xAxis.asDegrees(), built.xAxis.asDegrees(), tol);
    EXPECT_NEAR(iso.yAxis.asDegrees(), built.yAxis.asDegrees(), tol);
    EXPECT_NEAR(iso.xScale, built.xScale, tol);
    EXPECT_NEAR(iso.yScale, built.yScale, tol);
    EXPECT_NEAR(iso.zScale, built.zScale, tol);
    EXPECT_NEAR(iso.viewTilt, 35.26439, 1e-12);
    EXPECT_NEAR(iso.viewTurn, 45, 1e-12);
    EXPECT_EQ(iso.viewSpin, 0);
}

TEST(GlobalSettings, DocumentResetGivesSevenUndefinedZonesUnsetPointsAndLight) {
    mvGlobals g;
    g.viewZones.assign(3, qor::ViewZone{false, 5, "x", 2, {}, {}, {}, {}});
    g.commonLeftPt = {10, 10};
    g.currentProjection = qor::makeProjection(10, 20, 5);
    g.mouseDown = g.dragged = g.shiftKey = true;
    g.downPoint = {1, 2};
    g.resetDocumentData();

    ASSERT_EQ(g.viewZones.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_TRUE(g.viewZones[k].isEmpty);
        EXPECT_EQ(g.viewZones[k].faceType, k);
    }
    for (auto p : {g.anchorPoint, g.commonTopLeftPt, g.commonTopRightPt, g.commonLeftPt, g.commonRightPt,
                   g.commonBottomLeftPt, g.commonBottomRightPt, g.commonQorPt, g.downPoint, g.dragPoint,
                   g.hitPoint, g.upPoint, g.currentPoint})
        EXPECT_TRUE(hdi::core::isUnset(p));
    EXPECT_FALSE(g.mouseDown || g.dragged || g.shiftKey);
    qor::Projection isometric = mvGlobals().currentProjection;
    isometric.origin = g.currentProjection.origin;  // the pivot of a rotation is not part of the view
    EXPECT_EQ(g.currentProjection, isometric);
    EXPECT_EQ(g.auxProjection, g.currentProjection);
    EXPECT_EQ(g.lightProjection, g.currentProjection);
    EXPECT_EQ(g.lightTilt, 20);
    EXPECT_EQ(g.lightTurn, -30);
    EXPECT_EQ(g.lightIntensity, 0.9);
    EXPECT_EQ(g.ambientIntensity, 0.9);
    EXPECT_EQ(g.backLightIntensity, 0.15);
}

// A real as a document gives it back: what was typed, when the document keeps it as that decimal; the same
// value whether it is taken typed or as the single value the document keeps; and stored as the same single.
TEST(GlobalSettings, RealsAtTheDocumentsPrecision) {
    const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    struct Row {
        double typed, expected;
    };
    for (Row r : {Row{20.3, 20.3}, Row{0.9, 0.9}, Row{-12.7, -12.7}, Row{0.07, 0.07}, Row{35.26439, 35.26439},
                  Row{20.123456789, 20.123457}, Row{0.28346456692913385, 0.28346458}, Row{1e-50, 0},
                  Row{0, 0}}) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(qor::atStoredPrecision(r.typed), r.expected);
        EXPECT_EQ(qor::atStoredPrecision(single(r.typed)), qor::atStoredPrecision(r.typed));
        EXPECT_EQ(qor::atStoredPrecision(r.expected), r.expected);
    }
    // Across the range, reading back changes neither the value in force nor what the document stores.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-6, 6), sign(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::copysign(std::pow(10.0, exponent(random)), sign(random));
        const double q = qor::atStoredPrecision(v);
        ASSERT_EQ(static_cast<float>(q), static_cast<float>(v)) << v;
        ASSERT_EQ(qor::atStoredPrecision(single(v)), q) << v;
        ASSERT_EQ(qor::atStoredPrecision(q), q) << v;
    }
    // Beyond the single range a value is not a document's, and is left as it is.
    EXPECT_EQ(qor::atStoredPrecision(1e300), 1e300);
    EXPECT_TRUE(std::isnan(qor::atStoredPrecision(std::nan(""))));
    EXPECT_EQ(qor::atStoredPrecision(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
}

// A length as a document gives it back when it was typed in millimetres, inches or points: the very length
// typed, whichever of those units it was typed in, wherever the single value the document keeps stands for it.
TEST(GlobalSettings, LengthsAtTheDocumentsPrecisionInTheirUnits) {
    const double mm = 72 / 25.4, in = 72;
    const auto read = [&](double v) { return qor::lengthAtStoredPrecision(v, {mm, in, 1.0}); };
    const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    struct Row {
        double typed, unit;
    };
    for (Row r : {Row{40, mm}, Row{30, mm}, Row{20, mm}, Row{12.5, mm}, Row{-7.25, mm}, Row{1.3, in}, Row{0.75, in},
                  Row{113.5, 1}, Row{0.1, 1}, Row{0, mm}}) {
        SCOPED_TRACE(testing::Message() << r.typed << " x " << r.unit);
        const double length = r.typed * r.unit;
        EXPECT_EQ(read(single(length)), length) << "read back from the single kept";
        EXPECT_EQ(read(length), length);
    }
    // Across the range, reading back never changes what the document stores.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-3, 6), sign(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::copysign(std::pow(10.0, exponent(random)), sign(random));
        ASSERT_EQ(static_cast<float>(read(v)), static_cast<float>(v)) << v;
    }
    EXPECT_EQ(read(1e300), 1e300);
    EXPECT_TRUE(std::isnan(read(std::nan(""))));
}

TEST(OperationParams, StartValuesLeaveTheLocationAndFollowTheView) {
    qor::OperationParams p;
    p.location = {40, 50};
    p.shearAngle = 12;
    qor::applyStartValues(p, hdi::core::Angle::degrees(30));
    // What the dialogs show before the first operation, and the plane an extrusion from the menu uses.
    EXPECT_EQ(p.scaleHorizontal, 1);
    EXPECT_EQ(p.scaleVertical, 1);
    EXPECT_EQ(p.rotationAngle, 0);
    EXPECT_EQ(p.shearAngle, 0);
    EXPECT_EQ(p.shearAxisAngle, 0);
    EXPECT_EQ(p.moveDistance, 18);
    EXPECT_EQ(p.extrudeDistance, 18);
    EXPECT_EQ(p.directionAngle.asDegrees(), 30);
    EXPECT_EQ(p.planeType, 9);
    EXPECT_EQ(p.boxWidth, 100);
    EXPECT_EQ(p.boxHeight, 100);
    EXPECT_EQ(p.boxDepth, 0);
    EXPECT_EQ(p.cylinderWidth, 100);
    EXPECT_EQ(p.cylinderHeight, 100);
    EXPECT_EQ(p.cylinderDepth, 0);
    EXPECT_EQ(p.primitiveKind, 0);
    EXPECT_EQ(p.primitiveSize, 72);
    EXPECT_EQ(p.arcExtent, 90);
    EXPECT_FALSE(p.duplicate || p.projectFirst || p.foreshorten);
    EXPECT_EQ(p.location, hdi::core::ArtboardPoint(40, 50));
}
