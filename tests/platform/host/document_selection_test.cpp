#include "platform/host/document/document.h"

#include <gtest/gtest.h>

using namespace qorhost;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

namespace {
class SelectionTest : public ::testing::Test {
protected:
    Document doc;
    ArtId layer = doc.currentLayer();
    ArtId group = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    ArtId a = doc.newPath(rectangleSegments({0, 0, 10, 10}), true, PaintOrder::InsideOnTop, group);
    ArtId b = doc.newPath(rectangleSegments({20, 0, 30, 10}), true, PaintOrder::InsideOnBottom, group);
    ArtId loose = doc.newPath(rectangleSegments({50, 0, 60, 10}), true, PaintOrder::InsideOnBottom, layer);
};
}  // namespace

TEST_F(SelectionTest, ListIsTopDownPreOrderWithContainers) {
    doc.select(b);
    doc.select(loose);
    EXPECT_EQ(doc.selection(), (std::vector<ArtId>{layer, group, b, loose}));
    EXPECT_TRUE(doc.isSelected(group));
    EXPECT_FALSE(doc.isFullySelected(group));
    doc.select(a);
    EXPECT_TRUE(doc.isFullySelected(group));
    EXPECT_EQ(doc.attributes(group) & attr::FullySelected, attr::FullySelected);
    // Deselecting a container deselects its members.
    doc.deselect(group);
    EXPECT_FALSE(doc.isSelected(a));
    EXPECT_EQ(doc.selection(), (std::vector<ArtId>{layer, loose}));
    doc.deselectAll();
    EXPECT_FALSE(doc.hasSelection());
    EXPECT_TRUE(doc.selection().empty());
}

TEST_F(SelectionTest, PartialSegmentSelectionSelectsButNotFully) {
    ASSERT_TRUE(doc.setSegmentSelection(a, 1, segsel::Anchor));
    ASSERT_TRUE(doc.setSegmentSelection(a, 2, segsel::Out));  // a handle alone
    EXPECT_TRUE(doc.isSelected(a));
    EXPECT_FALSE(doc.isFullySelected(a));
    EXPECT_EQ(doc.selection(), (std::vector<ArtId>{layer, group, a}));
    EXPECT_FALSE(doc.setSegmentSelection(a, 4, segsel::Anchor));

    // Only selected anchors move, with their handles; a handle selected alone stays.
    auto before = doc.segments(a);
    ASSERT_TRUE(doc.transformSelectedAnchors(a, TransformMatrix::translation(5, 7)));
    auto after = doc.segments(a);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1].offsetBy({5, 7}));
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);

    // Reversing keeps the selection with its points, handles changing sides.
    ASSERT_TRUE(doc.reverse(a));
    auto sel = doc.segmentSelection(a);
    EXPECT_EQ(sel[3], segsel::Anchor);
    EXPECT_EQ(sel[2], segsel::In);
}

TEST_F(SelectionTest, SelectingInsideAnEditGroupSelectsThePluginArt) {
    ArtId obj = doc.newPluginArt("Qor Transformation", PaintOrder::InsideOnTop, layer);
    ArtId edit = doc.editGroup(obj);
    ArtId result = doc.resultGroup(obj);
    ArtId src = doc.newPath(rectangleSegments({0, 0, 5, 5}), true, PaintOrder::InsideOnTop, edit);
    ArtId shown = doc.newPath(rectangleSegments({0, 0, 5, 5}), true, PaintOrder::InsideOnTop, result);
    doc.select(src);
    EXPECT_TRUE(doc.isSelected(obj));
    EXPECT_TRUE(doc.isFullySelected(obj));
    EXPECT_EQ(doc.selection(), (std::vector<ArtId>{layer, obj, edit, src}));
    // Result art is never selected, not even by selecting the plug-in art.
    EXPECT_FALSE(doc.select(shown));
    doc.deselectAll();
    doc.select(obj);
    EXPECT_TRUE(doc.isSelected(src));
    EXPECT_FALSE(doc.isSelected(shown));
    EXPECT_FALSE(doc.isSelected(result));
}

TEST_F(SelectionTest, DuplicatesComeOutSelectedLikeTheirOriginalAndDisposalUpdatesContainers) {
    doc.select(a);
    ArtId copy = doc.duplicate(a, PaintOrder::Below, a);
    EXPECT_TRUE(doc.isSelected(copy));
    doc.deselect(copy);
    doc.dispose(a);
    EXPECT_FALSE(doc.isSelected(group));
    EXPECT_FALSE(doc.hasSelection());
}

TEST_F(SelectionTest, SelectAllSkipsLockedAndHiddenArt) {
    doc.setLocked(loose, true);
    doc.setHidden(b, true);
    doc.selectAll();
    EXPECT_TRUE(doc.isSelected(a));
    EXPECT_FALSE(doc.isSelected(b));
    EXPECT_FALSE(doc.isSelected(loose));
    EXPECT_FALSE(doc.isFullySelected(group));
}

// Locked or hidden art is never selected, whether it is locked or hidden itself or lies in a locked or hidden
// group or layer: selecting it does nothing, and locking or hiding it (or what holds it) deselects it.
TEST_F(SelectionTest, LockedAndHiddenArtIsNeverSelected) {
    const ArtId other = doc.newLayer("Other");
    const ArtId far = doc.newPath(rectangleSegments({80, 0, 90, 10}), true, PaintOrder::InsideOnTop, other);
    struct Case {
        const char* what;
        ArtId holder;
        std::uint32_t bit;
    };
    const Case cases[] = {{"locked path", a, attr::Locked},     {"hidden path", a, attr::Hidden},
                          {"locked group", group, attr::Locked}, {"hidden group", group, attr::Hidden},
                          {"locked layer", layer, attr::Locked}, {"hidden layer", layer, attr::Hidden}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.select(a);
        doc.select(far);
        ASSERT_TRUE(doc.isSelected(a));
        doc.setAttribute(c.holder, c.bit, true);
        EXPECT_FALSE(doc.isSelected(a));
        EXPECT_EQ(doc.segmentSelection(a), std::vector<std::uint8_t>(4, segsel::None));
        EXPECT_EQ(doc.selection(), (std::vector<ArtId>{other, far})) << "art elsewhere stays selected";

        EXPECT_FALSE(doc.select(a));
        EXPECT_FALSE(doc.setSegmentSelection(a, 0, segsel::Anchor));
        EXPECT_FALSE(doc.isSelected(a));
        doc.deselectAll();
        doc.setAttribute(c.holder, c.bit, false);
    }

    // A group with a locked member: selecting the group passes over the member, and the group is selected
    // but not fully, so that no one takes it as a whole.
    doc.setLocked(b, true);
    EXPECT_TRUE(doc.select(group));
    EXPECT_TRUE(doc.isSelected(a));
    EXPECT_FALSE(doc.isSelected(b));
    EXPECT_TRUE(doc.isSelected(group));
    EXPECT_FALSE(doc.isFullySelected(group));
    EXPECT_EQ(doc.selection(), (std::vector<ArtId>{layer, group, a}));
}

TEST_F(SelectionTest, ObserversHearSelectionChanges) {
    struct Count : DocumentObserver {
        int n = 0;
        void selectionChanged(Document&) override { ++n; }
    } count;
    doc.addObserver(&count);
    std::uint64_t rev = doc.revision();
    doc.select(a);
    doc.deselectAll();
    EXPECT_EQ(count.n, 2);
    EXPECT_EQ(doc.revision(), rev);  // selection is not a content change
    doc.removeObserver(&count);
    doc.select(a);
    EXPECT_EQ(count.n, 2);
}
