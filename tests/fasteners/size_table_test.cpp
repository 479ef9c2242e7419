// The shipped size table, its rows and their conversion to points, pinned to the published sizes.

#include "fasteners/size_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using qor::FastenerSpec;

// N separators give N + 1 parts, and empty ones are kept: "a\t\tb" gives three parts, and an empty
// text gives one. Counting columns or lines depends on this, as a dropped empty field would hide a
// malformed row.
std::vector<std::string> splitAll(const std::string& text, char sep) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

TEST(FastenerSizeTable, TextKeepsItsExactShape) {
    const std::string text(qor::builtInFastenerSizeTable());
    // The total length catches an edit anywhere in the text, even one that leaves the lines
    // compared below as they are.
    EXPECT_EQ(text.size(), 2850u);
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::vector<std::string> lines = splitAll(text, '\n');
    // One header and 51 rows, so row i of the parsed table stands on line i + 1. A final newline
    // would add an empty line and make it 53.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "index\tgroup\tsize\tmetric\tdia\tthreads\tthreads coarse\twasher ID\tnarrow OD\tregular OD\t"
                        "wide OD\tthick");
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(splitAll(lines[i], '\t').size(), 12u) << "line " << i;
    EXPECT_EQ(lines[8], "7\t2\t1/4\"\tFALSE\t0.25\t28\t20\t0.281\t0.46875\t0.625\t0.734\t0.065");
    EXPECT_EQ(lines[51], "50\t3\tM110\tTRUE\t110\t2\t6\t117.975\t204.732\t272.976\t333.96\t15.4");
}

// The file in resources/ is what the program carries; a checkout that turned LF into CRLF or added a final
// newline would show here before it reached a user.
TEST(FastenerSizeTable, ProgramCarriesTheResourceFileByteForByte) {
    // Opened in binary so that line ends are not translated on reading, which could hide the very
    // difference looked for.
    std::ifstream in(std::string(QOR_SOURCE_DIR) + "/resources/fastener_size_table.txt", std::ios::binary);
    ASSERT_TRUE(in);
    // The stream buffer iterators take each byte, white space included. The extra parentheses
    // around the first argument keep the line from being read as a function declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, std::string(qor::builtInFastenerSizeTable()));
}

TEST(FastenerSizeTable, RowsParseInOrderWithTheirGroups) {
    const std::vector<FastenerSpec> rows = qor::parseFastenerSizeTable(qor::builtInFastenerSizeTable());
    // One fewer than the text's lines: the header has twelve columns too, so the column count
    // alone would not keep it out.
    ASSERT_EQ(rows.size(), 51u);
    // Indexed by group number, 1 to 3, with slot 0 left unused. The two assertions in the loop
    // come before the increment, so a wrong group ends the test and does not write outside the
    // array.
    int perGroup[4] = {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FastenerSpec& r = rows[i];
        // A row's index must equal its position, because a preset's specIndex is used to find its
        // row again.
        EXPECT_EQ(r.index, static_cast<int>(i));
        ASSERT_GE(r.group, 1);
        ASSERT_LE(r.group, 3);
        ++perGroup[r.group];
        EXPECT_EQ(r.metric, r.group == 3) << r.size;
        // Rows 0 to 6 are the numbered sizes, 7 to 24 the inch sizes and 25 to 50 the metric ones.
        // The counts after the loop, 7 + 18 + 26, add up to the 51 rows.
        EXPECT_EQ(r.size.back() == '"', i >= 7 && i <= 24) << r.size;
        EXPECT_EQ(r.size[0] == 'M', r.group == 3) << r.size;
        EXPECT_EQ(r.size[0] == '#', r.group == 1) << r.size;
    }
    EXPECT_EQ(perGroup[1], 7);
    EXPECT_EQ(perGroup[2], 18);
    EXPECT_EQ(perGroup[3], 26);

    // Columns stay as written.
    const FastenerSpec& r7 = rows[7];
    EXPECT_EQ(r7.size, "1/4\"");
    // The fields are compared as text: parsing must not round or reformat them, and conversion to
    // numbers is left to convertFastenerSpec.
    EXPECT_EQ(r7.dia, "0.25");
    EXPECT_EQ(r7.threads, "28");
    EXPECT_EQ(r7.threadsCoarse, "20");
    EXPECT_EQ(r7.washerID, "0.281");
    EXPECT_EQ(r7.narrowOD, "0.46875");
    EXPECT_EQ(r7.regularOD, "0.625");
    EXPECT_EQ(r7.wideOD, "0.734");
    EXPECT_EQ(r7.thick, "0.065");
    EXPECT_EQ(rows[0].size, "#0");
    EXPECT_EQ(rows[6].size, "#10");
    EXPECT_EQ(rows[17].size, "1-1/8\"");
    EXPECT_EQ(rows[25].size, "M1.6");
    EXPECT_EQ(rows[42].narrowOD, "78.1704");
    EXPECT_EQ(rows[47].threads, "1.5");
}

TEST(FastenerSizeTable, LinesWithoutTwelveColumnsAreSkipped) {
    const std::vector<FastenerSpec> rows =
        qor::parseFastenerSizeTable("header\n0\t1\t#0\tFALSE\t0.06\t80\t64\t0.078\t0.141\t0.188\t0.2444\t0.02\n"
                                    "1\t1\t#2\tFALSE\n\n2\t3\tM2\tTRUE\t2\t0.4\t0.4\t2.57\t4.85\t5.85\t7.82\t0.75");
    // The one-column header, the row cut off after four columns and the blank line drop out, and
    // reading goes on after them. M2 therefore stands at position 1, although its own first column
    // says 2.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size, "#0");
    EXPECT_EQ(rows[1].size, "M2");
    EXPECT_TRUE(rows[1].metric);
}

// Expected values in points for one row of the shipped table; the row number is also the specIndex
// the preset must carry.
struct ConversionCase {
    int row;
    double diameter, threadPitch, coarsePitch, washerID, narrowOD, regularOD, wideOD, thickness;
};

TEST(FastenerSizeTable, RowsConvertToPoints) {
    const std::vector<FastenerSpec> rows = qor::parseFastenerSizeTable(qor::builtInFastenerSizeTable());
    // Points in a millimetre, about 2.8346. A metric pitch is a length and is multiplied by it:
    // M10's fine pitch of 1.25 mm gives 3.5433. An inch row counts threads instead, so 28 of them
    // give 72 / 28 = 2.5714.
    const double mm = 72.0 / 25.4;
    const ConversionCase cases[] = {
        // 1/4": inches times 72, pitch 72 / threads per inch.
        {7, 18, 2.5714285714285716, 3.6, 20.232, 33.75, 45, 52.848, 4.68},
        // #0
        {0, 4.32, 0.9, 1.125, 5.616, 10.152, 13.536, 17.5968, 1.44},
        // 2": 4.5 threads per inch.
        {24, 144, 16, 16, 153, 243, 324, 421.2, 12.96},
        // M10: millimetres, pitch in millimetres.
        {34, 28.346456692913385, 3.543307086614173, 4.251968503937007, 10.985 * mm, 19.74 * mm, 27.74 * mm,
         38.69 * mm, 1.95 * mm},
        // M110
        {50, 110 * mm, 2 * mm, 6 * mm, 117.975 * mm, 204.732 * mm, 272.976 * mm, 333.96 * mm, 15.4 * mm},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // 288 points is a length of 4 inches. It bears on the shank and thread lengths, which
        // ThreadLengthRule checks, and not on the values compared here.
        const qor::FastenerPreset p = qor::convertFastenerSpec(rows[c.row], 288);
        EXPECT_EQ(p.specIndex, c.row);
        EXPECT_EQ(p.size, rows[c.row].size);
        EXPECT_EQ(p.group, rows[c.row].group);
        EXPECT_EQ(p.metric, rows[c.row].metric);
        EXPECT_NEAR(p.diameter, c.diameter, 1e-9);
        EXPECT_NEAR(p.threadPitch, c.threadPitch, 1e-9);
        EXPECT_NEAR(p.coarsePitch, c.coarsePitch, 1e-9);
        EXPECT_NEAR(p.washerID, c.washerID, 1e-9);
        EXPECT_NEAR(p.narrowOD, c.narrowOD, 1e-9);
        EXPECT_NEAR(p.regularOD, c.regularOD, 1e-9);
        EXPECT_NEAR(p.wideOD, c.wideOD, 1e-9);
        EXPECT_NEAR(p.washerThickness, c.thickness, 1e-9);
    }
    // Fine and coarse columns agree from 1-5/8" to M6.
    for (int i = 21; i <= 32; ++i) {
        const qor::FastenerPreset p = qor::convertFastenerSpec(rows[i], 288);
        // Exact equality holds because equal inputs go through the same conversion, so no
        // tolerance is needed.
        EXPECT_EQ(p.threadPitch, p.coarsePitch) << rows[i].size;
    }
}

// The thread covers two diameters plus an allowance, but no more than the shank. The allowance is
// 18 points below a length of 432 and 36 from there on. For row 7, 18 points thick, 431.9 gives 54
// and 432 gives 72, while at 40 the 54 is cut to 40.
TEST(FastenerSizeTable, ThreadLengthRule) {
    const std::vector<FastenerSpec> rows = qor::parseFastenerSizeTable(qor::builtInFastenerSizeTable());
    struct Case {
        int row;
        double length, shank, thread;
    };
    const Case cases[] = {
        {7, 288, 288, 54},          // 2 * 18 + 18
        {24, 288, 288, 288},        // 2 * 144 + 18 runs past the end: threaded all along
        {7, 0, 288, 54},            // 0 stands for 4 inches
        {7, 432, 432, 72},          // from 6 inches on the allowance is 1/2 inch
        {7, 431.9, 431.9, 54},
        {7, 40, 40, 40},
        {34, 1000, 1000, 2 * 28.346456692913385 + 36},
    };
    for (const Case& c : cases) {
        const qor::FastenerPreset p = qor::convertFastenerSpec(rows[c.row], c.length);
        EXPECT_DOUBLE_EQ(p.shankLength, c.shank) << c.row << " at " << c.length;
        EXPECT_NEAR(p.threadLength, c.thread, 1e-9) << c.row << " at " << c.length;
    }
}

TEST(FastenerSizeTable, LabelAndSpecificationTexts) {
    EXPECT_EQ(qor::fastenerPresetScaleLabel("Inch", "1/4\"", "1"), "Inch series, 1/4\"; Scale 1:1");
    EXPECT_EQ(qor::fastenerPresetLabel("Metric", "M10", "Ratio 1:1"), "Metric series, M10\nRatio 1:1");
    EXPECT_EQ(qor::noFastenerPresetLabel("Ratio 1:1"), "No preset chosen\nRatio 1:1");
    EXPECT_EQ(qor::fastenerGroupId(1), "Numbered");
    EXPECT_EQ(qor::fastenerGroupTitle(2), "Imperial sizes");
    EXPECT_EQ(qor::fastenerGroupTitle(3), "Metric sizes");
    // An unknown group number gives an empty text and not an error.
    EXPECT_EQ(qor::fastenerGroupId(4), "");

    const std::vector<FastenerSpec> rows = qor::parseFastenerSizeTable(qor::builtInFastenerSizeTable());
    // The numbers appear as the table writes them, so 0.46875 keeps its five decimals. The regular
    // outer diameter is the plain "Washer OD" and comes before the narrow and wide ones, unlike
    // the table's column order.
    EXPECT_EQ(qor::fastenerSpecificationText(rows[7]),
              "Fastener: 1/4\"\nImperial (inch) type\nDiameter: 0.25\nThreads: 28\nThreads (coarse): 20\n"
              "Washer ID: 0.281\nWasher OD: 0.625\nWasher narrow OD: 0.46875\nWasher wide OD: 0.734\n"
              "Washer thickness: 0.065");
    EXPECT_TRUE(qor::fastenerSpecificationText(rows[34]).starts_with("Fastener: M10\nMetric type\nDiameter: 10\n"));
}

}  // namespace
