#include "platform/host/document/undo_history.h"

#include <gtest/gtest.h>

using namespace qorhost;
using hdi::core::ArtColor;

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
