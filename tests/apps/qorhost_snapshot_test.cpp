// The panel and dialog snapshots, made by the program with the plug-in: every widget is drawn as its state
// says (a list's rows, a tree's open branches, a slider's thumb, a well's colour), never as a box naming
// its kind, and its text shows as on screen: wrapped in a text view, cut at the frame (checked on the
// rendered pixels).

#include "tests/apps/qorhost_program.h"
#include "tests/support/png_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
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

// A rectangle in interface units, from the top-left of the window's content.
struct Area {
    double x, y, width, height;
    // Within the hundredth to which the SVG writes its numbers.
    bool holds(const Area& inner) const {
        constexpr double e = 0.006;
        return inner.x >= x - e && inner.y >= y - e && inner.x + inner.width <= x + width + e &&
               inner.y + inner.height <= y + height + e;
    }
};
Area frameOf(const json& widget) {
    const json& f = widget["frame"];
    return {f[0].get<double>(), f[1].get<double>(), f[2].get<double>(), f[3].get<double>()};
}

// The texts of a widget's drawing that no clip path holds within `frame`: each <text> must stand in a group
// cut by a clip rectangle inside the frame.
std::vector<std::string> textsNotCutAtFrame(const std::string& svg, const Area& frame) {
    static const std::regex clipDef(
        R"re(<clipPath id="([^"]*)"><rect x="([^"]*)" y="([^"]*)" width="([^"]*)" height="([^"]*)"/></clipPath>)re");
    std::map<std::string, Area> clips;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), clipDef); it != std::sregex_iterator(); ++it)
        clips[(*it)[1]] = {std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), std::stod((*it)[5])};
    static const std::regex tag(R"re(<g[ >][^>]*>|</g>|<text[ >][^>]*>(<tspan[^>]*>([^<]*)</tspan>)?)re");
    static const std::regex clipUse(R"re(clip-path="url\(#([^)]*)\)")re");
    std::vector<bool> inside{false};  // per open group: whether a clip within the frame cuts it
    std::vector<std::string> loose;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string t = it->str();
        if (t == "</g>") {
            if (inside.size() > 1) inside.pop_back();
        } else if (t.rfind("<g", 0) == 0) {
            std::smatch m;
            const bool cut = std::regex_search(t, m, clipUse) && clips.count(m[1]) && frame.holds(clips[m[1]]);
            inside.push_back(inside.back() || cut);
        } else if (!inside.back()) {
            loose.push_back((*it)[2]);
        }
    }
    return loose;
}

// A rendered snapshot: its pixels, and where the window's content starts in them.
struct Rendered {
    qortest::Image image;
    double scale = 1, top = 0;  // `top`: the panel's tab above the content, in interface units

    // The pixels of an area, clamped to the picture.
    template <class F>
    void each(const Area& a, F&& f) const {
        const int x0 = std::max(0, static_cast<int>(std::floor(a.x * scale)));
        const int y0 = std::max(0, static_cast<int>(std::floor((a.y + top) * scale)));
        const int x1 = std::min(image.width, static_cast<int>(std::ceil((a.x + a.width) * scale)));
        const int y1 = std::min(image.height, static_cast<int>(std::ceil((a.y + top + a.height) * scale)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y);
    }
    Area whole() const { return {0, -top, image.width / scale, image.height / scale}; }
};

// Which pixels of a rendering count: those where another rendering differs, or those off the window's colour.
using Marked = std::function<bool(int x, int y)>;
Marked differing(const Rendered& a, const Rendered& b) {
    return [&a, &b](int x, int y) { return !std::equal(a.image.at(x, y), a.image.at(x, y) + 4, b.image.at(x, y)); };
}
Marked offBackground(const Rendered& r) {
    const unsigned char* ground = r.image.at(static_cast<int>(4 * r.scale), static_cast<int>((4 + r.top) * r.scale));
    return [&r, ground](int x, int y) { return !std::equal(ground, ground + 3, r.image.at(x, y)); };
}

// The marked pixels of an area outside the `kept` area.
int markedOutside(const Rendered& r, const Area& area, const Area& kept, const Marked& marked) {
    int n = 0;
    const Area inPixels{kept.x * r.scale, (kept.y + r.top) * r.scale, kept.width * r.scale, kept.height * r.scale};
    r.each(area, [&](int x, int y) {
        if (!inPixels.holds({x + 0.0, y + 0.0, 1, 1}) && marked(x, y)) ++n;
    });
    return n;
}

// The runs of pixel rows of an area that hold marked pixels: one run for each line of text.
std::vector<std::pair<int, int>> markedRows(const Rendered& r, const Area& area, const Marked& marked) {
    std::map<int, bool> rows;
    r.each(area, [&](int x, int y) { rows[y] = rows[y] || marked(x, y); });
    std::vector<std::pair<int, int>> runs;
    for (const auto& [y, any] : rows) {
        if (!any) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

class Snapshots : public qorhosttest::QorhostProgramTest {
protected:
    // Runs the steps with Quorvane as a first run (no preferences left from another); true when the program
    // ran through (its messages are kept in `err`).
    bool run(const std::string& steps, const char* plugin = QOR_PLUGIN_MODULE) {
        fs::remove_all(dir / "appdata");
        const fs::path script = dir / "script.json";
        std::ofstream(script) << R"({"steps": [)" << steps << "]}";
        const qorhosttest::Result r = runProgram({"run", script.string(), "--out", (dir / "out").string()},
                                                 {"QORHOST_APPDATA=" + (dir / "appdata").string(),
                                                  std::string("QORHOST_PLUGIN=") + plugin});
        err = r.err;
        return r.rc == 0;
    }

    static std::string snapshot(const std::string& window, const std::string& name) {
        return R"({"step": "snapshot", "window": ")" + window + R"(", "file": ")" + name + R"(.svg", "json": ")" + name +
               R"(.json"})";
    }

    // A snapshot with its PNG, in a look.
    static std::string picture(const std::string& window, const std::string& name, const std::string& theme, double scale) {
        return R"({"step": "snapshot", "window": ")" + window + R"(", "file": ")" + name + R"(.svg", "png": ")" + name +
               R"(.png", "json": ")" + name + R"(.json", "theme": ")" + theme + R"(", "scale": )" +
               json(scale).dump() + "}";
    }
    std::optional<Rendered> rendered(const std::string& name, double scale) const {
        std::optional<qortest::Image> image = qortest::readPng(dir / "out" / (name + ".png"));
        if (!image) return std::nullopt;
        const double height = facts(name)["size"][1].get<double>();
        return Rendered{*image, scale, std::round(image->height / scale - height)};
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

    // The titles of the plug-in's windows, as the program lists them for a window it does not know, and the
    // control bar.
    std::vector<std::string> windows() {
        EXPECT_FALSE(run(R"({"step": "new"}, {"step": "snapshot", "window": "?", "file": "x.svg"})"));
        const std::size_t open = err.find("(windows: ");
        EXPECT_NE(open, std::string::npos) << err;
        if (open == std::string::npos) return {};
        std::vector<std::string> titles;
        const std::string list = err.substr(open);
        static const std::regex quoted("\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
            if ((*it)[1].length() > 0) titles.push_back((*it)[1]);
        titles.push_back("control bar");
        return titles;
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
    const std::vector<std::string> windows = this->windows();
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

struct Look {
    const char* theme;
    double scale;
};
constexpr Look kLooks[] = {{"light", 2}, {"dark", 1}};

// The start-up message dialog shows the first run's welcome in its text view as a host shows it: wrapped at
// blanks to the view's width, line under line, nothing of it past the view's frame; lines the view cannot
// hold are cut at its foot.
TEST_F(Snapshots, ATextViewWrapsItsTextToItsFrameAndCutsWhatItCannotHold) {
    const std::string welcome =
        "Welcome to Quorvane! \n\nPlease note that the plugin's About Box has buttons for online documentation and support.";
    auto view = [](const std::string& text) {
        return R"({"step": "widget", "window": "Quorvane", "kind": "text view", "at": [30, 30], "set": )" +
               json(text).dump() + "}";
    };
    std::string fifteen;
    for (int i = 1; i <= 15; ++i) fifteen += (i > 1 ? "\n" : "") + std::string("Line ") + std::to_string(i);
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.theme);
        ASSERT_TRUE(run(R"({"step": "new"}, {"step": "advance", "seconds": 31}, )" +
                        picture("Quorvane", "welcome", look.theme, look.scale) + ", " + view("") + ", " +
                        picture("Quorvane", "empty", look.theme, look.scale) + ", " + view(fifteen) + ", " +
                        picture("Quorvane", "fifteen", look.theme, look.scale)))
            << err;
        const Drawn shown = only("welcome", "text view");
        EXPECT_EQ(shown.facts["text"], welcome) << "the JSON names all the view holds";
        EXPECT_EQ(only("fifteen", "text view").facts["text"], fifteen);
        EXPECT_THAT(textsNotCutAtFrame(shown.svg, frameOf(shown.facts)), ::testing::IsEmpty());

        const std::optional<Rendered> text = rendered("welcome", look.scale), empty = rendered("empty", look.scale),
                                      many = rendered("fifteen", look.scale);
        if (!text || !empty || !many) GTEST_SKIP() << "rsvg-convert is not installed, or its PNG could not be decoded";
        const Area frame = frameOf(shown.facts);
        // Three lines of ink: the greeting, then after an empty line the note, which takes two.
        const std::vector<std::pair<int, int>> lines = markedRows(*text, frame, differing(*text, *empty));
        ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_NEAR(lines[2].first - lines[1].first, 12 * look.scale, 1.5);
        EXPECT_GT(lines[1].first - lines[0].first, 20 * look.scale) << "an empty line between the two messages";
        EXPECT_EQ(markedOutside(*text, text->whole(), frame, differing(*text, *empty)), 0)
            << "the welcome is drawn past the view's frame";
        // Fifteen lines in a view 120 high: the first nine or ten show, the others are cut at its foot.
        const std::vector<std::pair<int, int>> held = markedRows(*many, frame, differing(*many, *empty));
        EXPECT_GE(held.size(), 9u);
        EXPECT_LE(held.size(), 10u);
        EXPECT_EQ(markedOutside(*many, many->whole(), frame, differing(*many, *empty)), 0)
            << "lines past the view's foot are drawn";
    }
}

// A text field's entry and a pop-up's chosen entry longer than the widget end at its frame, the pop-up's
// before its arrow, and leave their neighbours as they were.
TEST_F(Snapshots, AFieldsOrAPopupsLongTextIsCutAtItsFrame) {
    const std::string panel = "Quorvane Projection", turn = "Enter a value for the turn setting";
    const std::string entry = "1234567890123456789012345678901234567890", name = "Workshop bench, left side raised, seen from the door";
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.theme);
        ASSERT_TRUE(run(R"({"step": "new"}, {"step": "widget", "window": ")" + panel + R"(", "show": true}, )" +
                        R"({"step": "widget", "window": ")" + panel +
                        R"(", "tooltip": "Enter a value for the left axis", "enter": "20"}, )" +
                        picture(panel, "short", look.theme, look.scale) + R"(, {"step": "widget", "window": ")" + panel +
                        R"(", "tooltip": ")" + turn + R"(", "set": ")" + entry + R"("}, )" +
                        R"({"step": "dialog", "title": "", "actions": [{"at": [30, 45], "set": ")" + name +
                        R"("}, "ok"], "once": true}, {"step": "widget", "window": ")" + panel +
                        R"(", "tooltip": "Click to save the current projection as a preset", "click": true}, )" +
                        R"({"step": "expect-widget", "window": ")" + panel + R"(", "kind": "popup", "at": [50, 190], )" +
                        R"("expect": {"chosen": ")" + name + R"("}}, )" + picture(panel, "long", look.theme, look.scale)))
            << err;
        Drawn field, popup = only("long", "popup");
        for (Drawn& d : widgets("long"))
            if (d.facts.value("tooltip", "") == turn) field = d;
        ASSERT_FALSE(field.facts.is_null());
        EXPECT_EQ(field.facts["text"], entry) << "the JSON names all the field holds";
        for (const Drawn& d : {field, popup})
            EXPECT_THAT(textsNotCutAtFrame(d.svg, frameOf(d.facts)), ::testing::IsEmpty()) << d.facts["kind"];

        const std::optional<Rendered> before = rendered("short", look.scale), after = rendered("long", look.scale);
        if (!before || !after) GTEST_SKIP() << "rsvg-convert is not installed, or its PNG could not be decoded";
        const double width = facts("long")["size"][0].get<double>();
        const Area f = frameOf(field.facts), p = frameOf(popup.facts);
        EXPECT_GT(markedRows(*after, f, differing(*after, *before)).size(), 0u) << "the entry shows";
        EXPECT_EQ(markedOutside(*after, {0, f.y, width, f.height}, f, differing(*after, *before)), 0)
            << "the field's entry is drawn past its frame";
        // The arrow takes the pop-up's last 14 units.
        EXPECT_GT(markedRows(*after, p, differing(*after, *before)).size(), 0u) << "the chosen entry shows";
        EXPECT_EQ(markedOutside(*after, {0, p.y, width, p.height}, {p.x, p.y, p.width - 14, p.height},
                                differing(*after, *before)),
                  0)
            << "the chosen entry is drawn over the arrow or past the frame";
    }
}

// A caption of one line stays on its line and ends at its frame, however long its text; a caption made for
// several lines wraps within its frame.
TEST_F(Snapshots, ACaptionKeepsToItsLinesAndItsFrame) {
    struct Case {
        const char* window;
        double x, y;
        std::size_t lines;
    };
    // The test plug-in's panel names the document's test name on one line, here far too long for it; the
    // primitive dialog's note and the setup window's greeting take two.
    const Case cases[] = {{"Test Panel", 6, 266, 1}, {"Create Primitive Object", 20, 20, 2}, {"Quorvane setup", 20, 20, 2}};
    const std::string name = "Workshop bench, left side raised, seen from the door";
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.theme);
        ASSERT_TRUE(run(R"({"step": "new", "title": "First"}, {"step": "menu", "item": "Test Panel"}, )"
                        R"({"step": "widget", "window": "Test Panel", "tooltip": "Art name", "enter": ")" + name +
                            R"("}, {"step": "new", "title": "Second", "beside": true}, )"
                            R"({"step": "activate", "title": "First"}, )" +
                            picture(cases[0].window, "c0", look.theme, look.scale),
                        QOR_TEST_PLUGIN_MODULE))
            << err;
        std::string steps = R"({"step": "new"})";
        for (std::size_t i = 1; i < std::size(cases); ++i)
            steps += ", " + picture(cases[i].window, "c" + std::to_string(i), look.theme, look.scale);
        ASSERT_TRUE(run(steps)) << err;
        EXPECT_EQ(at("c0", "label", 6, 266).facts["text"], "testName \"" + name + "\"");
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const std::string name = "c" + std::to_string(i);
            const Drawn caption = at(name, "label", c.x, c.y);
            const Area f = frameOf(caption.facts);
            EXPECT_THAT(textsNotCutAtFrame(caption.svg, f), ::testing::IsEmpty()) << c.window;
            const std::optional<Rendered> r = rendered(name, look.scale);
            if (!r) GTEST_SKIP() << "rsvg-convert is not installed, or its PNG could not be decoded";
            // Around the caption, up to the next widget below it (or the window's edge) and to the window's
            // side, nothing is drawn.
            double below = r->whole().height - r->top - 2;
            const json described = facts(name);
            for (const json& w : described["widgets"])
                if (w["visible"] == true && frameOf(w).y >= f.y + f.height) below = std::min(below, frameOf(w).y);
            const Area around{2, f.y, r->whole().width - 4, below - f.y};  // within the window's edge
            EXPECT_EQ(markedOutside(*r, around, f, offBackground(*r)), 0) << c.window << ": the caption leaves its frame";
            EXPECT_EQ(markedRows(*r, f, offBackground(*r)).size(), c.lines) << c.window;
        }
    }
}

// Every widget of every window cuts the texts it draws at its frame.
TEST_F(Snapshots, EveryWidgetsTextIsCutAtItsFrame) {
    const std::vector<std::string> all = windows();
    std::string steps = R"({"step": "new"})";
    for (std::size_t i = 0; i < all.size(); ++i) steps += ", " + snapshot(all[i], "w" + std::to_string(i));
    ASSERT_TRUE(run(steps)) << err;
    std::size_t texts = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const Drawn& d : widgets("w" + std::to_string(i))) {
            texts += textsOnly(d.svg).size();
            EXPECT_THAT(textsNotCutAtFrame(d.svg, frameOf(d.facts)), ::testing::IsEmpty())
                << d.facts["kind"] << " " << d.facts["frame"] << " in " << all[i];
        }
    EXPECT_GT(texts, 100u) << "the walk saw the windows' texts";
}

}  // namespace

namespace {

// A picture of the canvas shows what is on the screen: taken again with no event between, light then dark, it
// draws the same hint, face cube and markers, only in the other look.
TEST_F(Snapshots, TheCanvasDrawsTheSameHowOftenItIsTaken) {
    ASSERT_TRUE(run(R"({"step": "new"}, {"step": "tool", "select": "Qor Rectangle Tool"}, {"step": "tool", "hover": [230, 120]},
        {"step": "snapshot", "window": "canvas", "file": "first.svg", "json": "first.json"},
        {"step": "snapshot", "window": "canvas", "file": "second.svg", "json": "second.json", "theme": "dark"},
        {"step": "snapshot", "window": "canvas", "file": "third.svg", "json": "third.json", "scale": 2})"))
        << err;
    const json first = facts("first")["annotations"];
    const auto kinds = [](const json& calls) {
        std::multiset<std::string> out;
        for (const json& c : calls) out.insert(c["kind"].get<std::string>() + (c.contains("text") ? " " + c["text"].get<std::string>() : ""));
        return out;
    };
    EXPECT_THAT(kinds(first), ::testing::Contains(HasSubstr("Drag to draw a rectangle")));
    EXPECT_EQ(facts("second")["annotations"], first);
    EXPECT_EQ(facts("third")["annotations"], first);
    // A panel, whose dials the plug-in draws, the same.
    ASSERT_TRUE(run(R"({"step": "new"}, {"step": "widget", "window": "Quorvane Projection", "show": true}, )" +
                    snapshot("Quorvane Projection", "panel") + ", " + snapshot("Quorvane Projection", "again")))
        << err;
    EXPECT_EQ(facts("again"), facts("panel"));
    EXPECT_EQ(svg("again"), svg("panel"));
    // A hover elsewhere is an event: the hint follows it.
    ASSERT_TRUE(run(R"({"step": "new"}, {"step": "tool", "select": "Qor Rectangle Tool"}, {"step": "tool", "hover": [230, 120]},
        {"step": "snapshot", "window": "canvas", "file": "first.svg", "json": "first.json"},
        {"step": "tool", "hover": [330, 220]},
        {"step": "snapshot", "window": "canvas", "file": "moved.svg", "json": "moved.json"})"))
        << err;
    EXPECT_EQ(kinds(facts("moved")["annotations"]), kinds(facts("first")["annotations"]));
    EXPECT_NE(facts("moved")["annotations"], facts("first")["annotations"]);
}

}  // namespace
