// The host's own commands on every kind of art the plug-in makes: a row a command (move, rotate, scale,
// group, ungroup, delete, Expand, Outline Stroke, Unite, Transform Again, Undo, Redo), a column a kind of art
// (projected art, an extrusion, a compound extrusion, a live object, a live object with an adaptive clip, a
// fastener), each made by its own command from the panels and menus. After each command the document is
// looked at (no empty plug-in art, no art reference to art that is gone, the step's name), then Evaluate, a
// rebuild of every live object, save and reopen, and Release and Expand of every live object left.

#include "platform/host/document/undo_history.h"
#include "platform/host/io/document_files.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host_edits.h"
#include "platform/host/runtime/path_actions.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Runs each of twelve host commands on each of six kinds of art, 72 cases, in a new session with
// the plug-in linked in through this entry point. The fixture builds the art, leaves it selected
// and keeps both its ids and the saved text of the document. The test then applies the command to
// that selection and checks position and undo name. The text saved after Evaluate becomes the
// reference that a rebuild and a reopening must reproduce, and each Release or Expand is undone
// before the next, so they start from the same document.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::ArtboardRect;
using qorhost::ArtId;
using qorhost::ArtKind;
using qorhost::Document;
using qorhost::kNoArt;
namespace edits = qorhost::edits;

// A new kind needs a name in kindName, a case in make() and an entry in the table at the end.
enum class Kind { Projected, Extrusion, CompoundExtrusion, LiveObject, AdaptiveClip, Fastener };
// A new command needs a name, a table entry and a case in the test's switch; without that case
// undoAfter stays empty and the undo name check fails.
enum class Command { Move, Rotate, Scale, Group, Ungroup, Delete, Expand, Outline, Unite, TransformAgain, Undo, Redo };

// The text becomes part of a GoogleTest parameter name, so it must hold only letters, digits or
// underscores and differ for each kind.
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Projected: return "ProjectedArt";
        case Kind::Extrusion: return "Extrusion";
        case Kind::CompoundExtrusion: return "CompoundExtrusion";
        case Kind::LiveObject: return "LiveObject";
        case Kind::AdaptiveClip: return "AdaptiveClip";
        case Kind::Fastener: return "Fastener";
    }
    return "";
}

const char* commandName(Command c) {
    switch (c) {
        case Command::Move: return "Move";
        case Command::Rotate: return "Rotate";
        case Command::Scale: return "Scale";
        case Command::Group: return "Group";
        case Command::Ungroup: return "Ungroup";
        case Command::Delete: return "Delete";
        case Command::Expand: return "Expand";
        case Command::Outline: return "OutlineStroke";
        case Command::Unite: return "Unite";
        case Command::TransformAgain: return "TransformAgain";
        case Command::Undo: return "Undo";
        case Command::Redo: return "Redo";
    }
    return "";
}

// Both are made by Create Transformation Object; the adaptive clip is such an object with a
// clipping path added.
bool isLive(Kind k) { return k == Kind::LiveObject || k == Kind::AdaptiveClip; }

// A missing rectangle counts as nothing rather than as an empty box at the origin, so a loop can
// start from nullopt and add boxes one by one. Two missing ones stay missing.
std::optional<ArtboardRect> unite(std::optional<ArtboardRect> a, std::optional<ArtboardRect> b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

ArtboardRect shifted(ArtboardRect r, double dx, double dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

void expectRectNear(const std::optional<ArtboardRect>& got, const std::optional<ArtboardRect>& want, double tol) {
    // A missing rectangle fails here before it can be dereferenced. The fatal check leaves only
    // this helper; the calling test goes on.
    ASSERT_TRUE(got && want);
    EXPECT_NEAR(got->left, want->left, tol);
    EXPECT_NEAR(got->top, want->top, tol);
    EXPECT_NEAR(got->right, want->right, tol);
    EXPECT_NEAR(got->bottom, want->bottom, tol);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // The bound is inclusive so that a closing line break counts: "a\n" gives "a" and an empty
    // line, and empty text gives one empty line. Two texts that differ only in the final break
    // therefore still differ as lists.
    while (from <= text.size()) {
        // When no break is left, find returns npos, and the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// Two saved texts the same; where they part, a few lines of each.
void expectSameText(const std::string& got, const std::string& want, const std::string& what) {
    if (got == want) return;
    const std::vector<std::string> a = lines(got), b = lines(want);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::string shown;
    // Six lines from the first difference. Where one text has run out it shows "(end)", so a text
    // that is merely the beginning of the other is still reported.
    for (std::size_t k = i; k < i + 6; ++k)
        shown += "\n  " + (k < a.size() ? a[k] : std::string("(end)")) + "  |  " + (k < b.size() ? b[k] : std::string("(end)"));
    ADD_FAILURE() << what << ": the texts part at line " << i + 1 << " (got | wanted):" << shown;
}

class HostCommandsOnPluginArt : public ::testing::TestWithParam<std::tuple<Kind, Command>> {
protected:
    HostCommandsOnPluginArt()
        : appData(qortest::freshAppDataForThisTest("host-commands")), session(qortest::hostOptionsFor(appData)) {
        // The plug-in is linked before the session starts, so it is there for the start itself.
        // The checks here are non-fatal because GoogleTest's fatal ones cannot be used in a
        // constructor.
        session.loadLinked(&PluginMain, "Quorvane");
        EXPECT_TRUE(session.start());
        for (const char* panel : {"Quorvane Transformations", "Quorvane Fasteners", "Quorvane Auxiliary Projection"})
            EXPECT_TRUE(ui().showWindow(ui().window(panel))) << panel;
    }
    ~HostCommandsOnPluginArt() override {
        // The session member outlives this body, so it is stopped explicitly before the folder it
        // was set up with is deleted.
        session.stop();
        std::filesystem::remove_all(appData);
    }

    qorhost::Interface& ui() { return session.ui(); }
    Document& doc() { return *session.document(); }

    void replaceDocument(std::unique_ptr<Document> d) {
        // Closes until no document is left, so session.document() can only mean the new one; a
        // refused close ends the loop instead of repeating forever.
        while (session.document())
            if (!session.closeDocument()) break;
        session.addDocument(std::move(d));
    }
    void click(const char* panel, const char* button) {
        // A zero handle means the panel has no such button. Fatal checks here return from click()
        // only, so the caller carries on.
        const QorHandle w = ui().find(ui().window(panel), button);
        ASSERT_NE(w, 0u) << button;
        ASSERT_TRUE(ui().click(w)) << button << ": " << ui().lastRefusal();
    }
    ArtId named(const std::string& name) {
        const auto found = doc().findByName(name);
        return found.empty() ? kNoArt : found.front();
    }
    void selectOnly(ArtId art) {
        doc().deselectAll();
        doc().select(art);
        // Lets the session process the changed selection before a button or menu command acts on
        // it.
        session.flush();
    }
    std::vector<ArtId> pluginArt() {
        std::vector<ArtId> out;
        for (ArtId a : doc().allArt())
            if (doc().kind(a) == ArtKind::PluginArt) out.push_back(a);
        return out;
    }
    std::string undoText() { return session.host().undoHistory()->undoText(); }
    std::string redoText() { return session.host().undoHistory()->redoText(); }
    // The whole document as native text; comparing two of these is how the test decides that two
    // states are the same.
    std::string saved() { return qorhost::writeNative(doc()); }

    // The kind of art made by its own command from the fixture's art; the selection is then that art.
    void make(Kind k) {
        replaceDocument(qorhost::openDocumentFile(std::string(QOR_TEST_FIXTURES) + "/documents/plugin-art-kinds.svg").doc);
        // A fatal failure inside this lambda leaves only the lambda, so make() continues and the
        // test must ask for failures afterwards.
        const auto byMenu = [&](const char* source, const char* item) {
            selectOnly(named(source));
            ASSERT_EQ(session.invokeMenu(item), qorhost::Session::MenuResult::Invoked) << item;
        };
        const auto liveObject = [&](const char* source) {
            selectOnly(named(source));
            click("Quorvane Transformations", "Create Transformation Object");
            click("Quorvane Transformations", "Qor Left");
        };
        switch (k) {
            case Kind::Projected: byMenu("Plate", "Project to Left"); break;
            case Kind::Extrusion: byMenu("Block", "Extrude Path"); break;
            case Kind::CompoundExtrusion: byMenu("Ring", "Extrude Path"); break;
            case Kind::LiveObject: liveObject("Source"); break;
            case Kind::AdaptiveClip:
                liveObject("Pane");
                ASSERT_TRUE(ui().chooseFlyout(ui().window("Quorvane Transformations"), "Make clipping path adaptive"));
                // The art under test is the one named Window, not the object made from Pane, so it
                // has to be selected before kindArt is read.
                selectOnly(named("Window"));
                break;
            // No source is selected first: the button makes the fastener without one.
            case Kind::Fastener: click("Quorvane Fasteners", "Create Fastener(s)"); break;
        }
        // Relies on each command leaving its product selected, possibly as several pieces.
        kindArt = edits::selectedObjects(doc());
        ASSERT_FALSE(kindArt.empty());
        // Taken before the tested command runs, as the text that Undo must bring back.
        made = saved();
    }

    // What the user sees of the art: a clipping group shows its members within its clip.
    std::optional<ArtboardRect> drawnBounds(ArtId art) {
        // Anything but a clipped group is drawn to its full bounds.
        if (doc().kind(art) != ArtKind::Group || !doc().isGroupClipped(art)) return doc().bounds(art);
        std::optional<ArtboardRect> clip, members;
        // The conditional picks which of the two boxes grows, so clipping paths and ordinary
        // members are gathered separately in one pass.
        for (ArtId c : doc().children(art))
            (doc().isClipMask(c) ? clip : members) = unite(doc().isClipMask(c) ? clip : members, doc().bounds(c));
        if (!clip || !members) return std::nullopt;
        // The overlap of both boxes: a clip of 0, 0, 50, 50 over members spanning 20, -10, 80, 40
        // gives 20, 0, 50, 40.
        return ArtboardRect{std::max(clip->left, members->left), std::max(clip->top, members->top),
                            std::min(clip->right, members->right), std::min(clip->bottom, members->bottom)};
    }
    // Uses the ids noted by make(), so after a command it is asked only where the same art is
    // still there: Move, Transform Again and Redo.
    std::optional<ArtboardRect> kindBounds() {
        std::optional<ArtboardRect> out;
        for (ArtId a : kindArt) out = unite(out, drawnBounds(a));
        return out;
    }

    // What no command may leave behind.
    void expectSound(const std::string& when) {
        SCOPED_TRACE(when);
        for (ArtId p : pluginArt()) {
            EXPECT_GT(doc().childCount(doc().editGroup(p)), 0u) << "plug-in art " << p << " holds no source";
            EXPECT_GT(doc().childCount(doc().resultGroup(p)), 0u) << "plug-in art " << p << " shows nothing";
        }
        // An adaptive clip's record names the clipping path in use, never art that is gone.
        for (ArtId a : doc().allArt()) {
            const qorhost::Dictionary* d = doc().dictionary(a);
            // Art with no dictionary, no clip record or no reference passes; only a reference to
            // missing art fails.
            const qorhost::Dictionary* mask = d ? d->getDictionary("mvQorMaskDict") : nullptr;
            const std::optional<ArtId> clip = mask ? mask->getArt("clipMaskArt") : std::nullopt;
            EXPECT_TRUE(!clip || doc().exists(*clip)) << "the clip record of art " << a << " names art that is gone";
        }
    }

    // Declared before session because the session's options are built from it, and members are
    // initialised in declaration order.
    std::string appData;
    qorhost::Session session;
    std::vector<ArtId> kindArt;
    std::string made;
};

TEST_P(HostCommandsOnPluginArt, ActsOnWhatTheUserSeesAndLeavesASoundDocument) {
    const auto [kind, command] = GetParam();
    make(kind);
    // Fatal failures in make() do not stop this function by themselves; without the check, the
    // command would run on missing art.
    if (HasFatalFailure()) return;
    // Measured before the command, as the base for the expected boxes of the moves and of Unite.
    const std::optional<ArtboardRect> before = kindBounds();
    const std::string undoBefore = undoText();
    const ArtId other = named("Other");
    const std::optional<ArtboardRect> otherBounds = doc().bounds(other);

    std::string why;
    // Shared by four commands, so Transform Again, Undo and Redo all work from the same step of 10
    // across and 5 down.
    const auto move = [&] { return session.transform("Move", [](Document& d) { return edits::move(d, 10, 5); }, &why); };
    std::string undoAfter;
    switch (command) {
        case Command::Move:
            ASSERT_TRUE(move()) << why;
            undoAfter = "Undo Move";
            expectRectNear(kindBounds(), shifted(*before, 10, 5), 1e-6);
            break;
        case Command::Rotate:
            ASSERT_TRUE(session.transform("Rotate", [](Document& d) { return edits::rotate(d, 30, std::nullopt); }, &why)) << why;
            undoAfter = "Undo Rotate";
            break;
        case Command::Scale:
            ASSERT_TRUE(session.transform("Scale", [](Document& d) { return edits::scale(d, 1.5, 1.5, std::nullopt); }, &why))
                << why;
            undoAfter = "Undo Scale";
            break;
        case Command::Group:
            ASSERT_TRUE(session.edit("Group", edits::group, &why)) << why;
            undoAfter = "Undo Group";
            break;
        case Command::Ungroup:
            // Kinds that are not groups are refused with exactly this reason; they are then
            // grouped first, so that each kind goes through a real Ungroup. Any other refusal
            // fails.
            if (!session.edit("Ungroup", edits::ungroup, &why)) {
                ASSERT_EQ(why, "no group is selected");
                ASSERT_TRUE(session.edit("Group", edits::group, &why)) << why;
                ASSERT_TRUE(session.edit("Ungroup", edits::ungroup, &why)) << why;
            }
            undoAfter = "Undo Ungroup";
            break;
        case Command::Delete:
            ASSERT_TRUE(session.edit("Clear", edits::remove, &why)) << why;
            undoAfter = "Undo Clear";
            break;
        case Command::Expand:
            ASSERT_TRUE(session.expandCommand(&why)) << why;
            // Only live objects have anything to expand: the rest makes no step.
            undoAfter = isLive(kind) ? "Undo Expand" : undoBefore;
            break;
        case Command::Outline:
            ASSERT_EQ(session.playAction(qorhost::kOutlineStrokeAction, {}, false), kQorNoErr);
            undoAfter = "Undo Outline Stroke";
            break;
        case Command::Unite: {
            // Adds to the selection without clearing it, because Unite needs the kind's art and
            // the other rectangle together.
            doc().select(other);
            session.flush();
            AIActionValueBlock values;
            values.values[qorhost::fourCC("name")] = std::string(qorhost::kPathfinderUnite);
            ASSERT_EQ(session.playAction(qorhost::kPathfinderAction, values, false), kQorNoErr);
            undoAfter = "Undo Unite";
            // One shape: the other rectangle and the art as it is drawn.
            const std::vector<ArtId> result = edits::selectedObjects(doc());
            ASSERT_EQ(result.size(), 1u);
            EXPECT_TRUE(doc().kind(result.front()) == ArtKind::Path || doc().kind(result.front()) == ArtKind::CompoundPath);
            // Uniting leaves the outer extent alone, so the result must span both earlier boxes.
            // The tolerance is wider than for a move, as the outline is computed anew.
            expectRectNear(doc().bounds(result.front()), unite(otherBounds, before), 0.05);
            // Live objects must have been turned into plain paths too.
            EXPECT_TRUE(pluginArt().empty());
            break;
        }
        case Command::TransformAgain:
            ASSERT_TRUE(move()) << why;
            ASSERT_TRUE(session.transformAgain(&why)) << why;
            undoAfter = "Undo Transform Again";
            // Two equal steps: 10 and 5 from the move, then the same again, make 20 and 10.
            expectRectNear(kindBounds(), shifted(*before, 20, 10), 1e-6);
            break;
        case Command::Undo:
            ASSERT_TRUE(move()) << why;
            ASSERT_TRUE(session.undo());
            // The name falls back to that of the step before the move.
            undoAfter = undoBefore;
            EXPECT_EQ(redoText(), "Redo Move");
            expectSameText(saved(), made, "undone");
            break;
        case Command::Redo:
            ASSERT_TRUE(move()) << why;
            ASSERT_TRUE(session.undo());
            ASSERT_TRUE(session.redo());
            undoAfter = "Undo Move";
            expectRectNear(kindBounds(), shifted(*before, 10, 5), 1e-6);
            break;
    }
    EXPECT_EQ(undoText(), undoAfter);
    expectSound("after the command");

    // Evaluate reads the art (and tags a path it read from its edges).
    click("Quorvane Auxiliary Projection", "Evaluate");
    expectSound("evaluated");
    // Saved only after Evaluate, since the tags it adds would otherwise show up as differences in
    // the later comparisons.
    const std::string done = saved();

    // Every live object rebuilt builds what is there.
    session.host().runEvent([&] {
        // Marked within one event, so the rebuild has happened by the time the text is saved
        // again.
        for (ArtId p : pluginArt()) doc().markDirty(p);
    });
    expectSameText(saved(), done, "rebuilt");
    expectSound("rebuilt");

    // Saved and opened again, the document writes the same text.
    replaceDocument(qorhost::readNative(done, "saved.qor.json"));
    // Flushed before saving, so a change made in response to opening would show in the comparison.
    session.flush();
    expectSameText(saved(), done, "reopened");
    expectSound("reopened");

    // Release and Expand of every live object left.
    for (const char* button : {"Release", "Expand"}) {
        const std::vector<ArtId> live = pluginArt();
        for (std::size_t i = 0; i < live.size(); ++i) {
            // Read afresh each time and addressed by position, so the loop does not depend on ids
            // surviving a command and its undo. The count must be back to its old value first.
            std::vector<ArtId> now = pluginArt();
            ASSERT_EQ(now.size(), live.size());
            selectOnly(now[i]);
            click("Quorvane Transformations", button);
            EXPECT_EQ(pluginArt().size(), live.size() - 1) << button;
            expectSound(button);
            // Puts the object back, so the next pass and the next button start from the same
            // document. With two objects, each pass goes from two to one and back to two.
            ASSERT_TRUE(session.undo());
        }
    }
    // Guards against an empty pass: had a live object vanished, the loop above would have run zero
    // times and reported nothing. The four commands left out may leave no plug-in art behind.
    if (isLive(kind) && command != Command::Delete && command != Command::Expand && command != Command::Outline &&
        command != Command::Unite) {
        EXPECT_FALSE(pluginArt().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostCommandsOnPluginArt,
    ::testing::Combine(::testing::Values(Kind::Projected, Kind::Extrusion, Kind::CompoundExtrusion, Kind::LiveObject,
                                         Kind::AdaptiveClip, Kind::Fastener),
                       ::testing::Values(Command::Move, Command::Rotate, Command::Scale, Command::Group, Command::Ungroup,
                                         Command::Delete, Command::Expand, Command::Outline, Command::Unite,
                                         Command::TransformAgain, Command::Undo, Command::Redo)),
    [](const auto& info) {
        // Joins both names, as in LiveObject_Move, so a single pairing can be picked with a test
        // filter.
        return std::string(kindName(std::get<0>(info.param))) + "_" + commandName(std::get<1>(info.param));
    });

}  // namespace
