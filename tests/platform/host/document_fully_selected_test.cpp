// The fully selected state the document keeps for every art, followed through a run of the edits a user makes
// with the host itself (selecting, locking and hiding, the Object commands, moves between groups, path edits,
// undo and redo, saving and opening again), and checked after each against the state worked out anew from the
// art's own selection: through the document and through the art suite the plug-in asks.

#include "platform/host/io/document_files.h"
#include "platform/host/runtime/host_edits.h"
#include "platform/suites/document_suites.h"
#include "tests/platform/host/runtime_fixture.h"

#include <functional>
#include <optional>

namespace runtime_test {
namespace {

using qorhost::ArtId;
using qorhost::ArtKind;
using qorhost::ArtNode;
using qorhost::Document;
using qorhost::PaintOrder;
namespace attr = qorhost::attr;
namespace segsel = qorhost::segsel;
namespace edits = qorhost::edits;

// Whether art counts as fully selected, from its records alone: a path when every one of its anchors is
// selected, a group or compound path when every member counts (so a locked or hidden member, never
// selected, keeps it from counting), plug-in art when its edit group counts; empty containers and other art
// when they are selected themselves.
bool workedOut(const Document& doc, ArtId id) {
    // An id without a record counts as not selected.
    const ArtNode* n = doc.node(id);
    if (!n) return false;
    switch (n->kind) {
        case ArtKind::Path: {
            // Without anchors the loop below would find nothing to object to and call every empty
            // path selected, so the path's own flag decides.
            if (n->path.segments.empty()) return n->has(attr::Selected);
            // The selection bits lie in a list beside the segments. A list of another length does
            // not speak for each anchor, so the path does not count.
            if (n->path.selection.size() != n->path.segments.size()) return false;
            // Only the anchor bit matters: a segment with other bits set but not this one still
            // keeps the path from counting.
            for (std::uint8_t bits : n->path.selection)
                if (!(bits & segsel::Anchor)) return false;
            return true;
        }
        case ArtKind::Group:
        case ArtKind::CompoundPath:
            // As with paths, a container without members would pass the loop unasked, so its own
            // flag is read.
            if (n->children.empty()) return n->has(attr::Selected);
            // The question goes down through nested containers, and the first member that does not
            // count settles it. One deselected anchor of d thus makes H fail, and G with it.
            for (ArtId c : n->children)
                if (!workedOut(doc, c)) return false;
            return true;
        case ArtKind::PluginArt:
            // Only the edit group is asked, so the state of the result group has no influence.
            // Without an edit group in the document the art's own flag stands in.
            return doc.exists(n->plugin->editGroup) ? workedOut(doc, n->plugin->editGroup) : n->has(attr::Selected);
        default:
            return n->has(attr::Selected);
    }
}

// Each test starts from one tree, listed from top to bottom. The first layer holds the group G and
// the path f; G holds the paths a and b, the compound path C with c1 and c2, the group H with d
// and e, the plug-in art P, the empty group E and the text t. A second layer holds the path g. The
// steps find art by these names, and expectAllAsWorkedOut compares the whole document with
// workedOut.
class FullySelectedTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
        Document& d = session->newDocument();
        const ArtId layer = d.currentLayer();
        const ArtId group = named(d, d.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer), "G");
        path(d, "a", 0, group);
        path(d, "b", 20, group);
        const ArtId compound = named(d, d.newArt(ArtKind::CompoundPath, PaintOrder::InsideOnBottom, group), "C");
        path(d, "c1", 40, compound);
        path(d, "c2", 45, compound);
        const ArtId inner = named(d, d.newArt(ArtKind::Group, PaintOrder::InsideOnBottom, group), "H");
        path(d, "d", 60, inner);
        path(d, "e", 80, inner);
        const ArtId object = named(d, d.newPluginArt("Test Group", PaintOrder::InsideOnBottom, group), "P");
        // The source path and the result path lie at the same place but in different groups of P,
        // so a mix-up of the two groups shows in the selection and not in the geometry.
        path(d, "p1", 100, d.editGroup(object));
        path(d, "r1", 100, d.resultGroup(object));
        // E and t are the cases in which the art's own flag decides; G counts only when both of
        // them are selected too.
        named(d, d.newArt(ArtKind::Group, PaintOrder::InsideOnBottom, group), "E");  // empty
        named(d, d.newText("t", {0, 200}, PaintOrder::InsideOnBottom, group), "t");
        path(d, "f", 120, layer);
        const ArtId other = d.newLayer("Other");
        path(d, "g", 140, other);
        // The steps that lock and unlock the layer act on the current one, so it has to be the
        // layer that holds G.
        d.setCurrentLayer(layer);

        // Asserted because every check reads through this pointer. The matching release is in
        // TearDown, before the base fixture takes its turn.
        ASSERT_TRUE(host().suites().acquire(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion,
                                            reinterpret_cast<const void**>(&artSuite)) == kQorNoErr);
    }
    void TearDown() override {
        host().suites().release(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion);
        RuntimeTest::TearDown();
    }

    static ArtId named(Document& d, ArtId id, const std::string& name) {
        d.setName(id, name);
        return id;
    }
    static ArtId path(Document& d, const std::string& name, double x, ArtId into) {
        // InsideOnBottom puts each new path below the earlier members, so the order of the calls
        // in SetUp is the order from top to bottom.
        return named(d, d.newPath(qorhost::rectangleSegments({x, 0, x + 10, 10}), true, PaintOrder::InsideOnBottom, into),
                     name);
    }

    // Asks the session each time instead of keeping a reference, because the step that saves and
    // opens puts another document in its place.
    Document& doc() { return *session->document(); }
    ArtId art(const std::string& name) {
        // Looks the name up in the document of the moment and takes the first match, so no id is
        // carried from one step to the next. A name that nothing bears gives kNoArt.
        const auto found = doc().findByName(name);
        return found.empty() ? qorhost::kNoArt : found.front();
    }
    // A change as one of the host's own commands: one undo step.
    bool edit(const std::string& name, const std::function<std::string(Document&)>& command) {
        return session->edit(name, command);
    }
    bool move(const std::string& what, PaintOrder order, const std::string& where) {
        const ArtId a = art(what), to = art(where);
        // The command answers with an empty string when it succeeded and with a reason when it did
        // not. Going through edit makes the move an undo step, which the undo and redo steps rely
        // on.
        return edit("Move", [&](Document& d) { return d.reorder(a, order, to) ? std::string() : std::string("refused"); });
    }

    // Every art of the document, those of plug-in art's groups and of symbol definitions too.
    void expectAllAsWorkedOut() {
        Document& d = doc();
        // Walks the table of records and not the layers, so that art which no layer lists is
        // checked too.
        d.content().arts.forEach([&](ArtId id, const qorhost::ArtTable::Record& record) {
            const bool full = workedOut(d, id);
            const std::string what = record->name.empty() ? "art " + std::to_string(id) : record->name;
            // Three answers are compared. The attribute the document keeps must equal the state
            // worked out from the tree alone; isFullySelected and the suite's attribute must hold
            // only when the art also counts as selected.
            EXPECT_EQ((d.attributes(id) & attr::FullySelected) != 0, full) << what;
            EXPECT_EQ(d.isFullySelected(id), d.isSelected(id) && full) << what;
            EXPECT_EQ((artSuite->attributes(id) & qorsuite::kAttrFullySelected) != 0, d.isSelected(id) && full) << what;
        });
    }

    // Filled by the acquire in SetUp and valid until the release in TearDown.
    const qorsuite::ArtSuite* artSuite = nullptr;
};

// The steps form one chain in which each begins with what the one before it left, so a step cannot
// be moved, dropped or added without working out the expected states after it again.
TEST_F(FullySelectedTest, FollowsEveryEditOfTheSelectionAndTheTree) {
    const auto saved = appData / "saved.qor.json";
    // One edit and what is known after it. run returns whether the edit was carried out, and fully
    // has to be set wherever art is, since the loop reads it without a test.
    struct Step {
        const char* what;
        std::function<bool()> run;
        const char* art;             // art whose state is known after the step
        std::optional<bool> fully;   // its fully selected state (for the suite: selected and fully)
    };
    // The lambdas call doc() and art() when they run, not when the table is built, so they follow
    // the document through the opening of the file. An expected state often rests on earlier
    // steps. After "lock a member", selecting G passes over e, so H stays false although d is
    // selected. Of the two undos, the first puts b back into G and the second brings the
    // unselected f back inside, which makes G false; the redo takes f out again and G is true.
    const Step steps[] = {
        {"select one member", [&] { return doc().select(art("a")); }, "G", false},
        {"select the group", [&] { return doc().select(art("G")); }, "G", true},
        {"deselect one anchor deep inside", [&] { return doc().setSegmentSelection(art("d"), 2, segsel::None); }, "G", false},
        {"select the anchor again", [&] { return doc().setSegmentSelection(art("d"), 2, segsel::Anchor); }, "G", true},
        {"deselect a member of the compound path", [&] { return doc().deselect(art("c2")); }, "C", false},
        {"select it again", [&] { return doc().select(art("c2")); }, "G", true},
        {"deselect the plug-in art's source", [&] { return doc().deselect(art("p1")); }, "P", false},
        {"select the plug-in art", [&] { return doc().select(art("P")); }, "G", true},
        {"lock a member", [&] { return doc().setLocked(art("e"), true); }, "G", false},
        {"select the group past the locked member", [&] { return doc().select(art("G")); }, "H", false},
        {"unlock it and select it", [&] { return doc().setLocked(art("e"), false) && doc().select(art("e")); }, "G", true},
        {"hide a member", [&] { return doc().setHidden(art("b"), true); }, "G", false},
        {"show it and select the group", [&] { return doc().setHidden(art("b"), false) && doc().select(art("G")); }, "G", true},
        {"lock the layer", [&] { return doc().setLocked(doc().currentLayer(), true); }, "G", false},
        {"unlock the layer and select all",
         [&] { return doc().setLocked(doc().currentLayer(), false) && (doc().selectAll(), true); },
         "G", true},
        {"group", [&] { return edit("Group", [](Document& d) { return edits::group(d); }); }, "G", true},
        {"ungroup", [&] { return edit("Ungroup", [](Document& d) { return edits::ungroup(d); }); }, "G", true},
        {"select one member only", [&] { return (doc().deselectAll(), true) && doc().select(art("a")); }, "a", true},
        {"delete it", [&] { return edit("Clear", [](Document& d) { return edits::remove(d); }); }, "G", false},
        {"select the group", [&] { return doc().select(art("G")); }, "G", true},
        {"move art that is not selected into the group", [&] { return move("f", PaintOrder::InsideOnTop, "G"); }, "G", false},
        {"move it out again", [&] { return move("f", PaintOrder::Above, "G"); }, "G", true},
        {"move a selected member into another group", [&] { return move("b", PaintOrder::InsideOnTop, "H"); }, "H", true},
        {"undo the last move", [&] { return session->undo(); }, "G", true},
        {"undo the move out", [&] { return session->undo(); }, "G", false},
        {"redo it", [&] { return session->redo(); }, "G", true},
        {"add anchors to a fully selected path",
         [&] { return doc().insertSegments(art("b"), 1, {hdi::core::ArtboardSegPoint({25, 0})}); }, "G", true},
        {"deselect the new anchor", [&] { return doc().setSegmentSelection(art("b"), 1, segsel::None); }, "b", false},
        {"remove that anchor", [&] { return doc().removeSegments(art("b"), 1, 1); }, "G", true},
        {"draw a path into the group", [&] { return path(doc(), "new", 160, art("G")) != qorhost::kNoArt; }, "G", false},
        {"select it", [&] { return doc().select(art("new")); }, "G", true},
        {"duplicate a member", [&] { return doc().duplicate(art("b"), PaintOrder::Below, art("b")) != qorhost::kNoArt; }, "G", true},
        {"make a symbol of the group", [&] { return !doc().newSymbol("Symbol", art("G")).empty(); }, "G", true},
        {"isolate the group", [&] { return doc().enterIsolationMode(art("G")); }, "G", true},
        {"leave isolation", [&] { return doc().exitIsolationMode(); }, "G", true},
        // The result takes the plug-in art's place, and nothing in it was selected.
        {"expand the plug-in art", [&] { return doc().expand(art("P")) != qorhost::kNoArt; }, "G", false},
        {"select the group", [&] { return doc().select(art("G")); }, "G", true},
        {"deselect one anchor", [&] { return doc().setSegmentSelection(art("c1"), 0, segsel::None); }, "C", false},
        {"save and open",
         [&] {
             qorhost::saveDocumentFile(doc(), saved);
             // Comparing addresses makes sure that the opened document is now the session's
             // current one, which the later steps work on. They also show that the selection went
             // through the file: selecting the single anchor of c1 makes C true only if its other
             // anchors, and those of c2, were read back as selected.
             return &session->addDocument(qorhost::openDocumentFile(saved).doc) == session->document();
         },
         "C", false},
        {"select the anchor in the opened document", [&] { return doc().setSegmentSelection(art("c1"), 0, segsel::Anchor); },
         "C", true},
        {"select the group in the opened document", [&] { return doc().select(art("G")); }, "G", true},
        {"delete every member but the text",
         [&] {
             // Everything in G but t goes, and a refused removal fails the step. G then holds only
             // the text, so its state comes from the text's own flag, set when G was selected one
             // step earlier.
             for (ArtId c : doc().children(art("G")))
                 if (c != art("t") && !doc().dispose(c)) return false;
             return true;
         },
         "G", true},
        {"deselect all", [&] { return (doc().deselectAll(), true); }, "G", false},
    };
    // The tree as SetUp built it is checked as well, so a fault in its making is not blamed on the
    // first step.
    expectAllAsWorkedOut();
    for (const Step& step : steps) {
        // Puts the step's description into the messages of the checks called below, which by
        // themselves name only the art.
        SCOPED_TRACE(step.what);
        // A step that fails ends the test, since those after it would start from the wrong state.
        ASSERT_TRUE(step.run());
        expectAllAsWorkedOut();
        if (step.art) {
            // Looked up after the step has run, because the step may have created the art or
            // replaced the document.
            const ArtId id = art(step.art);
            ASSERT_NE(id, qorhost::kNoArt) << step.art;
            // This value was written by hand, so it also catches a mistake that workedOut and the
            // document have in common.
            EXPECT_EQ(doc().isFullySelected(id), *step.fully) << step.art;
        }
    }
}

}  // namespace
}  // namespace runtime_test
