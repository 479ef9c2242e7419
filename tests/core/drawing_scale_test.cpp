#include "core/drawing_scale.h"
#include "core/global_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

qor::DrawingScaleSettings ratio(double r, std::string units) {
    qor::DrawingScaleSettings s;
    s.scaleRatio = r;
    s.scaleFactor = 1 / r;
    s.scaleUnits = std::move(units);
    return s;
}

qor::DrawingScaleSettings quarterInchScale(std::string name) {
    qor::DrawingScaleSettings s = ratio(1, "ft");
    s.cadValid = true;
    s.useCADtoolsScale = true;
    s.cadScaleName = std::move(name);
    s.cadScaleValue1 = 0.25;
    s.cadScaleUnits1 = "in";
    s.cadScaleSeparator = "=";
    s.cadScaleValue2 = 1;
    s.cadScaleUnits2 = "ft";
    s.cadScaleFactor = s.scaleFactor = 1.0 / 48;
    return s;
}

}  // namespace

TEST(DrawingScale, DescribesTheScaleAndDisplayUnit) {
    qor::DrawingScaleSettings cadOff = quarterInchScale("1/4 in = 1 ft");
    cadOff.cadValid = false;
    cadOff.scaleRatio = 96;
    qor::DrawingScaleSettings cadUnused = quarterInchScale("");
    cadUnused.useCADtoolsScale = false;
    cadUnused.scaleFactor = 1;
    // Not chosen, but applied by an explicit request to CADtools: the text tells the factor in force.
    qor::DrawingScaleSettings cadApplied = quarterInchScale("");
    cadApplied.useCADtoolsScale = false;
    // The same factor as the ratio's is told as the ratio.
    qor::DrawingScaleSettings cadAsRatio = cadApplied;
    cadAsRatio.scaleRatio = 48;
    const std::pair<qor::DrawingScaleSettings, std::string> cases[] = {
        {ratio(48, "x"), "Ratio 1:48, document ruler units"},
        {ratio(1, "mm"), "Ratio 1:1\nShown as millimeters"},
        {ratio(2.5, "cm"), "Ratio 1:2.5\nShown as centimeters"},
        // The ratio as the Preferences dialog's field shows it: what its ten characters hold, the digits a ratio
        // below four decimals needs.
        {ratio(1.0 / 3, "m"), "Ratio 1:0.3333333\nShown as meters"},  // as the ratio field has room for
        {ratio(0.00015, "x"), "Ratio 1:0.00015, document ruler units"},
        {ratio(12, "in"), "Ratio 1:12\nShown as inches"},
        {ratio(12, "fi"), "Ratio 1:12\nShown as feet/inches"},
        {ratio(12, "pt"), "Ratio 1:12"},
        {ratio(12, ""), "Ratio 1:12"},
        {quarterInchScale("1/4 in = 1 ft"), "CADscale: 1/4 in = 1 ft, 0.25in=1ft (1:48)\nShown as feet"},
        {quarterInchScale(""), "CADscale: 0.25in=1ft (1:48)\nShown as feet"},
        {cadOff, "Ratio 1:96\nShown as feet"},
        {cadUnused, "Ratio 1:1\nShown as feet"},
        {cadApplied, "CADscale: 0.25in=1ft (1:48)\nShown as feet"},
        {cadAsRatio, "Ratio 1:48\nShown as feet"},
    };
    for (const auto& [settings, expected] : cases) EXPECT_EQ(qor::describeDrawingScale(settings), expected);
}

TEST(DrawingScale, BeforeTheHostSuitesNumbersUseTheDefaultFormat) {
    EXPECT_EQ(qor::describeDrawingScale(ratio(2.5, "x"), nullptr), "Ratio 1:2.5, document ruler units");
    EXPECT_EQ(qor::describeDrawingScale(quarterInchScale("Q"), nullptr), "CADscale: Q, 0.25in=1ft (1:48.00)\nShown as feet");
}

TEST(DrawingScale, FollowsTheHostDecimalSeparator) {
    const qor::RealToText commaHost = [](double v, int p) {
        std::string t = qor::hostRealToText(v, p);
        for (char& c : t)
            if (c == '.') c = ',';
        return t;
    };
    EXPECT_EQ(qor::describeDrawingScale(ratio(2.5, "mm"), commaHost), "Ratio 1:2,5\nShown as millimeters");
    EXPECT_EQ(qor::describeDrawingScale(quarterInchScale(""), commaHost), "CADscale: 0,25in=1ft (1:48)\nShown as feet");
}

TEST(DrawingScale, ReadsTheGlobalSettings) {
    const mvGlobals saved = gGlobals;
    gGlobals.cadValid = false;
    gGlobals.useCADtoolsScale = true;  // without a CADtools scale the ratio is used
    gGlobals.scaleRatio = 48;
    gGlobals.scaleUnits = "x";
    EXPECT_EQ(qor::describeDrawingScale(), "Ratio 1:48, document ruler units");
    gGlobals.cadValid = true;
    gGlobals.cadScaleName = "1/4 in = 1 ft";
    gGlobals.cadScaleValue1 = 0.25;
    gGlobals.cadScaleUnits1 = "in";
    gGlobals.cadScaleSeparator = "=";
    gGlobals.cadScaleValue2 = 1;
    gGlobals.cadScaleUnits2 = "ft";
    gGlobals.scaleFactor = 1.0 / 48;
    gGlobals.scaleUnits = "ft";
    // The ratio's decimals depend on whether the host's number writer is in place.
    EXPECT_EQ(qor::describeDrawingScale(),
              "CADscale: 1/4 in = 1 ft, 0.25in=1ft (1:" + qor::numberToText(48, 2) + ")\nShown as feet");
    gGlobals = saved;
}
