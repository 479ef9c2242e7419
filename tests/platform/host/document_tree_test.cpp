/*
 * Exercises the art tree: placing, walking, moving, copying and disposing of art, and the names,
 * dictionaries and attributes it carries. Art is handled by id; the id of disposed art stays dead,
 * and refused operations answer with false, kNoArt or a null pointer. Members are listed from the
 * top down, and new art is placed relative to art that is already there. Names are made unique
 * when they are set, while duplicating copies them as they are, so one name can have several
 * holders.
 */
#include "platform/host/document/document.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qorhost;
using hdi::core::ArtboardRect;

namespace {
class TreeTest : public ::testing::Test {
protected:
    Document doc;
    ArtId layer = doc.currentLayer();
    ArtId group = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    // Each new rectangle goes on top of the group, so children lists the latest first.
    ArtId rect(double x) { return doc.newPath(rectangleSegments({x, 0, x + 10, 10}), true, PaintOrder::InsideOnTop, group); }
};
}  // namespace

TEST_F(TreeTest, PaintOrdersPlaceArtRelativeToAnotherTopMostFirst) {
    ArtId a = rect(0);
    ArtId above = doc.newArt(ArtKind::Path, PaintOrder::Above, a);
    ArtId below = doc.newArt(ArtKind::Path, PaintOrder::Below, a);
    ArtId top = doc.newArt(ArtKind::Path, PaintOrder::InsideOnTop, group);
    ArtId bottom = doc.newArt(ArtKind::Path, PaintOrder::InsideOnBottom, group);
    // Above and Below are taken beside a itself, while the two inside orders are taken from the
    // ends of the group, which gives top, above, a, below, bottom.
    EXPECT_EQ(doc.children(group), (std::vector<ArtId>{top, above, a, below, bottom}));
    EXPECT_EQ(doc.firstChild(group), top);
    EXPECT_EQ(doc.nextSibling(above), a);
    EXPECT_EQ(doc.previousSibling(a), above);
    EXPECT_EQ(doc.parent(a), group);
    EXPECT_EQ(doc.layerOf(a), layer);
    // Inside a path, beside a layer: refused.
    EXPECT_EQ(doc.newArt(ArtKind::Path, PaintOrder::InsideOnTop, a), kNoArt);
    EXPECT_EQ(doc.newArt(ArtKind::Path, PaintOrder::Above, layer), kNoArt);
    // No relative art: the current layer, on top.
    ArtId loose = doc.newArt(ArtKind::Group, PaintOrder::Above, kNoArt);
    EXPECT_EQ(doc.firstChild(layer), loose);
}

// Walking a container's members one by one, down from the first or up from the last, gives its list after
// every kind of change between the walks, however far members moved since they were last asked about.
TEST_F(TreeTest, SiblingWalksFollowTheMembersAfterEveryChange) {
    std::vector<ArtId> made;
    for (int i = 0; i < 8; ++i) made.push_back(rect(i * 20));
    const DocumentSnapshot eight = doc.snapshot();
    auto walkDown = [&] {
        std::vector<ArtId> out;
        for (ArtId c = doc.firstChild(group); c != kNoArt; c = doc.nextSibling(c)) out.push_back(c);
        return out;
    };
    auto walkUp = [&] {
        std::vector<ArtId> out;
        for (ArtId c = doc.lastChild(group); c != kNoArt; c = doc.previousSibling(c)) out.insert(out.begin(), c);
        return out;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another: the group has 8 members, then 9, then 10, 9 after the
    // disposal, still 9 after the move to the bottom, 8 after the move out and 16 with the copies,
    // before the restore brings back 8.
    const Change changes[] = {
        {"nothing", [] {}},
        {"new art on top", [&] { rect(200); }},
        {"new art at the bottom", [&] { doc.newArt(ArtKind::Path, PaintOrder::InsideOnBottom, group); }},
        {"a member disposed", [&] { doc.dispose(made[3]); }},
        {"the top member sent to the bottom", [&] { doc.reorder(doc.firstChild(group), PaintOrder::InsideOnBottom, group); }},
        {"a member moved out", [&] { doc.reorder(made[5], PaintOrder::Above, group); }},
        {"a copy beside every member",
         [&] {
             for (ArtId c : doc.children(group)) doc.duplicate(c, PaintOrder::Below, c);
         }},
        {"the eight restored", [&] { doc.restore(eight); }},
        {"the group isolated", [&] { doc.enterIsolationMode(made[2]); }},
        {"isolation left", [&] { doc.exitIsolationMode(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_EQ(walkDown(), doc.children(group));
        EXPECT_EQ(walkUp(), doc.children(group));
        // Between two changes, the walk from the middle of a group also holds.
        const auto kids = doc.children(group);
        // With three or more members the middle one has a neighbour on both sides: of 3 it is
        // index 1, between 0 and 2. With 2 members index 1 would have none after it.
        if (kids.size() > 2) {
            EXPECT_EQ(doc.nextSibling(kids[kids.size() / 2]), kids[kids.size() / 2 + 1]);
            EXPECT_EQ(doc.previousSibling(kids[kids.size() / 2]), kids[kids.size() / 2 - 1]);
        }
    }
    EXPECT_EQ(doc.nextSibling(doc.children(group).back()), kNoArt);
    EXPECT_EQ(doc.previousSibling(doc.firstChild(group)), kNoArt);
    EXPECT_EQ(doc.lastChild(made[0]), kNoArt);  // a path has no members
}

TEST_F(TreeTest, DisposedIdsStayDeadAndAreNeverReused) {
    ArtId a = rect(0);
    ArtId inner = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, group);
    ArtId deep = doc.newPath(rectangleSegments({0, 0, 1, 1}), true, PaintOrder::InsideOnTop, inner);
    ASSERT_TRUE(doc.dispose(inner));
    EXPECT_FALSE(doc.exists(inner));
    EXPECT_FALSE(doc.exists(deep));
    // Every operation on dead art does nothing and says so.
    EXPECT_FALSE(doc.setName(deep, "x"));
    EXPECT_FALSE(doc.translate(deep, 1, 1));
    EXPECT_FALSE(doc.select(deep));
    EXPECT_EQ(doc.dictionary(deep), nullptr);
    EXPECT_EQ(doc.duplicate(deep, PaintOrder::Above, a), kNoArt);
    EXPECT_FALSE(doc.dispose(deep));
    ArtId fresh = doc.newArt(ArtKind::Group, PaintOrder::Above, a);
    // New ids are larger than earlier ones even when those are dead, so an old id cannot come to
    // mean other art.
    EXPECT_GT(fresh, deep);
    EXPECT_EQ(doc.children(group), (std::vector<ArtId>{fresh, a}));
}

TEST_F(TreeTest, DuplicateIsDeepAndPointsInternalReferencesAtTheCopies) {
    ArtId a = rect(0);
    // b is placed above a, so in the copy kids[0] belongs to b and kids[1] to a.
    ArtId b = rect(20);
    ArtId outside = doc.newArt(ArtKind::Path, PaintOrder::InsideOnBottom, layer);
    Dictionary* d = doc.editDictionary(group);
    Dictionary rec;
    rec.setArt("member", a);
    // The two references differ in where they point: a is inside the duplicated group and outside
    // is not. They sit in a nested dictionary, so the copying has to look through the level below
    // the top one as well.
    rec.setArt("other", outside);
    d->setDictionary("rec", rec);
    doc.editDictionary(b)->setString("k", "v");
    doc.setName(a, "Part");

    ArtId copy = doc.duplicate(group, PaintOrder::Below, group);
    ASSERT_NE(copy, kNoArt);
    EXPECT_EQ(doc.nextSibling(group), copy);
    auto kids = doc.children(copy);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_NE(kids[0], b);
    EXPECT_EQ(doc.segments(kids[1]), doc.segments(a));
    EXPECT_EQ(doc.name(kids[1]), "Part");  // copies keep names
    EXPECT_EQ(doc.dictionary(kids[0])->getString("k"), "v");

    const Dictionary* r = doc.dictionary(copy)->getDictionary("rec");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getArt("member"), kids[1]);
    EXPECT_EQ(r->getArt("other"), outside);

    // Deep: changing the copy leaves the original alone.
    doc.editDictionary(kids[0])->setString("k", "changed");
    doc.translate(copy, 5, 0);
    EXPECT_EQ(doc.dictionary(b)->getString("k"), "v");
    EXPECT_EQ(doc.segments(b).front().p.x, 20.0);
}

TEST_F(TreeTest, ReorderMovesAcrossParentsButNeverIntoItself) {
    ArtId a = rect(0);
    ArtId other = doc.newArt(ArtKind::Group, PaintOrder::InsideOnBottom, layer);
    EXPECT_TRUE(doc.reorder(a, PaintOrder::InsideOnTop, other));
    EXPECT_EQ(doc.parent(a), other);
    EXPECT_TRUE(doc.children(group).empty());
    // The three refused moves from here on would make other its own ancestor: into itself, into a
    // group it holds, and beside a path it holds, whose parent is other again.
    EXPECT_FALSE(doc.reorder(other, PaintOrder::InsideOnTop, other));
    ArtId inner = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, other);
    EXPECT_FALSE(doc.reorder(other, PaintOrder::InsideOnTop, inner));
    EXPECT_FALSE(doc.reorder(other, PaintOrder::Above, a));  // a is inside other
    // Reordering within the same parent.
    EXPECT_TRUE(doc.reorder(inner, PaintOrder::Below, a));
    EXPECT_EQ(doc.children(other), (std::vector<ArtId>{a, inner}));
}

TEST_F(TreeTest, LockedOrHiddenDestinationsRefuseNewArt) {
    doc.setLocked(layer, true);
    EXPECT_EQ(doc.newArt(ArtKind::Path, PaintOrder::Above, kNoArt), kNoArt);
    // The lock is on the layer, not on the group, but it covers what lies below it.
    EXPECT_EQ(doc.newPath(rectangleSegments({0, 0, 1, 1}), true, PaintOrder::InsideOnTop, group), kNoArt);
    doc.setLocked(layer, false);
    doc.setHidden(group, true);
    EXPECT_EQ(doc.newArt(ArtKind::Path, PaintOrder::InsideOnTop, group), kNoArt);
    // Above the hidden group means inside its layer, which is visible and unlocked by now, so this
    // is accepted.
    EXPECT_NE(doc.newArt(ArtKind::Path, PaintOrder::Above, group), kNoArt);
}

TEST_F(TreeTest, LayersKeepTheirOrderAndTheLastOneStays) {
    ArtId second = doc.newLayer("Layer 2");
    EXPECT_EQ(doc.layers(), (std::vector<ArtId>{second, layer}));
    EXPECT_TRUE(doc.isLayer(second));
    EXPECT_EQ(doc.findLayer("Layer 2"), second);
    EXPECT_TRUE(doc.reorder(second, PaintOrder::Below, layer));
    EXPECT_EQ(doc.layers(), (std::vector<ArtId>{layer, second}));
    EXPECT_TRUE(doc.setCurrentLayer(second));
    EXPECT_TRUE(doc.dispose(second));
    // When the current layer is disposed of, the remaining one becomes current; it is then the
    // last and cannot be disposed of.
    EXPECT_EQ(doc.currentLayer(), layer);
    EXPECT_FALSE(doc.dispose(layer));
}

TEST_F(TreeTest, NamesAreMadeUniqueWithANumberSuffix) {
    struct Case { std::string wanted; std::string expected; };
    // The art of each case stays in the document, so the order of the cases matters. The number is
    // added to the whole wanted name: "Qor Surface 2" is taken by the second case, and asking for
    // it gives "Qor Surface 2 2", not "Qor Surface 4". Empty names are not made unique.
    const Case cases[] = {
        {"Qor Surface", "Qor Surface"},
        {"Qor Surface", "Qor Surface 2"},
        {"Qor Surface", "Qor Surface 3"},
        {"Qor Surface*", "Qor Surface*"},
        {"Qor Surface 2", "Qor Surface 2 2"},
        {"", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        ArtId a = rect(0);
        ASSERT_TRUE(doc.setName(a, c.wanted));
        EXPECT_EQ(doc.name(a), c.expected) << c.wanted;
    }
    // Renaming to its own name keeps it; a freed name can be taken again.
    ArtId first = doc.findByName("Qor Surface").front();
    EXPECT_TRUE(doc.setName(first, "Qor Surface"));
    EXPECT_EQ(doc.name(first), "Qor Surface");
    doc.dispose(first);
    ArtId next = rect(0);
    doc.setName(next, "Qor Surface");
    EXPECT_EQ(doc.name(next), "Qor Surface");

    // A renamed art frees its old name; a copy holds its original's; a restored document its own names.
    doc.setName(next, "Qor Cap");
    ArtId again = rect(0);
    doc.setName(again, "Qor Surface");
    EXPECT_EQ(doc.name(again), "Qor Surface");
    const auto snap = doc.snapshot();
    doc.duplicate(again, PaintOrder::Above, again);
    ArtId third = rect(0);
    doc.setName(third, "Qor Surface");
    // The copy keeps the plain name and takes no number of its own. Numbers 2 and 3 are still held
    // from the cases above, so the next is 4.
    EXPECT_EQ(doc.name(third), "Qor Surface 4");
    doc.restore(snap);
    ArtId fourth = rect(0);
    doc.setName(fourth, "Qor Surface");
    EXPECT_EQ(doc.name(fourth), "Qor Surface 4");
    doc.setName(fourth, "Qor Cap");
    EXPECT_EQ(doc.name(fourth), "Qor Cap 2");
}

// The number given is always the smallest free one, whichever way a numbered name was freed: disposed,
// renamed, inside a disposed group, or taken back by restoring an earlier state; duplicates keep names.
TEST_F(TreeTest, NumberedNamesReuseTheSmallestFreeNumber) {
    std::vector<ArtId> panels;
    for (int i = 0; i < 6; ++i) {
        panels.push_back(rect(0));
        doc.setName(panels.back(), "Qor panel");
    }
    EXPECT_EQ(doc.name(panels[5]), "Qor panel 6");
    // fresh asks for the name on a new rectangle and returns what it was given; the rectangle
    // stays, so each call uses up a number.
    auto fresh = [&] {
        ArtId a = rect(0);
        doc.setName(a, "Qor panel");
        return doc.name(a);
    };
    doc.dispose(panels[3]);  // "Qor panel 4"
    EXPECT_EQ(fresh(), "Qor panel 4");
    doc.setName(panels[1], "elsewhere");  // "Qor panel 2"
    EXPECT_EQ(fresh(), "Qor panel 2");
    EXPECT_EQ(fresh(), "Qor panel 7");

    // This group hides the fixture's member of the same name within the test, while rect, and so
    // fresh, still places its art in the fixture's group.
    ArtId group = doc.newArt(ArtKind::Group, PaintOrder::Above, kNoArt);
    doc.reorder(panels[2], PaintOrder::InsideOnTop, group);  // "Qor panel 3"
    ArtId copy = doc.duplicate(group, PaintOrder::Above, group);
    EXPECT_EQ(doc.findByName("Qor panel 3").size(), 2u);
    doc.dispose(copy);
    EXPECT_EQ(fresh(), "Qor panel 8");  // the original still holds 3
    const DocumentSnapshot before = doc.snapshot();
    doc.dispose(group);
    EXPECT_EQ(fresh(), "Qor panel 3");
    doc.restore(before);  // 3 is back in use, 9 is free again
    EXPECT_EQ(fresh(), "Qor panel 9");
}

TEST_F(TreeTest, AttributesAndTags) {
    ArtId a = rect(0);
    EXPECT_TRUE(doc.setAttribute(a, attr::ClipMask, true));
    EXPECT_TRUE(doc.isClipMask(a));
    EXPECT_EQ(doc.attributes(a) & attr::ClipMask, attr::ClipMask);
    EXPECT_FALSE(doc.setGroupClipped(a, true));  // groups only
    EXPECT_TRUE(doc.setGroupClipped(group, true));
    EXPECT_TRUE(doc.isGroupClipped(group));
    doc.setTag(a, "BBAccumRotation", "0.5");
    EXPECT_EQ(doc.tag(a, "BBAccumRotation"), "0.5");
    EXPECT_TRUE(doc.removeTag(a, "BBAccumRotation"));
    // A tag that is gone shows as a result that tests false, and removing it again reports that
    // there was nothing to remove.
    EXPECT_FALSE(doc.tag(a, "BBAccumRotation"));
    EXPECT_FALSE(doc.removeTag(a, "BBAccumRotation"));
    doc.setNote(a, "screw;M4");
    EXPECT_EQ(doc.note(a), "screw;M4");
    // The note is kept in the art's dictionary under this key, so both ways of reading it give the
    // same text.
    EXPECT_EQ(doc.dictionary(a)->getString("AdobeNoteAttribute"), "screw;M4");
}
