// Steps on the host's interface as a user works it: widgets in panels, the control bar and floating
// dialogs; scripts for the modal dialogs the plug-in will run; the current tool and its gestures on the
// artboard; keys and the space bar.

#include "apps/qorhost/input_names.h"
#include "apps/qorhost/run_context.h"
#include "apps/qorhost/step_table.h"
#include "apps/qorhost/widget_action.h"
#include "platform/host/ui/interface.h"
#include "platform/values/number_bounds.h"

#include <memory>

namespace qorhost::app {
namespace {

using json = nlohmann::json;

// {"step": "widget", "window": "Test Panel", "tooltip": "Art name", "enter": "Box"}
void widgetStep(RunContext& ctx, const json& step) {
    const std::string title = textField(step, "window");
    const WidgetAction action = WidgetAction::parse(step, false);
    // Looking is always allowed; a window takes no input during a drag on the canvas.
    if (action.op != WidgetAction::Op::Expect) refuseWhileButtonDown(ctx);
    Interface& ui = ctx.session().ui();
    perform(ui, windowNamed(ui, title), action);
}

// A widget step that only checks: {"step": "expect-widget", "window": ..., "text": ..., "expect": {...}}.
void expectWidgetStep(RunContext& ctx, const json& step) {
    if (!step.contains("expect")) throw StepError("\"expect\" missing: the states to check");
    widgetStep(ctx, step);
}

// {"step": "dialog", "title": "Test Dialog", "actions": [{"tooltip": "Box name", "enter": "Lid"}, "ok"],
//  "once": true}: what the user does in that dialog each time (or the next time) the plug-in runs it.
void dialogStep(RunContext& ctx, const json& step) {
    // An untitled dialog has the empty title.
    if (!step.contains("title") || !step["title"].is_string()) throw StepError("\"title\" must be the dialog's title");
    const std::string title = step["title"].get<std::string>();
    if (!step.contains("actions") || !step["actions"].is_array() || step["actions"].empty())
        throw StepError("\"actions\" must list what to do in the dialog, ending with \"ok\", \"cancel\" or a button");
    auto actions = std::make_shared<std::vector<WidgetAction>>();
    const json& list = step["actions"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            actions->push_back(WidgetAction::parse(list[i], true));
        } catch (const StepError& e) {
            throw StepError("action " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    bool once = false;
    if (step.contains("once")) {
        if (!step["once"].is_boolean()) throw StepError("\"once\" must be true or false");
        once = step["once"].get<bool>();
    }
    // The script runs inside the plug-in's call that shows the dialog: errors are noted, never thrown
    // through the plug-in, and the runner reports them at the end of the step.
    ctx.session().ui().onDialog(
        title,
        [&ctx, actions, title](Interface& ui, QorHandle dialog) {
            for (std::size_t i = 0; i < actions->size(); ++i) {
                try {
                    perform(ui, dialog, (*actions)[i]);
                } catch (const std::exception& e) {
                    ctx.noteDialogError("dialog \"" + title + "\", action " + std::to_string(i + 1) + ": " + e.what());
                    return;
                }
            }
        },
        once);
}

// ---- the current tool ------------------------------------------------------------------------------------

// A point the pointer can reach: the host's canvas ends at the artboard's bound.
hdi::core::ArtboardPoint canvasPoint(const json& v, const std::string& what) {
    const hdi::core::ArtboardPoint p = pointOf(v, what);
    if (!hdi::core::isWithinArtboard(p))
        throw StepError(what + " lies off the canvas: the pointer reaches " +
                        std::to_string(static_cast<long>(hdi::core::kMaxCoordinate)) + " pt from the origin at most");
    return p;
}

// The point of a pointer action: its own value when that is a point, else "at".
hdi::core::ArtboardPoint pointerPoint(const json& step, const char* action) {
    const json& v = step[action];
    if (v.is_array()) return canvasPoint(v, std::string("\"") + action + "\"");
    if (!step.contains("at")) throw StepError(std::string("\"") + action + "\" needs a point: give \"at\": [x, y]");
    return canvasPoint(step["at"], "\"at\"");
}

int clicksOf(const json& step) {
    if (!step.contains("clicks")) return 1;
    if (!step["clicks"].is_number_integer() || step["clicks"].get<int>() < 1 || step["clicks"].get<int>() > 3)
        throw StepError("\"clicks\" must be 1, 2 or 3");
    return step["clicks"].get<int>();
}

// A session ready for pointer events: a document open and a tool chosen.
Session& pointerSession(RunContext& ctx) {
    Session& s = ctx.session();
    ctx.document();
    if (!s.host().toolbox().current()) throw StepError("no tool is selected (select one first: {\"select\": \"Tool\"})");
    return s;
}

void press(Session& s, hdi::core::ArtboardPoint at, std::uint32_t modifiers, int clicks) {
    if (s.mouseIsDown()) throw StepError("the mouse button is down already: send \"up\" first");
    s.mouseDown(at, modifiers, clicks);
}

void release(Session& s, hdi::core::ArtboardPoint at, std::uint32_t modifiers) {
    if (!s.mouseIsDown()) throw StepError("the mouse button is not down: send \"down\" first");
    s.mouseUp(at, modifiers);
}

void toolStep(RunContext& ctx, const json& step) {
    static constexpr const char* kActions[] = {"select", "options", "hover", "down", "drag", "up", "gesture"};
    const char* action = nullptr;
    for (const char* a : kActions) {
        if (!step.contains(a)) continue;
        if (action) throw StepError(std::string("one action at a time: found \"") + action + "\" and \"" + a + "\"");
        action = a;
    }
    if (!action) throw StepError("no action: give one of select, options, hover, down, drag, up, gesture");
    const std::string what = action;
    const std::uint32_t modifiers = modifiersOf(step);

    if (what == "select" || what == "options") {
        Session& s = ctx.session();
        const std::string name = textField(step, action);
        if (s.mouseIsDown()) throw StepError("the mouse button is down: send \"up\" before changing tools");
        if (what == "select") {
            if (s.selectTool(name)) return;
        } else {
            // A double click on the tool's icon: the tool is chosen and its options dialog runs.
            switch (s.openToolOptions(name)) {
            case Session::ToolOptions::Opened: return;
            case Session::ToolOptions::NoDialog: throw StepError("the tool \"" + name + "\" has no options dialog");
            case Session::ToolOptions::NoTool: break;
            }
        }
        std::string all;
        for (const ToolRecord& t : s.host().toolbox().tools()) all += (all.empty() ? "" : ", ") + ("\"" + t.title + "\"");
        throw StepError("no tool \"" + name + "\"" + (all.empty() ? std::string(" (there are no tools)") : " (tools: " + all + ")"));
    }
    Session& s = pointerSession(ctx);
    if (what == "hover") {
        if (s.mouseIsDown()) throw StepError("the mouse button is down: \"drag\" moves it");
        s.hover(pointerPoint(step, action), modifiers);
    } else if (what == "down") {
        press(s, pointerPoint(step, action), modifiers, clicksOf(step));
    } else if (what == "drag") {
        if (!s.mouseIsDown()) throw StepError("the mouse button is not down: send \"down\" first");
        s.dragTo(pointerPoint(step, action), modifiers);
    } else if (what == "up") {
        release(s, pointerPoint(step, action), modifiers);
    } else {
        const json& g = step["gesture"];
        if (!g.is_object()) throw StepError("\"gesture\" takes {\"from\": [x, y], \"to\": [x, y]} or a \"path\"");
        checkKeys(g, {"from", "to", "path", "clicks", "modifiers"}, "\"gesture\"");
        const std::uint32_t held = modifiers | modifiersOf(g);
        std::vector<hdi::core::ArtboardPoint> path;
        if (g.contains("path")) {
            if (g.contains("to")) throw StepError("a gesture goes \"to\" a point or along a \"path\", not both");
            if (!g["path"].is_array() || g["path"].empty()) throw StepError("\"path\" takes a list of points [x, y]");
            for (std::size_t i = 0; i < g["path"].size(); ++i)
                path.push_back(canvasPoint(g["path"][i], "path point " + std::to_string(i + 1)));
        } else if (g.contains("to")) {
            path.push_back(canvasPoint(g["to"], "\"to\""));
        }
        hdi::core::ArtboardPoint from;
        if (g.contains("from")) {
            from = canvasPoint(g["from"], "\"from\"");
        } else if (!path.empty() && g.contains("path")) {
            from = path.front();
            path.erase(path.begin());
        } else {
            throw StepError("a gesture needs \"from\" and \"to\", or a \"path\"");
        }
        press(s, from, held, clicksOf(g.contains("clicks") ? g : step));
        for (const auto& p : path) s.dragTo(p, held);
        release(s, path.empty() ? from : path.back(), held);
    }
}

// ---- keys ------------------------------------------------------------------------------------------------

// {"step": "key", "key": "up", "modifiers": ["shift"]}, {"step": "key", "code": 2110}, or the space bar
// lending the hand tool: {"step": "key", "key": "space-down"} and "space-up".
void keyStep(RunContext& ctx, const json& step) {
    Session& s = ctx.session();
    const std::uint32_t modifiers = modifiersOf(step);
    int code = 0;
    if (step.contains("key") && step.contains("code")) throw StepError("give \"key\" or \"code\", not both");
    if (step.contains("code")) {
        if (!step["code"].is_number_integer()) throw StepError("\"code\" must be a whole number");
        code = step["code"].get<int>();
    } else {
        const std::string name = textField(step, "key");
        if (name == "space-down" || name == "space-up") {
            s.fireNotifier(name == "space-down" ? "AI Tool Suspended by Spacebar Notifier"
                                                : "AI Tool Resumed by Spacebar Notifier");
            return;
        }
        const auto known = keyCodeOf(name);
        if (!known)
            throw StepError("unknown key \"" + name +
                            "\" (up, down, left, right, a letter, escape, enter, tab, space, delete, space-down, "
                            "space-up, or a \"code\")");
        code = *known;
    }
    const bool taken = s.pressKey(code, modifiers);
    if (step.contains("taken")) {
        if (!step["taken"].is_boolean()) throw StepError("\"taken\" must be true or false");
        if (step["taken"].get<bool>() != taken)
            throw StepError(taken ? "the plug-in took the key" : "no plug-in took the key (none registered it)");
    }
}

}  // namespace

void registerInterfaceSteps(StepTable& table) {
    table.add("widget", WidgetAction::stepKeys(), widgetStep);
    table.add("expect-widget", WidgetAction::expectStepKeys(), expectWidgetStep);
    table.add("dialog", {"title", "actions", "once"}, dialogStep);
    table.add("tool", {"select", "options", "hover", "down", "drag", "up", "gesture", "at", "clicks", "modifiers"}, toolStep);
    table.add("key", {"key", "code", "modifiers", "taken"}, keyStep);
}

}  // namespace qorhost::app
