/*
 * Exercises plug-in art in a Document: an art object that owns an edit group for its source and a
 * result group for what is shown. Edits on the source side mark the object dirty and reach an
 * observer, while writes to the result do not. The tests compare the dirty flag, the list of dirty
 * objects and the recorded notices after edits, copies, restores, expansion and moves. The last
 * two follow isolation mode, which moves a piece of art into a temporary container and back again.
 */
#include "platform/host/document/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace qorhost;
using hdi::core::ArtboardPoint;

namespace {
// Keeps the notices a document sends, in order of arrival, so that a test can compare them
// afterwards. A test that looks at a single step clears the lists first.
struct Recorder : DocumentObserver {
    std::vector<std::string> log;
    std::vector<ArtId> edited, disposed;
    // Empty unless a test sets it; calling an empty std::function throws, hence the check before
    // the call in isolationChanged.
    std::function<void(Document&, bool)> onChanged;
    void pluginArtEdited(Document&, ArtId id) override { edited.push_back(id); }
    void artDisposed(Document&, ArtId id) override { disposed.push_back(id); }
    void beforeIsolationChange(Document& d, bool entering) override {
        // The suffix is read from the document while the notice is being sent, so the log also
        // pins down when the mode switches: after "before enter" and after "before exit".
        log.push_back(std::string(entering ? "before enter" : "before exit") +
                      (d.isInIsolationMode() ? " (isolated)" : ""));
    }
    void isolationChanged(Document& d, bool entered) override {
        log.push_back(std::string(entered ? "entered" : "exited") + (d.isInIsolationMode() ? " (isolated)" : ""));
        if (onChanged) onChanged(d, entered);
    }
};

class PluginArtTest : public ::testing::Test {
public:
    // Registered only after the member initialisers have run, so the making of the plug-in art
    // itself is not in the record.
    void SetUp() override { doc.addObserver(&rec); }
    Document doc;
    Recorder rec;
    // The initialisers run in the order of declaration and each uses earlier members: obj needs
    // layer, edit and result need obj. Reordering them would read ids not yet set.
    ArtId layer = doc.currentLayer();
    ArtId obj = doc.newPluginArt("Qor Transformations", PaintOrder::InsideOnTop, layer);
    ArtId edit = doc.editGroup(obj);
    ArtId result = doc.resultGroup(obj);
    // A closed 10 by 10 square whose first anchor is (x, 0) and whose third is the opposite
    // corner, (x + 10, 10). It goes on top of what `into` already holds.
    ArtId addPath(ArtId into, double x) {
        return doc.newPath(rectangleSegments({x, 0, x + 10, 10}), true, PaintOrder::InsideOnTop, into);
    }
};
}  // namespace

TEST_F(PluginArtTest, StructureHasTwoGroupsOwnedByThePluginArt) {
    EXPECT_EQ(doc.kind(obj), ArtKind::PluginArt);
    EXPECT_EQ(doc.pluginGroupOf(obj), "Qor Transformations");
    EXPECT_EQ(doc.kind(edit), ArtKind::Group);
    EXPECT_EQ(doc.parent(edit), obj);
    EXPECT_EQ(doc.parent(result), obj);
    // The two groups name obj as their parent, yet are not listed as its children; they are
    // reached through editGroup and resultGroup.
    EXPECT_TRUE(doc.children(obj).empty());
    EXPECT_FALSE(doc.isDirty(obj));
    // The groups cannot be moved away or disposed on their own.
    EXPECT_FALSE(doc.dispose(edit));
    EXPECT_FALSE(doc.reorder(result, PaintOrder::InsideOnTop, layer));
    // A place just above the edit group would be inside the plug-in art, next to its two groups,
    // so the request is refused.
    EXPECT_EQ(doc.newArt(ArtKind::Path, PaintOrder::Above, edit), kNoArt);
}

TEST_F(PluginArtTest, ChangesInsideTheEditGroupMarkDirtyAndReportEdits) {
    struct Step { const char* what; std::function<void(PluginArtTest&, ArtId)> act; bool dirties; };
    ArtId src = addPath(edit, 0);
    ArtId shown = addPath(result, 0);
    // Adding src to the edit group was itself an edit, so both the flag and the record start
    // afresh.
    doc.clearDirty(obj);
    rec.edited.clear();
    const Step steps[] = {
        {"path edit", [](PluginArtTest& t, ArtId s) { t.doc.setClosed(s, false); }, true},
        {"style", [](PluginArtTest& t, ArtId s) { t.doc.setStyle(s, hdi::core::PathStyle()); }, true},
        {"name", [](PluginArtTest& t, ArtId s) { t.doc.setName(s, "src"); }, true},
        {"transform", [](PluginArtTest& t, ArtId s) { t.doc.translate(s, 1, 0); }, true},
        {"new art", [](PluginArtTest& t, ArtId) { t.addPath(t.edit, 5); }, true},
        {"result write", [](PluginArtTest& t, ArtId) { t.addPath(t.result, 5); }, false},
        {"result transform", [&](PluginArtTest& t, ArtId) { t.doc.translate(shown, 1, 0); }, false},
        {"plug-in dictionary", [](PluginArtTest& t, ArtId) { t.doc.editDictionary(t.obj)->setReal("movePtOffsetX", 1); }, false},
        {"member dictionary", [](PluginArtTest& t, ArtId s) { t.doc.editDictionary(s)->setBool("x", true); }, false},
        {"selection", [](PluginArtTest& t, ArtId s) { t.doc.select(s); }, false},
        {"plug-in art moved", [](PluginArtTest& t, ArtId) { t.doc.translate(t.obj, 3, 3); }, true},
    };
    // The steps act on one document in turn and their effects add up; only the dirty flag and the
    // record are reset between them.
    for (const auto& s : steps) {
        doc.clearDirty(obj);
        rec.edited.clear();
        s.act(*this, src);
        EXPECT_EQ(doc.isDirty(obj), s.dirties) << s.what;
        // The notice and the flag have to agree: a step that leaves the object clean must not
        // report an edit either.
        EXPECT_EQ(!rec.edited.empty(), s.dirties) << s.what;
        if (s.dirties) {
            EXPECT_EQ(rec.edited.front(), obj) << s.what;
        }
    }
    // Moving art out of the edit group is an edit too; so is disposing of it.
    doc.clearDirty(obj);
    ASSERT_TRUE(doc.reorder(src, PaintOrder::InsideOnTop, layer));
    EXPECT_TRUE(doc.isDirty(obj));
    doc.clearDirty(obj);
    // src has already left for the layer, so the first child here is the square added by the "new
    // art" step. Without that step there would be nothing to dispose of.
    doc.dispose(doc.firstChild(edit));
    EXPECT_TRUE(doc.isDirty(obj));
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{obj});
}

// Asked again and again, as every refresh does: the list follows each way plug-in art becomes dirty or clean.
TEST_F(PluginArtTest, DirtyListFollowsEditsCopiesClearsAndRestores) {
    ArtId src = addPath(edit, 0);
    doc.clearDirty(obj);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{});
    const DocumentSnapshot clean = doc.snapshot();
    doc.translate(src, 1, 0);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{obj});
    const ArtId copy = doc.duplicate(obj, PaintOrder::Below, obj);  // dirty as its original
    EXPECT_EQ(doc.dirtyPluginArt(), (std::vector<ArtId>{obj, copy}));
    doc.clearDirty(obj);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{copy});
    // Taken while obj is clean and only the copy is dirty. The copy is disposed of next, so
    // restoring this state later has to bring back both the art, under its old id, and its flag.
    const DocumentSnapshot copyDirty = doc.snapshot();
    doc.dispose(copy);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{});
    doc.markDirty(obj);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{obj});
    doc.restore(clean);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{});
    doc.restore(copyDirty);
    EXPECT_EQ(doc.dirtyPluginArt(), std::vector<ArtId>{copy});
}

// Dirty plug-in art in the order of the art tree: layers from the top, groups, plug-in art inside the edit
// and the result groups of other plug-in art; none from a symbol's definition.
TEST_F(PluginArtTest, DirtyPlugInArtComesInTheOrderOfTheArtTree) {
    const ArtId second = doc.newLayer("Second");
    const ArtId group = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    std::vector<ArtId> made{obj};
    // By index: 1 and 2 lie in the group, 3 in the second layer, 4 in obj's edit group, 5 in its
    // result group and 6 directly in the first layer. Number 7, added below, lies in the edit
    // group of 4, two levels deep.
    for (ArtId into : {group, group, second, edit, result, layer})
        made.push_back(doc.newPluginArt("Qor Transformations", PaintOrder::InsideOnBottom, into));
    made.push_back(doc.newPluginArt("Qor Transformations", PaintOrder::InsideOnTop, doc.editGroup(made[4])));
    doc.newSymbol("Kept", made[2]);  // its definition's copy is dirty too, outside the layers
    // Marked in the order of making, which starts with obj, whereas the group and its members lie
    // above obj in the tree. A list kept in the order of marking would therefore fail.
    for (ArtId a : made) doc.markDirty(a);
    const std::vector<ArtId> walked = doc.allArt();
    std::vector<ArtId> inOrder;
    for (ArtId a : walked)
        if (doc.kind(a) == ArtKind::PluginArt) inOrder.push_back(a);
    // Shows that the walk reaches the nested plug-in art and adds nothing from the symbol's
    // definition, so that it can serve as the reference.
    EXPECT_EQ(inOrder.size(), made.size());
    EXPECT_EQ(doc.dirtyPluginArt(), inOrder);
    // Moved about, they follow.
    ASSERT_TRUE(doc.reorder(made[6], PaintOrder::InsideOnTop, second));
    // The group drops from the top of the layer to its bottom, so its two members now come after
    // obj.
    ASSERT_TRUE(doc.reorder(group, PaintOrder::InsideOnBottom, layer));
    inOrder.clear();
    for (ArtId a : doc.allArt())
        if (doc.kind(a) == ArtKind::PluginArt) inOrder.push_back(a);
    EXPECT_EQ(doc.dirtyPluginArt(), inOrder);
}

TEST_F(PluginArtTest, MovingThePluginArtMovesItsEditContentsAndResult) {
    ArtId src = addPath(edit, 0);
    ArtId shown = addPath(result, 0);
    doc.translate(obj, 10, 20);
    EXPECT_EQ(doc.segments(src).front().p, (ArtboardPoint{10, 20}));
    EXPECT_EQ(doc.segments(shown).front().p, (ArtboardPoint{10, 20}));
    doc.scale(obj, 2, 2, {10, 20});
    // The third corner starts at (10, 10) and the move takes it to (20, 30). Doubling its distance
    // of (10, 10) from the pin (10, 20) gives (30, 40).
    EXPECT_EQ(doc.segments(src)[2].p, (ArtboardPoint{30, 40}));
    // Bounds are the result's; the edit group's while the result is empty.
    EXPECT_EQ(doc.bounds(obj), doc.bounds(shown));
    doc.dispose(shown);
    EXPECT_EQ(doc.bounds(obj), doc.bounds(src));
}

TEST_F(PluginArtTest, DuplicateCopiesBothGroupsAndTheDictionary) {
    ArtId src = addPath(edit, 0);
    addPath(result, 0);
    doc.editDictionary(obj)->setString("objAmountStr", "10 mm");
    // A reference to art inside the object being copied, to see where it points in the copy.
    doc.editDictionary(obj)->setArt("self", src);
    ArtId copy = doc.duplicate(obj, PaintOrder::Above, obj);
    ASSERT_NE(copy, kNoArt);
    EXPECT_EQ(doc.kind(copy), ArtKind::PluginArt);
    EXPECT_EQ(doc.pluginGroupOf(copy), "Qor Transformations");
    ArtId copyEdit = doc.editGroup(copy);
    EXPECT_NE(copyEdit, edit);
    EXPECT_EQ(doc.parent(copyEdit), copy);
    EXPECT_EQ(doc.childCount(copyEdit), 1u);
    EXPECT_EQ(doc.childCount(doc.resultGroup(copy)), 1u);
    EXPECT_EQ(doc.dictionary(copy)->getString("objAmountStr"), "10 mm");
    // The reference follows the copying: it names the copied path, not the original src.
    EXPECT_EQ(doc.dictionary(copy)->getArt("self"), doc.firstChild(copyEdit));
}

TEST_F(PluginArtTest, ExpandReplacesThePluginArtByItsResult) {
    ArtId src = addPath(edit, 0);
    ArtId shown = addPath(result, 0);
    ArtId below = addPath(layer, 50);
    // addPath put it on top of the layer; it has to lie under obj for the order checked below to
    // show that the result takes obj's own place.
    doc.reorder(below, PaintOrder::Below, obj);
    ArtId out = doc.expand(obj);
    // The result group itself is handed back under its old id, so ids held for its contents stay
    // valid, while the edit group's contents go with the object.
    EXPECT_EQ(out, result);
    EXPECT_FALSE(doc.exists(obj));
    EXPECT_FALSE(doc.exists(src));
    EXPECT_TRUE(doc.exists(shown));
    EXPECT_EQ(doc.parent(result), layer);
    EXPECT_EQ(doc.children(layer), (std::vector<ArtId>{result, below}));
    EXPECT_NE(std::find(rec.disposed.begin(), rec.disposed.end(), obj), rec.disposed.end());
    // Plain art expands to itself.
    EXPECT_EQ(doc.expand(below), below);
}

TEST_F(PluginArtTest, IsolationUsesAContainerOfItsOwnAndPutsArtBack) {
    ArtId top = addPath(layer, 0);
    // The layer now runs top, g, obj from above, and bottom goes under them all. Isolated art with
    // neighbours on both sides shows whether it returns to its exact place.
    ArtId g = doc.newArt(ArtKind::Group, PaintOrder::Below, top);
    ArtId bottom = doc.newPath(rectangleSegments({0, 0, 1, 1}), true, PaintOrder::InsideOnBottom, layer);
    ASSERT_TRUE(doc.enterIsolationMode(g));
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before enter", "entered (isolated)"}));
    ArtId container = doc.isolatedArtParent();
    ASSERT_NE(container, kNoArt);
    EXPECT_NE(container, layer);
    EXPECT_EQ(doc.parent(g), container);
    EXPECT_EQ(doc.isolatedArt(), g);
    // Isolation does not nest: a second entry is refused while the first lasts.
    EXPECT_FALSE(doc.enterIsolationMode(top));
    // Art placed just above the isolated art lands in the container and comes back with it.
    ArtId added = doc.newArt(ArtKind::Path, PaintOrder::Above, g);
    EXPECT_EQ(doc.parent(added), container);
    // So does new art placed nowhere in particular (drawn by a tool), on top of it or at its bottom.
    ArtId drawn = doc.newPath(rectangleSegments({5, 5, 9, 9}), true, PaintOrder::Above, kNoArt);
    ArtId under = doc.newArt(ArtKind::Group, PaintOrder::Below, kNoArt);
    EXPECT_EQ(doc.children(container), (std::vector<ArtId>{drawn, added, g, under}));
    rec.log.clear();
    ASSERT_TRUE(doc.exitIsolationMode());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before exit (isolated)", "exited"}));
    EXPECT_FALSE(doc.exists(container));
    // What the container held goes back as one run, in the container's order, to where g was,
    // between top and obj.
    EXPECT_EQ(doc.children(layer), (std::vector<ArtId>{top, drawn, added, g, under, obj, bottom}));
    // Out of isolation, it goes to the current layer again.
    EXPECT_EQ(doc.parent(doc.newArt(ArtKind::Path, PaintOrder::Above, kNoArt)), layer);
    EXPECT_FALSE(doc.exitIsolationMode());
}

TEST_F(PluginArtTest, IsolationToleratesAnEmptiedContainerAndReentrantExit) {
    ArtId g = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    // The handler of the changed notice leaves isolation again, the way Edit Original does.
    rec.onChanged = [&](Document& d, bool entered) {
        // The exit below sends this notice again with entered false; without the check the handler
        // would run a second time, inside its own exit.
        if (!entered) return;
        ArtId c = d.isolatedArtParent();
        // This has to come before the container is disposed of, or g would go with it.
        d.reorder(g, PaintOrder::InsideOnTop, edit);  // moves the isolated art into the object
        d.dispose(c);
        d.exitIsolationMode();
    };
    // Entering still reports success, although the handler has already left the mode by the time
    // the call returns.
    ASSERT_TRUE(doc.enterIsolationMode(g));
    EXPECT_FALSE(doc.isInIsolationMode());
    // With the container gone, leaving has nothing to put back, and g stays where the handler
    // moved it.
    EXPECT_EQ(doc.parent(g), edit);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before enter", "entered (isolated)", "before exit (isolated)", "exited"}));
}
