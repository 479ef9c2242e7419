// The qorhost steps on the interface (widget, expect-widget, dialog, tool, key), run by the program with the
// test plug-in: what each says when a script gets them wrong.

#include "tests/apps/qorhost_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

// Wraps a fragment of JSON steps into a complete script, runs the program on it and hands back the
// exit status, with the messages left in `err`. The two fixed steps come first, so the first step
// a test passes is number 3 in the program's messages.
class InterfaceSteps : public qorhosttest::QorhostProgramTest {
protected:
    // Runs the steps (after a new document and the plug-in's start) with the test plug-in; returns the exit
    // status and keeps what the program wrote to its error stream in `err`.
    int run(const std::string& steps) {
        const fs::path script = dir / "script.json";
        // The fragment follows a comma and is closed by the bracket, so it must hold at least one
        // step and end without a comma. The temporary stream closes the file at the end of this
        // statement, before the program is started to read it.
        std::ofstream(script) << R"({"steps": [{"step": "new"}, {"step": "start"}, )" << steps << "]}";
        // The scratch folder is emptied once per test, not per run, so a later run in the same
        // test starts with whatever the earlier ones left in the appdata and out folders.
        const qorhosttest::Result r =
            runProgram({"run", script.string(), "--out", (dir / "out").string()},
                       {"QORHOST_APPDATA=" + (dir / "appdata").string(), std::string("QORHOST_PLUGIN=") + QOR_TEST_PLUGIN_MODULE});
        err = r.err;
        // A program that did not exit normally, for instance one killed by a signal, gives -1.
        // Expecting exactly 1 therefore tells a reported script error from a crash.
        return r.rc;
    }

    // Overwritten by each run, so a test must check it before it runs the next script.
    std::string err;
};

// Takes step 3 and ends in a comma, so it must be followed by another step, which is then number
// 4.
constexpr const char* kShowPanel = R"({"step": "menu", "item": "Test Panel"}, )";

TEST_F(InterfaceSteps, ScriptsThatReachTheWidgetsRightRunThrough) {
    // Widgets are reached by point, label, tooltip and text in turn, and what was changed is read
    // back: "A" entered at a point is looked up again by its label, choice 2 of the popup must
    // read "Ellipse", and the click must leave the box checked with value 1. The exit status
    // carries the verdict, so the messages are printed when it is not 0.
    EXPECT_EQ(run(std::string(kShowPanel) + R"(
        {"step": "widget", "window": "Test Panel", "at": [60, 10], "kind": "text field", "enter": "A"},
        {"step": "expect-widget", "window": "Test Panel", "label": "Name:", "expect": {"text": "A", "visible": true}},
        {"step": "widget", "window": "Test Panel", "tooltip": "Shape", "kind": "popup", "choose": 2},
        {"step": "widget", "window": "Test Panel", "text": "Draw shapes", "click": true, "modifiers": ["shift", "cmd"]},
        {"step": "expect-widget", "window": "Test Panel", "text": "Draw shapes", "expect": {"checked": true, "value": 1}},
        {"step": "expect-widget", "window": "Test Panel", "tooltip": "Shape", "expect": {"chosen": "Ellipse"}})"),
              0)
        << err;
}

TEST_F(InterfaceSteps, WrongStepsSayWhatIsWrongAndWhere) {
    // The message is a part of the expected error output, not the whole of it. The cases that
    // begin with "step 4" also pin the step number and the way the step is described.
    struct Case {
        const char* steps;
        const char* message;
    };
    // Where a case has two steps, the first one sets the scene, by closing the panel or selecting
    // a tool, and the second is the one meant to fail.
    const Case cases[] = {
        {R"({"step": "widget", "window": "Nope", "show": true})",
         R"(step 4 (widget, show true, window "Nope"): unknown window "Nope" (windows: "Test Panel", control bar, "Test Dialog"))"},
        {R"({"step": "widget", "window": "Test Panel", "text": "Nope", "click": true})",
         R"(unknown widget: no widget with text "Nope" in "Test Panel")"},
        {R"({"step": "widget", "window": "Test Panel", "tooltip": "Shape", "kind": "slider", "slider": 1})",
         R"(unknown widget: no slider with tooltip "Shape")"},
        {R"({"step": "widget", "window": "Test Panel", "at": [1000, 1], "click": true})",
         R"(unknown widget: no widget at [1000.0,1.0] in "Test Panel")"},
        {R"({"step": "widget", "window": "Test Panel", "text": "Draw shapes", "kind": "knob", "click": true})",
         R"(unknown widget kind "knob")"},
        {R"({"step": "widget", "window": "Test Panel", "text": "Draw shapes"})", "no action: give one of click"},
        {R"({"step": "widget", "window": "Test Panel", "text": "Draw shapes", "click": true, "set": "x"})",
         R"(one action at a time: found "click" and "set")"},
        {R"({"step": "widget", "window": "Test Panel", "click": true})", R"("click" needs a widget)"},
        {R"({"step": "widget", "window": "Test Panel", "text": "Draw shapes", "show": true})",
         R"("show" acts on the window itself)"},
        {R"({"step": "widget", "window": "Test Panel", "text": "Draw shapes", "click": true, "modifiers": ["meta"]})",
         R"(unknown modifier "meta" (use shift, alt, ctrl or cmd))"},
        {R"({"step": "widget", "window": "Test Panel", "close": true},
            {"step": "widget", "window": "Test Panel", "text": "Draw shapes", "click": true})",
         R"("click" on "Draw shapes" was refused: "Draw shapes": its window "Test Panel" is not shown)"},
        {R"({"step": "widget", "window": "Test Panel", "tooltip": "Sketch pad", "drag": [[1, 1], [2]]})",
         R"(bad point: drag point 2 must be [x, y])"},
        {R"({"step": "widget", "window": "Test Panel", "tooltip": "Shape", "color": [1, 0, 0]})",
         R"("color" on the popup with tooltip "Shape" was refused: not a colour well)"},
        {R"({"step": "widget", "window": "Test Panel", "tooltip": "Shape", "tree": ["a", "b"]})",
         R"("tree" on the popup with tooltip "Shape" was refused: not a tree)"},
        {R"({"step": "widget", "window": "Test Panel", "tooltip": "Shape", "color": [1, 0]})",
         R"("color" takes [red, green, blue] or [red, green, blue, opacity])"},
        {R"({"step": "widget", "window": "Test Panel", "ok": true})", R"("ok" is an action inside a dialog step)"},
        {R"({"step": "dialog", "title": "Test Dialog", "actions": [{"tooltip": "Box name", "enter": 5}, "ok"]})",
         R"(action 1: "enter" takes a text)"},
        {R"({"step": "dialog", "title": "Test Dialog", "actions": ["apply"]})",
         R"(a dialog action "apply": only "ok" and "cancel" stand alone)"},
        {R"({"step": "tool", "select": "Test Tool"}, {"step": "tool", "hover": [1, 2, 3]})",
         R"(bad point: "hover" must be [x, y], not [1,2,3])"},
        {R"({"step": "tool", "select": "Test Tool"}, {"step": "tool", "down": true})", R"("down" needs a point)"},
        {R"({"step": "key", "key": "pgup"})", R"(step 4 (key, key "pgup"): unknown key "pgup")"},
        {R"({"step": "key", "key": "a", "code": 2110})", R"(give "key" or "code", not both)"},
        {R"({"step": "host-file", "folder": "attic", "path": "a.ai", "file": "script.json"})",
         R"("folder" must be "symbols", "desktop" or "appdata")"},
        {R"({"step": "host-file", "folder": "symbols", "path": "../../a.ai", "file": "script.json"})",
         R"("path" must name a file inside the folder)"},
    };
    // Each case is a run of its own, since one script could not show several failing steps
    // separately. The checks do not stop the loop, and they print the steps, so one run of the
    // test names every case that went wrong.
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string(kShowPanel) + c.steps), 1) << c.steps;
        EXPECT_THAT(err, HasSubstr(c.message)) << c.steps;
    }
}

// Covers a dialog with no script, one whose script fails midway, and scripts marked "once" that
// are used up or left over. The "Add Box..." button is what opens the dialog in these runs.
TEST_F(InterfaceSteps, ADialogTheScriptDidNotProvideForFailsTheStepThatRanIt) {
    EXPECT_EQ(run(std::string(kShowPanel) + R"({"step": "widget", "window": "Test Panel", "text": "Add Box...", "click": true})"), 1);
    EXPECT_THAT(err, HasSubstr(R"(step 4 (widget, click true, text "Add Box...", window "Test Panel"): modal dialog "Test Dialog" ran with no script)"));

    // A script that stops short leaves the dialog open: its error and the interface's both show.
    EXPECT_EQ(run(std::string(kShowPanel) + R"(
        {"step": "dialog", "title": "Test Dialog", "actions": [{"tooltip": "Box name", "slider": 3}, "ok"]},
        {"step": "widget", "window": "Test Panel", "text": "Add Box...", "click": true})"),
              1);
    // The dialog script is step 4 and the click step 5, yet the error belongs to step 5, because
    // the script's actions are carried out when the click opens the dialog. The action is numbered
    // from 1 within its own script.
    EXPECT_THAT(err, HasSubstr(R"(step 5 (widget, click true, text "Add Box...", window "Test Panel"): dialog "Test Dialog", action 1: "slider" on the text field with tooltip "Box name" was refused: not a slider; modal dialog "Test Dialog" was left open by its script)"));

    // A once-only script is used up by the first run.
    EXPECT_EQ(run(std::string(kShowPanel) + R"(
        {"step": "dialog", "title": "Test Dialog", "once": true, "actions": ["cancel"]},
        {"step": "widget", "window": "Test Panel", "text": "Add Box...", "click": true},
        {"step": "widget", "window": "Test Panel", "text": "Add Box...", "click": true})"),
              1);
    // Step 5 opens the dialog and uses up the script from step 4, so the same click in step 6
    // finds none.
    EXPECT_THAT(err, HasSubstr("step 6 (widget"));
    EXPECT_THAT(err, HasSubstr("ran with no script"));

    // A once-only script that no dialog used by the end fails the run and names the dialog: the steps
    // meant to open it did not.
    EXPECT_EQ(run(std::string(kShowPanel) + R"(
        {"step": "dialog", "title": "Test Dialog", "once": true, "actions": ["cancel"]},
        {"step": "dialog", "title": "Test Dialog", "once": true, "actions": ["ok"]},
        {"step": "widget", "window": "Test Panel", "text": "Add Box...", "click": true},
        {"step": "widget", "window": "Test Panel", "text": "Draw shapes", "click": true})"),
              1);
    // Two scripts wait for the same title but just one click opens the dialog, so one script
    // remains at the end.
    EXPECT_THAT(err, HasSubstr(R"(the "once" dialog script for "Test Dialog" was never used)"));
    // Step 7 clicks "Draw shapes", which opens no dialog. The leftover script is a failure of the
    // whole run, so it must not be blamed on the step that happened to be last.
    EXPECT_THAT(err, Not(HasSubstr("step 7")));
}

// These scripts leave out the panel, so the first step given is number 3. Each run starts the
// program afresh, so a tool selected or a button held down in one script does not carry over to
// the next.
TEST_F(InterfaceSteps, ToolStepsNeedADocumentAToolAndTheButtonInTheRightState) {
    EXPECT_EQ(run(R"({"step": "tool", "hover": [1, 1]})"), 1);
    EXPECT_THAT(err, HasSubstr("no tool is selected"));
    EXPECT_EQ(run(R"({"step": "tool", "select": "TestToolB"}, {"step": "tool", "up": [1, 1]})"), 1);
    // Selecting the tool is step 3 and must succeed, here with the name "TestToolB"; the release
    // in step 4 fails for want of an earlier press.
    EXPECT_THAT(err, HasSubstr("step 4 (tool, up [1,1]): the mouse button is not down"));
    // The press in step 4 is never released, so the change of tool in step 5 has to be refused.
    EXPECT_EQ(run(R"({"step": "tool", "select": "Test Tool"}, {"step": "tool", "down": [1, 1]},
                     {"step": "tool", "select": "Test Tool B"})"),
              1);
    EXPECT_THAT(err, HasSubstr("send \"up\" before changing tools"));
    EXPECT_EQ(run(R"({"step": "tool", "options": "Test Tool"})"), 1);
    EXPECT_THAT(err, HasSubstr(R"(step 3 (tool, options "Test Tool"): the tool "Test Tool" has no options dialog)"));
    EXPECT_EQ(run(R"({"step": "tool", "options": "Nope"})"), 1);
    // The expected text stops where the list of tools begins, so the check does not depend on
    // which tools there are.
    EXPECT_THAT(err, HasSubstr(R"(no tool "Nope" (tools: )"));
    EXPECT_EQ(run(R"({"step": "tool", "select": "Test Tool"}, {"step": "tool", "gesture": {"from": [1, 1]}, "clicks": 5})"), 1);
    EXPECT_THAT(err, HasSubstr(R"("clicks" must be 1, 2 or 3)"));
    // The one run here that must pass: the space key goes down and up again, and the left key is
    // sent with "taken" set to false, with no tool selected beforehand.
    EXPECT_EQ(run(R"({"step": "key", "key": "space-down"}, {"step": "key", "key": "space-up"}, {"step": "key", "key": "left", "taken": false})"), 0)
        << err;
}

}  // namespace
