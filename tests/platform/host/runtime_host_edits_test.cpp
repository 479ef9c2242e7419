// The host's own edits run as top-level events with the test plug-in listening: what they change, the
// undo steps they make, the notifications they raise, and that a refusal changes nothing.

#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_writer.h"
#include "platform/host/runtime/host_edits.h"
#include "tests/platform/host/runtime_fixture.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace runtime_test {
namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;
using qorhost::ArtId;
using qorhost::ArtKind;
using qorhost::Document;
using qorhost::PaintOrder;
namespace edits = qorhost::edits;

using Command = std::function<std::string(Document&)>;

class HostEditsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
        // Startup events stay in the log here; `run` clears it before each command.
        doc = &session->newDocument();
    }
    // New art goes above what is there unless told otherwise, so of several rectangles made in a
    // row the last one is top-most.
    ArtId rect(ArtboardRect r, const std::string& name, ArtId relative = qorhost::kNoArt,
               PaintOrder order = PaintOrder::Above) {
        const ArtId id = doc->newPath(qorhost::rectangleSegments(r), true, order, relative);
        doc->setName(id, name);
        return id;
    }
    // Runs a command as the host does, from a quiet start: the plug-in's log holds only what it raised.
    bool run(const std::string& name, const Command& c, std::string* why = nullptr) {
        // Setup such as `select` leaves notifications pending. Flushing before the clear keeps
        // them out of the counts for the command.
        session->flush();
        probe().events.clear();
        // A command returns an empty string for success; other text is a refusal, which makes
        // `edit` return false and hand the text back in `why`.
        return session->edit(name, c, why);
    }
    void expectBounds(ArtId id, ArtboardRect want) {
        const auto b = doc->bounds(id);
        // Guards the dereferences below for art without bounds. The ASSERT ends this helper alone,
        // so the calling test goes on after the failure.
        ASSERT_TRUE(b.has_value());
        // The tolerance absorbs the rounding of rotations and scalings done in doubles.
        EXPECT_NEAR(b->left, want.left, 1e-9);
        EXPECT_NEAR(b->top, want.top, 1e-9);
        EXPECT_NEAR(b->right, want.right, 1e-9);
        EXPECT_NEAR(b->bottom, want.bottom, 1e-9);
    }
    std::vector<ArtId> kids(ArtId parent) { return doc->children(parent); }
    Document* doc = nullptr;
};

// ---- transformations ---------------------------------------------------------------------------------------

TEST_F(HostEditsTest, TransformsMoveTheSelectionAndMakeOneUndoStep) {
    struct Case {
        const char* name;
        Command command;
        // Bounds in the order left, top, right, bottom.
        ArtboardRect want;
    };
    // A 10 x 20 box at the origin; its centre is (5, 10). A screen angle turns counter-clockwise: the x axis
    // goes to the top of the screen (negative y).
    const Case cases[] = {
        {"Move", [](Document& d) { return edits::move(d, 10, 5); }, {10, 5, 20, 25}},
        {"Rotate", [](Document& d) { return edits::rotate(d, 90, ArtboardPoint{0, 0}); }, {0, -10, 20, 0}},
        {"Rotate", [](Document& d) { return edits::rotate(d, 90, std::nullopt); }, {-5, 5, 15, 15}},
        {"Scale", [](Document& d) { return edits::scale(d, 2, 3, std::nullopt); }, {-5, -20, 15, 40}},
        {"Scale", [](Document& d) { return edits::scale(d, 0.5, 0.5, ArtboardPoint{10, 20}); }, {5, 10, 10, 20}},
    };
    // Rotating by 90 about the origin sends (x, y) to (y, -x), so the corner (10, 20) lands on
    // (20, -10). Without a given point the centre stays put: turned there, the half sizes 5 and 10
    // swap and give 5 ± 10 by 10 ± 5, and scaling by 2 and 3 gives 5 ± 10 by 10 ± 30. Halving
    // about (10, 20) moves just the opposite corner, from (0, 0) to (5, 10).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArtId box = rect({0, 0, 10, 20}, "Box");
        doc->select(box);
        ASSERT_TRUE(run(c.name, c.command));
        expectBounds(box, c.want);
        EXPECT_EQ(countExact("notifier selection"), 1);  // the selected art changed
        EXPECT_EQ(host().undoHistory()->undoText(), std::string("Undo ") + c.name);
        // Undo must restore the exact starting box under the same id, and offer the command again
        // under its own name.
        ASSERT_TRUE(session->undo());
        expectBounds(box, {0, 0, 10, 20});
        EXPECT_EQ(host().undoHistory()->redoText(), std::string("Redo ") + c.name);
        // Removes the box so that the next case transforms a selection of one new box.
        doc->dispose(box);
    }
}

// Selecting one segment instead of the whole art limits a move to that anchor: (10, 0) goes to
// (15, 0) and its neighbours stay, so the path changes shape.
TEST_F(HostEditsTest, APartlySelectedPathMovesOnlyItsSelectedAnchors) {
    const ArtId box = rect({0, 0, 10, 10}, "Box");
    doc->setSegmentSelection(box, 1, qorhost::segsel::Anchor);  // the corner at (10, 0)
    ASSERT_TRUE(run("Move", [](Document& d) { return edits::move(d, 5, 0); }));
    const auto segs = doc->segments(box);
    EXPECT_EQ(segs[0].p, (ArtboardPoint{0, 0}));
    EXPECT_EQ(segs[1].p, (ArtboardPoint{15, 0}));
    EXPECT_EQ(segs[2].p, (ArtboardPoint{10, 10}));
}

TEST_F(HostEditsTest, GroupsMoveWholeOnlyWhenAllOfThemIsSelected) {
    const ArtId g = doc->newArt(ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    const ArtId a = rect({0, 0, 10, 10}, "A", g, PaintOrder::InsideOnTop);
    const ArtId b = rect({20, 0, 30, 10}, "B", g, PaintOrder::InsideOnBottom);
    doc->select(a);
    // With one of two members selected the member itself is the object to edit.
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{a}));
    doc->select(b);
    // Once all members are selected the group stands in for them, so an edit treats it as one
    // object and does not list its members too.
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{g}));

    // With a member locked the group is never all selected: a move takes its other members and leaves the
    // locked one where it was.
    doc->deselectAll();
    doc->setLocked(b, true);
    doc->select(g);
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{a}));
    ASSERT_TRUE(run("Move", [](Document& d) { return edits::move(d, 5, 0); }));
    expectBounds(a, {5, 0, 15, 10});
    expectBounds(b, {20, 0, 30, 10});
}

// ---- refusals ----------------------------------------------------------------------------------------------

TEST_F(HostEditsTest, RefusalsChangeNothingAndSayWhy) {
    // Its anchors are numbered 0 to 3, so the case that drags anchor 4 uses the first index out of
    // range.
    const ArtId box = rect({0, 0, 10, 10}, "Box");
    // Starts unlocked in spite of its name; one case selects it and then locks it.
    const ArtId locked = rect({20, 0, 30, 10}, "Locked");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Command command;
        // A part of the expected message, not the whole text.
        const char* why;
    };
    const double nan = std::nan("");
    // The "past the bound" cases use permitted arguments whose result is too far out for the
    // 10-point box: moved by 999995 its right edge would be at 1000005, scaled by 500000 about the
    // origin at 5000000, and turned by 180 degrees about x = 600000 at 1200000.
    const Case cases[] = {
        {"no selection", [&] { doc->deselectAll(); }, [](Document& d) { return edits::move(d, 1, 1); }, "nothing is selected"},
        {"no selection to group", [&] { doc->deselectAll(); }, edits::group, "nothing is selected"},
        {"no group", [&] { doc->select(box); }, edits::ungroup, "no group is selected"},
        {"NaN distance", [&] { doc->select(box); }, [=](Document& d) { return edits::move(d, nan, 1); }, "finite"},
        {"zero scale", [&] { doc->select(box); }, [](Document& d) { return edits::scale(d, 0, 1, std::nullopt); }, "above 0"},
        // The artboard's bound: a distance, a factor or a point beyond it, or an edit that would end beyond it.
        {"distance off the artboard", [&] { doc->select(box); }, [](Document& d) { return edits::move(d, 2e6, 0); },
         "within 1000000 pt of the origin"},
        {"moved past the bound", [&] { doc->select(box); }, [](Document& d) { return edits::move(d, 999995, 0); },
         "would not stay within 1000000 pt"},
        {"scale of 1e7", [&] { doc->select(box); }, [](Document& d) { return edits::scale(d, 1e7, 1, std::nullopt); },
         "above 0, within 1000000 times"},
        {"scaled past the bound", [&] { doc->select(box); },
         [](Document& d) { return edits::scale(d, 500000, 1, ArtboardPoint{0, 0}); }, "would not stay"},
        {"turned past the bound", [&] { doc->select(box); },
         [](Document& d) { return edits::rotate(d, 180, ArtboardPoint{600000, 0}); }, "would not stay"},
        {"anchor dragged off the artboard", [] {},
         [&](Document& d) { return edits::dragAnchor(d, box, 0, edits::AnchorPart::Anchor, {0, -2e6}); },
         "lie within 1000000 pt"},
        {"symbol placed off the artboard", [] {}, [](Document& d) { return edits::placeSymbol(d, "Nut", nullptr, {3e6, 0}); },
         "lie within 1000000 pt"},
        // Locking deselects: locked art never reaches an edit.
        {"art locked once selected", [&] { doc->select(locked); doc->setLocked(locked, true); },
         [](Document& d) { return edits::move(d, 1, 1); }, "nothing is selected"},
        {"anchor out of range", [] {}, [&](Document& d) { return edits::dragAnchor(d, box, 4, edits::AnchorPart::Anchor, {0, 0}); },
         "no anchor 4"},
        {"not isolated", [] {}, edits::exitIsolation, "not in isolation mode"},
        {"unknown symbol", [] {}, [](Document& d) { return edits::placeSymbol(d, "Nut", nullptr, {0, 0}); }, "no symbol \"Nut\""},
        {"symbol of nothing", [&] { doc->deselectAll(); }, [](Document& d) { return edits::newSymbol(d, "Nut", true); },
         "nothing is selected"},
        {"symbol without a name", [&] { doc->select(box); }, [](Document& d) { return edits::newSymbol(d, "", true); },
         "a symbol needs a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preparation comes before the snapshot, since it changes selection and locks itself; the
        // comparison then covers the command alone.
        c.prepare();
        session->flush();
        const qorhost::DocumentContent before = doc->content();
        const std::size_t steps = host().undoHistory()->undoCount();
        std::string why;
        EXPECT_FALSE(run("Edit", c.command, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(doc->content() == before);
        EXPECT_EQ(host().undoHistory()->undoCount(), steps);
        // The bare prefix "notifier" matches notifications of all kinds, so none may be raised by
        // a refusal.
        EXPECT_EQ(countEvents("notifier"), 0);
        // Undoes what a case may have prepared, so the next one starts with unlocked art and no
        // selection.
        doc->setLocked(locked, false);
        doc->deselectAll();
    }
}

TEST_F(HostEditsTest, ACommandThatFailsPartWayIsTakenBackWhole) {
    const ArtId box = rect({0, 0, 10, 10}, "Box");
    doc->select(box);
    std::string why;
    // The command really moves the box and drops the selection before it reports failure, so there
    // is work to take back when the text comes out non-empty.
    EXPECT_FALSE(run("Move", [&](Document& d) {
        edits::move(d, 50, 0);
        d.deselectAll();
        return std::string("gave up");
    }, &why));
    EXPECT_EQ(why, "gave up");
    expectBounds(box, {0, 0, 10, 10});
    // The rollback covers the selection as well as the geometry, and since nothing differs in the
    // end, no selection notification goes out.
    EXPECT_TRUE(doc->isSelected(box));
    EXPECT_FALSE(host().undoHistory()->canUndo());
    EXPECT_EQ(countEvents("notifier selection"), 0);

    // Refused inside a plug-in's event, it takes back only its own changes.
    ArtId made = qorhost::kNoArt;
    probe().onMenu = [&] {
        // Made by the menu handler before the nested edit fails. It has to survive, because the
        // rollback reaches back to the start of the nested edit and not to the start of the event.
        made = rect({50, 50, 60, 60}, "Made");
        session->edit("Move", [](Document& d) {
            edits::move(d, 5, 5);
            return std::string("gave up");
        });
    };
    ASSERT_EQ(session->invokeMenu("Alpha"), qorhost::Session::MenuResult::Invoked);
    EXPECT_TRUE(doc->exists(made));
    expectBounds(box, {0, 0, 10, 10});
    // The menu event still has a change of its own to record, so it makes a step under the menu's
    // name and the refused move leaves none.
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Alpha");
}

// ---- plug-in art -------------------------------------------------------------------------------------------

TEST_F(HostEditsTest, EditingInsidePluginArtNotifiesEditsThenUpdates) {
    const ArtId art = doc->newPluginArt("Qor Test Plugin", PaintOrder::Above, qorhost::kNoArt);
    const ArtId line = doc->newPath({ArtboardSegPoint({0, 0}), ArtboardSegPoint({50, 0})}, false, PaintOrder::InsideOnTop,
                                    doc->editGroup(art));
    // Runs the first update, so a result drawn at y = 10 exists before the move. That is the state
    // the undo below must return to.
    session->flush();
    doc->select(line);
    ASSERT_TRUE(run("Move", [](Document& d) { return edits::move(d, 0, 20); }));
    const std::string id = std::to_string(art);
    // Rules out the -1 of a missing event, which would make the order check below pass.
    ASSERT_GE(indexOf("edits " + id), 0);
    EXPECT_LT(indexOf("edits " + id), indexOf("update " + id));
    // The test plug-in draws its edit art 10 points lower.
    ASSERT_EQ(doc->childCount(doc->resultGroup(art)), 1u);
    // The line moves from y = 0 to 20, and the plug-in draws its copy at 30.
    expectBounds(doc->firstChild(doc->resultGroup(art)), {0, 30, 50, 30});

    // Undo brings back the edit art and the result drawn for it, together.
    ASSERT_TRUE(session->undo());
    expectBounds(line, {0, 0, 50, 0});
    expectBounds(doc->firstChild(doc->resultGroup(art)), {0, 10, 50, 10});
}

TEST_F(HostEditsTest, DraggingAHandleOfASmoothPointTurnsTheOtherOne) {
    // The arguments are anchor, in handle, out handle and corner flag. The middle point is smooth,
    // with an in handle 5 long and an out handle 10 long on opposite sides.
    std::vector<ArtboardSegPoint> segs = {ArtboardSegPoint({0, 0}), ArtboardSegPoint({10, 0}, {5, 0}, {20, 0}, false),
                                          ArtboardSegPoint({30, 0})};
    const ArtId path = doc->newPath(segs, false, PaintOrder::Above, qorhost::kNoArt);
    ASSERT_TRUE(run("Move", [&](Document& d) { return edits::dragAnchor(d, path, 1, edits::AnchorPart::Out, {10, 20}); }));
    auto s = doc->segments(path)[1];
    // The out handle now points along positive y from (10, 0), so the in handle must point along
    // negative y. It keeps its own length of 5 and does not take over the 20 of the dragged one.
    EXPECT_EQ(s.out, (ArtboardPoint{10, 20}));
    EXPECT_NEAR(s.in.x, 10, 1e-12);  // in line, on the other side, still 5 long
    EXPECT_NEAR(s.in.y, -5, 1e-12);
    // Nothing was selected before; dragging a handle selects the anchor it belongs to, and that
    // accounts for the one selection notification.
    EXPECT_EQ(doc->segmentSelection(path)[1], qorhost::segsel::Anchor);
    EXPECT_EQ(countExact("notifier selection"), 1);

    // The anchor moves by (2, 3), which carries the out handle from (10, 20) to (12, 23).
    ASSERT_TRUE(run("Move", [&](Document& d) { return edits::dragAnchor(d, path, 1, edits::AnchorPart::Anchor, {12, 3}); }));
    s = doc->segments(path)[1];
    EXPECT_EQ(s.p, (ArtboardPoint{12, 3}));
    EXPECT_EQ(s.out, (ArtboardPoint{12, 23}));  // the handles go along
    // A corner keeps its other handle where it is.
    segs[1].corner = true;
    // Writes back the original positions too, since `segs` was not touched by the drags: the out
    // handle is at (20, 0) again and must stay there while the in handle is dragged.
    doc->setSegments(path, segs);
    ASSERT_TRUE(run("Move", [&](Document& d) { return edits::dragAnchor(d, path, 1, edits::AnchorPart::In, {10, 9}); }));
    EXPECT_EQ(doc->segments(path)[1].out, (ArtboardPoint{20, 0}));
}

// ---- structure ---------------------------------------------------------------------------------------------

TEST_F(HostEditsTest, GroupKeepsTheOrderAndUngroupGivesTheMembersBack) {
    // Children are listed top-most first, so the layer starts as top, middle, bottom.
    const ArtId bottom = rect({0, 0, 10, 10}, "Bottom");
    const ArtId middle = rect({5, 0, 15, 10}, "Middle");
    const ArtId top = rect({10, 0, 20, 10}, "Top");
    const ArtId layer = doc->currentLayer();
    doc->select(top);
    doc->select(bottom);
    ASSERT_TRUE(run("Group", edits::group));
    const std::vector<ArtId> objects = edits::selectedObjects(*doc);
    ASSERT_EQ(objects.size(), 1u);
    const ArtId g = objects.front();
    EXPECT_EQ(doc->kind(g), ArtKind::Group);
    EXPECT_EQ(kids(g), (std::vector<ArtId>{top, bottom}));
    // The group takes the place of its highest member, so the lower one is lifted over the
    // unselected art between them.
    EXPECT_EQ(kids(layer), (std::vector<ArtId>{g, middle}));  // where the top-most one stood
    EXPECT_EQ(countExact("notifier selection"), 1);

    ASSERT_TRUE(run("Ungroup", edits::ungroup));
    EXPECT_FALSE(doc->exists(g));
    // Ungrouping puts the members where the group stood. It does not return "Bottom" to its old
    // place under "Middle"; that takes the two undos below.
    EXPECT_EQ(kids(layer), (std::vector<ArtId>{top, bottom, middle}));
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{top, bottom}));

    ASSERT_TRUE(session->undo());
    ASSERT_TRUE(session->undo());
    EXPECT_EQ(kids(layer), (std::vector<ArtId>{top, middle, bottom}));
}

TEST_F(HostEditsTest, ArrangingKeepsTheOrderAmongTheSelected) {
    // Made from back to front, so the layer reads a, b, c, d from the top.
    const ArtId d = rect({0, 0, 1, 1}, "D");
    const ArtId c = rect({0, 0, 1, 1}, "C");
    const ArtId b = rect({0, 0, 1, 1}, "B");
    const ArtId a = rect({0, 0, 1, 1}, "A");
    const ArtId layer = doc->currentLayer();
    doc->select(b);
    doc->select(d);
    ASSERT_TRUE(run("Bring To Front", edits::bringToFront));
    // b and d go to the front as a block with b still above d, and the unselected a and c keep
    // their order as well.
    EXPECT_EQ(kids(layer), (std::vector<ArtId>{b, d, a, c}));
    // Works on the same selection, which arranging has left in place; the block moves to the back,
    // again with b above d.
    ASSERT_TRUE(run("Send To Back", edits::sendToBack));
    EXPECT_EQ(kids(layer), (std::vector<ArtId>{a, c, b, d}));
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Send To Back");
}

TEST_F(HostEditsTest, DeleteRemovesTheSelectionAndUndoBringsItBackWithItsIds) {
    const ArtId a = rect({0, 0, 10, 10}, "A");
    const ArtId b = rect({20, 0, 30, 10}, "B");
    doc->select(a);
    ASSERT_TRUE(run("Clear", edits::remove));
    EXPECT_FALSE(doc->exists(a));
    EXPECT_TRUE(doc->exists(b));
    EXPECT_EQ(countExact("notifier selection"), 1);
    ASSERT_TRUE(session->undo());
    // The check uses the old id: undo has to restore the object under it, because steps recorded
    // earlier and callers refer to art by id.
    EXPECT_TRUE(doc->exists(a));
    expectBounds(a, {0, 0, 10, 10});
}

// ---- isolation ---------------------------------------------------------------------------------------------

TEST_F(HostEditsTest, IsolationReachesOnlyTheGroupAndUndoTellsThePlugin) {
    const ArtId outside = rect({100, 0, 110, 10}, "Outside");
    const ArtId g = doc->newArt(ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    doc->setName(g, "Parts");
    // Both members are put on top of the group, so b, added later, ends up above a. That gives the
    // order b, a in the selection below.
    const ArtId a = rect({0, 0, 10, 10}, "A", g, PaintOrder::InsideOnTop);
    const ArtId b = rect({20, 0, 30, 10}, "B", g, PaintOrder::InsideOnTop);
    ASSERT_TRUE(run("Isolate", [&](Document& d) { return edits::isolate(d, g); }));
    // `run` has just cleared the log, so these positions are absolute: the "before" notifier is
    // the first event and the "changed" one follows it directly.
    EXPECT_EQ(indexOf("notifier before isolation"), 0);
    EXPECT_EQ(indexOf("notifier isolation"), 1);
    EXPECT_EQ(doc->isolatedArt(), g);

    // Select All and the commands act on the members, not on the isolated group or art outside it.
    doc->selectAll();
    // Being isolated limits Select All to the group's contents.
    EXPECT_FALSE(doc->isSelected(outside));
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{b, a}));
    ASSERT_TRUE(run("Move", [](Document& d) { return edits::move(d, 0, 5); }));
    expectBounds(a, {0, 5, 10, 15});
    expectBounds(outside, {100, 0, 110, 10});
    ASSERT_TRUE(run("Group", edits::group));
    EXPECT_EQ(doc->parent(doc->parent(a)), g);  // a new group inside the isolated one

    // A refused request leaves the isolation as it was, which the successful exit on the next step
    // depends on.
    EXPECT_FALSE(run("Isolate", [&](Document& d) { return edits::isolate(d, outside); }));
    ASSERT_TRUE(run("Exit Isolation", edits::exitIsolation));
    EXPECT_FALSE(doc->isInIsolationMode());
    // Isolation is a mode and not a move: the group is still a child of its layer afterwards.
    EXPECT_EQ(doc->parent(g), doc->currentLayer());

    // Undoing back into isolation mode is entering it, for the plug-in too.
    probe().events.clear();
    // The last step was leaving isolation, so undoing it enters the mode again and raises the same
    // pair of notifiers as the command.
    ASSERT_TRUE(session->undo());
    EXPECT_TRUE(doc->isInIsolationMode());
    EXPECT_EQ(countExact("notifier before isolation"), 1);
    EXPECT_EQ(countExact("notifier isolation"), 1);
    probe().events.clear();
    ASSERT_TRUE(session->undo());  // the group
    // The step undone here began and ended inside isolation, so the mode does not change and there
    // is nothing to announce.
    EXPECT_EQ(countEvents("notifier before isolation"), 0);
}

// ---- symbols and documents ---------------------------------------------------------------------------------

TEST_F(HostEditsTest, APlacedSymbolIsCopiedFromItsLibraryCentredAndSelected) {
    // A library made here: one symbol, a 20 x 10 box far from the origin.
    Document library("Parts.ai");
    // Its centre is (110, 105). Placing it at (50, 50) must bring that centre to the given point,
    // which leaves the 20 x 10 box at 40 to 60 by 45 to 55.
    const ArtId art = library.newPath(qorhost::rectangleSegments({100, 100, 120, 110}), true, PaintOrder::Above, qorhost::kNoArt);
    ASSERT_EQ(library.newSymbol("Plate", art), "Plate");
    ArtId placed = qorhost::kNoArt;
    ASSERT_TRUE(run("Place Symbol", [&](Document& d) { return edits::placeSymbol(d, "Plate", &library, {50, 50}, &placed); }));
    ASSERT_NE(doc->symbol("Plate"), nullptr);
    EXPECT_EQ(doc->kind(placed), ArtKind::SymbolInstance);
    expectBounds(placed, {40, 45, 60, 55});
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{placed}));
    // Copying the definition into the document raises the symbols notifier; selecting the new
    // instance raises the other one.
    EXPECT_EQ(countExact("notifier symbols"), 1);
    EXPECT_EQ(countExact("notifier selection"), 1);

    // Placed again, the document's own symbol serves: no second copy.
    ASSERT_TRUE(run("Place Symbol", [&](Document& d) { return edits::placeSymbol(d, "Plate", &library, {0, 0}); }));
    EXPECT_EQ(doc->symbols().size(), 1u);
    // The document already has the definition, so the set of symbols does not change and no
    // notifier is due.
    EXPECT_EQ(countExact("notifier symbols"), 0);
    std::string why;
    EXPECT_FALSE(run("Place Symbol", [&](Document& d) { return edits::placeSymbol(d, "Bolt", &library, {0, 0}); }, &why));
    // The message names the library, as the document given was searched and found without the
    // symbol.
    EXPECT_EQ(why, "the library \"Parts.ai\" has no symbol \"Bolt\"");
}

TEST_F(HostEditsTest, NewSymbolGroupsTheSelectionInOrderAndAnInstanceTakesItsPlace) {
    const ArtId low = rect({0, 0, 20, 10}, "Low");
    const ArtId high = rect({10, 5, 40, 30}, "High");
    const ArtId other = rect({100, 100, 110, 110}, "Other");
    doc->select(low);
    doc->select(high);
    ASSERT_TRUE(run("New Symbol", [](Document& d) { return edits::newSymbol(d, "Pair", true); }));
    const ArtId def = doc->symbolArt("Pair");
    ASSERT_EQ(doc->kind(def), ArtKind::Group);
    const std::vector<ArtId> members = kids(def);
    ASSERT_EQ(members.size(), 2u);
    // Members are recognised by name because the definition holds copies under new ids; the
    // original ids no longer exist.
    EXPECT_EQ(doc->name(members[0]), "High");  // top-most first, as in the layer
    EXPECT_EQ(doc->name(members[1]), "Low");
    // The originals were selected, but that must not carry over to the art of the definition.
    EXPECT_FALSE(doc->isSelected(members[0]));
    EXPECT_FALSE(doc->exists(low) || doc->exists(high));
    // The instance stands where the art stood, under the unselected art above it, and is the selection.
    const std::vector<ArtId> top = kids(doc->currentLayer());
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], other);
    EXPECT_EQ(doc->kind(top[1]), ArtKind::SymbolInstance);
    // The union of the two boxes, (0, 0) to (20, 10) and (10, 5) to (40, 30): the instance covers
    // the very area of the art it replaces.
    expectBounds(top[1], {0, 0, 40, 30});
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{top[1]}));
    EXPECT_EQ(countExact("notifier symbols"), 1);

    // Without replacing, the art stays selected as it was; a name taken is refused and changes nothing.
    doc->deselectAll();
    doc->select(other);
    ASSERT_TRUE(run("New Symbol", [](Document& d) { return edits::newSymbol(d, "Other", false); }));
    EXPECT_EQ(edits::selectedObjects(*doc), (std::vector<ArtId>{other}));
    // A single object is wrapped in a group too, so a definition made from a selection has the
    // same structure whatever its size.
    EXPECT_EQ(kids(doc->symbolArt("Other")).size(), 1u);
    std::string why;
    // The name is checked even though the selection is usable; with replacement requested, "Other"
    // would otherwise have been swapped for an instance.
    EXPECT_FALSE(run("New Symbol", [](Document& d) { return edits::newSymbol(d, "Pair", true); }, &why));
    EXPECT_EQ(why, "the document already has a symbol \"Pair\"");
    EXPECT_EQ(doc->symbols().size(), 2u);
    EXPECT_TRUE(doc->exists(other));
}

// Symbols made of instances of the symbol before, each of two: what they draw doubles with every level. A
// symbol that would draw beyond the host's bound is refused with the bound named, and a drawing that does
// (two instances of the largest) is neither exported nor saved, so nothing goes on as long as the bound.
TEST_F(HostEditsTest, SymbolsOfSymbolsStopAtTheDrawnBound) {
    // s0 draws two objects, the group and the box. Each further level draws its own group plus two
    // instances, each with the art of the level before: 2a + 3 for a previous count of a, hence 2,
    // 7, 17 and so on.
    doc->select(rect({0, 0, 10, 10}, "Box"));
    ASSERT_TRUE(run("New Symbol", [](Document& d) { return edits::newSymbol(d, "s0", true); }));
    std::string why;
    int level = 1;
    // The limit of 40 just ends the test should no refusal come; the expected way out is the
    // `break`.
    for (; level < 40; ++level) {
        const std::string previous = "s" + std::to_string(level - 1);
        // The layer already holds the instance that replaced the last selection, so this adds the
        // second of the pair. Placing succeeds even at level 18, where the pair draws more than
        // the bound; the refusal comes when a symbol is made of it.
        ASSERT_TRUE(run("Place Symbol", [&](Document& d) { return edits::placeSymbol(d, previous, nullptr, {50, 50}); }));
        doc->deselectAll();
        // The placed instance alone was selected; now both are, so the new symbol is made of two.
        for (ArtId id : kids(doc->currentLayer())) doc->select(id);
        const std::string name = "s" + std::to_string(level);
        if (!run("New Symbol", [&](Document& d) { return edits::newSymbol(d, name, true); }, &why)) break;
    }
    // Level k draws 5 * 2^k - 3 art objects: level 18 is the first beyond a million.
    EXPECT_EQ(level, 18);
    EXPECT_EQ(why, "a symbol of the selection draws more than 1,000,000 art objects once its symbol instances are drawn");
    // That is 655357 objects, still under the million, while level 18 would draw 2 x 655357 + 3 =
    // 1310717.
    EXPECT_EQ(doc->drawnSize({doc->symbolArt("s17")}).art, 5u * (1u << 17) - 3);
    EXPECT_FALSE(doc->symbol("s18"));

    try {
        // The refused command left the two instances of s17 in the layer, so the drawing itself is
        // now too large to write.
        qorhost::writeSvg(*doc);
        FAIL() << "exported";
    } catch (const qorhost::IoError& e) {
        EXPECT_STREQ(e.what(), "cannot export: the drawing draws more than 1,000,000 art objects once its symbol instances are drawn");
    }
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "too-much.qor.json";
    // A file left by an earlier run would make the final check fail without this save having
    // written anything.
    std::filesystem::remove(file);
    try {
        qorhost::saveNative(*doc, file);
        FAIL() << "saved";
    } catch (const qorhost::IoError& e) {
        EXPECT_NE(std::string(e.what()).find("layers: the drawing draws more than 1,000,000"), std::string::npos) << e.what();
    }
    // The refusal has to come without leaving a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HostEditsTest, EachDocumentKeepsItsOwnUndoAndSwitchingTellsThePlugin) {
    const ArtId a = rect({0, 0, 10, 10}, "A");
    doc->select(a);
    ASSERT_TRUE(run("Move", [](Document& d) { return edits::move(d, 5, 0); }));
    Document& other = session->newDocument("Other");
    // The undo history asked for is that of the current document, and the new one has just become
    // current with no steps of its own.
    EXPECT_FALSE(host().undoHistory()->canUndo());
    probe().events.clear();
    // Documents are activated by title; this is the one opened in `SetUp`. Its history comes back
    // with it, including the move made before the switch.
    ASSERT_TRUE(session->activateDocument("Untitled-1"));
    EXPECT_EQ(countExact("notifier document"), 1);
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Move");
    ASSERT_TRUE(session->activateDocument("Untitled-1"));  // already current: nothing to tell
    EXPECT_EQ(countExact("notifier document"), 1);
    EXPECT_FALSE(session->activateDocument("Missing"));
    // Titles stay in the order of opening; activating a document does not move it in the list.
    EXPECT_EQ(session->documentTitles(), (std::vector<std::string>{"Untitled-1", "Other"}));
    // The same object is current again, so the pointer taken in `SetUp` remained valid while
    // another document was opened.
    EXPECT_EQ(session->document(), doc);
    (void)other;
}

}  // namespace
}  // namespace runtime_test
