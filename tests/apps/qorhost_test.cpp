// Drives the built qorhost program the way a person or CI would and checks its files and messages.

#include "platform/host/io/document_files.h"
#include "platform/host/io/documents_compare.h"
#include "platform/host/io/native_format.h"
#include "tests/apps/qorhost_program.h"
#include "tests/support/png_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace qorhost;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

const fs::path kBracket = fs::path(QOR_SOURCE_DIR) / "examples/art/bracket.svg";
// The same bracket with its holes as separate circles, whose attributes a test can edit one by one.
const fs::path kSeparateHoles = fs::path(QOR_SOURCE_DIR) / "tests/fixtures/documents/bracket-separate-holes.svg";

using qorhosttest::Result;
using qorhosttest::slurp;

class Qorhost : public qorhosttest::QorhostProgramTest {
protected:
    Result run(const std::vector<std::string>& args) { return runProgram(args); }

    fs::path script(const std::string& name, const std::string& steps) {
        fs::path p = dir / name;
        std::ofstream(p) << "{\"steps\": [" << steps << "]}";
        return p;
    }

    fs::path file(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(Qorhost, RunsDocumentStepsInOrder) {
    fs::copy_file(kBracket, dir / "bracket.svg");
    fs::path s = script("steps.json", R"(
        {"step": "new", "width": 200, "height": 100},
        {"step": "open", "file": "bracket.svg"},
        {"step": "select-all"},
        {"step": "deselect-all"},
        {"step": "select", "name": "Plate"},
        {"step": "select", "name": "Boss", "add": true},
        {"step": "save", "file": "saved/bracket.qor.json"},
        {"step": "open", "file": "saved/bracket.qor.json", "from": "out"},
        {"step": "export", "file": "bracket.svg"})");
    Result r = run({"run", s.string(), "--out", (dir / "out").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_THAT(r.out, HasSubstr("wrote "));
    std::unique_ptr<Document> saved = openNative(dir / "out/saved/bracket.qor.json");
    std::vector<std::string> selected;
    for (ArtId id : saved->selection())
        if (!saved->name(id).empty()) selected.push_back(saved->name(id));
    EXPECT_THAT(selected, ::testing::UnorderedElementsAre("Bracket", "Plate", "Boss", "Drawing"));
    // The export shows the same picture as the art it came from.
    Result cmp = run({"compare", kBracket.string(), (dir / "out/bracket.svg").string()});
    EXPECT_EQ(cmp.rc, 0) << cmp.out;
}

TEST_F(Qorhost, ExportsTheDrawingBoundsWhenAsked) {
    // A rectangle reaching past the artboard's left and top edges, with a 2 pt stroke.
    file("wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
        <rect id="Wide" x="-50" y="-20" width="100" height="40" fill="red" stroke="black" stroke-width="2"/></svg>)");
    fs::path s = script("bounds.json", R"(
        {"step": "open", "file": "wide.svg"},
        {"step": "export", "file": "drawing.svg", "bounds": "drawing"},
        {"step": "export", "file": "artboard.svg"},
        {"step": "save", "file": "after.qor.json"})");
    Result r = run({"run", s.string(), "--out", (dir / "out").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    // The stroke's outer edge and a 10 pt margin; the document keeps its artboard.
    EXPECT_THAT(slurp(dir / "out/drawing.svg"), HasSubstr(R"(viewBox="-61 -31 122 62")"));
    EXPECT_THAT(slurp(dir / "out/artboard.svg"), HasSubstr(R"(viewBox="0 0 100 100")"));
    std::unique_ptr<Document> saved = openNative(dir / "out/after.qor.json");
    EXPECT_EQ(saved->artboard().right, 100);
    fs::path bad = script("badbounds.json", R"({"step": "new"}, {"step": "export", "file": "x.svg", "bounds": "page"})");
    Result rb = run({"run", bad.string(), "--out", (dir / "out").string()});
    EXPECT_EQ(rb.rc, 1);
    EXPECT_THAT(rb.err, HasSubstr("\"bounds\" must be"));
}

// An exported PNG has as many pixels a point as its "scale" asks, the same picture only finer: the red
// rectangle fills the same share of it at every scale.
TEST_F(Qorhost, ExportsThePngAtTheScaleAsked) {
    if (!findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    file("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60">
        <rect id="Box" x="20" y="10" width="40" height="20" fill="#ff0000"/></svg>)");
    fs::path s = script("png.json", R"(
        {"step": "open", "file": "box.svg"},
        {"step": "export", "file": "one.svg", "png": "one.png"},
        {"step": "export", "file": "three.svg", "png": "three.png", "scale": 3},
        {"step": "export", "file": "half.svg", "png": "half.png", "scale": 0.5, "bounds": "drawing"},
        {"step": "export", "file": "x.svg", "scale": 2, "expectError": "give \"png\" as well"},
        {"step": "export", "file": "x.svg", "png": "x.png", "scale": 0, "expectError": "above 0 and at most 16"},
        {"step": "export", "file": "x.svg", "png": "x.png", "scale": 16, "bounds": "drawing"})");
    Result r = run({"run", s.string(), "--out", (dir / "out").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    const struct {
        const char* file;
        int width, height;
        double redLeft, redTop;  // the rectangle's corner in pixels
        double scale;
    } cases[] = {{"one.png", 100, 60, 20, 10, 1}, {"three.png", 300, 180, 60, 30, 3}, {"half.png", 30, 20, 5, 5, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto img = qortest::readPng(dir / "out" / c.file);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        // Inside the rectangle's corner red; just outside it not.
        const auto red = [&](double x, double y) {
            const unsigned char* p = img->at(static_cast<int>(x), static_cast<int>(y));
            return p[0] > 200 && p[1] < 60 && p[3] > 200;
        };
        EXPECT_TRUE(red(c.redLeft + 1, c.redTop + 1));
        EXPECT_FALSE(red(c.redLeft - 2, c.redTop + 1));
        EXPECT_TRUE(red(c.redLeft + 40 * c.scale - 2, c.redTop + 20 * c.scale - 2));
    }
}

TEST_F(Qorhost, OutputsGoNextToTheScriptWithoutOut) {
    fs::path s = script("here.json", R"({"step": "new"}, {"step": "save", "file": "empty.qor.json"})");
    ASSERT_EQ(run({"run", s.string()}).rc, 0);
    EXPECT_TRUE(fs::exists(dir / "empty.qor.json"));
}

struct FailCase {
    const char* name;
    const char* steps;
    const char* message;
};

class QorhostFailures : public Qorhost, public ::testing::WithParamInterface<FailCase> {};

TEST_P(QorhostFailures, StopAtTheFailingStepWithItsNumberAndReason) {
    file("bad.svg", "<svg><path d='M0 0 L'/></svg>");
    file("cut.qor.json", "{\"format\": \"quorvane-document\", \"layers\": [");
    fs::path s = script("fail.json", GetParam().steps);
    Result r = run({"run", s.string(), "--out", (dir / "out").string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.err, HasSubstr(GetParam().message)) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out/after.qor.json"));  // nothing after the failing step ran
}

INSTANTIATE_TEST_SUITE_P(
    Steps, QorhostFailures,
    ::testing::Values(
        FailCase{"unknown", R"({"step": "new"}, {"step": "fly"}, {"step": "save", "file": "after.qor.json"})",
                 "fail.json: step 2 (fly): unknown step"},
        FailCase{"missing", R"({"step": "open", "file": "nope.svg"}, {"step": "save", "file": "after.qor.json"})",
                 "step 1 (open, file \"nope.svg\"): "},
        FailCase{"badsvg", R"({"step": "open", "file": "bad.svg"})", "bad.svg:1: bad path data in <path>"},
        FailCase{"cut", R"({"step": "open", "file": "cut.qor.json"})", "cut.qor.json: malformed JSON"},
        FailCase{"nodoc", R"({"step": "save", "file": "after.qor.json"})", "step 1 (save, file \"after.qor.json\"): no document is open"},
        FailCase{"noart", R"({"step": "new"}, {"step": "select", "name": "Ghost"})", "step 2 (select, name \"Ghost\"): no art named \"Ghost\""},
        FailCase{"escape", R"({"step": "new"}, {"step": "save", "file": "../escape.qor.json"})", "must stay inside the output folder"},
        FailCase{"kind", R"({"step": "new"}, {"step": "save", "file": "x.svg"})", "save writes the native form"},
        FailCase{"field", R"({"step": "open"})", "step 1 (open): \"file\" missing"},
        FailCase{"shape", R"("open")", "step 1 (\"open\"): a step is an object"},
        FailCase{"expected", R"({"step": "new", "expectError": "boom"})", "succeeded, but an error was expected"},
        // A key the runner does not know is named with its step, never taken for a default.
        FailCase{"exportkey", R"({"step": "new"}, {"step": "export", "file": "x.svg", "bound": "drawing"})",
                 R"(step 2 (export, bound "drawing", file "x.svg"): unknown key "bound" in the export step (it takes "file", "bounds", "png", "scale"))"},
        FailCase{"gesturekey", R"({"step": "new"}, {"step": "tool", "select": "Qor Line Tool"},
                 {"step": "tool", "gesture": {"from": [10, 10], "to": [90, 10], "modifier": ["alt"]}})",
                 R"(step 3 (tool, gesture {"from":[10,10],"modifier":["alt"],"to":[90,10]}): unknown key "modifier" in "gesture")"},
        FailCase{"stepkey", R"({"step": "new"}, {"step": "tool", "select": "Qor Line Tool", "modifier": ["alt"]})",
                 R"(unknown key "modifier" in the tool step)"},
        FailCase{"widgetkey", R"({"step": "new"}, {"step": "widget", "window": "Quorvane Extrude", "tooltips": "x", "show": true})",
                 R"(unknown key "tooltips" in the widget step)"},
        // A check names its widget as a widget step does and puts the states it checks in "expect".
        FailCase{"expectkey", R"({"step": "new"}, {"step": "expect-widget", "window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "value": "45"})",
                 R"(unknown key "value" in the expect-widget step (it takes "window", "text", "tooltip", "label", "at", "id", "kind", "expect"))"},
        FailCase{"dialogkey", R"({"step": "new"}, {"step": "dialog", "title": "Preferences", "actions": [{"label": "Snap:", "entr": "3"}, "ok"]})",
                 R"(action 1: unknown key "entr" in a dialog action)"},
        FailCase{"nokeys", R"({"step": "new"}, {"step": "undo", "all": true})", R"(unknown key "all" in the undo step (it takes none))"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree's entry is named by its id or by the title it shows; an entry that is not there is refused with the
// entries of that level, so that the script can be put right from the message alone.
TEST_F(Qorhost, ATreeEntryIsNamedByIdOrTitleAndARefusalListsItsLevel) {
    const std::string tree = R"({"step": "widget", "window": "Quorvane Fasteners", "kind": "tree", "at": [100, 360], )";
    fs::path s = script("tree.json", R"({"step": "new"}, {"step": "widget", "window": "Quorvane Fasteners", "show": true}, )" +
                                         tree + R"("tree": ["Numbered sizes", "#4"]},
        {"step": "expect-widget", "window": "Quorvane Fasteners", "kind": "tree", "at": [100, 360], "expect": {"chosen": "#4"}}, )" +
                                         tree + R"("tree": ["Metric", "M10"]},
        {"step": "expect-widget", "window": "Quorvane Fasteners", "kind": "tree", "at": [100, 360], "expect": {"chosen": "M10"}}, )" +
                                         tree + R"("tree": ["Inch sizes", "1/4"], "expectError": "no entry"}, )" + tree +
                                         R"("tree": ["Metric", "M99"]})");
    Result r = run({"run", s.string(), "--out", (dir / "out").string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.out, HasSubstr(R"(no entry "Inch sizes" at level 0 (entries there: "Numbered" ("Numbered sizes"), )"));
    EXPECT_THAT(r.out, HasSubstr(R"("Metric" ("Metric sizes"))"));
    EXPECT_THAT(r.err, HasSubstr(R"(step 8 (widget, )"));
    EXPECT_THAT(r.err, HasSubstr(R"(no entry "M99" at level 1 (entries there: )"));
    EXPECT_THAT(r.err, HasSubstr(R"("M10")"));
}

// Every widget of a snapshot's JSON carries an id, unique in its window, by which a step reaches it: the
// Extrude panel's distance field has no text, label or tooltip to name it by.
TEST_F(Qorhost, AWidgetWithoutTextIsReachedByTheIdItsSnapshotShows) {
    const auto snapshotOf = [&](const std::string& name, const std::string& before) {
        fs::path s = script(name + ".json", R"({"step": "new"}, {"step": "widget", "window": "Quorvane Extrude", "show": true}, )" +
                                                before + R"({"step": "snapshot", "window": "Quorvane Extrude", "file": "p.svg", "json": "p.json"})");
        Result r = run({"run", s.string(), "--out", (dir / name).string()});
        EXPECT_EQ(r.rc, 0) << r.err;
        return nlohmann::json::parse(slurp(dir / name / "p.json"));
    };
    const nlohmann::json before = snapshotOf("before", "");
    std::set<std::string> ids;
    std::string field;
    for (const auto& w : before["widgets"]) {
        ASSERT_TRUE(w.contains("id")) << w.dump();
        EXPECT_TRUE(ids.insert(w["id"].get<std::string>()).second) << "twice: " << w["id"];
        if (field.empty() && w["kind"] == "field" && !w.contains("tooltip")) field = w["id"];
    }
    ASSERT_FALSE(field.empty()) << "no field without a tooltip";
    const nlohmann::json after = snapshotOf(
        "after", R"({"step": "widget", "window": "Quorvane Extrude", "id": ")" + field + R"(", "enter": "12"}, )");
    for (const auto& w : after["widgets"]) {
        if (w["id"] == field) {
            EXPECT_EQ(w["text"].get<std::string>().rfind("12", 0), 0u) << w.dump();
        }
    }
    fs::path wrong = script("wrong.json", R"({"step": "new"}, {"step": "widget", "window": "Quorvane Extrude", "show": true},
        {"step": "widget", "window": "Quorvane Extrude", "id": "field 99", "enter": "1"})");
    Result r = run({"run", wrong.string(), "--out", (dir / "wrong").string()});
    EXPECT_THAT(r.err, HasSubstr(R"(no widget with id "field 99" in "Quorvane Extrude")"));
}

// A reply reaches the plug-in as it arrives, not after the timers of the next wait: an update check asked for
// at start fails at once (the stand-in is offline) and its message joins the start-up messages shown at 30
// seconds, in one dialog, rather than following them as an alert of its own.
TEST_F(Qorhost, ARepliesMessageAtStartJoinsTheStartUpMessages) {
    fs::path s = script("update.json", R"({"step": "new"}, {"step": "start"},
        {"step": "dialog", "title": "About Quorvane", "once": true, "actions": [{"button": "Check for updates"}]},
        {"step": "menu", "item": "Quorvane...", "group": "About Morvain Plugins"},
        {"step": "advance", "seconds": 31},
        {"step": "snapshot", "window": "Quorvane", "file": "messages.svg", "json": "messages.json"},
        {"step": "alerts", "file": "alerts.json"})");
    Result r = runProgram({"run", s.string(), "--out", (dir / "out").string()}, {"QORHOST_APPDATA=" + (dir / "appdata").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::string offline = "Unable to establish internet connection to check for Quorvane plugin update: Internet appears to be offline.";
    const nlohmann::json alerts = nlohmann::json::parse(slurp(dir / "out/alerts.json"));
    for (const auto& a : alerts) EXPECT_THAT(a.get<std::string>(), ::testing::Not(HasSubstr("Unable to establish"))) << a;
    std::string shown;
    const nlohmann::json messages = nlohmann::json::parse(slurp(dir / "out/messages.json"));
    for (const auto& w : messages["widgets"]) shown += w["text"].get<std::string>() + "\n";
    EXPECT_THAT(shown, HasSubstr("Welcome to Quorvane!"));
    EXPECT_THAT(shown, HasSubstr(offline));
}

// While a tool's mouse button is down the host takes no command, panel entry, document or played action, as
// a real host delivers none during a drag: each is refused with the reason and changes nothing; the gesture
// goes on and ends as it would have, in one undo step, and the same step works once the button is up.
TEST_F(Qorhost, NothingButKeysReachesTheHostWhileAToolsButtonIsDown) {
    fs::copy_file(kBracket, dir / "bracket.svg");
    fs::copy_file(kBracket, dir / "other.svg");
    const std::string down = R"({"step": "open", "file": "bracket.svg"}, {"step": "select", "name": "Plate"},
        {"step": "widget", "window": "Quorvane Projection", "show": true},
        {"step": "tool", "select": "Qor Line Tool"}, {"step": "tool", "down": [400, 400]}, {"step": "tool", "drag": [450, 420]}, )";
    const std::string up = R"({"step": "tool", "drag": [480, 440]}, {"step": "tool", "up": [480, 440]},
        {"step": "expect", "documents": ["bracket.svg"], "count": 1, "kind": "path", "name": "Qor Line"},
        {"step": "expect-widget", "window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "expect": {"text": "45"}},
        {"step": "undo"}, {"step": "expect", "count": 0, "kind": "path", "name": "Qor Line"},
        {"step": "undo", "expectError": "nothing to undo"}, {"step": "redo"}, )";
    const std::string midDrag[] = {
        R"({"step": "menu", "item": "Project to Left")",
        R"({"step": "widget", "window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "enter": "40")",
        R"({"step": "open", "file": "bracket.svg")",
        R"({"step": "open", "file": "other.svg", "beside": true)",
        R"({"step": "new")",
        R"({"step": "new", "beside": true)",
        R"({"step": "select-all")",
        R"({"step": "deselect-all")",
        R"({"step": "select", "name": "Boss")",
        R"({"step": "play", "event": "ai_plugin_outline")",
        R"({"step": "record", "on": true)",
        R"({"step": "stop")",
    };
    for (const std::string& step : midDrag) {
        SCOPED_TRACE(step);
        fs::path plain = script("mid.json", down + step + "}");
        Result r = run({"run", plain.string(), "--out", (dir / "out").string()});
        EXPECT_EQ(r.rc, 1);
        EXPECT_THAT(r.err, HasSubstr("step 7 ("));
        EXPECT_THAT(r.err, HasSubstr("the mouse button is down: send \"up\" first"));
        fs::path refused = script("refused.json", down + step + R"(, "expectError": "the mouse button is down"}, )" + up + step + "}");
        Result e = run({"run", refused.string(), "--out", (dir / "out").string()});
        EXPECT_EQ(e.rc, 0) << e.err;
    }
}

// Every kind of step, between a tool's press and release: the gesture's own events, keys, the clock, pictures,
// checks and what the run writes of what happened are taken (a step that then fails, fails for its own reason);
// everything else a user or a script could do to the host is refused, and leaves nothing: no file written, no
// document, selection or art changed. One row a kind (a row an action for a step that holds several), and every
// kind the runner has is a row.
TEST_F(Qorhost, EveryStepIsTakenOrRefusedWhileAToolsButtonIsDown) {
    fs::copy_file(kBracket, dir / "bracket.svg");
    fs::copy_file(kBracket, dir / "other.svg");
    struct Row {
        const char* kind;
        const char* step;         // the step's keys after its kind
        const char* ownError;     // taken, but fails for its own reason: a part of that message
        bool taken;
    };
    const Row rows[] = {
        // What a host delivers during a drag, and what only looks or prepares an answer.
        {"tool", R"("drag": [430, 410])", nullptr, true},
        {"key", R"("key": "x")", nullptr, true},
        {"advance", R"("seconds": 0.5)", nullptr, true},
        {"snapshot", R"("window": "canvas", "file": "mid-canvas.svg")", nullptr, true},
        {"expect", R"("count": 1, "kind": "compound-path", "name": "Plate")", nullptr, true},
        {"expect-widget", R"("window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "expect": {"text": "45"})", nullptr, true},
        {"widget", R"("window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "expect": {"text": "45"})", nullptr, true},
        {"expect-alert", R"("text": "no such alert")", "no alert showed", true},
        {"alert", R"("answer": "ok")", nullptr, true},
        {"dialog", R"("title": "Preferences", "actions": ["cancel"])", nullptr, true},
        {"alerts", R"("file": "mid-alerts.json")", nullptr, true},
        {"actions", R"("file": "mid-actions.json")", nullptr, true},
        {"app-data-file", R"("path": "none.txt", "file": "mid-none.txt")", "no file none.txt", true},
        // What a host never delivers during a drag.
        {"tool", R"("select": "Qor Rectangle Tool")", nullptr, false},
        {"tool", R"("options": "Qor Line Tool")", nullptr, false},
        {"tool", R"("hover": [10, 10])", nullptr, false},
        {"tool", R"("down": [10, 10])", nullptr, false},
        {"tool", R"("gesture": {"from": [10, 10], "to": [20, 20]})", nullptr, false},
        {"widget", R"("window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "enter": "40")", nullptr, false},
        {"menu", R"("item": "Project to Left")", nullptr, false},
        {"new", R"("width": 100, "height": 100)", nullptr, false},
        {"open", R"("file": "other.svg", "beside": true)", nullptr, false},
        {"save", R"("file": "mid.qor.json")", nullptr, false},
        {"export", R"("file": "mid.svg", "png": "mid.png")", nullptr, false},
        {"select", R"("name": "Boss")", nullptr, false},
        {"select-all", "", nullptr, false},
        {"deselect-all", "", nullptr, false},
        {"undo", "", nullptr, false},
        {"redo", "", nullptr, false},
        {"activate", R"("title": "bracket.svg")", nullptr, false},
        {"close", "", nullptr, false},
        {"move", R"("dx": 5, "dy": 0)", nullptr, false},
        {"rotate", R"("angle": 10)", nullptr, false},
        {"scale", R"("factor": 2)", nullptr, false},
        {"edit-anchor", R"("name": "Plate", "index": 0, "to": [0, 0])", nullptr, false},
        {"delete", "", nullptr, false},
        {"group", "", nullptr, false},
        {"ungroup", "", nullptr, false},
        {"bring-to-front", "", nullptr, false},
        {"send-to-back", "", nullptr, false},
        {"transform-again", "", nullptr, false},
        {"expand", "", nullptr, false},
        {"ruler-units", R"("units": "millimeters")", nullptr, false},
        {"isolate", R"("name": "Plate")", nullptr, false},
        {"exit-isolation", "", nullptr, false},
        {"open-library", R"("file": "other.svg")", nullptr, false},
        {"place-symbol", R"("symbol": "Qor Washer", "at": [50, 50])", nullptr, false},
        {"new-symbol", R"("name": "Mid")", nullptr, false},
        {"record", R"("on": true)", nullptr, false},
        {"play", R"("event": "ai_plugin_outline")", nullptr, false},
        {"host-file", R"("folder": "desktop", "path": "dropped.svg", "file": "other.svg")", nullptr, false},
        {"start", "", nullptr, false},
        {"plugin", "", nullptr, false},
        {"stop", "", nullptr, false},
    };
    std::string steps = R"({"step": "open", "file": "bracket.svg"}, {"step": "select", "name": "Plate"},
        {"step": "widget", "window": "Quorvane Projection", "show": true},
        {"step": "tool", "select": "Qor Line Tool"}, {"step": "tool", "down": [400, 400]})";
    std::set<std::string> kinds;
    for (const Row& row : rows) {
        kinds.insert(row.kind);
        steps += std::string(R"(, {"step": ")") + row.kind + "\"" + (*row.step ? ", " : "") + row.step;
        if (!row.taken) steps += R"(, "expectError": "the mouse button is down")";
        else if (row.ownError) steps += std::string(R"(, "expectError": ")") + row.ownError + "\"";
        steps += "}";
    }
    // The gesture ends as it would have: one line, one undo step, in the one document, its selection as it was.
    steps += R"(, {"step": "tool", "up": [480, 440]},
        {"step": "expect", "documents": ["bracket.svg"], "count": 1, "kind": "path", "name": "Qor Line"},
        {"step": "expect", "name": "Plate", "bounds": [40, 60, 280, 260]},
        {"step": "expect-widget", "window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting", "expect": {"text": "45"}},
        {"step": "undo"}, {"step": "expect", "count": 0, "kind": "path", "name": "Qor Line", "selection": ["Plate"]},
        {"step": "undo", "expectError": "nothing to undo"})";
    const fs::path appData = dir / "appdata";
    Result r = runProgram({"run", script("mid.json", steps).string(), "--out", (dir / "out").string()},
                          {"QORHOST_APPDATA=" + appData.string()});
    EXPECT_EQ(r.rc, 0) << r.err;
    for (const char* refused : {"mid.qor.json", "mid.svg", "mid.png"}) EXPECT_FALSE(fs::exists(dir / "out" / refused)) << refused;
    EXPECT_TRUE(fs::exists(dir / "out/mid-canvas.svg"));

    // The runner's every kind of step has a row: an unknown step is told with the list of them.
    Result unknown = run({"run", script("fly.json", R"({"step": "fly"})").string(), "--out", (dir / "out").string()});
    const std::string listed = unknown.err.substr(std::min(unknown.err.find("(steps: "), unknown.err.size()));
    ASSERT_FALSE(listed.empty()) << unknown.err;
    std::set<std::string> known;
    for (std::size_t at = listed.find('"'); at != std::string::npos; at = listed.find('"', listed.find('"', at + 1) + 1))
        known.insert(listed.substr(at + 1, listed.find('"', at + 1) - at - 1));
    EXPECT_EQ(kinds, known);
}

TEST_F(Qorhost, AFailedOpenLeavesTheOpenDocumentAlone) {
    fs::copy_file(kBracket, dir / "bracket.svg");
    file("bad.svg", "<svg><rect width='1e999' height='1'/></svg>");
    fs::path s = script("keep.json", R"(
        {"step": "open", "file": "bracket.svg"},
        {"step": "save", "file": "before.qor.json"},
        {"step": "open", "file": "bad.svg", "expectError": "number out of range"},
        {"step": "open", "file": "missing.qor.json", "expectError": "cannot open the file"},
        {"step": "save", "file": "after.qor.json"})");
    Result r = run({"run", s.string(), "--out", (dir / "out").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("step 3 failed as expected: "));
    auto before = openNative(dir / "out/before.qor.json");
    auto after = openNative(dir / "out/after.qor.json");
    EXPECT_THAT(compareDocuments(*before, *after), ::testing::IsEmpty());
}

TEST_F(Qorhost, BadScriptsAreRefused) {
    EXPECT_THAT(run({"run", file("a.json", "{\"steps\": [").string()}).err, HasSubstr("a.json: malformed JSON"));
    EXPECT_THAT(run({"run", file("b.json", "{\"steps\": 3}").string()}).err, HasSubstr("object with a \"steps\" list"));
    Result missing = run({"run", (dir / "none.json").string()});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_THAT(missing.err, HasSubstr("none.json: cannot open the file"));
    EXPECT_EQ(run({}).rc, 2);
    EXPECT_EQ(run({"run"}).rc, 2);
    EXPECT_EQ(run({"fly"}).rc, 2);
}

// Further modules for the host to load beside the plug-in: one that cannot be loaded, or that is loaded already
// (the plug-in's own module, or one listed twice), stops the script with the module named and the reason; one
// that loads joins the run, and the plug-in finds it.
TEST_F(Qorhost, PeerPluginsThatCannotBeLoadedStopTheRun) {
    const fs::path notALibrary = file("notes.so", "not a library");
    struct Case {
        std::string module, reason;
    };
    for (const Case& c : {Case{(dir / "missing.so").string(), "No such file"}, Case{notALibrary.string(), "notes.so"},
                          Case{QOR_HOST_LIBRARY, "has no PluginMain"},
                          Case{QOR_CADTOOLS_MODULE, "it is loaded already as " QOR_CADTOOLS_MODULE},
                          Case{QOR_PLUGIN_MODULE, "it is loaded already as " QOR_PLUGIN_MODULE}}) {
        SCOPED_TRACE(c.module);
        fs::path s = script("peer.json", R"({"step": "widget", "window": "control bar", "show": true})");
        Result r = runProgram({"run", s.string(), "--out", (dir / "out").string()},
                              {"QORHOST_APPDATA=" + (dir / "appdata").string(),
                               "QORHOST_PEER_PLUGINS=" + std::string(QOR_CADTOOLS_MODULE) + ":" + c.module});
        EXPECT_EQ(r.rc, 1);
        EXPECT_THAT(r.err, HasSubstr("step 1 (widget"));
        EXPECT_THAT(r.err, HasSubstr("cannot load the plug-in " + c.module + " named in QORHOST_PEER_PLUGINS: "));
        EXPECT_THAT(r.err, HasSubstr(c.reason));
    }
}

TEST_F(Qorhost, APeerPluginIsThereForThePlugIn) {
    fs::path s = script("peer.json", R"(
        {"step": "new", "width": 200, "height": 100},
        {"step": "widget", "window": "Quorvane Projection", "show": true},
        {"step": "widget", "window": "Quorvane Projection", "flyout": "Load CADtools projection"},
        {"step": "expect-widget", "window": "Quorvane Projection", "tooltip": "Enter a value for the turn setting",
         "expect": {"text": "30"}},
        {"step": "alerts", "file": "alerts.json"})");
    const std::string appData = "QORHOST_APPDATA=" + (dir / "appdata").string();
    Result r = runProgram({"run", s.string(), "--out", (dir / "out").string()},
                          {appData, std::string("QORHOST_PEER_PLUGINS=:") + QOR_CADTOOLS_MODULE + ":"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(slurp(dir / "out/alerts.json"), ::testing::Not(HasSubstr("CADtools")));
    // Without it, the same script finds no CADtools.
    Result without = runProgram({"run", s.string(), "--out", (dir / "out2").string()}, {appData});
    EXPECT_EQ(without.rc, 1);
    EXPECT_THAT(without.err, HasSubstr("is \"45\", not \"30\""));
}

TEST_F(Qorhost, CompareReportsWhatDiffers) {
    fs::create_directories(dir / "expected/sub");
    fs::create_directories(dir / "out/sub");
    std::string svg = slurp(kSeparateHoles);
    file("expected/sub/a.svg", svg);
    file("expected/b.json", R"({"x": [1, 2.5], "name": "p"})");
    file("expected/c.txt", "text\n");
    file("out/sub/a.svg", svg);
    file("out/b.json", R"({"name": "p", "x": [1, 2.504]})");
    file("out/c.txt", "text\n");
    file("out/extra.png", "not compared");
    Result same = run({"compare", (dir / "expected").string(), (dir / "out").string()});
    EXPECT_EQ(same.rc, 0) << same.out;
    EXPECT_THAT(same.out, HasSubstr("3 file(s) match"));

    std::string moved = svg;
    moved.replace(moved.find("cx=\"240\""), 8, "cx=\"241\"");
    file("out/sub/a.svg", moved);
    file("out/b.json", R"({"name": "q", "x": [1, 2.5]})");
    fs::remove(dir / "out/c.txt");
    Result diff = run({"compare", (dir / "expected").string(), (dir / "out").string()});
    EXPECT_EQ(diff.rc, 1);
    EXPECT_THAT(diff.out, HasSubstr("shape 3 \"Hole_2\""));
    EXPECT_THAT(diff.out, HasSubstr("outline: subpath 1 deviates by 1"));
    EXPECT_THAT(diff.out, HasSubstr("/name: \"p\" vs \"q\""));
    EXPECT_THAT(diff.out, HasSubstr("c.txt differs"));
    EXPECT_THAT(diff.out, HasSubstr("missing from the output"));
    EXPECT_THAT(diff.out, HasSubstr("3 of 3 file(s) differ"));
    // A looser tolerance accepts the moved hole.
    EXPECT_EQ(run({"compare", (dir / "expected/sub/a.svg").string(), (dir / "out/sub/a.svg").string(), "--tolerance", "1.5"}).rc, 0);
}

TEST_F(Qorhost, DemoWritesTheBracketDrawing) {
    Result r = run({"demo", (dir / "demo").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "demo/demo.qor.json"));
    // The native round trip keeps the picture; demo.svg shows it projected, so it must differ from the flat art.
    Result cmp = run({"compare", kBracket.string(), (dir / "demo/demo-flat.svg").string()});
    EXPECT_EQ(cmp.rc, 0) << cmp.out;
    EXPECT_NE(run({"compare", kBracket.string(), (dir / "demo/demo.svg").string()}).rc, 0);
    // The extruded bracket holds solids named as the extrusion names them.
    EXPECT_THAT(slurp(dir / "demo/demo-extruded.svg"), HasSubstr("Qor Extrusion"));
    if (findRsvgConvert()) {
        EXPECT_GT(fs::file_size(dir / "demo/demo.png"), 1000u);
    } else {
        EXPECT_THAT(r.err, HasSubstr("rsvg-convert is not installed"));
    }
}

}  // namespace
