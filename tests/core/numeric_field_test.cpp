// The one kind every numeric field is: what a text gives, the text a value shows, and where the two meet at the
// bounds and near 0. The fields themselves are driven through their widgets in tests/ui/numeric_fields_test.cpp.

#include "core/numeric_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qor::FieldReading;
using qor::NumericField;
using Outcome = FieldReading::Outcome;

// A shank length in inches, 0 to 1,000,000 pt, in a field of fourteen characters.
NumericField shank() {
    NumericField f;
    f.syntax = NumericField::Syntax::Length;
    f.unit = "in";
    f.low = 0;
    f.high = 1e6;
    f.room = 14;
    f.invalid = "invalid";
    f.range = "between {low} and {high}";
    return f;
}

TEST(NumericField, TheRoomOfAFieldIsWhatItsWidthHoldsPastItsMargins) {
    EXPECT_EQ(qor::fieldRoom(60, false), 10u);   // 3 + 10 x 5.5 = 58, a unit inside 60
    EXPECT_EQ(qor::fieldRoom(40, false), 6u);
    EXPECT_EQ(qor::fieldRoom(65, true), 12u);    // the small text: 4.95 a character
    EXPECT_EQ(qor::fieldRoom(3, false), 0u);
}

// A bound as the message shows it is taken as that bound; a number beyond it, one too long to read included, is out
// of range and its reading is the bound.
TEST(NumericField, ABoundAsTheFieldShowsItIsThatBound) {
    const NumericField f = shank();
    EXPECT_EQ(qor::rangeMessage(f), "between 0 in and 13888.8889 in");
    const struct {
        const char* text;
        Outcome outcome;
        double value;
    } cases[] = {
        {"13888.8889 in", Outcome::Taken, 1e6},      // 1000000.0008 pt, shown as the bound
        {"13888.8888 in", Outcome::Taken, 13888.8888 * 72},
        {"1000000 pt", Outcome::Taken, 1e6},
        {"13888.889 in", Outcome::OutOfRange, 1e6},  // 1000000.008 pt, shown as itself
        {"1e13", Outcome::OutOfRange, 1e6},
        {"99999999999999999999 ft", Outcome::OutOfRange, 1e6},
        {"-1e300", Outcome::OutOfRange, 0},
        {"-0.001 in", Outcome::OutOfRange, 0},
        {"abc", Outcome::Unreadable, 0},
        {"", Outcome::Unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldReading r = qor::readField(f, c.text);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome != Outcome::Unreadable) {
            EXPECT_NEAR(r.value, c.value, 1e-6);
        }
    }
    EXPECT_EQ(qor::problemMessage(f, qor::readField(f, "1e13")), "between 0 in and 13888.8889 in");
    EXPECT_EQ(qor::problemMessage(f, qor::readField(f, "abc")), "invalid");
}

// Below the least a field shows a value is 0, whether typed or set; where 0 is excluded it is then refused.
TEST(NumericField, AValueBelowTheLeastShownIsZero) {
    NumericField f = shank();
    EXPECT_EQ(qor::asShown(f, 1e-9), 0);
    EXPECT_EQ(qor::fieldValue(f, 0.0071).text, "0 in");
    EXPECT_EQ(qor::fieldValue(f, 0.0071).value, 0);
    EXPECT_EQ(qor::asShown(f, 0.0072), 0.0072);  // 0.0001 in
    f.lowIncluded = false;
    EXPECT_EQ(qor::readField(f, "0.00005 in").outcome, Outcome::OutOfRange);

    // A number field that shows the digits a value needs, as far as its room goes.
    NumericField n;
    n.digits = NumericField::Digits::Exact;
    n.low = 0;
    n.room = 10;
    EXPECT_EQ(qor::fieldText(n, 0.00015), "0.00015");
    // Digits are wider than an average character: ten characters of them take more than the room of ten.
    EXPECT_EQ(qor::fieldText(n, 1.0 / 3), "0.3333333");
    EXPECT_EQ(qor::fieldText(n, 1e-300), "0");
    EXPECT_EQ(qor::asShown(n, 1e-300), 0);
    EXPECT_EQ(qor::asShown(n, 0.0000001), 0.0000001);
    EXPECT_EQ(qor::asShown(n, 0.00000001), 0);
    EXPECT_EQ(qor::readField(n, "1e-300").value, 0);
    n.room = 0;
    EXPECT_EQ(qor::fieldText(n, 1.0 / 3), "0.3333333333333333");
}

// A length too long for its room loses decimals, never its whole part.
TEST(NumericField, ALengthLosesDecimalsToFitItsField) {
    NumericField f = shank();
    f.unit = "mm";
    f.room = 10;
    EXPECT_EQ(qor::fieldText(f, 1e6), "352778 mm");
    EXPECT_EQ(qor::fieldText(f, 1), "0.353 mm");  // "0.3528 mm" is wider than ten average characters
    f.room = 0;
    EXPECT_EQ(qor::fieldText(f, 1e6), "352777.7778 mm");
}

// A count takes whole numbers only; an angle range with excluded bounds refuses what shows as them.
TEST(NumericField, CountsAndExcludedBounds) {
    NumericField count;
    count.whole = true;
    count.low = 1;
    count.high = 1000;
    EXPECT_EQ(qor::readField(count, "2.5").outcome, Outcome::OutOfRange);
    EXPECT_EQ(qor::readField(count, "1000.4").outcome, Outcome::OutOfRange);
    EXPECT_EQ(qor::readField(count, "1000").value, 1000);

    NumericField shear;
    shear.syntax = NumericField::Syntax::Angle;
    shear.decimals = 5;
    shear.wholeWithin = 1e-4;
    shear.low = -90;
    shear.high = 90;
    shear.lowIncluded = shear.highIncluded = false;
    EXPECT_TRUE(qor::readField(shear, "89.999").taken());
    EXPECT_EQ(qor::readField(shear, "89.99999999").outcome, Outcome::OutOfRange);  // shows "90"
    EXPECT_EQ(qor::readField(shear, "-90").outcome, Outcome::OutOfRange);
}

TEST(NumericField, AStepStopsAtTheRange) {
    const NumericField f = shank();
    EXPECT_EQ(qor::steppedValue(f, 13888.5 * 72, 18), 13888.75 * 72);
    EXPECT_EQ(qor::steppedValue(f, 13888.75 * 72, 18), std::nullopt);
    EXPECT_EQ(qor::steppedValue(f, 18.00072, -18), 0);  // 0.00001 in left: shown as 0
    EXPECT_EQ(qor::steppedValue(f, 10, -18), std::nullopt);
    // A value a moved bound left beyond the range: a step towards it is taken, to the bound when it falls short.
    EXPECT_EQ(qor::steppedValue(f, 2e6, -18), 1e6);
    EXPECT_EQ(qor::steppedValue(f, 1e6 + 10, -18), 1e6 - 8);
    EXPECT_EQ(qor::steppedValue(f, 2e6, 18), std::nullopt);
}

}  // namespace
