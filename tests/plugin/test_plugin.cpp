/*
 * Drives the framework from a plug-in's side and records what happens in the shared probe, where a
 * test can read it. The register hook creates the single plug-in object and hands over its four
 * life-cycle callbacks; startup() then makes the tools, menus, notifiers, message handlers,
 * annotator and host action, and shutdown() takes the registrations with the dispatcher down
 * again. Many handlers log an event and then run the test's hook from inside the callback. A tool
 * gesture keeps its press point and arrow key from mouse down to mouse up, and the panel decides
 * whether it draws a shape.
 */
#include "tests/plugin/test_plugin.h"

#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/app_preferences.h"
#include "platform/framework/art.h"
#include "platform/framework/client_hooks.h"
#include "platform/framework/current_document.h"
#include "platform/framework/cursor.h"
#include "platform/framework/files.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/suite_access.h"
#include "platform/framework/third_party_plugin.h"
#include "platform/suites/ai/action_manager_suite.h"
#include "platform/suites/ai/preference_suite.h"
#include "platform/suites/ai/transform_again_suite.h"
#include "platform/suites/ai/undo_suite.h"
#include "platform/suites/ai/user_suite.h"
#include "tests/plugin/probe.h"

#include <algorithm>
#include <memory>
#include <string>

namespace testplugin {

using hdi::core::__Callback;
using Cb = __Callback<TestPlugin>;

// Made at the first call and kept apart from the plug-in object, so the constructor and destructor
// can log and the events remain readable after the object is gone.
Probe& probe() {
    static Probe p;
    return p;
}

namespace {
// Owns the plug-in object. The callbacks hold a plain pointer to it, so it may be reset only when
// the framework will make no more calls.
std::unique_ptr<TestPlugin> gPlugin;

// Callers test the result for null before using it, as they do with undo() and user() below.
const AIActionManagerSuite* actions() {
    return hdi::core::internal::suite<AIActionManagerSuite>(kAIActionManagerSuite, kAIActionManagerSuiteVersion);
}
const AIUserSuite* user() { return hdi::core::internal::suite<AIUserSuite>(kAIUserSuite, kAIUserSuiteVersion); }
const AIUndoSuite* undo() { return hdi::core::internal::suite<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion); }

void run(const std::function<void()>& f) {
    // Calling an empty std::function throws, and a test sets only the hooks it needs.
    if (f) f();
}
}  // namespace

TestPlugin::TestPlugin(hdi::core::Plugin* framework) : fw_(framework) { log("construct"); }
TestPlugin::~TestPlugin() { log("destroy"); }

void TestPlugin::log(const std::string& e) { probe().events.push_back(e); }

void TestPlugin::startup() {
    // With the gate shut nothing gets registered, and shutdown() has the same test so that it does
    // not remove what was never added. Probe::clear() opens the gate again, so a test that wants
    // it shut must set it after clearing.
    if (!probe().enabled) return;
    log("startup");
    fw_->setName(kName);

    // The suites this plug-in calls itself; some in versions the host does not have.
    struct Wanted {
        const char* name;
        int version;
    };
    static constexpr Wanted kWanted[] = {{kAITransformAgainSuite, 4}, {kAIUndoSuite, 12}, {kAIUserSuite, 21},
                                         {kAIActionManagerSuite, 5},  {kAIPreferenceSuite, 7}, {kAIUndoSuite, 11},
                                         {"AI No Such Suite", 1}};
    for (const auto& w : kWanted) {
        // The version is part of the entry, as in "AI No Such Suite 1", because one suite is asked
        // for in two versions.
        const std::string id = std::string(w.name) + " " + std::to_string(w.version);
        if (hdi::core::internal::acquireSuiteCached(w.name, w.version)) probe().acquiredSuites.push_back(id);
        else probe().missingSuites.push_back(id);
    }

    // Host preferences: a count of the runs.
    std::int32_t runs = -1;
    // runsBefore takes the value from before this run. With 4 stored, the probe gets 4 and 5 is
    // written back; with nothing stored, the probe keeps -1 and 1 is written.
    if (hdi::core::AppPreferences::getInteger("Test", "runs", runs)) probe().runsBefore = runs;
    hdi::core::AppPreferences::setInteger("Test", "runs", runs < 0 ? 1 : runs + 1);

    // The framework's preferences file.
    const std::string folder = hdi::core::appDataFolder("QorTest", true);
    // Kept in a member because preShutdown() saves to the same path.
    prefsPath_ = hdi::core::joinPath(folder, "Preferences");
    probe().prefsLoaded = prefs_.load(prefsPath_);
    // Read straight after load(), before other calls on prefs_ can change what the last error is.
    probe().prefsError = prefs_.lastError();
    prefs_.getRealPref("snapDist", 3.0, snapDist_);
    prefs_.getIntegerPref("runs", 0, runs_);
    prefs_.getStringPref("units", "x", units_);
    probe().snapDistRead = snapDist_.realValue();
    probe().snapDistWasReal = snapDist_.isBound() && !snapDist_.isInteger();
    // Counted before the save, so that this run is not missing from the file if preShutdown() is
    // never reached. This count is separate from the host preference of the same name above.
    runs_.setIntValue(runs_.intValue() + 1);
    prefs_.save(prefsPath_);

    // Tools: A opens a group, B a new set in it, C joins A's set.
    toolA_ = hdi::core::Tool("Test Tool", "TestTool", hdi::core::kPNGIconKind, 18000, 18005, 33);
    // The later tools refer to toolA_ by its number, so toolA_ has to be made first.
    toolB_ = hdi::core::Tool("Test Tool B", "TestToolB", hdi::core::kPNGIconKind, 18010, 18015, 33, toolA_.number(), 0);
    toolC_ = hdi::core::Tool("Test Tool C", "TestToolC", hdi::core::kPNGIconKind, 18020, 18025, 33, toolA_.number(),
                             toolA_.number());
    // All three tools share one set of handlers, and the logged events do not say which tool was
    // in use.
    for (auto* t : {&toolA_, &toolB_, &toolC_}) {
        t->setMouseDownCallback(Cb(this, &TestPlugin::onMouseDown));
        t->setDragCallback(Cb(this, &TestPlugin::onDrag));
        t->setMouseUpCallback(Cb(this, &TestPlugin::onMouseUp));
        t->setSelectCallback(Cb(this, &TestPlugin::onSelect));
        t->setReselectCallback(Cb(this, &TestPlugin::onReselect));
        t->setDeselectCallback(Cb(this, &TestPlugin::onDeselect));
        t->setTrackCursorCallback(Cb(this, &TestPlugin::onTrack));
    }

    // Menus.
    group_ = hdi::core::MenuGroup(hdi::core::kDocumentUtilitiesMenuGroup, "Test Group");
    alpha_ = hdi::core::MenuItem(group_, "Alpha", Cb(this, &TestPlugin::onAlpha));
    hdi::core::MenuItem(group_, "", Cb(this, &TestPlugin::onAlpha));  // a separator, not kept
    beta_ = hdi::core::MenuItem(group_, "Beta", Cb(this, &TestPlugin::onBeta));
    record_ = hdi::core::MenuItem(group_, "Record Move", Cb(this, &TestPlugin::onRecordMove));
    ask_ = hdi::core::MenuItem(group_, "Ask", Cb(this, &TestPlugin::onAsk));
    schedule_ = hdi::core::MenuItem(group_, "Schedule", Cb(this, &TestPlugin::onSchedule));
    numbers_ = hdi::core::MenuItem(group_, "Numbers", Cb(this, &TestPlugin::onNumbers));
    makeObject_ = hdi::core::MenuItem(group_, "Make Object", Cb(this, &TestPlugin::onMakeObject));
    mute_ = hdi::core::MenuItem(group_, "Mute Selection", Cb(this, &TestPlugin::onMute));
    silent_ = hdi::core::MenuItem(group_, "Silent Change", Cb(this, &TestPlugin::onSilentChange));
    peer_ = hdi::core::MenuItem(group_, "Ask CADtools", Cb(this, &TestPlugin::onAskPeer));
    // The panel is made when first asked for: a module that made widgets keeps the framework's widget registry
    // until the process ends, which the leak checker counts as lost once the module is unloaded.
    showPanel_ = hdi::core::MenuItem(group_, "Test Panel", Cb(this, &TestPlugin::onShowPanel));
    // Shares Alpha's handler, so choosing it logs "menu Alpha". Its text does not depend on that
    // choice but on the annotator, see updateMenus().
    viewItem_ = hdi::core::MenuItem(hdi::core::kViewMenuGroup, "Show Test Points", Cb(this, &TestPlugin::onAlpha));
    fw_->setMenuUpdateCallback(Cb(this, &TestPlugin::updateMenus));

    // Notifiers and messages.
    struct N {
        int code;
        void (TestPlugin::*fn)();
    };
    // The selection notifier must stay first: onMute() takes the front of notifiers_ to be that
    // one. The other entries can stand in any order.
    const N kNotifiers[] = {{hdi::core::kArtSelectionChangedNotifier, &TestPlugin::onSelectionChanged},
                            {hdi::core::kBeforeIsolationModeChangedNotifier, &TestPlugin::onBeforeIsolation},
                            {hdi::core::kIsolationModeChangedNotifier, &TestPlugin::onIsolationChanged},
                            {hdi::core::kDocumentChangedNotifier, &TestPlugin::onDocumentChanged},
                            {hdi::core::kArtSymbolSetDetailedChangeNotifier, &TestPlugin::onSymbolsChanged},
                            {hdi::core::kDocumentAboutToCloseNotifier, &TestPlugin::onDocumentClosing},
                            {hdi::core::kBeforeExpandCommandNotifier, &TestPlugin::onBeforeExpand},
                            {hdi::core::kToolSuspendedBySpacebarNotifier, &TestPlugin::onSpaceDown},
                            {hdi::core::kToolResumedBySpacebarNotifier, &TestPlugin::onSpaceUp},
                            {hdi::core::kDocumentRulerUnitChangedNotifier, &TestPlugin::onRulerUnits}};
    for (const auto& n : kNotifiers) {
        // The objects are kept so that shutdown() can remove the same notifiers and onMute() can
        // switch one.
        notifiers_.emplace_back(n.code, Cb(this, n.fn));
        fw_->dispatcher().addNotifier(notifiers_.back());
    }
    fw_->dispatcher().addMessageHandler(hdi::core::kTransformAgainMessage, Cb(this, &TestPlugin::onTransformAgain));
    fw_->dispatcher().addMessageHandler(hdi::core::kActionMessage, Cb(this, &TestPlugin::onDoAction));
    fw_->dispatcher().addMessageHandler(hdi::core::kPluginArtUpdateMessage, Cb(this, &TestPlugin::onUpdate));
    fw_->dispatcher().addMessageHandler(hdi::core::kPluginArtNotifyEditsMessage, Cb(this, &TestPlugin::onNotifyEdits));

    annotator_ = hdi::core::Annotator("testAnnotator", Cb(this, &TestPlugin::onDraw));
    // Starts switched off; onSelect() turns it on and onDeselect() off, so the hints belong to the
    // time a test tool is chosen.
    annotator_.deactivate();
    fw_->dispatcher().addAnnotator(annotator_);

    // The host action.
    if (const auto* am = actions()) {
        AIActionParamType* type = nullptr;
        // The parameter type belongs to this code: it is filled with keys, handed to registerEvent
        // and only then disposed of. The four key codes must match those in onRecordMove() and
        // onDoAction(), which find their values by them.
        am->newParamType(&type);
        am->addParamKey(type, aiFourCC("mode"), "Mode: ", kAIActionTypeInteger, false);
        am->addParamKey(type, aiFourCC("dist"), "Distance: ", kAIActionTypeReal, true);
        am->addParamKey(type, aiFourCC("face"), "Face: ", kAIActionTypeString, true);
        am->addParamKey(type, aiFourCC("dupl"), "Duplicate: ", kAIActionTypeBoolean, true);
        am->registerEvent(kMoveEvent, "Test Move", 1, 0, nullptr, fw_->pluginRef(), nullptr, type);
        am->disposeParamType(type);
    }

    fw_->scheduleCallback(Cb(this, &TestPlugin::onTimer30), 30);
}

void TestPlugin::postStartup() {
    if (!probe().enabled) return;
    log("postStartup");
}

void TestPlugin::preShutdown() {
    if (!probe().enabled) return;
    log("preShutdown");
    prefs_.save(prefsPath_);
}

void TestPlugin::shutdown() {
    if (!probe().enabled) return;
    log("shutdown");
    auto& d = fw_->dispatcher();
    // The dispatcher lets go of the annotator and notifiers before the annotator is destroyed, so
    // it is not left holding a registration for something that no longer exists.
    d.removeAnnotator(annotator_);
    for (int type : {390, 400, 10, 800}) d.removeMessageHandler(type);
    for (const auto& n : notifiers_) d.removeNotifier(n);
    annotator_.destroy();
    for (auto* t : {&toolA_, &toolB_, &toolC_}) t->destroy();
    panel_.destroy();
    for (auto* i : {&alpha_, &beta_, &record_, &ask_, &schedule_, &numbers_, &makeObject_, &mute_, &silent_, &peer_, &showPanel_, &viewItem_}) i->destroy();
    group_.destroy();
}

// ---- tools ----

void TestPlugin::onSelect() {
    log("select");
    hdi::core::Cursor(140).makeCurrent();
    annotator_.activate();
}
void TestPlugin::onReselect() { log("reselect"); }
void TestPlugin::onDeselect() {
    log("deselect");
    annotator_.deactivate();
    // Covers a tool change in the middle of a gesture, when onMouseUp() has not yet released the
    // key. An arrowKey_ of 0 means that no key is held.
    fw_->dispatcher().unregisterKey(arrowKey_);
    arrowKey_ = 0;
}
void TestPlugin::onTrack() {
    const auto p = toolA_.cursorLocation();
    // The casts cut towards zero, so a cursor at (12.9, -3.7) is logged as "track 12,-3". A test
    // should compare whole numbers only.
    log("track " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    // Over the canvas the tool shows its own picture cursor (Test Tool B's icon, hot spot at its centre).
    hdi::core::Cursor(18010, 18012, 18011, 12, 12).makeCurrent();
}
void TestPlugin::onMouseDown() {
    const int clicks = toolA_.clickCount();
    // A plain single press logs "down"; a double click with Shift held logs "down shift clicks=2".
    log(std::string("down") + (toolA_.shiftKeyDown() ? " shift" : "") +
        (clicks > 1 ? " clicks=" + std::to_string(clicks) : ""));
    // The count starts afresh with each press, so after a gesture it tells how many drag events
    // that gesture had.
    probe().dragCount = 0;
    pressAt_ = toolA_.cursorLocation();
    // Registered for the length of the gesture only: onMouseUp() releases it, or onDeselect() if
    // the tool changes first.
    arrowKey_ = fw_->dispatcher().registerKey(300, Cb(this, &TestPlugin::onArrowKey));
    run(probe().onMouseDown);
}
void TestPlugin::onDrag() {
    ++probe().dragCount;
    log("drag");
    drawShape(pressAt_, toolA_.cursorLocation(), false);  // a preview: the host takes it away before the next event
    run(probe().onDrag);
}
void TestPlugin::onMouseUp() {
    log("up");
    fw_->dispatcher().unregisterKey(arrowKey_);
    arrowKey_ = 0;
    if (const auto* u = undo()) u->setUndoText("Undo Test Gesture", "Redo Test Gesture");
    // Drawn before the hook runs, so a test acting in onMouseUp finds the final shape already in
    // the document.
    drawShape(pressAt_, toolA_.cursorLocation(), true);
    run(probe().onMouseUp);
}

// ---- menus ----

void TestPlugin::updateMenus() {
    log("menuUpdate");
    viewItem_.setText(annotator_.isActive() ? "Hide Test Points" : "Show Test Points");
}
void TestPlugin::onAlpha() {
    log("menu Alpha");
    if (const auto* u = undo()) u->setUndoText("Undo Alpha", "Redo Alpha");
    run(probe().onMenu);
}
void TestPlugin::onBeta() { log("menu Beta"); }

void TestPlugin::onRecordMove() {
    log("menu Record Move");
    const auto* am = actions();
    // Outside recording there is nothing to add the event to, so the handler stops after its log
    // entry.
    if (!am || !am->inRecordMode()) return;
    AIActionValueBlock* block = nullptr;
    if (am->newValueBlock(&block) != kQorNoErr || !block) return;
    // Fixed sample values, one for each parameter type declared at start-up. When the recorded
    // action is played, onDoAction() reads them back by the same keys.
    am->setInteger(block, aiFourCC("mode"), 6);
    am->setReal(block, aiFourCC("dist"), -36.0);
    am->setString(block, aiFourCC("face"), "Y");
    am->setBoolean(block, aiFourCC("dupl"), true);
    am->recordEvent(kMoveEvent, kAIDialogOn, block);
    // The block is this function's own and is disposed of only after recordEvent has used it.
    am->disposeValueBlock(block);
}

void TestPlugin::onAsk() {
    // The order matters to a test that answers the alerts in turn: confirm, yes/no/cancel,
    // question, then a plain message that gives no answer.
    probe().lastConfirm = hdi::core::confirmAlert("Proceed?");
    probe().lastYesNoCancel = hdi::core::askYesNoCancel("Also delete?");
    probe().lastQuestion = hdi::core::askQuestion("Change all?");
    hdi::core::showAlert("Done.");
}

void TestPlugin::onSchedule() { fw_->scheduleCallback(Cb(this, &TestPlugin::onTimer3), 3); }

void TestPlugin::onNumbers() {
    const auto* u = user();
    if (!u) return;
    std::string out;
    char buf[64];
    // The samples take in a whole number, values with one and three decimals, and a negative
    // number very close to zero, where a stray minus sign could show up. The texts are joined with
    // single spaces.
    for (double v : {29.0, 1.5, 150.0, 0.126, -0.00001}) {
        u->realToText(v, 2, buf, sizeof buf);
        out += std::string(out.empty() ? "" : " ") + buf;
    }
    probe().lastNumberText = out;
}

// Plug-in art made through the framework: its edit group holds a line; updates draw into its result.
void TestPlugin::onMakeObject() {
    hdi::core::Art object(hdi::core::kPluginArt, hdi::core::kPlaceAbove);
    if (object.isEmpty()) return;
    // Only the edit art is filled here. The result art is left to onUpdate(), which copies from
    // the edit art, so both sides of the object are not drawn by two different pieces of code.
    hdi::core::Art::newLine({0, 0}, {50, 0}, object.pluginGroup().editArt()).setName("Object Line");
    object.pluginGroup().markDirty();
    log("made " + std::to_string(object.id()));
}

void TestPlugin::onMute() {
    hdi::core::Notifier& selection = notifiers_.front();
    if (selection.isEnabled()) selection.disable();
    else selection.enable();
}

// A settings change: joins the step before it.
void TestPlugin::onSilentChange() {
    // Both settings are made before the hook, so that the changes a test makes in it fall under
    // them. onAlpha() runs the same hook, so a test has to know which menu item it chose.
    if (const auto* u = undo()) {
        u->setTransactionFlag(1);
        u->setSilent(true);
    }
    run(probe().onMenu);
}

void TestPlugin::onAskPeer() {
    const hdi::core::ThirdPartyPlugin cad("Hot Door CADtools");
    // Filled with zeros so that it can be logged as a string, and reads as empty text if the
    // plug-in asked writes nothing into it.
    char block[16] = {};
    const QorErr err = cad.send("HDI_CADTOOLS", "PUB_MSG_GET_VERSION", block, sizeof block);
    log(std::string("peer ") + (cad.isEmpty() ? "absent" : "present") + " " + std::to_string(err) + " " + block);
}

// ---- notifiers and messages ----

namespace {
std::string kindWord(const hdi::core::Art& art) {
    switch (art.artType()) {
        case hdi::core::kGroupArt: return "group";
        case hdi::core::kPathArt: return "path";
        case hdi::core::kCompoundPathArt: return "compound path";
        case hdi::core::kPluginArt: return "plug-in art";
        case hdi::core::kSymbolArt: return "symbol instance";
        default: return "art";
    }
}

// `symbol instance "Qor Hex Nut", path "Lid"`: the top-most selected art.
std::string describeSelection() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return "no document";
    std::string out;
    for (const hdi::core::Art& art : doc->selectedArt()) {
        if (art.isLayerGroup()) continue;
        const hdi::core::Art parent = art.parent();
        // The same filter as selectedArt() in the panel's code. The two should change together, or
        // the "Selection" label would name other art than the panel renames and deletes.
        if (!parent.isEmpty() && !parent.isLayerGroup() && parent.isSelected()) continue;
        out += (out.empty() ? "" : ", ") + kindWord(art) + (art.hasName() ? " \"" + art.name() + "\"" : "");
    }
    // Three cases can be told apart in the label: "no document", "nothing" for a document without
    // selected art, and the list itself.
    return out.empty() ? "nothing" : out;
}
}  // namespace

void TestPlugin::onSelectionChanged() {
    log("notifier selection");
    // The label is set before the hook, so a test acting in the hook already sees the new text.
    // onIsolationChanged() keeps the same order.
    panel_.setSeen("Selection", describeSelection());
    run(probe().onSelectionChanged);
}
void TestPlugin::onBeforeIsolation() {
    log("notifier before isolation");
    run(probe().onBeforeIsolation);
}
void TestPlugin::onIsolationChanged() {
    log("notifier isolation");
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    std::string seen = "not isolated";
    if (doc && doc->isInIsolationMode()) {
        // Names the first child of the isolated parent only, even if there are more.
        const hdi::core::Art isolated = doc->isolatedArtParent().firstChild();
        seen = "isolated " + kindWord(isolated) + (isolated.hasName() ? " \"" + isolated.name() + "\"" : "");
    }
    panel_.setSeen("Isolation", seen);
    run(probe().onIsolationChanged);
}
// The document's own name for its art ("testName"), which follows the current document.
static std::string documentSeen() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    std::string name;
    // If the key is absent, name stays empty. The results are "none" without a document, "testName
    // unset", or the name in quotes, as in testName "Lid". The label changes on the document
    // notifiers, not at the moment the panel's name field is committed.
    if (doc) doc->dictionary().getString("testName", name);
    return doc ? "testName " + (name.empty() ? std::string("unset") : "\"" + name + "\"") : "none";
}
void TestPlugin::onDocumentChanged() {
    log("notifier document");
    panel_.setSeen("Document", documentSeen());
}
void TestPlugin::onDocumentClosing() {
    log("notifier closing");
    // Reads the dictionary while the document is still closing; the prefix tells this text from
    // the one onDocumentChanged() sets.
    panel_.setSeen("Document", "closing, " + documentSeen());
}
void TestPlugin::onSymbolsChanged() { log("notifier symbols"); }
void TestPlugin::onRulerUnits() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    // Logs 0 when there is no current document.
    log("notifier ruler units " + std::to_string(doc ? doc->rulerUnits() : 0));
}
void TestPlugin::onBeforeExpand() {
    hdi::core::Illustrator::pushAppContext();
    // Goes up after the push and down after the pop, so a hook that reads it sees the context
    // held, and it is back at its former value once the handler returns.
    ++probe().appContextBalance;
    log("notifier before expand");
    run(probe().onBeforeExpand);
    hdi::core::Illustrator::popAppContext();
    --probe().appContextBalance;
}

void TestPlugin::onDoAction() {
    const hdi::core::Message* m = fw_->currentMessage();
    const auto* am = actions();
    if (!m || !am) return;
    std::int32_t mode = 0;
    double dist = 0;
    const char* face = "";
    // "none" is a key that startup() does not declare. As missing starts out true, "none=1" in the
    // log means the call left the output alone or set it, and "none=0" that it wrote false.
    bool dupl = false, missing = true;
    am->getInteger(m->actionParameters(), aiFourCC("mode"), &mode);
    am->getReal(m->actionParameters(), aiFourCC("dist"), &dist);
    am->getString(m->actionParameters(), aiFourCC("face"), &face);
    am->getBoolean(m->actionParameters(), aiFourCC("dupl"), &dupl);
    am->getBoolean(m->actionParameters(), aiFourCC("none"), &missing);
    // The distance is cut to a whole number; the sample action's -36.0 appears as "dist=-36".
    log("action " + m->actionEventId() + " mode=" + std::to_string(mode) + " dist=" + std::to_string(static_cast<int>(dist)) +
        " face=" + face + " dupl=" + (dupl ? "1" : "0") + " none=" + (missing ? "1" : "0") +
        " dialog=" + (m->showDialog() ? "1" : "0"));
}

void TestPlugin::onUpdate() {
    const hdi::core::Message* m = fw_->currentMessage();
    const std::uint64_t art = m ? m->pluginArtId() : 0;
    log("update " + std::to_string(art));
    // The result is the edit art's paths, 10 points lower, drawn afresh.
    if (art != 0) {
        const hdi::core::Art::PluginGroup group = hdi::core::Art(art).pluginGroup();
        // The earlier result goes first; otherwise every update would leave another set of copies
        // beside the old one.
        for (hdi::core::Art& old : group.resultArt().children()) old.dispose();
        for (const hdi::core::Art& source : group.editArt().children()) {
            if (!source.isPath()) continue;
            // The copy is moved, never the source, so the edit art stays as it is and repeated
            // updates do not drift. The line from (0, 0) to (50, 0) made by onMakeObject() comes
            // out from (0, 10) to (50, 10), named "Drawn Object Line".
            hdi::core::Art copy = source.duplicate(hdi::core::kPlaceInsideOnBottom, group.resultArt());
            copy.translate(0, 10);
            if (source.hasName()) copy.setName("Drawn " + source.name());
        }
    }
    // Both hooks run after the result is drawn, first the one that is given the art's id.
    if (probe().onUpdateArt) probe().onUpdateArt(art);
    run(probe().onUpdate);
}

void TestPlugin::onNotifyEdits() {
    const hdi::core::Message* m = fw_->currentMessage();
    log("edits " + std::to_string(m ? m->pluginArtId() : 0));
    run(probe().onNotifyEdits);
}

void TestPlugin::onTransformAgain() { log("transform again"); }

// ---- others ----

void TestPlugin::onDraw() {
    namespace a = hdi::core::annotation;
    a::setColor(hdi::core::Color(1, 0, 0, 0.5));
    a::setLineWidth(2);
    a::drawLine({10, 10}, {60, 10});
    a::drawText("Hint\nsecond line", {18, 18});
    a::drawImage(22036, {5, 5});
    log("draw");
}

void TestPlugin::onArrowKey() {
    log(std::string("key up") + (hdi::core::Illustrator::modifierKeys() & hdi::core::kShiftKey ? " shift" : ""));
    // The new shape shows from the next drag event on, since drawShape() asks the panel for the
    // shape each time.
    if (panel_.drawsShapes()) panel_.nextShape();
}

// With "Draw shapes" on in the Test Panel, a gesture draws the panel's shape across it.
void TestPlugin::drawShape(hdi::core::ArtboardPoint from, hdi::core::ArtboardPoint to, bool final) {
    if (!panel_.drawsShapes()) return;
    // The corners are sorted so that a drag in any direction gives a proper rectangle: from (100,
    // 80) to (40, 120) gives 40, 80, 100, 120. The line takes the two points unsorted, or half the
    // diagonals would come out mirrored.
    const hdi::core::ArtboardRect box(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                                      std::max(from.y, to.y));
    const std::string shape = panel_.shape();
    hdi::core::Art art = shape == "rect"      ? hdi::core::Art::newRect(box)
                         : shape == "ellipse" ? hdi::core::Art::newEllipse(box)
                                              : hdi::core::Art::newLine(from, to);
    // Only the final shape moves the count on, so the previews and the shape that stays share one
    // name: "Shape 1" through the whole first gesture, "Shape 2" through the next.
    art.setName("Shape " + std::to_string(shapes_ + 1));
    if (final) ++shapes_;
}

void TestPlugin::onShowPanel() { panel_.show(); }

void TestPlugin::onSpaceDown() { panel_.setSuspended(true); }
void TestPlugin::onSpaceUp() { panel_.setSuspended(false); }
void TestPlugin::onTimer30() {
    log("timer 30");
    run(probe().onTimer);
}
void TestPlugin::onTimer3() { log("timer 3"); }

}  // namespace testplugin

// The two hooks the framework calls.
namespace qor {

// Only the life-cycle callbacks are set here; the rest waits for startup(). In the log, "hook
// register" comes before "construct".
bool registerPluginCallbacks(hdi::core::Plugin* plugin) {
    using testplugin::TestPlugin;
    testplugin::probe().events.push_back("hook register");
    testplugin::gPlugin = std::make_unique<TestPlugin>(plugin);
    TestPlugin* p = testplugin::gPlugin.get();
    plugin->setStartupCallback(testplugin::Cb(p, &TestPlugin::startup));
    plugin->setPostStartupCallback(testplugin::Cb(p, &TestPlugin::postStartup));
    plugin->setPreShutdownCallback(testplugin::Cb(p, &TestPlugin::preShutdown));
    plugin->setShutdownCallback(testplugin::Cb(p, &TestPlugin::shutdown));
    return true;
}

// The destructor logs too, so the events end with "hook destroy" and then "destroy". After this
// the pointer held by the callbacks is no longer valid.
void destroyPluginObject() {
    testplugin::probe().events.push_back("hook destroy");
    testplugin::gPlugin.reset();
}

}  // namespace qor
