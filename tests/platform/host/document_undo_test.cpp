#include "platform/host/document/undo_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

using namespace qorhost;
using hdi::core::ArtColor;
using hdi::core::PathStyle;

namespace {
class UndoTest : public ::testing::Test {
protected:
    Document doc;
    UndoHistory history;
    ArtId layer = doc.currentLayer();
    ArtId kept = doc.newPath(rectangleSegments({0, 0, 10, 10}), true, PaintOrder::Above, kNoArt);

    // One step doing a bit of everything.
    ArtId busyStep() {
        history.begin(doc);
        ArtId made = doc.newPath(rectangleSegments({20, 0, 30, 10}), true, PaintOrder::Above, kNoArt);
        doc.translate(kept, 5, 0);
        doc.editDictionary(kept)->setReal("mvTilt", 30);
        doc.editDocumentDictionary().setDictionary("mvQorDataDict", Dictionary());
        doc.select(made);
        doc.setCurrentStyle(hdi::core::PathStyle::strokeOnly(ArtColor::black(), 3));
        doc.newGradient("extruded gradient");
        doc.editSwatches().addGroup("Qor Gradients").add("ramp", ArtColor::white());
        doc.newSymbol("Qor PopArt", kept);
        history.setTexts("Undo Qor Move", "Redo Qor Move");
        EXPECT_TRUE(history.end(doc));
        return made;
    }
};
}  // namespace

TEST_F(UndoTest, UndoAndRedoRestoreEverythingAndKeepIds) {
    DocumentContent before = doc.content();
    ArtId made = busyStep();
    DocumentContent after = doc.content();
    EXPECT_EQ(history.undoText(), "Undo Qor Move");

    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(doc.content() == before);
    EXPECT_FALSE(doc.exists(made));  // handles to it read empty
    EXPECT_TRUE(doc.exists(kept));   // surviving art keeps its id
    EXPECT_EQ(doc.segments(kept).front().p.x, 0);
    EXPECT_FALSE(doc.hasSelection());
    EXPECT_EQ(history.redoText(), "Redo Qor Move");

    ASSERT_TRUE(history.redo(doc));
    EXPECT_TRUE(doc.content() == after);
    EXPECT_TRUE(doc.exists(made));
    EXPECT_TRUE(doc.isSelected(made));
    EXPECT_FALSE(history.canRedo());
    // New art after a restore still gets a fresh id.
    ArtId next = doc.newArt(ArtKind::Group, PaintOrder::Above, kNoArt);
    EXPECT_GT(next, made);
}

TEST_F(UndoTest, StepsWithoutChangesAreDroppedAndNewStepsClearRedo) {
    history.begin(doc);
    doc.select(kept);  // selection alone is no step
    EXPECT_FALSE(history.end(doc));
    EXPECT_FALSE(history.canUndo());
    busyStep();
    history.undo(doc);
    EXPECT_TRUE(history.canRedo());
    history.begin(doc);
    doc.setName(kept, "moved");
    history.end(doc);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoCount(), 1u);
}

TEST_F(UndoTest, SilentStepsFoldIntoTheStepBefore) {
    // A silent step that writes what was there is no step, even with none before it.
    history.begin(doc);
    history.setSilent(true);
    doc.editDocumentDictionary().setBool("useDocLightSettings", true);
    doc.editDocumentDictionary().remove("useDocLightSettings");
    EXPECT_FALSE(history.end(doc));
    EXPECT_FALSE(history.canUndo());

    history.begin(doc);
    doc.translate(kept, 1, 0);
    history.setTexts("Undo Qor Move", "Redo Qor Move");
    history.end(doc);
    history.begin(doc);
    history.setSilent(true);
    doc.editDocumentDictionary().setBool("useRefPts", true);
    history.end(doc);
    EXPECT_EQ(history.undoCount(), 1u);
    history.undo(doc);
    EXPECT_FALSE(doc.documentDictionary().contains("useRefPts"));
    EXPECT_EQ(doc.segments(kept).front().p.x, 0);

    // With no step before it, a silent change stays in the document, as it would after one, and is no step.
    history.clear();
    history.begin(doc);
    history.setSilent(true);
    doc.editDocumentDictionary().setBool("useRefPts", true);
    EXPECT_FALSE(history.end(doc));
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(doc.documentDictionary().contains("useRefPts"));

    // A silent step that brings the step before back to where it began leaves neither.
    history.begin(doc);
    doc.translate(kept, 1, 0);
    history.end(doc);
    history.begin(doc);
    history.setSilent(true);
    doc.translate(kept, -1, 0);
    history.end(doc);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(doc.segments(kept).front().p.x, 0);
}

// A step is known by its id from the event that makes it on, whatever the history's count does: the id Undo
// would take back is the step's through Undo and Redo and once the history is full; a silent step folded into
// the one before is that one. No two steps share an id, not even after the history is cleared.
TEST_F(UndoTest, AStepKeepsItsIdThroughUndoRedoTheLimitAndAFold) {
    UndoHistory small(3);
    EXPECT_EQ(small.openStepId(), 0u);
    EXPECT_EQ(small.undoStepId(), 0u);
    std::vector<std::uint64_t> ids;
    const auto step = [&](double dx, bool silent = false) {
        small.begin(doc);
        const std::uint64_t id = small.openStepId();
        if (silent) small.setSilent(true);
        doc.translate(kept, dx, 0);
        small.end(doc);
        return id;
    };
    for (int i = 0; i < 5; ++i) {
        ids.push_back(step(1));
        EXPECT_EQ(small.undoStepId(), ids.back());
    }
    EXPECT_EQ(small.undoCount(), 3u);
    EXPECT_EQ(std::set<std::uint64_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_NE(step(1, true), ids.back());
    EXPECT_EQ(small.undoStepId(), ids.back()) << "a folded step is the one before";
    ASSERT_TRUE(small.undo(doc));
    EXPECT_EQ(small.undoStepId(), ids[3]);
    ASSERT_TRUE(small.redo(doc));
    EXPECT_EQ(small.undoStepId(), ids[4]);
    small.clear();
    EXPECT_EQ(small.undoStepId(), 0u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), step(1)), 0);
}

// A step whose changes were all taken back, as a drag's are before each drag event and mouse up.
TEST_F(UndoTest, AStepWhoseChangesWereTakenBackIsNoStepAndLeavesTheDocumentUnmodified) {
    history.begin(doc);
    doc.translate(kept, 1, 0);
    history.setTexts("Undo Qor Rotate", "Redo Qor Rotate");
    history.end(doc);
    doc.setModified(false);  // saved

    const PathStyle thick = PathStyle::strokeOnly(ArtColor::black(), 3);
    struct Case {
        const char* what;
        std::function<void()> change;  // taken back by restoring the step's start
        std::function<void()> after;   // done after that
        bool modifiedAfter;
    };
    const std::vector<Case> cases = {
        {"art made", [&] { doc.newPath(rectangleSegments({50, 50, 60, 60}), true, PaintOrder::Above, kNoArt); }, [] {}, false},
        {"dictionary written", [&] { doc.editDictionary(kept)->setReal("mvTilt", 30); }, [] {}, false},
        // The selection is no content.
        {"art moved, then selected", [&] { doc.translate(kept, 4, 0); }, [&] { doc.select(kept); }, false},
        // Written again as it was: the record is a copy now, equal to the start's.
        {"style written back", [&] { doc.setStyle(kept, thick); },
         [&] { doc.setStyle(kept, *doc.style(kept)); }, false},
        // A setting of the document changed as well: still no step, but the document is modified.
        {"art made, ruler units changed", [&] { doc.newText("x", {0, 0}, PaintOrder::Above, kNoArt); },
         [&] { doc.setRulerUnits(RulerUnits::Millimeters); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.setModified(false);
        history.begin(doc);
        const DocumentSnapshot start = doc.snapshot();
        c.change();
        doc.restore(start);
        c.after();
        EXPECT_FALSE(history.end(doc));
        EXPECT_EQ(history.undoCount(), 1u);
        EXPECT_EQ(history.undoText(), "Undo Qor Rotate");
        EXPECT_EQ(doc.isModified(), c.modifiedAfter);
        doc.deselectAll();
    }
    // The first undo undoes the step before.
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.segments(kept).front().p.x, 0);
}

TEST_F(UndoTest, RestoringContentEqualToTheDocumentsChangesNothing) {
    struct Seen : DocumentObserver {
        int restores = 0, selections = 0;
        void restored(Document&) override { ++restores; }
        void selectionChanged(Document&) override { ++selections; }
    } seen;
    doc.setModified(false);
    const DocumentSnapshot same = doc.snapshot();
    doc.addObserver(&seen);
    const std::uint64_t revision = doc.revision(), selection = doc.selectionRevision();
    doc.restore(same);
    // Written and written back: equal records that are no longer shared.
    doc.editDictionary(kept)->setReal("mvTilt", 30);
    doc.editDictionary(kept)->remove("mvTilt");
    doc.setModified(false);
    const std::uint64_t written = doc.revision();
    doc.restore(same);
    EXPECT_EQ(seen.restores, 0);
    EXPECT_EQ(seen.selections, 0);
    EXPECT_EQ(doc.revision(), written);
    EXPECT_GT(written, revision);
    EXPECT_EQ(doc.selectionRevision(), selection);
    EXPECT_FALSE(doc.isModified());
    // A restore that brings back other content is a change.
    doc.translate(kept, 3, 0);
    doc.setModified(false);
    doc.restore(same);
    EXPECT_EQ(seen.restores, 1);
    EXPECT_GT(doc.revision(), written + 1);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.segments(kept).front().p.x, 0);
    doc.removeObserver(&seen);
}

TEST_F(UndoTest, DragRevertRestoresTheSnapshotAndReportsRemovedArt) {
    struct Gone : DocumentObserver {
        std::vector<ArtId> ids;
        int restores = 0;
        void artDisposed(Document&, ArtId id) override { ids.push_back(id); }
        void restored(Document&) override { ++restores; }
    } gone;
    doc.addObserver(&gone);
    DocumentSnapshot s0 = doc.snapshot();
    ArtId drag1 = doc.newPluginArt("", PaintOrder::Above, kNoArt);
    ArtId edit = doc.editGroup(drag1);
    doc.restore(s0);
    EXPECT_FALSE(doc.exists(drag1));
    EXPECT_FALSE(doc.exists(edit));
    EXPECT_EQ(gone.restores, 1);
    EXPECT_EQ(gone.ids.size(), 3u);  // the plug-in art and its two groups
    EXPECT_EQ(doc.editGroup(drag1), kNoArt);
}
