// Adaptive clipping paths: recorded once beside the object's source, rebuilt to follow the object.

#include "objects_fixture.h"

#include "platform/host/runtime/host_edits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace objectstest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;
using qor::TransformationRecord;

class AdaptiveMaskTest : public ObjectsTest {
protected:
    AdaptiveMaskTest() { gGlobals.xformPreview = false; }

    // An object of a 100 x 50 rectangle inside a clipping group whose clip is that same rectangle.
    void build() {
        run([&] { current().deselectAll(); });
        rect(200, 300, 300, 350);
        object = createObject();
        run([&] {
            group = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, object);
            object.reorder(hdi::core::kPlaceInsideOnBottom, group);
            clip = Art(doc.newPath({{{200, 300}, {200, 300}, {200, 300}, true},
                                    {{300, 300}, {300, 300}, {300, 300}, true},
                                    {{300, 350}, {300, 350}, {300, 350}, true},
                                    {{200, 350}, {200, 350}, {200, 350}, true}},
                                   true, qorhost::PaintOrder::InsideOnTop, group.id()));
            hdi::core::PathStyle s;
            s.stroke.on = true;
            s.stroke.width = 3;
            clip.path().setStyle(s);
            clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
            group.setGroupClipped(true);
            plugin().objects.currentRecord.art = object;
        });
    }
    Art clipNow() const {
        for (const Art& c : group.children())
            if (c.hasAttribute(hdi::core::kArtClipMaskAttr)) return c;
        return Art();
    }
    void edit(const std::function<void(TransformationRecord&)>& f) {
        TransformationRecord r = qor::readTransformationRecord(object);
        f(r);
        writeRecord(object, r);
    }
    static std::vector<ArtboardPoint> sortedPoints(std::vector<ArtboardPoint> v) {
        std::sort(v.begin(), v.end(), [](ArtboardPoint a, ArtboardPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return v;
    }

    Art object, group, clip;
};

TEST_F(AdaptiveMaskTest, TheClipTakesTheObjectsWayTurnsAndMovesIncluded) {
    build();
    bool made = false;
    run([&] {
        made = plugin().makeAdaptiveMask(object);
        plugin().rebuildAdaptiveMask(object);
    });
    ASSERT_TRUE(made);
    Dictionary mask;
    ASSERT_TRUE(qor::artSubDictionary(group, "mvQorMaskDict", false, mask));
    Array clipPaths;
    ASSERT_TRUE(mask.getArray("clipPaths", clipPaths));
    EXPECT_EQ(clipPaths.size(), 1);

    // The clip was the source's outline; whatever the record does, it stays the result's outline.
    const std::vector<std::function<void(TransformationRecord&)>> edits{
        [](TransformationRecord& r) { r.orientation = qor::kQorLeft; },
        [](TransformationRecord& r) { r.orientation = qor::kQorTopRight; },
        [](TransformationRecord& r) { r.operations = {{1, 2, 30, ""}, {2, 1, 25, ""}, {1, 1, -20, ""}}; },
        [](TransformationRecord& r) { r.orientation = qor::kQorBottomLeft; },
        [](TransformationRecord& r) { r.anchorOffset = {30, -10}; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        edit(edits[i]);
        const Art now = clipNow();
        ASSERT_FALSE(now.isEmpty());
        EXPECT_NE(now, clip);
        EXPECT_EQ(group.children().front(), now);
        expectPointsNear(sortedPoints(anchors(now)), sortedPoints(allAnchors(object.pluginGroup().resultArt())), 1e-6);
        EXPECT_EQ(now.path().style().stroke.width, 3);
        EXPECT_TRUE(now.path().isClosed());
    }
    // Moving the source moves the clip with the result.
    run([&] { object.pluginGroup().editArt().firstChild().translate(10, 0); });
    expectPointsNear(sortedPoints(anchors(clipNow())), sortedPoints(allAnchors(object.pluginGroup().resultArt())), 1e-6);
    EXPECT_TRUE(clipNow().isSelected());  // the object is selected, so is its clip
}

// A clip drawn round what an object on a projected face shows, made adaptive there: it stays where it was
// drawn, and it is the result's outline in every orientation the object takes afterwards, the flat one too.
TEST_F(AdaptiveMaskTest, AClipMadeOnAProjectedFaceFollowsFromWhereItWasDrawn) {
    for (const std::int64_t start : {qor::kQorLeft, qor::kQorTopRight, qor::kQorBottomLeft}) {
        SCOPED_TRACE(start);
        build();
        edit([&](TransformationRecord& r) { r.orientation = start; r.operations = {{1, 3, 15, ""}, {2, 1, 20, ""}}; });
        // The clip is redrawn on the result's outline as it shows now.
        run([&] {
            auto points = clip.path().segPoints();
            const std::vector<ArtboardPoint> shows = anchors(object.pluginGroup().resultArt().firstChild());
            ASSERT_EQ(shows.size(), points.size());
            for (std::size_t i = 0; i < points.size(); ++i) points[i] = hdi::core::ArtboardSegPoint(shows[i], true);
            clip.path().setSegPoints(points, 0);
            plugin().makeAdaptiveMask(object);
            plugin().rebuildAdaptiveMask(object);
        });
        expectPointsNear(sortedPoints(anchors(clipNow())), sortedPoints(allAnchors(object.pluginGroup().resultArt())), 1e-3);
        for (const std::int64_t then : {std::int64_t{qor::kFront}, std::int64_t{qor::kQorRight}, start}) {
            SCOPED_TRACE(then);
            edit([&](TransformationRecord& r) { r.orientation = then; });
            expectPointsNear(sortedPoints(anchors(clipNow())), sortedPoints(allAnchors(object.pluginGroup().resultArt())), 1e-3);
        }
        run([&] { group.dispose(); });
    }
}

// A record another program saved with whole numbers as integers: the clip follows the result as with reals.
TEST_F(AdaptiveMaskTest, WholeNumbersStoredAsIntegersReadAsTheirValues) {
    build();
    int converted = 0;
    std::function<void(qorsuite::DictValue&)> toIntegers = [&](qorsuite::DictValue& v) {
        if (v.type == qorsuite::DictValue::Type::Real && v.real == std::trunc(v.real)) {
            v = qorsuite::DictValue::ofInteger(static_cast<std::int64_t>(v.real));
            ++converted;
        }
        for (auto& e : v.array) toIntegers(e);
        for (auto& [key, e] : v.dictionary) toIntegers(e);
    };
    run([&] {
        ASSERT_TRUE(plugin().makeAdaptiveMask(object));
        Dictionary mask;
        ASSERT_TRUE(qor::artSubDictionary(group, "mvQorMaskDict", false, mask));
        qorsuite::DictValue v = mask.value();
        toIntegers(v);
        group.dictionary().setDictionary("mvQorMaskDict", Dictionary::fromValue(v));
    });
    ASSERT_GE(converted, 2 + 4 * 6) << "the centre and six coordinates of each of four points";
    edit([](TransformationRecord& r) { r.orientation = qor::kQorRight; r.operations = {{1, 3, 20, ""}}; });
    const Art now = clipNow();
    ASSERT_NE(now, clip);
    expectPointsNear(sortedPoints(anchors(now)), sortedPoints(allAnchors(object.pluginGroup().resultArt())), 1e-6);
}

TEST_F(AdaptiveMaskTest, ACompoundClipIsRebuiltPathByPath) {
    build();
    run([&] {
        Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove, clip);
        for (int k = 0; k < 3; ++k) {
            const double x = 200 + 35 * k;
            Art(doc.newPath({{{x, 300}, {x, 300}, {x, 300}, true}, {{x + 30, 300}, {x + 30, 300}, {x + 30, 300}, true},
                             {{x + 30, 340}, {x + 30, 340}, {x + 30, 340}, true}},
                            true, qorhost::PaintOrder::InsideOnBottom, compound.id()));
        }
        compound.setAttribute(hdi::core::kArtClipMaskAttr, true);
        clip.dispose();
        clip = compound;
        plugin().makeAdaptiveMask(object);
    });
    edit([](TransformationRecord& r) { r.operations = {{2, 1, 10, ""}}; });
    const Art now = clipNow();
    ASSERT_TRUE(now.isCompoundPath());
    ASSERT_EQ(now.childCount(), 3);
    int k = 0;
    for (const Art& member : now.children()) {
        const double x = 210 + 35 * k++;
        EXPECT_TRUE(member.path().isClosed());
        expectPointsNear(anchors(member), {{x, 300}, {x + 30, 300}, {x + 30, 340}}, 1e-6);
    }
}

TEST_F(AdaptiveMaskTest, MissingPiecesChangeNothingAndAProblemInTheUpdateIsSaidOnce) {
    build();
    const std::size_t alertsBefore = session.alerts().size();
    // Not in a clipping group: nothing written, nothing said.
    run([&] {
        group.setGroupClipped(false);
        EXPECT_FALSE(plugin().makeAdaptiveMask(object));
        group.setGroupClipped(true);
    });
    EXPECT_FALSE(group.dictionary().containsKey("mvQorMaskDict"));
    EXPECT_EQ(session.alerts().size(), alertsBefore);

    run([&] { plugin().makeAdaptiveMask(object); });
    // The group loses its record: every rebuild keeps the clip, and the user hears of it once.
    run([&] { group.dictionary().remove("mvQorMaskDict"); });
    for (int i = 0; i < 3; ++i) run([&] { object.pluginGroup().markDirty(); });
    EXPECT_EQ(clipNow(), clip);
    ASSERT_EQ(session.alerts().size(), alertsBefore + 1);
    EXPECT_EQ(session.alerts().back().text, "Cannot get the clipping path dictionary");

    // A new clip that cannot be made (a locked group takes no new art) leaves the old one in place.
    run([&] {
        plugin().makeAdaptiveMask(object);
        group.setAttribute(hdi::core::kArtLockedAttr, true);
        plugin().rebuildAdaptiveMask(object);
        group.setAttribute(hdi::core::kArtLockedAttr, false);
    });
    EXPECT_EQ(clipNow(), clip);

    // An empty record leaves the clip where it is.
    run([&] {
        plugin().makeAdaptiveMask(object);
        Dictionary mask;
        qor::artSubDictionary(group, "mvQorMaskDict", false, mask);
        mask.setArray("clipPaths", Array());
        object.pluginGroup().markDirty();
    });
    EXPECT_EQ(clipNow(), clip);
}

// A record that cannot be read (a damaged or foreign file) is never used in part: the clip stays as it is
// through every rebuild, and the user hears of it once for the document. Made again, the record is whole.
TEST_F(AdaptiveMaskTest, AClipRecordThatCannotBeReadKeepsTheClipAndIsToldOnce) {
    build();
    const std::size_t alertsBefore = session.alerts().size();
    // The record's arrays are values: a point is changed and put back on the way out.
    const auto editPoint = [](Dictionary& m, int index, const std::function<void(Dictionary&)>& f) {
        Array paths, points;
        Dictionary path, point;
        ASSERT_TRUE(m.getArray("clipPaths", paths) && paths.getDictionary(0, path) && path.getArray("segPts", points) &&
                    points.getDictionary(index, point));
        f(point);
        points.setEntry(index, point);
        path.setArray("segPts", points);
        paths.setEntry(0, path);
        m.setArray("clipPaths", paths);
    };
    const struct {
        const char* what;
        std::function<void(Dictionary&)> damage;
    } cases[] = {
        {"a centre that is a text", [](Dictionary& m) { m.setString("refArtCtrPtX", "abc"); }},
        {"a centre beyond the artboard", [](Dictionary& m) { m.setReal("refArtCtrPtY", 1e30); }},
        {"an anchor offset that is a flag", [](Dictionary& m) { m.setBool("anchorPtOffsetX", true); }},
        {"paths that are a text", [](Dictionary& m) { m.setString("clipPaths", "none"); }},
        {"a path that is a number", [](Dictionary& m) {
             Array paths;
             m.getArray("clipPaths", paths);
             paths.appendEntry(hdi::core::ai::Entry(std::int64_t{4}));
             m.setArray("clipPaths", paths);
         }},
        {"a point whose coordinate is not a number", [&](Dictionary& m) {
             editPoint(m, 2, [](Dictionary& p) { p.setReal("pX", std::numeric_limits<double>::quiet_NaN()); });
         }},
        {"a corner flag that is a text", [&](Dictionary& m) {
             editPoint(m, 0, [](Dictionary& p) { p.setString("corner", "yes"); });
         }},
        // What the record cannot do without, missing: placed from a 0 in its stead, the clip would leave the art.
        {"no centre x", [](Dictionary& m) { m.remove("refArtCtrPtX"); }},
        {"no centre y", [](Dictionary& m) { m.remove("refArtCtrPtY"); }},
        {"no paths", [](Dictionary& m) { m.remove("clipPaths"); }},
        {"a path without its points", [](Dictionary& m) {
             Array paths;
             Dictionary path;
             m.getArray("clipPaths", paths);
             paths.getDictionary(0, path);
             path.remove("segPts");
             paths.setEntry(0, path);
             m.setArray("clipPaths", paths);
         }},
        {"a point without its x", [&](Dictionary& m) { editPoint(m, 1, [](Dictionary& p) { p.remove("pX"); }); }},
        {"a point without a handle", [&](Dictionary& m) { editPoint(m, 3, [](Dictionary& p) { p.remove("outY"); }); }},
    };
    int turn = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run([&] {
            ASSERT_TRUE(plugin().makeAdaptiveMask(object));
            plugin().rebuildAdaptiveMask(object);
            clip = clipNow();
            Dictionary mask;
            ASSERT_TRUE(qor::artSubDictionary(group, "mvQorMaskDict", false, mask));
            c.damage(mask);
        });
        const std::vector<ArtboardPoint> before = anchors(clip);
        edit([&](TransformationRecord& r) { r.operations = {{qor::kMoveOp, 1, 10.0 * ++turn, ""}}; });
        EXPECT_EQ(clipNow(), clip);
        expectPointsNear(anchors(clipNow()), before, 0);
    }
    ASSERT_EQ(session.alerts().size(), alertsBefore + 1);
    EXPECT_EQ(session.alerts().back().text,
              "The adaptive clipping path of one or more Transformations objects cannot be read. Their clipping paths "
              "are kept as they are; \"Make clipping path adaptive\" records them again.");

    // Recorded again where it was drawn, the clip follows the object once more.
    edit([](TransformationRecord& r) { r.operations.clear(); });
    run([&] {
        ASSERT_TRUE(plugin().makeAdaptiveMask(object));
        plugin().rebuildAdaptiveMask(object);
    });
    edit([](TransformationRecord& r) { r.operations = {{qor::kMoveOp, 1, 30, ""}}; });
    EXPECT_NE(clipNow(), clip);
    expectPointsNear(sortedPoints(anchors(clipNow())), sortedPoints(allAnchors(object.pluginGroup().resultArt())), 1e-6);
    EXPECT_EQ(session.alerts().size(), alertsBefore + 1);
}

TEST_F(AdaptiveMaskTest, AStoredClipOfAnotherGroupIsNeverReplaced) {
    build();
    run([&] { plugin().makeAdaptiveMask(object); });
    // Another clipping group whose clip the object's record is made to name (a copy or a damaged file).
    Art otherGroup, otherClip;
    run([&] {
        otherGroup = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, group);
        otherClip = Art(doc.newPath({{{0, 0}, {0, 0}, {0, 0}, true}, {{50, 0}, {50, 0}, {50, 0}, true},
                                     {{50, 50}, {50, 50}, {50, 50}, true}},
                                    true, qorhost::PaintOrder::InsideOnTop, otherGroup.id()));
        otherClip.setAttribute(hdi::core::kArtClipMaskAttr, true);
        otherGroup.setGroupClipped(true);
        Dictionary own;
        qor::artSubDictionary(object, "mvQorMaskDict", false, own);
        own.setArt("clipMaskArt", otherClip);
    });
    edit([](TransformationRecord& r) { r.operations = {{2, 1, 10, ""}}; });
    EXPECT_FALSE(otherClip.isEmpty());
    EXPECT_EQ(otherGroup.childCount(), 1);
    EXPECT_NE(clipNow(), clip);  // the object's own clip followed instead
}

// The host's Clear of the clipping path alone: the object's next rebuild drops the record's reference to it,
// and a clip given to the group again is found through the group.
TEST_F(AdaptiveMaskTest, AClipDeletedByTheHostIsNamedNoMore) {
    build();
    run([&] {
        plugin().makeAdaptiveMask(object);
        plugin().rebuildAdaptiveMask(object);
    });
    const auto named = [&]() -> std::optional<qorhost::ArtId> {
        const qorhost::Dictionary* d = doc.dictionary(object.id());
        const qorhost::Dictionary* mask = d ? d->getDictionary("mvQorMaskDict") : nullptr;
        return mask ? mask->getArt("clipMaskArt") : std::nullopt;
    };
    const Art shown = clipNow();
    ASSERT_EQ(named(), shown.id());
    run([&] { current().deselectAll(); });
    run([&] { Art(shown).select(); });
    std::string why;
    ASSERT_TRUE(session.edit("Clear", qorhost::edits::remove, &why)) << why;
    EXPECT_FALSE(doc.exists(shown.id()));
    // The object moved by the host is rebuilt.
    run([&] { current().deselectAll(); });
    run([&] { object.select(); });
    ASSERT_TRUE(session.transform("Move", [](qorhost::Document& d) { return qorhost::edits::move(d, 10, 0); }, &why)) << why;
    EXPECT_FALSE(named().has_value());
}

}  // namespace
}  // namespace objectstest
