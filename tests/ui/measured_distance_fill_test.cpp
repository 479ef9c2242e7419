// The Extrude panel's "Distance to extrude" caption, double-clicked with the foreshorten box checked, takes the
// length the Measure tool last read along an axis: the axis's true length, in views from below, at turn 0 and
// 90 and level, not the length a face that does not hold the axis makes of the drag.

#include "panels_fixture.h"

#include "ui/widget_table.h"

#include "platform/framework/ui/checkbox.h"

#include <cmath>
#include <sstream>

namespace {

using uitest::PanelsTest;
namespace extr = qor::extr;
constexpr std::uint32_t kAlt = 2;  // the host's modifier bit

TEST_F(PanelsTest, TheDistanceCaptionTakesTheTrueLengthOfAnAltMeasuredAxis) {
    const auto& e = state().extrude;
    if (!qor::as<hdi::core::Checkbox>(e[extr::Foreshorten]).checked()) {
        ASSERT_TRUE(click(e[extr::Foreshorten]));
    }
    struct Case {
        double tilt, turn;
        char axis;  // the drag runs 100 pt along it ('Y': up the screen)
        const char* shown;
    };
    // 100 pt over the page length of a unit along the axis: Z from below at turn 30 shows 0.901388, X 0.661438;
    // Y at tilt 30 shows 0.866025; X at turn 90 and Z at turn 0 lie flat in the page.
    const Case cases[] = {{-30, 30, 'Z', "110.94 pt"}, {-30, 30, 'X', "151.1858 pt"}, {30, 0, 'Y', "115.4701 pt"},
                          {30, 90, 'X', "100 pt"},     {0, 0, 'Z', "100 pt"}};
    const hdi::core::ArtboardPoint from{300, 300};
    for (const Case& c : cases) {
        std::ostringstream what;
        what << c.axis << " at tilt " << c.tilt << ", turn " << c.turn;
        SCOPED_TRACE(what.str());
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, c.turn); });
        const qor::Projection& v = gGlobals.currentProjection;
        const double a = (c.axis == 'X' ? v.xAxis.asDegrees() : c.axis == 'Z' ? v.zAxis.asDegrees() : 90) * M_PI / 180;
        measure(from, {from.x + 100 * std::cos(a), from.y - 100 * std::sin(a)}, kAlt);
        session.advanceClock(1);
        ASSERT_TRUE(click(e[extr::DistanceLabel]));
        session.advanceClock(0.1);
        ASSERT_TRUE(click(e[extr::DistanceLabel]));
        EXPECT_EQ(e[extr::DistanceField].text(), c.shown);
    }
}

}  // namespace
