// Edit Original in isolation, Expand, Release, the host's Expand command and projecting an object, with
// undo, and the global settings left as they were by every entry point.

#include "objects_fixture.h"

#include "engine/projection_tag.h"
#include "geometry/plane_transform.h"
#include "ui/interface_state.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/document_files.h"
#include "platform/host/runtime/host_edits.h"
#include "platform/host/ui/interface.h"

#include <algorithm>

// The entry point is declared here because one test below hands its address to session.loadLinked,
// to start the plug-in a second time within the same process.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace objectstest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using qor::TransformationRecord;

// Helpers shared by the cases below. A case typically builds an object, acts on it inside run(),
// then compares the object's result art and edit art with values taken beforehand. Handles held
// across an undo, a restart or a reopened document may be stale, so such cases fetch the object
// again through pluginArts().
class LifecycleTest : public ObjectsTest {
protected:
    // Queries the document that is current at the moment of the call, so it also finds an object
    // brought back by undo or read from a file.
    std::vector<Art> pluginArts() {
        return current().matchingArt({hdi::core::MatchArtSpec(qorsuite::kMatchPluginArt, 0)});
    }
    // An object of the given paths in orientation 5 with one turn, rebuilt.
    Art objectOf(const std::vector<std::vector<ArtboardPoint>>& shapes, double extrusion = 0) {
        // createObject works from the selection, so whatever was selected before has to be dropped
        // or it would join the new shapes.
        run([&] { current().deselectAll(); });
        for (const auto& s : shapes) polygon(s);
        Art object = createObject();
        TransformationRecord r = qor::readTransformationRecord(object);
        r.orientation = qor::kQorLeft;
        // The operations keep the result apart from the bare source. The test of updates during
        // isolation later clears them and relies on the result changing.
        r.operations = {{1, 2, 20, "20°"}, {2, 1, 15, "15 pt"}};
        r.extrusion = extrusion;
        writeRecord(object, r);
        return object;
    }
    // Orders points by x, then by y, so that two sets can be compared when their art is stacked or
    // grouped differently: (200,150), (100,150), (100,100) becomes (100,100), (100,150),
    // (200,150). The argument is a copy, so the caller's list keeps its order.
    static std::vector<ArtboardPoint> sorted(std::vector<ArtboardPoint> v) {
        std::sort(v.begin(), v.end(), [](ArtboardPoint a, ArtboardPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return v;
    }
};

// The three shapes lie apart from each other and have 4, 3 and 4 anchors, 11 together. Tests
// compare against these coordinates exactly, so changing a point here shifts the bounds and
// centres that several cases depend on.
const std::vector<ArtboardPoint> kA{{100, 100}, {200, 100}, {200, 150}, {100, 150}};
const std::vector<ArtboardPoint> kB{{120, 200}, {180, 200}, {150, 260}};
const std::vector<ArtboardPoint> kC{{300, 100}, {340, 100}, {340, 180}, {300, 180}};

TEST_F(LifecycleTest, EditOriginalThenEditThenLeaveIsolationRebuildsFromTheEditedSource) {
    Art object = objectOf({kA});
    Art source = object.pluginGroup().editArt().firstChild();
    const auto shownBefore = allAnchors(object.pluginGroup().resultArt());
    // A snapshot takes the settings when it is constructed. Comparing it with a fresh one at the
    // end shows whether entering and leaving the edit changed them.
    const GlobalsSnapshot globals;

    run([&] { plugin().editOriginal(); });
    EXPECT_TRUE(current().isInIsolationMode());
    EXPECT_EQ(plugin().objectBeingEdited(), object);
    // The first notifier is off for as long as the edit lasts and must be on again once isolation
    // is left, which is checked below.
    EXPECT_FALSE(plugin().notifiers[0].isEnabled());
    // The source is moved out of the object, not copied: the edit group is empty until the edit
    // ends, and the same handle has to come back into it.
    EXPECT_EQ(object.pluginGroup().editArt().childCount(), 0);
    EXPECT_EQ(current().isolatedArtParent(), source.parent());  // the source itself is what is edited
    EXPECT_EQ(host().appContextDepth(), 0);

    // Edits in isolation rebuild nothing.
    run([&] { source.translate(30, 0); });
    EXPECT_EQ(allAnchors(object.pluginGroup().resultArt()), shownBefore);

    run([&] { current().exitIsolationMode(); });
    EXPECT_FALSE(current().isInIsolationMode());
    EXPECT_TRUE(plugin().objectBeingEdited().isEmpty());
    EXPECT_TRUE(plugin().notifiers[0].isEnabled());
    EXPECT_TRUE(plugin().annotator.isActive());
    // Comparing handles, not coordinates, proves that the very art that was edited returned. It is
    // an ASSERT because the checks after it make sense only with the source back in place.
    ASSERT_EQ(object.pluginGroup().editArt().children(), std::vector<Art>{source});
    EXPECT_TRUE(object.pluginGroup().editArt().isSelected());
    EXPECT_EQ(host().appContextDepth(), 0);
    EXPECT_EQ(GlobalsSnapshot(), globals);

    // The result followed the edit: moving the source by 30 moves the anchor by 30 and the result with it.
    std::vector<ArtboardPoint> moved;
    for (ArtboardPoint p : shownBefore) moved.push_back(p + ArtboardPoint{30, 0});
    expectPointsNear(allAnchors(object.pluginGroup().resultArt()), moved, 1e-6);
}

TEST_F(LifecycleTest, EditOriginalIsolatesASourceGroupAsOneAndReturnsItInOrder) {
    run([&] { current().deselectAll(); });
    Art a = polygon(kA), b = polygon(kB), c = polygon(kC);
    Art object = createObject();
    const std::vector<Art> order = object.pluginGroup().editArt().children();
    // Children are listed from the top of the stack down, so the path drawn last comes first: a,
    // b, c drawn in turn read back as c, b, a.
    ASSERT_EQ(order, (std::vector<Art>{c, b, a}));
    run([&] { plugin().editOriginal(); });
    // The container has to be fetched while isolation is on, since the last check asks what became
    // of it after the edit.
    Art container = current().isolatedArtParent();
    EXPECT_EQ(container.children(), order);
    run([&] { current().exitIsolationMode(); });
    EXPECT_EQ(object.pluginGroup().editArt().children(), order);
    // isEmpty() tells whether the handle still stands for art, not whether a group has children.
    // Here it means that the group which held the source during the edit is gone.
    EXPECT_TRUE(container.isEmpty());
}

TEST_F(LifecycleTest, EditOriginalRefusedByTheHostKeepsTheSourceInTheObject) {
    Art object = objectOf({kA});
    Art source = object.pluginGroup().editArt().firstChild();
    Art other = rect(500, 500, 520, 520);
    // Selecting plain art first leaves no object current. With an object current, entering
    // isolation would turn into Edit Original and the refusal would not be reached.
    run([&] {
        current().deselectAll();
        other.select();
    });
    run([&] { current().enterIsolationMode(other, true); });  // no object is current: plain isolation
    ASSERT_EQ(current().isolatedArtParent(), other.parent());
    run([&] {
        // The object is made current by hand because the document is already isolated on other
        // art. editOriginal() then has an object to work on but cannot isolate its source, and
        // must leave everything as it was.
        plugin().objects.currentRecord.art = object;
        plugin().editOriginal();
    });
    EXPECT_TRUE(plugin().objectBeingEdited().isEmpty());
    EXPECT_EQ(object.pluginGroup().editArt().children(), std::vector<Art>{source});
    EXPECT_TRUE(plugin().notifiers[0].isEnabled());
    // Exact comparison: a source taken out and put back in the failed attempt may not have moved
    // at all.
    EXPECT_EQ(anchors(source), kA);
}

// Whatever reloads or rebuilds while the source is out in isolation mode, the edited object keeps its
// edit: it stays current, its result is left alone, and leaving isolation puts the edited source back and
// rebuilds it.
TEST_F(LifecycleTest, NothingDuringEditOriginalTakesTheEditAway) {
    // One way of disturbing an open edit. The object is passed in for the rebuild row; the other
    // rows act on whatever the plug-in holds as current.
    struct Reload {
        const char* what;
        std::function<void(const Art&)> run;
    };
    const Reload reloads[] = {
        {"second edit original", [&](const Art&) { plugin().editOriginal(); }},
        {"reload marking for rebuild", [&](const Art&) { plugin().loadSelectedTransformationObjects(true); }},
        {"reload of the selection", [&](const Art&) { plugin().loadObjectsForSelection(); }},
        {"single selected object", [&](const Art&) { plugin().findSelectedTransformationObject(); }},
        {"view change", [&](const Art&) { plugin().setProjectionFromTiltTurn(30, 40); }},
        {"rebuild", [&](const Art& o) { plugin().rebuildTransformationObject(o, true); }},
        {"panels refresh", [&](const Art&) { plugin().refreshPanelsForDocument(); }},
    };
    // Each row builds its own object and records its result before the edit starts, so a view left
    // changed by an earlier row does not upset the comparison.
    for (const Reload& reload : reloads) {
        SCOPED_TRACE(reload.what);
        Art object = objectOf({kA});
        Art source = object.pluginGroup().editArt().firstChild();
        const auto shown = allAnchors(object.pluginGroup().resultArt());
        run([&] { plugin().editOriginal(); });
        ASSERT_EQ(plugin().objectBeingEdited(), object);
        // The source is moved before the disturbance, so a rebuild that wrongly took it up would
        // show as a changed result.
        run([&] { source.translate(30, 0); });
        run([&] { reload.run(object); });
        EXPECT_EQ(plugin().objectBeingEdited(), object);
        // The current record must still point at the object; a reload that replaced it would leave
        // the end of the edit without its target.
        EXPECT_EQ(plugin().objects.currentRecord.art, object);
        EXPECT_EQ(allAnchors(object.pluginGroup().resultArt()), shown);

        run([&] { current().exitIsolationMode(); });
        EXPECT_TRUE(plugin().objectBeingEdited().isEmpty());
        ASSERT_EQ(object.pluginGroup().editArt().children(), std::vector<Art>{source});
        EXPECT_EQ(plugin().objects.currentRecord.art, object);
        const auto after = allAnchors(object.pluginGroup().resultArt());
        // The source moved by 30, so an unchanged result would mean that leaving isolation had not
        // rebuilt the object.
        EXPECT_NE(after, shown);
        // A further rebuild must change nothing, which shows that the result made on leaving
        // isolation was already complete.
        run([&] { plugin().rebuildTransformationObject(object, false); });
        expectPointsNear(after, allAnchors(object.pluginGroup().resultArt()), 1e-9);
        // Removed so that the next row starts without an object from this one.
        run([&] { object.dispose(); });
    }
}

// An edit whose end the plug-in does not see still gives the object its edited source back: the object's
// record notes the source while it is out, and a rebuild meanwhile keeps the last result.
TEST_F(LifecycleTest, AnEditOriginalCutShortStillEndsWithTheObjectWhole) {
    const std::string file = appData + "/saved-while-editing.qor.json";
    struct Interruption {
        const char* what;
        std::function<void()> interrupt;  // leaves the edit to be settled by the plug-in
    };
    // The reopened document replaces the fixture's own, whose art the others make: it comes last.
    const Interruption interruptions[] = {
        {"plug-in stopped and started again, then isolation left",
         [&] {
             // Stopping discards what the running plug-in knew about the edit. The new instance
             // has to recognise it from the object's record, or the rebuild below would replace
             // the result while the source is outside the object.
             session.stop();
             session.loadLinked(&PluginMain, "Quorvane");
             ASSERT_TRUE(session.start());
             Art object = pluginArts().at(0);
             const auto shown = allAnchors(object.pluginGroup().resultArt());
             run([&] { qor::gPlugin->rebuildTransformationObject(object, true); });
             EXPECT_EQ(allAnchors(object.pluginGroup().resultArt()), shown);  // still being edited
             run([&] { current().exitIsolationMode(); });
         }},
        {"saved, closed and opened again",
         [&] {
             // Saved with isolation still on, so the file holds the object with its source outside
             // it.
             qorhost::saveDocumentFile(*session.document(), file);
             ASSERT_TRUE(session.closeDocument());
             session.addDocument(qorhost::openDocumentFile(file).doc);
         }},
    };
    for (const Interruption& i : interruptions) {
        SCOPED_TRACE(i.what);
        // The checks after the interruption expect exactly one object, so those of the previous
        // row are cleared first.
        run([&] {
            for (Art a : pluginArts()) a.dispose();
        });
        // The extrusion of 20 is a marker as well: it is read back at the end to show that the
        // rest of the record came through the interruption.
        Art object = objectOf({kA}, 20);
        const auto shownBefore = allAnchors(object.pluginGroup().resultArt());
        ASSERT_FALSE(shownBefore.empty());
        run([&] { plugin().editOriginal(); });
        Art source = current().isolatedArtParent().firstChild();
        run([&] { source.translate(30, 0); });

        i.interrupt();
        ASSERT_EQ(pluginArts().size(), 1u);
        // Fetched again because in the second row the former handle belonged to the document that
        // was closed.
        object = pluginArts()[0];
        EXPECT_FALSE(current().isInIsolationMode());
        EXPECT_TRUE(qor::gPlugin->objectBeingEdited().isEmpty());
        const std::vector<Art> edit = object.pluginGroup().editArt().children();
        ASSERT_EQ(edit.size(), 1u);
        std::vector<ArtboardPoint> moved;
        // The first corner (100,100) is expected at (130,100), and so on: the edit made before the
        // interruption must be kept, not rolled back to the original source.
        for (ArtboardPoint p : kA) moved.push_back(p + ArtboardPoint{30, 0});
        EXPECT_EQ(anchors(edit[0]), moved);
        qor::TransformationRecord r = qor::readTransformationRecord(object);
        hdi::core::ai::Dictionary note;
        // The record itself must still be there, hence the ASSERT. Just the note about the source
        // being out has to be gone, since a note left behind would make the object look as if it
        // were still being edited.
        ASSERT_TRUE(qor::artSubDictionary(object, qor::kObjectRecordKey, false, note));
        EXPECT_FALSE(note.containsKey("objEditSource"));
        EXPECT_EQ(r.extrusion, 20);

        // The result shows the edited source, as a rebuild from scratch does, and a view change keeps it whole.
        const auto shown = allAnchors(object.pluginGroup().resultArt());
        EXPECT_EQ(shown.size(), shownBefore.size());
        run([&] { qor::gPlugin->rebuildTransformationObject(object, false); });
        expectPointsNear(allAnchors(object.pluginGroup().resultArt()), shown, 1e-9);
        // Selecting the edit group makes the object the one that the view change rebuilds.
        // Counting anchors is enough here, as their positions are meant to change with the view.
        run([&] {
            current().deselectAll();
            object.pluginGroup().editArt().select();
            qor::gPlugin->setProjectionFromTiltTurn(25, 45);
        });
        EXPECT_EQ(allAnchors(object.pluginGroup().resultArt()).size(), shown.size());
        // Sets tilt 30 and turn 45 before the next row builds its object.
        run([&] { qor::gPlugin->setProjectionFromTiltTurn(30, 45); });
    }
}

// Art drawn with a tool during Edit Original goes into the object with the source when the edit ends, also
// when the document was saved during the edit and opened again; art that stood above the object stays.
TEST_F(LifecycleTest, ArtDrawnDuringEditOriginalGoesIntoTheObject) {
    const std::string file = appData + "/drawn-while-editing.qor.json";
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "saved during the edit, closed and opened again" : "isolation left");
        // The whole layer is emptied, not just the objects, because the loose path above the
        // object would otherwise survive into the second pass and break the count of two.
        run([&] {
            for (Art a : current().currentLayer().children()) a.dispose();
        });
        objectOf({kA}, 20);
        // Left unselected, so that the object just made stays the one editOriginal() acts on.
        polygon(kC, false);  // drawn after the object: above it
        run([&] { plugin().editOriginal(); });
        ASSERT_TRUE(current().isInIsolationMode());
        ASSERT_TRUE(session.selectTool("QorRectTool"));
        // A real press, two drags and a release from (300,300) to (360,340), so the rectangle
        // comes into being through the tool and not through a call the plug-in could treat
        // differently.
        session.mouseDown({300, 300});
        ASSERT_TRUE(session.dragTo({330, 320}));
        ASSERT_TRUE(session.dragTo({360, 340}));
        session.mouseUp({360, 340});
        // Confirms that the tool finished its rectangle as a step of its own before the edit is
        // ended.
        ASSERT_EQ(undoText(), "Undo Qor Rectangle");

        if (reopened) {
            qorhost::saveDocumentFile(*session.document(), file);
            ASSERT_TRUE(session.closeDocument());
            session.addDocument(qorhost::openDocumentFile(file).doc);
        } else {
            run([&] { current().exitIsolationMode(); });
        }
        EXPECT_FALSE(current().isInIsolationMode());
        const std::vector<Art> layer = current().currentLayer().children();
        // A rectangle that was not gathered into the object would appear here as a third child.
        ASSERT_EQ(layer.size(), 2u) << "the object and the path above it, nothing loose";
        ASSERT_TRUE(layer[1].isPluginArt());
        EXPECT_EQ(anchors(layer[0]), kC);
        // The source and the drawn rectangle (on top, as drawn), and the object's result shows both.
        const std::vector<Art> edit = layer[1].pluginGroup().editArt().children();
        ASSERT_EQ(edit.size(), 2u);
        EXPECT_EQ(anchors(edit[1]), kA);
        EXPECT_EQ(anchors(edit[0]).size(), 4u);
        // The source ends at x = 200 and the rectangle starts at 300, so a left edge beyond 250
        // identifies the drawn art without depending on its exact outline.
        EXPECT_GT(edit[0].bounds().left, 250);
        EXPECT_GT(layer[1].pluginGroup().resultArt().bounds().right, 300);
        hdi::core::ai::Dictionary note;
        ASSERT_TRUE(qor::artSubDictionary(layer[1], qor::kObjectRecordKey, false, note));
        EXPECT_FALSE(note.containsKey("objEditSource"));
        EXPECT_FALSE(note.containsKey("objEditAbove"));
        // The rectangle tool was chosen for this pass; the plug-in's own tool is put back before
        // the next object is made.
        session.selectTool("QorTool");
    }
}

// Deleting the whole source during Edit Original removes the object when the edit ends, as the host removes
// a group left empty; undo brings the edit back, and leaving it again gives the object back whole.
TEST_F(LifecycleTest, AnObjectWhoseWholeSourceIsDeletedInItsEditIsRemovedAndUndoBringsItBack) {
    Art object = objectOf({kA, kB}, 20);
    const auto shown = allAnchors(object.pluginGroup().resultArt());
    run([&] { plugin().editOriginal(); });
    // The list is taken while isolated, when the two sources are children of the isolated group
    // and no longer of the object's edit group.
    const std::vector<Art> source = current().isolatedArtParent().children();
    ASSERT_EQ(source.size(), 2u);
    run([&] {
        for (Art a : source) a.select();
    });
    ASSERT_TRUE(session.edit("Clear", &qorhost::edits::remove));
    // Nothing is left to put back, so ending the edit removes the object and clears the current
    // record, which would otherwise refer to deleted art.
    run([&] { current().exitIsolationMode(); });
    EXPECT_TRUE(pluginArts().empty());
    EXPECT_TRUE(plugin().objects.currentRecord.art.isEmpty());

    // The steps are undone in reverse: this one takes back the removal of the object, the second
    // takes back the Clear.
    ASSERT_TRUE(session.undo());  // back into the edit, the source deleted: the edit goes on
    ASSERT_TRUE(current().isInIsolationMode());
    ASSERT_EQ(pluginArts().size(), 1u);
    // The object was deleted and restored in between, so its handle is fetched again.
    object = pluginArts()[0];
    EXPECT_EQ(plugin().objectBeingEdited(), object);
    ASSERT_TRUE(session.undo());  // the source back in it
    EXPECT_EQ(pluginArts(), std::vector<Art>{object});
    EXPECT_EQ(plugin().objectBeingEdited(), object);
    run([&] { current().exitIsolationMode(); });
    EXPECT_EQ(object.pluginGroup().editArt().childCount(), 2);
    const auto after = allAnchors(object.pluginGroup().resultArt());
    EXPECT_EQ(after.size(), shown.size());
    // Equal anchor counts alone would not show that the result belongs to the restored source, so
    // a fresh rebuild is compared with it point by point.
    run([&] { plugin().rebuildTransformationObject(object, false); });
    expectPointsNear(allAnchors(object.pluginGroup().resultArt()), after, 1e-9);
}

TEST_F(LifecycleTest, IsolatingTheObjectAnotherWayBecomesEditOriginal) {
    Art object = objectOf({kA});
    Art source = object.pluginGroup().editArt().firstChild();
    run([&] { current().enterIsolationMode(object, true); });
    EXPECT_TRUE(current().isInIsolationMode());
    EXPECT_EQ(plugin().objectBeingEdited(), object);
    // The host was asked to isolate the object, yet the isolated parent is the one holding the
    // source: the plug-in has redirected the isolation.
    EXPECT_EQ(current().isolatedArtParent(), source.parent());
    EXPECT_FALSE(object.isEmpty());
    run([&] { current().exitIsolationMode(); });
    EXPECT_EQ(object.pluginGroup().editArt().children(), std::vector<Art>{source});
}

TEST_F(LifecycleTest, ExpandLeavesWhatThePreviewShowedAndUndoBringsTheObjectBack) {
    for (const bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "embedded draw settings" : "active draw settings");
        Art object = objectOf({kA, kB, kC});
        if (custom) {
            run([&] {
                // The object's own settings are made to differ from the global ones in one value,
                // so mixing up the two sets has something to show.
                plugin().objects.objectSet.extrudeApplyWt = !gGlobals.extrudeApplyWt;
                plugin().saveEmbeddedDrawSettings();
                plugin().rebuildTransformationObject(object, true);
            });
        }
        const auto shown = sorted(allAnchors(object.pluginGroup().resultArt()));
        // The flags are kept to restore later, because two states are compared: the one with both
        // flags on, straight after the expansion, and the original one.
        const bool refPts = gGlobals.useRefPts, copyArt = gGlobals.copyArt;
        const GlobalsSnapshot globals;
        // Both flags are on during the call because the expansion turns them off for its own
        // length; with them off already, a missing restore would go unnoticed.
        gGlobals.useRefPts = gGlobals.copyArt = true;
        const GlobalsSnapshot withRefs;
        // The undo count should return to this number after a single undo, which proves that the
        // expansion was recorded as one step.
        const std::size_t steps = host().undoHistory()->undoCount();
        run([&] { plugin().onExpandClicked(); });
        EXPECT_EQ(GlobalsSnapshot(), withRefs);
        gGlobals.useRefPts = refPts;
        gGlobals.copyArt = copyArt;
        EXPECT_EQ(GlobalsSnapshot(), globals);
        EXPECT_EQ(undoText(), "Undo Expand Qor Transformations Art");
        EXPECT_TRUE(object.isEmpty());
        EXPECT_TRUE(pluginArts().empty());
        Art placed = plugin().objects.popArtPlaced;
        ASSERT_TRUE(placed.isGroup());
        // Three source paths give a group of three. A single path is handled differently and comes
        // out bare, as the next test shows.
        EXPECT_EQ(placed.childCount(), 3);
        expectPointsNear(sorted(allAnchors(placed)), shown, 1e-6);
        EXPECT_TRUE(plugin().objects.currentRecord.operations.empty());
        // The placed art carries a projection tag that is valid for the current projection, so
        // later commands can tell how it was projected.
        EXPECT_TRUE(qor::readArtProjectionTag(placed, gGlobals.currentProjection).valid);

        ASSERT_TRUE(session.undo());
        EXPECT_EQ(host().undoHistory()->undoCount(), steps);
        ASSERT_EQ(pluginArts().size(), 1u);
        // Undo has to return the source and not the expanded art: all 11 original anchors, with a
        // tolerance of 0.
        expectPointsNear(sorted(allAnchors(pluginArts()[0].pluginGroup().editArt())),
                         sorted([] {
                             std::vector<ArtboardPoint> all(kA);
                             all.insert(all.end(), kB.begin(), kB.end());
                             all.insert(all.end(), kC.begin(), kC.end());
                             return all;
                         }()),
                         0);
        run([&] { pluginArts()[0].dispose(); });
    }
}

TEST_F(LifecycleTest, ExpandingOnePathLeavesOnePathAndAnEmptyObjectStays) {
    Art object = objectOf({kA});
    const auto shown = allAnchors(object.pluginGroup().resultArt());
    Art placed;
    run([&] { placed = plugin().expandTransformationObject(object); });
    ASSERT_TRUE(placed.isPath());
    expectPointsNear(anchors(placed), shown, 1e-6);
    EXPECT_TRUE(object.isEmpty());

    // An object without any source, made directly with a default record. Expanding it yields no
    // art, and the object must not be deleted, since nothing would take its place.
    Art empty(hdi::core::kPluginArt, hdi::core::kPlaceAbove, Art());
    qor::writeTransformationRecord(TransformationRecord{}, empty);
    run([&] { placed = plugin().expandTransformationObject(empty); });
    EXPECT_TRUE(placed.isEmpty());
    EXPECT_FALSE(empty.isEmpty());
}

TEST_F(LifecycleTest, ReleaseGivesEverySourceBackSelectedInOrderWhereTheObjectWas) {
    run([&] { current().deselectAll(); });
    // Drawn first, so it lies beneath the others. It marks the place in the stack where the
    // released paths have to end up.
    Art below = rect(0, 0, 5, 5, false);
    Art a = polygon(kA), b = polygon(kB), c = polygon(kC);
    Art object = objectOf({});
    (void)object;
    run([&] {
        current().deselectAll();
        a.select();
        b.select();
        c.select();
    });
    object = createObject();
    const std::string textBefore = undoText();
    run([&] { plugin().releaseTransformationObject(); });
    EXPECT_TRUE(object.isEmpty());
    EXPECT_EQ(undoText(), "");  // Release names no step of its own
    (void)textBefore;
    // From the top the expected order is c, b, a, below: the sources keep their order and take the
    // object's place directly above the rectangle.
    EXPECT_EQ(c.nextSibling(), b);
    EXPECT_EQ(b.nextSibling(), a);
    EXPECT_EQ(a.nextSibling(), below);
    for (const Art& p : {a, b, c}) EXPECT_TRUE(p.isFullySelected());
    EXPECT_EQ(anchors(a), kA);
    EXPECT_EQ(anchors(b), kB);
    EXPECT_EQ(anchors(c), kC);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(pluginArts().size(), 1u);
    // The old handle to the source is valid after undo, and its parent is once more the edit group
    // of the restored object.
    EXPECT_EQ(a.parent(), pluginArts()[0].pluginGroup().editArt());
}

TEST_F(LifecycleTest, CreateIsUndoneAsOneStep) {
    Art path = polygon(kA);
    // The parent is noted before creation moves the path into the object, so undo can be checked
    // to return it to the same layer.
    const Art layer = path.parent();
    createObject();
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(pluginArts().empty());
    EXPECT_EQ(path.parent(), layer);
    EXPECT_EQ(anchors(path), kA);
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(pluginArts().size(), 1u);
}

TEST_F(LifecycleTest, HostExpandCommandExpandsObjectsFirstAndPlainArtAfter) {
    Art first = objectOf({kA});
    Art second = objectOf({kC});
    Art path = rect(400, 400, 420, 420, false);
    run([&] {
        current().deselectAll();
        first.pluginGroup().editArt().select();
        second.pluginGroup().editArt().select();
        path.select();
    });
    // Flags of earlier transactions stay in the list, so its present length marks where those of
    // the command begin.
    const std::size_t flags = host().transactionFlags().size();
    session.expandCommand();
    EXPECT_TRUE(pluginArts().empty());
    // A path with nothing to expand must come through the command with its corners untouched.
    EXPECT_EQ(anchors(path), (std::vector<ArtboardPoint>{{400, 400}, {420, 400}, {420, 420}, {400, 420}}));
    const auto& f = host().transactionFlags();
    // Counts the entries equal to 0 added since the mark; two are expected for the whole command,
    // although two objects and a path were selected.
    EXPECT_EQ(std::count(f.begin() + static_cast<long>(flags), f.end(), 0), 2);
    EXPECT_EQ(host().appContextDepth(), 0);
}

TEST_F(LifecycleTest, UpdateWhileIsolatedRebuildsNothingAndContextsBalance) {
    Art object = objectOf({kA});
    Art other = rect(500, 500, 520, 520);
    run([&] { current().enterIsolationMode(other, true); });
    // The isolation was entered on plain art while an object was current: it becomes Edit Original.
    run([&] { current().exitIsolationMode(); });
    // With no object current, the isolation entered next stays a plain one and the object keeps
    // its source inside.
    run([&] { plugin().objects.currentRecord.art = Art(); });
    run([&] { current().enterIsolationMode(other, true); });
    const auto shown = allAnchors(object.pluginGroup().resultArt());
    TransformationRecord r = qor::readTransformationRecord(object);
    // A change that would alter the result if it were rebuilt. While isolated, the record is
    // written but the shown art stays as it was.
    r.operations.clear();
    writeRecord(object, r);
    EXPECT_EQ(allAnchors(object.pluginGroup().resultArt()), shown);
    EXPECT_EQ(host().appContextDepth(), 0);
    run([&] { current().exitIsolationMode(); });
    // The change held back during isolation is picked up by the next update, which reads the
    // record as it now stands.
    run([&] { object.pluginGroup().markDirty(); });
    EXPECT_NE(allAnchors(object.pluginGroup().resultArt()), shown);
}

TEST_F(LifecycleTest, ProjectingAnObjectMovesItsAnchorOntoItsProjectionAndSetsItsOrientation) {
    struct Case {
        int plane;
        std::int64_t before;
        std::int64_t after;
    };
    // The orientation afterwards follows from the plane and not from the one before: plane 9 gives
    // 5 from both 1 and 8. The flattening planes 1, 3 and 6 give 1.
    const std::vector<Case> cases{{9, 1, 5}, {10, 1, 6}, {7, 1, 7}, {8, 1, 8}, {9, 8, 5}, {11, 5, 9},
                                  {12, 5, 10}, {13, 5, 1}, {1, 5, 1}, {3, 6, 1}, {6, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        Art object = objectOf({kA});
        TransformationRecord r = qor::readTransformationRecord(object);
        r.orientation = c.before;
        // An anchor away from the centre tells movement about the anchor from movement about the
        // centre. For the first shape the centre (150,125) puts the anchor at (160,130).
        r.anchorOffset = {10, 5};
        writeRecord(object, r);
        const ArtboardPoint anchor = object.pluginGroup().editArt().bounds().center() + ArtboardPoint{10, 5};
        const ArtboardPoint pin{80, 60};
        bool moved = false;
        run([&] { moved = plugin().projectTransformationObject(object, c.plane, gGlobals.currentProjection, pin); });
        ASSERT_TRUE(moved);
        EXPECT_EQ(qor::readTransformationRecord(object).orientation, c.after);
        // The offset is added unchanged, because projecting moves the source as a whole and leaves
        // the offset in the record alone.
        const ArtboardPoint now = object.pluginGroup().editArt().bounds().center() + ArtboardPoint{10, 5};
        const ArtboardPoint want = qor::projectPoint(anchor, pin, c.plane, gGlobals.currentProjection);
        EXPECT_NEAR(now.x, want.x, 1e-6);
        EXPECT_NEAR(now.y, want.y, 1e-6);
    }
    // An unset pin keeps the anchor where it is; other art is refused.
    Art object = objectOf({kA});
    const ArtboardPoint centre = object.pluginGroup().editArt().bounds().center();
    run([&] { plugin().projectTransformationObject(object, 9, gGlobals.currentProjection, hdi::core::kUnsetPoint); });
    EXPECT_EQ(object.pluginGroup().editArt().bounds().center(), centre);
    EXPECT_EQ(qor::readTransformationRecord(object).orientation, qor::kQorLeft);
    EXPECT_FALSE(plugin().projectTransformationObject(rect(0, 0, 5, 5), 9, gGlobals.currentProjection, {0, 0}));
}

// With reference points in use an object is placed as plain art is: laid on any face (the bottom ones
// included) it turns about that face's point and lands as far from the axonometric point as its projection
// lies from the face's point; flattened, it turns about the axonometric point and lands by the face's point.
// The pin the command was given plays no part.
TEST_F(LifecycleTest, ProjectingAnObjectWithReferencePointsUsesTheFacesPoint) {
    struct Case {
        int plane;
        // A pointer to member lets each row name the reference point its plane uses, which the
        // loop then sets, reads and clears through the same expression.
        ArtboardPoint mvGlobals::*face;
    };
    const Case cases[] = {{7, &mvGlobals::commonTopLeftPt},     {8, &mvGlobals::commonTopRightPt},
                          {9, &mvGlobals::commonLeftPt},        {10, &mvGlobals::commonRightPt},
                          {11, &mvGlobals::commonBottomLeftPt}, {12, &mvGlobals::commonBottomRightPt},
                          {1, &mvGlobals::commonTopLeftPt},     {2, &mvGlobals::commonTopRightPt},
                          {3, &mvGlobals::commonLeftPt},        {4, &mvGlobals::commonRightPt},
                          {5, &mvGlobals::commonBottomLeftPt},  {6, &mvGlobals::commonBottomRightPt}};
    const ArtboardPoint axonometric{400, 300}, pin{80, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        Art object = objectOf({kA});
        run([&] {
            gGlobals.useRefPts = true;
            gGlobals.commonQorPt = axonometric;
            // Each plane gets a point of its own, (220,90) for plane 7 and (240,90) for plane 9,
            // so an outcome based on some other point would miss the expected position.
            gGlobals.*c.face = {150 + 10.0 * c.plane, 90};
        });
        const ArtboardPoint anchor = object.pluginGroup().editArt().bounds().center();
        const ArtboardPoint face = gGlobals.*c.face;
        const bool flattening = c.plane <= 6;
        run([&] { plugin().projectTransformationObject(object, c.plane, gGlobals.currentProjection, pin); });
        const ArtboardPoint about = flattening ? axonometric : face, onto = flattening ? face : axonometric;
        // The projected distance from the turning point is carried over to the landing point. On
        // plane 9 the anchor is projected about (240,90), and what it then lies away from that
        // point is added to (400,300).
        const ArtboardPoint want = onto + qor::projectPoint(anchor, about, c.plane, gGlobals.currentProjection) - about;
        EXPECT_TRUE(object.pluginGroup().editArt().bounds().center().equalsWithin(want, 1e-6));
        EXPECT_EQ(qor::readTransformationRecord(object).orientation, qor::orientationOnFace(c.plane));
        // Cleared before the next row, so that just one face's point is set at a time.
        run([&] {
            gGlobals.useRefPts = false;
            gGlobals.*c.face = hdi::core::kUnsetPoint;
        });
    }
}

TEST_F(LifecycleTest, TheProjectCommandHandsObjectsToTheObjects) {
    Art object = objectOf({kA});
    TransformationRecord r = qor::readTransformationRecord(object);
    // Starts from the front orientation, so that the right-hand one read afterwards can come from
    // nothing but the command.
    r.orientation = qor::kFront;
    writeRecord(object, r);
    run([&] {
        current().deselectAll();
        object.pluginGroup().editArt().select();
        plugin().projectSelection(10, false, hdi::core::kUnsetPoint, gGlobals.currentProjection);
    });
    EXPECT_EQ(qor::readTransformationRecord(object).orientation, qor::kQorRight);
    EXPECT_EQ(anchors(object.pluginGroup().editArt().firstChild()).size(), 4u);
}

}  // namespace
}  // namespace objectstest

namespace objectstest {
namespace {

TEST_F(LifecycleTest, AnExtrudedObjectIsShadedInThePreviewAndExpandsToTheSameSolid) {
    gGlobals.xformPreview = true;
    Art object = objectOf({kA}, 20);
    const Art result = object.pluginGroup().resultArt();
    const auto shown = sorted(allAnchors(result));
    EXPECT_GT(paths(result).size(), 1u);  // sides, cap and outline, not the bare shape
    EXPECT_EQ(gGlobals.workingProjection, GlobalsSnapshot().working);

    // Rebuilding again makes no new gradients or swatches.
    const auto swatchCount = [&] {
        std::size_t n = doc.swatches().main().count();
        for (const auto& g : doc.swatches().groups()) n += g.count();
        return n;
    };
    const std::size_t gradients = doc.gradients().size(), swatches = swatchCount();
    // Each pass marks the object for an update. Shading that created its gradients anew instead of
    // finding the existing ones would make the counts grow.
    for (int i = 0; i < 5; ++i) run([&] { object.pluginGroup().markDirty(); });
    EXPECT_EQ(doc.gradients().size(), gradients);
    EXPECT_EQ(swatchCount(), swatches);
    // Compared without tolerance, since rebuilding from unchanged input has to give identical
    // points.
    EXPECT_EQ(sorted(allAnchors(object.pluginGroup().resultArt())), shown);

    Art placed;
    run([&] { placed = plugin().expandTransformationObject(object); });
    ASSERT_FALSE(placed.isEmpty());
    expectPointsNear(sorted(allAnchors(placed)), shown, 1e-6);
    EXPECT_TRUE(pluginArts().empty());
}

TEST_F(LifecycleTest, FrontViewShowsNoDepth) {
    gGlobals.xformPreview = true;
    run([&] { current().deselectAll(); });
    polygon(kA);
    // Built without the helper, which would turn the object to the left orientation and add
    // operations; here the result has to stay level with the source.
    Art object = createObject();
    TransformationRecord r = qor::readTransformationRecord(object);
    r.extrusion = 20;
    writeRecord(object, r);
    // Despite an extrusion of 20 the result has exactly the four corners of the source: seen from
    // the front, the sides have no extent to draw.
    expectPointsNear(allAnchors(object.pluginGroup().resultArt()), kA, 1e-9);
}

}  // namespace
}  // namespace objectstest

namespace objectstest {
namespace {

// Each entry point, run the way the host runs it, leaves the draw values, the projections, "useRefPts"
// and "copyArt" as it found them (with reference points and copying on, which the expansion turns off for
// its own length).
TEST_F(LifecycleTest, EveryEntryPointLeavesTheGlobalSettingsAsItFoundThem) {
    gGlobals.useRefPts = true;
    gGlobals.copyArt = true;
    gGlobals.xformPreview = true;
    Art object = objectOf({kA, kB}, 20);
    Art second = objectOf({kC});
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The steps share one document and depend on their order: isolation is left after it is
    // entered, the first object is used up by the expansion, release frees the second object's
    // source, creation makes a new object from it, and the host's command expands that one.
    const std::vector<Step> steps{
        {"update", [&] { object.pluginGroup().markDirty(); }},
        {"full rebuild with embedded settings",
         [&] {
             plugin().objects.currentRecord.art = object;
             // The embedded set is made to differ from the global one, so a rebuild that left the
             // object's values in the globals would fail the comparison.
             plugin().objects.objectSet.extrudeBackFaces = !gGlobals.extrudeBackFaces;
             plugin().saveEmbeddedDrawSettings();
             plugin().rebuildTransformationObject(object, true);
         }},
        {"selection change", [&] { object.pluginGroup().editArt().select(); }},
        {"project", [&] { plugin().projectTransformationObject(object, 10, gGlobals.currentProjection, {300, 300}); }},
        {"scale",
         [&] {
             // The answer is registered before the call because the dialog opens while scaling
             // runs: the handler types 80 and presses OK.
             session.ui().onDialog("", [](qorhost::Interface& u, QorHandle dialog) {
                 u.setText(qor::gPlugin->ui.textPromptField.handle(), "80");
                 u.pressOK(dialog);
             }, true);
             plugin().scaleTransformationObjects();
         }},
        {"edit original", [&] { plugin().editOriginal(); }},
        {"leave isolation", [&] { current().exitIsolationMode(); }},
        {"expand", [&] { plugin().expandTransformationObject(object); }},
        {"release",
         [&] {
             plugin().objects.currentRecord.art = second;
             plugin().releaseTransformationObject();
         }},
        {"create", [&] { plugin().createTransformationObject(); }},
        {"host expand", [&] { session.expandCommand(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Taken anew for each step, so a setting left changed is reported against the step that
        // changed it and not against all that follow.
        const GlobalsSnapshot before;
        // The host's command is called directly, while the other steps go through run().
        if (std::string(s.what) == "host expand") s.run();
        else run(s.run);
        EXPECT_EQ(GlobalsSnapshot(), before);
        // A depth of 0 shows that every context entered during the step was left again.
        EXPECT_EQ(host().appContextDepth(), 0);
    }
}

}  // namespace
}  // namespace objectstest
