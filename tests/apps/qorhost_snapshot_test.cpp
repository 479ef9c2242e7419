// The panel and dialog snapshots, made by the program with the plug-in: every widget is drawn as its state
// says (a list's rows, a tree's open branches, a slider's thumb, a well's colour), never as a box naming
// its kind.

#include "tests/apps/qorhost_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using json = nlohmann::json;

namespace {

namespace fs = std::filesystem;

// One widget as the snapshot drew it: its facts from the JSON and its part of the SVG.
struct Drawn {
    json facts;
    std::string svg;
};

std::string unescaped(std::string s) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"},
                                   {"&amp;", "&"}}) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    }
    return s;
}

// The texts drawn, in order, with the baseline each stands on.
struct Text {
    std::string text;
    double x, y;
};
std::vector<Text> texts(const std::string& svg) {
    static const std::regex tspan(R"re(<tspan x="([^"]*)" y="([^"]*)">([^<]*)</tspan>)re");
    std::vector<Text> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tspan); it != std::sregex_iterator(); ++it)
        out.push_back({unescaped((*it)[3]), std::stod((*it)[1]), std::stod((*it)[2])});
    return out;
}
std::vector<std::string> textsOnly(const std::string& svg) {
    std::vector<std::string> out;
    for (const Text& t : texts(svg)) out.push_back(t.text);
    return out;
}
const Text* findText(const std::vector<Text>& all, const std::string& text) {
    for (const Text& t : all)
        if (t.text == text) return &t;
    return nullptr;
}

// The numbers of one attribute of the elements that carry a class.
std::vector<double> attributeOf(const std::string& svg, const std::string& cls, const std::string& attribute) {
    const std::regex element("<[a-z]+ [^>]*class=\"" + cls + "\"[^>]*>");
    const std::regex value(" " + attribute + "=\"([^\"]*)\"");
    std::vector<double> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
        std::smatch m;
        const std::string e = it->str();
        if (std::regex_search(e, m, value)) out.push_back(std::stod(m[1]));
    }
    return out;
}

class Snapshots : public qorhosttest::QorhostProgramTest {
protected:
    // Runs the steps with Quorvane as a first run (no preferences left from another); true when the program
    // ran through (its messages are kept in `err`).
    bool run(const std::string& steps) {
        fs::remove_all(dir / "appdata");
        const fs::path script = dir / "script.json";
        std::ofstream(script) << R"({"steps": [)" << steps << "]}";
        const qorhosttest::Result r = runProgram({"run", script.string(), "--out", (dir / "out").string()},
                                                 {"QORHOST_APPDATA=" + (dir / "appdata").string(),
                                                  std::string("QORHOST_PLUGIN=") + QOR_PLUGIN_MODULE});
        err = r.err;
        return r.rc == 0;
    }

    static std::string snapshot(const std::string& window, const std::string& name) {
        return R"({"step": "snapshot", "window": ")" + window + R"(", "file": ")" + name + R"(.svg", "json": ")" + name +
               R"(.json"})";
    }

    std::string svg(const std::string& name) const { return qorhosttest::slurp(dir / "out" / (name + ".svg")); }
    json facts(const std::string& name) const { return json::parse(qorhosttest::slurp(dir / "out" / (name + ".json"))); }

    // The widgets of a snapshot, each with its own part of the SVG (hidden ones have none).
    std::vector<Drawn> widgets(const std::string& name) const {
        const std::string all = svg(name);
        std::vector<std::string> parts;
        for (std::size_t at = all.find("<g id=\"w"); at != std::string::npos;) {
            const std::size_t next = all.find("<g id=\"w", at + 1);
            parts.push_back(all.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next;
        }
        std::vector<Drawn> out;
        std::size_t part = 0;
        const json described = facts(name);
        for (const json& w : described["widgets"])
            out.push_back({w, w["visible"].get<bool>() && part < parts.size() ? parts[part++] : std::string()});
        EXPECT_EQ(part, parts.size()) << "every drawn widget is one of the snapshot's widgets";
        return out;
    }
    // The only widget of a kind in a snapshot.
    Drawn only(const std::string& name, const std::string& kind) const {
        std::vector<Drawn> found;
        for (Drawn& d : widgets(name))
            if (d.facts["kind"] == kind) found.push_back(d);
        EXPECT_EQ(found.size(), 1u) << kind << " in " << name;
        return found.empty() ? Drawn{} : found.front();
    }
    // The widget of a kind whose frame starts at (x, y).
    Drawn at(const std::string& name, const std::string& kind, double x, double y) const {
        for (Drawn& d : widgets(name))
            if (d.facts["kind"] == kind && d.facts["frame"][0] == x && d.facts["frame"][1] == y) return d;
        ADD_FAILURE() << "no " << kind << " at " << x << ", " << y << " in " << name;
        return {};
    }

    std::string err;
};

constexpr double kRow = 16;  // a list row's height

TEST_F(Snapshots, AListShowsItsRowsAndHighlightsTheChosenOne) {
    const std::string panel = "Quorvane Transformations";
    auto widget = [&](const std::string& rest) { return R"({"step": "widget", "window": ")" + panel + "\", " + rest + "}"; };
    ASSERT_TRUE(run(R"({"step": "open", "file": ")" + std::string(QOR_TEST_FIXTURES) + R"(/xform_block.svg"},)" +
                    widget(R"("show": true)") + R"(, {"step": "select", "name": "Block"}, )" +
                    widget(R"("text": "Create Transformation Object", "click": true)") + ", " +
                    widget(R"("at": [10, 142], "type": "30\r")") + ", " + widget(R"("at": [40, 118], "click": true)") +
                    ", " + widget(R"("at": [10, 142], "type": "10 mm\r")") + ", " + snapshot(panel, "none") + ", " +
                    widget(R"("kind": "list", "at": [150, 100], "choose": 1)") + ", " + snapshot(panel, "second")))
        << err;

    Drawn none = only("none", "list");
    EXPECT_THAT(none.facts["entries"], ElementsAre("R X 30°", "M Y 10 mm"));
    EXPECT_EQ(none.facts["chosen"], -1);
    EXPECT_THAT(textsOnly(none.svg), ElementsAre("R X 30°", "M Y 10 mm"));
    EXPECT_TRUE(attributeOf(none.svg, "selected-row", "y").empty());

    Drawn second = only("second", "list");
    EXPECT_EQ(second.facts["chosen"], 1);
    const double top = second.facts["frame"][1].get<double>() + 1;
    // Row after row from the top, the chosen one under its highlight.
    const std::vector<Text> rows = texts(second.svg);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[0].y, top);
    EXPECT_LT(rows[0].y, top + kRow);
    EXPECT_GT(rows[1].y, top + kRow);
    EXPECT_LT(rows[1].y, top + 2 * kRow);
    EXPECT_THAT(attributeOf(second.svg, "selected-row", "y"), ElementsAre(top + kRow));
    // Clipped to the frame, inside its edge.
    EXPECT_THAT(second.svg, HasSubstr("<clipPath"));
    EXPECT_THAT(second.svg, HasSubstr("clip-path=\"url(#clip-w"));
}

TEST_F(Snapshots, ATreeShowsItsOpenBranchesIndentedWithTheirMarksInsideItsFrame) {
    const std::string panel = "Quorvane Fasteners";
    ASSERT_TRUE(run(R"({"step": "new"}, {"step": "widget", "window": ")" + panel + R"(", "show": true}, )" +
                    snapshot(panel, "start") + R"(, {"step": "widget", "window": ")" + panel +
                    R"(", "kind": "tree", "at": [100, 360], "tree": ["Numbered", "#4"]}, )" + snapshot(panel, "numbered")))
        << err;

    Drawn start = only("start", "tree");
    const json entries = start.facts["entries"];
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0]["title"], "Numbered sizes");
    EXPECT_EQ(entries[0]["expanded"], false);
    EXPECT_EQ(entries[1]["depth"], 1);
    const int chosen = start.facts["chosen"].get<int>();
    ASSERT_GE(chosen, 0);
    const std::string chosenTitle = entries[static_cast<std::size_t>(chosen)]["title"];
    const std::vector<Text> shown = texts(start.svg);
    const std::vector<std::string> titles = textsOnly(start.svg);
    // A closed branch shows its entry alone; the open one shows its sizes below it, indented.
    EXPECT_THAT(titles, ::testing::Contains("Numbered sizes"));
    EXPECT_THAT(titles, ::testing::Not(::testing::Contains("#0")));
    const Text* group = findText(shown, "Imperial sizes");
    const Text* size = findText(shown, chosenTitle);
    ASSERT_TRUE(group && size);
    EXPECT_GT(size->x, group->x);
    EXPECT_GT(size->y, group->y);
    // The highlight is under the chosen entry; the marks stand by the branches.
    const std::vector<double> highlight = attributeOf(start.svg, "selected-row", "y");
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_GT(size->y, highlight[0]);
    EXPECT_LT(size->y, highlight[0] + kRow);
    std::size_t branches = 0;
    for (const json& e : entries)
        if (e.contains("expanded") && std::find(titles.begin(), titles.end(), e["title"]) != titles.end()) ++branches;
    EXPECT_EQ(branches, 2u);
    EXPECT_EQ(attributeOf(start.svg, "disclosure", "points").size(), branches);
    // Rows past the frame's foot are not drawn: the frame holds a few of the many entries.
    const double bottom = start.facts["frame"][1].get<double>() + start.facts["frame"][3].get<double>();
    for (const Text& t : shown) EXPECT_LT(t.y - 10, bottom) << t.text;
    EXPECT_LT(shown.size(), entries.size());

    const std::vector<Text> numbered = texts(only("numbered", "tree").svg);
    const Text* opened = findText(numbered, "Numbered sizes");
    const Text* first = findText(numbered, "#0");
    ASSERT_TRUE(opened && first) << ::testing::PrintToString(textsOnly(only("numbered", "tree").svg));
    EXPECT_DOUBLE_EQ(first->x - opened->x, 12);
    EXPECT_DOUBLE_EQ(first->y - opened->y, kRow);
}

TEST_F(Snapshots, ASlidersThumbStandsAtItsValueAndAWellIsFilledWithItsColour) {
    // The Lighting panel's backlight slider: 182 wide at (6, 248), from 0 to 1; its first shade well.
    const std::string panel = "Quorvane Lighting";
    auto slider = [&](const std::string& v) {
        return R"({"step": "widget", "window": ")" + panel + R"(", "kind": "slider", "at": [50, 257], "slider": )" + v + "}";
    };
    ASSERT_TRUE(run(R"({"step": "new"}, {"step": "widget", "window": ")" + panel + R"(", "show": true}, )" + slider("0") +
                    ", " + snapshot(panel, "zero") + ", " + slider("0.25") + ", " + snapshot(panel, "quarter") + ", " +
                    slider("1") + R"(, {"step": "widget", "window": ")" + panel +
                    R"(", "kind": "color well", "at": [20, 15], "color": [0.2, 0.4, 0.6]}, )" + snapshot(panel, "full")))
        << err;
    struct Case {
        const char* snapshot;
        double value, thumb;
    };
    // The thumb's centre runs from 6 inside the left end to 6 inside the right end.
    for (const Case& c : {Case{"zero", 0, 12}, Case{"quarter", 0.25, 54.5}, Case{"full", 1, 182}}) {
        Drawn d = at(c.snapshot, "slider", 6, 248);
        EXPECT_DOUBLE_EQ(d.facts["value"].get<double>(), c.value) << c.snapshot;
        EXPECT_THAT(attributeOf(d.svg, "thumb", "cx"), ElementsAre(c.thumb)) << c.snapshot;
        EXPECT_TRUE(textsOnly(d.svg).empty()) << c.snapshot;
    }

    Drawn well = at("full", "colour well", 6, 6);
    EXPECT_THAT(well.facts["color"], ElementsAre(0.2, 0.4, 0.6, 1.0));
    EXPECT_THAT(well.svg, HasSubstr("class=\"well\" fill=\"rgb(51,102,153)\""));
    EXPECT_TRUE(textsOnly(well.svg).empty());
    Drawn other = at("zero", "colour well", 6, 6);
    EXPECT_THAT(other.svg, ::testing::Not(HasSubstr("rgb(51,102,153)")));
}

// Every window of the plug-in, light and dark: no widget is drawn as a box naming its kind, no custom widget
// sits in a dotted frame, and the web view shows its page.
TEST_F(Snapshots, NoWindowShowsAWidgetsKindInPlaceOfTheWidget) {
    ASSERT_FALSE(run(R"({"step": "new"}, {"step": "snapshot", "window": "?", "file": "x.svg"})"));
    const std::size_t open = err.find("(windows: ");
    ASSERT_NE(open, std::string::npos) << err;
    std::vector<std::string> windows;
    const std::string list = err.substr(open);
    static const std::regex quoted("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
        if ((*it)[1].length() > 0) windows.push_back((*it)[1]);
    windows.push_back("control bar");
    ASSERT_GT(windows.size(), 20u) << err;

    std::string steps = R"({"step": "new"})";
    for (std::size_t i = 0; i < windows.size(); ++i)
        for (const char* theme : {"light", "dark"})
            steps += R"(, {"step": "snapshot", "window": ")" + windows[i] + R"(", "file": "w)" + std::to_string(i) + theme +
                     R"(.svg", "json": "w)" + std::to_string(i) + theme + R"(.json", "theme": ")" + theme + "\"}";
    ASSERT_TRUE(run(steps)) << err;

    static const std::regex kindName("^(list|tree|slider|colou?r well|divider|web view|custom|widget)( |$)");
    std::set<std::string> kinds;
    bool sawPage = false;
    for (std::size_t i = 0; i < windows.size(); ++i)
        for (const char* theme : {"light", "dark"}) {
            const std::string name = "w" + std::to_string(i) + theme;
            const std::string picture = svg(name);
            for (const std::string& t : textsOnly(picture))
                EXPECT_FALSE(std::regex_search(t, kindName)) << "\"" << t << "\" in " << windows[i] << " (" << theme << ")";
            EXPECT_EQ(picture.find("stroke-dasharray=\"1,1\""), std::string::npos)
                << "a dotted frame in " << windows[i] << " (" << theme << ")";
            for (Drawn& d : widgets(name)) {
                kinds.insert(d.facts["kind"].get<std::string>());
                const std::string url = d.facts.value("url", "");
                if (d.facts["kind"] == "web view" && !url.empty()) {
                    EXPECT_THAT(textsOnly(d.svg), ElementsAre(url));
                    sawPage = true;
                }
            }
        }
    for (const char* k : {"list", "tree", "slider", "colour well", "divider", "web view", "custom"})
        EXPECT_TRUE(kinds.count(k)) << "no " << k << " was drawn: the walk misses it";
    EXPECT_TRUE(sawPage);
}

}  // namespace
