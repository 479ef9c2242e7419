// SVG path data is read by the host's own one-pass reader. It must read every text lib2geom's parser reads
// into the same outline (lines and cubics, arcs and quadratics converted the same way), and refuse what
// lib2geom refuses.
#include "platform/host/io/svg_geometry.h"
#include "platform/host/io/svg_path_data.h"

#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>
#include <2geom/svg-path-parser.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <random>
#include <regex>
#include <string>

using namespace qorhost::svg;
using ::testing::HasSubstr;

namespace {

// lib2geom's reading, raised to the lines and cubics a document keeps.
Geom::PathVector lib2geomReading(const std::string& d) {
    Geom::PathVector out;
    for (const Geom::Path& path : Geom::parse_svg_path(d.c_str())) {
        Geom::Path np(path.initialPoint());
        for (const Geom::Curve& curve : path) {
            if (auto* arc = dynamic_cast<const Geom::EllipticalArc*>(&curve)) {
                appendArcAsCubics(np, *arc);
            } else if (auto* quad = dynamic_cast<const Geom::QuadraticBezier*>(&curve)) {
                const Geom::Point q0 = (*quad)[0], q1 = (*quad)[1], q2 = (*quad)[2];
                np.appendNew<Geom::CubicBezier>(q0 + (q1 - q0) * (2.0 / 3.0), q2 + (q1 - q2) * (2.0 / 3.0), q2);
            } else if (auto* cubic = dynamic_cast<const Geom::CubicBezier*>(&curve)) {
                np.appendNew<Geom::CubicBezier>((*cubic)[1], (*cubic)[2], (*cubic)[3]);
            } else {
                np.appendNew<Geom::LineSegment>(curve.finalPoint());
            }
        }
        np.close(path.closed());
        out.push_back(np);
    }
    return out;
}

// Every subpath with its curves' kinds and control points to the last bit.
std::string describe(const Geom::PathVector& pv) {
    std::string s;
    char buf[64];
    auto point = [&](Geom::Point p) {
        std::snprintf(buf, sizeof buf, " %.17g,%.17g", p.x(), p.y());
        s += buf;
    };
    for (const Geom::Path& path : pv) {
        s += "M";
        point(path.initialPoint());
        for (const Geom::Curve& curve : path) {
            if (auto* cubic = dynamic_cast<const Geom::CubicBezier*>(&curve)) {
                s += " C";
                for (int i = 1; i <= 3; ++i) point((*cubic)[i]);
            } else if (dynamic_cast<const Geom::LineSegment*>(&curve)) {
                s += " L";
                point(curve.finalPoint());
            } else {
                s += " ?";
            }
        }
        s += path.closed() ? " Z\n" : "\n";
    }
    return s;
}

class SameAsLib2geom : public ::testing::TestWithParam<const char*> {};

TEST_P(SameAsLib2geom, ReadsTheSameOutline) {
    const std::string d = GetParam();
    const std::string want = describe(lib2geomReading(d));
    EXPECT_EQ(describe(parsePathData(d)), want);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SameAsLib2geom,
    ::testing::Values(
        // lines, absolute and relative, implicit repeats, pairs after a moveto
        "M10 20 L30 40", "m10 20 l30 40 l-5 -5", "M10,20 30,40 50,60", "m10 20 30 40 -5 5",
        "M0 0 H10 V10 h-5 v-5 Z", "M0 0 H10 20 30 V5 6", "M0 0 h1 2 3 v4 5",
        // cubics, smooth cubics after a cubic and after anything else
        "M0 0 C10 0 20 10 20 20 S30 40 40 40 s10 10 20 0", "M0 0 c10 0 20 10 20 20 10 0 20 10 20 20",
        "M0 0 S10 10 20 0", "M0 0 L5 5 s10 10 20 0", "M0 0 Q10 10 20 0 S30 10 40 0",
        // quadratics, smooth quadratics after a quadratic and after anything else
        "M0 0 Q10 10 20 0 T40 0 t20 0", "M0 0 q10 10 20 0 10 -10 20 0", "M0 0 T20 0",
        "M0 0 C10 10 20 10 30 0 T50 0", "M1.5 2.25 q3.1 -4.7 6.3 0.2 t5.5 -1.25",
        // arcs: both flags, rotation, relative, radii too small, a radius of 0, negative radii, flags
        // written together, an arc that ends where it starts
        "M10 10 A20 10 30 0 1 50 40", "M10 10 A20 10 30 1 0 50 40", "M10 10 A20 10 30 1 1 50 40",
        "M10 10 a20 10 -45 0 0 30 30", "M0 0 A5 5 0 0 1 100 0", "M0 0 A0 10 0 0 1 50 50",
        "M0 0 A-20 -10 15 0 1 50 40", "M0 0 a5 5 0 1110 10", "M0 0 a5,5,0,0,1,10,0,5,5,0,0,1,10,0",
        "M10 10 A5 5 0 0 1 10 10 L20 20", "M10 10 C15 15 20 15 25 10 A5 5 0 0 1 25 10 S30 5 35 10",
        "M340 200 A40 40 0 1 1 260 200 A40 40 0 1 1 340 200 Z",
        // numbers without separators, signs, exponents, trailing and leading dots
        "M1-2.5.5-3e1-.25E+1 4", "M 1e2 1E-2 L +5 -0", "M1. 2. L.5 3", "M0.000001 123456789.123456789",
        "M1e300 0 L-1e-300 0", "M0 0L1-1-1-1l.1.1.1.1",
        // closing: drawing after Z starts where the closed outline began; no closing segment when the
        // outline ends at its start
        "M0 0 L10 0 Z L 5 5", "M0 0 L10 0 z m5 5 l1 1 z", "M0 0 L10 0 L0 0 Z", "M0 0 L10 0 L10 10Z",
        "M0 0 L10 0 L5 8 L0 0 L0 0 L0 0 Z", "M0 0 C1 1 2 2 0 0 L0 0 Z",
        "M0 0 Z Z", "M0 0 M5 5 L6 6", "M0 0 L1 1 Z M2 2", "M0 0 L10 0 10 10 z l-5 0",
        // white space of every kind around and between
        "  M 0 0 L 1 1  ", "M0\t0\nL1\r\n1", "M 0 , 0 L 1 ,1", ""));

// Texts lib2geom refuses are refused, with what is wrong and where.
class RefusedLikeLib2geom : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedLikeLib2geom, IsRefused) {
    const std::string d = GetParam();
    EXPECT_ANY_THROW(Geom::parse_svg_path(d.c_str())) << "lib2geom reads " << d;
    try {
        const Geom::PathVector pv = parsePathData(d);
        ADD_FAILURE() << "read " << d << " as " << describe(pv);
    } catch (const PathDataError& e) {
        EXPECT_EQ(e.kind(), PathDataError::Kind::Malformed);
        EXPECT_THAT(e.what(), HasSubstr("(at character "));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedLikeLib2geom,
                         ::testing::Values("L10 10", "10 10", "M", "M10", "M10 10 L", "M10 10 L5", "M0 0 X5 5",
                                           "M0,,0", "M0 0 L1e 5", "M0 0 Q1 1", "M0 0 A5 5 0 2 0 10 10",
                                           "M0 0 A5 5 0 1 1 10", "M0 0 C1 2 3 4 5", "M0 0 Z 5 5", "M0 0 L1 1 #",
                                           "M0 0 L1 1,", "M0 0 L.", "M0 0 L- 1"));

// Texts pieced together from commands with their numbers in every form and separators, a quarter of them
// spoilt by a character taken out or put in: each is refused by both readers or read by both into the same
// outline.
TEST(PathData, AgreesWithLib2geomOnPiecedTogetherTexts) {
    const std::string commands = "MmLlHhVvCcSsQqTtAaZz";
    const char* numbers[] = {"0", "1", "10", "-5", "+2", ".5", "2.", "-.25", "1e2", "3E-1", "7.125", "-0", "250", "-3e+1"};
    const char* separators[] = {" ", " ", ",", "", " , ", "\n", "\t"};
    const char* spoilers[] = {",", " ", "e", ".", "-", "x", "Z", "1", "a"};
    std::mt19937 random(2024);
    auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
    const std::regex tooLarge("[eE]\\+?[0-9]{4,}");
    int read = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string d = "M" + pick(numbers) + pick(separators) + pick(numbers);
        for (int c = static_cast<int>(random() % 5); c >= 0; --c) {
            const char command = commands[random() % commands.size()];
            d += random() % 2 ? " " : "";
            d += command;
            const char kind = static_cast<char>(std::toupper(command));
            const int count = kind == 'Z' ? 0 : kind == 'H' || kind == 'V' ? 1 : kind == 'C' ? 6 : kind == 'S' || kind == 'Q' ? 4 : kind == 'A' ? 7 : 2;
            for (int set = static_cast<int>(random() % 2); set >= 0 && count > 0; --set)
                for (int k = 0; k < count; ++k) {
                    d += k > 0 ? pick(separators) : random() % 2 ? " " : "";
                    d += kind == 'A' && (k == 3 || k == 4) ? std::string(random() % 2 ? "1" : "0") : pick(numbers);
                }
        }
        if (random() % 4 == 0) {
            const std::size_t at = random() % d.size();
            if (random() % 2) d.erase(at, 1);
            else d.insert(at, pick(spoilers));
        }
        // lib2geom reads a number too large for a double as an infinity, which the host refuses as out of range.
        std::string want, got;
        try {
            want = describe(lib2geomReading(d));
            if (want.find("inf") != std::string::npos || want.find("nan") != std::string::npos) want = "out of range";
        } catch (const std::exception&) {
            want = "refused";
        }
        try {
            got = describe(parsePathData(d));
        } catch (const PathDataError& e) {
            got = e.kind() == PathDataError::Kind::OutOfRange ? "out of range" : "refused";
        }
        read += want != "refused";
        // A number too large for a double (digits run into an exponent) is refused as out of range, where
        // lib2geom reads it as an infinity that may straighten an arc.
        if (std::regex_search(d, tooLarge)) {
            EXPECT_THAT(got, ::testing::AnyOf("out of range", "refused")) << d;
            continue;
        }
        ASSERT_EQ(got, want) << "path data \"" << d << "\"";
    }
    EXPECT_GT(read, 1000);  // enough of them well formed, so that outlines are compared
}

// Each message names what is wrong, the text at fault and the character where it is.
TEST(PathData, MessagesSayWhatIsWrongAndWhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"M0 0 L10 Q", "expected a number, not 'Q' (at character 10)"},
        {"M0 0 X5 5", "unexpected 'X' (at character 6)"},
        {"L5 5", "it must start with M or m, not 'L' (at character 1)"},
        {"M0 0 L5 5\x01", "unexpected control character 0x01 (at character 10)"},
        {"M0 0 L5 5 \xC3\xA9", "unexpected byte 0xC3 (not ASCII) (at character 11)"},
        {"M0 0 L5 \xC3\xA9", "expected a number, not byte 0xC3 (not ASCII) (at character 9)"},
        {"M0 0 L5", "a number is missing at the end (at character 8)"},
        {"M0 0 L5 5,", "a comma must be followed by a number, but the data ends (at character 11)"},
        {"M0 0 L5 5,Z", "a comma must be followed by a number, not 'Z' (at character 11)"},
        {"M0 0 L1e 5", "the exponent of \"1e\" has no digits (at character 8)"},
        {"M0 0 L1E-x 5", "the exponent of \"1E-\" has no digits (at character 8)"},
        {"M0 0 A5 5 0 2 1 9 9", "the arc's large-arc flag must be 0 or 1, not '2' (at character 13)"},
        {"M0 0 A5 5 0 1 x 9 9", "the arc's sweep flag must be 0 or 1, not 'x' (at character 15)"},
        {"M0 0 A5 5 0 1", "the arc's sweep flag (0 or 1) is missing at the end (at character 14)"},
        {"M0 0 L1e400 0", "the number \"1e400\" is too large (at character 7)"},
    };
    for (const auto& [d, message] : cases) {
        try {
            parsePathData(d);
            ADD_FAILURE() << "read " << d;
        } catch (const PathDataError& e) {
            EXPECT_STREQ(e.what(), message) << d;
        }
    }
}

// A number too large for a double, and a point worked out beyond that range (a reflected handle), are out of
// range, an arc radius too: lib2geom's reading made such an arc straight, or failed on it with an error of
// its own.
TEST(PathData, ANumberTooLargeForADoubleIsOutOfRange) {
    for (const char* d : {"M0 0 L1e400 0", "M1e309 0", "M0 0 C0 0 -1.7e308 0 1.7e308 0 S0 0 1 1", "M0 0 a1e999 1 0 0 1 5 5",
                          "M0 0 a1e999 -0 0 0 1 5 5"}) {
        SCOPED_TRACE(d);
        try {
            parsePathData(d);
            FAIL();
        } catch (const PathDataError& e) {
            EXPECT_EQ(e.kind(), PathDataError::Kind::OutOfRange);
        }
    }
}

}  // namespace
