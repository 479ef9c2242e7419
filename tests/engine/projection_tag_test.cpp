/*
 * Writes the view of a projection into an art object's dictionary as a tag, reads it back, damages
 * it on purpose and removes it, checking each outcome against a live engine host. The fixture
 * supplies two views that differ in tilt, turn and spin, so a value read back shows whether it
 * came from the tag or from the fallback view. Reading is not passive: a tag whose recorded path
 * length is too far from the path's real one is deleted by the read. The tests therefore call
 * readArtProjectionTag first and ask hasTag afterwards, and write a new tag before each new case.
 */
#include "engine/projection_tag.h"
#include "engine_host_fixture.h"
#include "platform/framework/ai_dictionary.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

using hdi::core::Art;
using hdi::core::ai::Dictionary;
using qor::Projection;

namespace {

class ProjectionTag : public enginetest::EngineHostTest {
protected:
    // The view that gets written: tilt 35.26439, turn 45, spin 0.
    Projection iso = qor::makeProjection(35.26439, 45, 0);
    // The fallback handed to the reader. It shares no view value with iso, so a spin of 5 in a
    // result can only have come from here.
    Projection current = qor::makeProjection(20, 30, 5);

    // Returns a dictionary that still refers to the art's own entry, so a set or remove on the
    // result changes the stored tag. The tests use this to damage tags. The lookup result is not
    // checked, so presence has to be asked through hasTag.
    Dictionary tagOf(const Art& a) {
        Dictionary t;
        a.dictionary().getDictionary(qor::kArtTagKey, t);
        return t;
    }
    bool hasTag(const Art& a) { return a.dictionary().containsKey(qor::kArtTagKey); }
};

}  // namespace

TEST_F(ProjectionTag, WritesEveryKeyOfTheRecord) {
    const Projection r = qor::rotateProjection(iso, qor::kAxisY, 90, hdi::core::kUnsetPoint);
    // The perimeter is 2 * (30 + 10) = 80, the value expected under mvPathLength below.
    Art a = rect(0, 0, 30, 10);
    qor::writeArtProjectionTag(a, r, 12.5, false);
    Dictionary t = tagOf(a);
    struct Row { const char* key; double want; };
    const Row rows[] = {
        {"mvTilt", r.viewTilt}, {"mvTurn", r.viewTurn}, {"mvSpin", r.viewSpin},
        {"mvXaxis", r.xAxis.asDegrees()}, {"mvYaxis", r.yAxis.asDegrees()}, {"mvZaxis", r.zAxis.asDegrees()},
        {"mvXscaler", r.xScale}, {"mvYscaler", r.yScale}, {"mvZscaler", r.zScale},
        {"mvExtrude", 12.5}, {"mvPathLength", 80},
    };
    for (const Row& row : rows) {
        // Starts at -1 because some wanted values are 0, the spin for one. A read that left v
        // untouched would otherwise pass.
        double v = -1;
        EXPECT_TRUE(t.getReal(row.key, v)) << row.key;
        EXPECT_NEAR(v, row.want, 1e-4) << row.key;  // reals are kept in single precision
    }
    // Starts as the opposite of the written flag, so false must come from the tag.
    bool f = true;
    EXPECT_TRUE(t.getBool("mvForeshorten", f));
    EXPECT_FALSE(f);
    // Eleven reals and one flag. An extra key written by mistake fails here even if the others are
    // right.
    EXPECT_EQ(t.count(), 12);
}

TEST_F(ProjectionTag, WritingTwiceKeepsOneTagWithTheSecondValuesAndForeignKeys) {
    Art a = rect(0, 0, 10, 10);
    qor::writeArtProjectionTag(a, iso, 0, true);
    // Puts a key into the stored tag that the writer does not know. It survives the second write
    // only if the writer updates the existing dictionary instead of replacing it.
    tagOf(a).setString("someoneElse", "kept");
    qor::writeArtProjectionTag(a, current, 4, true);
    Dictionary t = tagOf(a);
    double tilt = 0, depth = 0;
    t.getReal("mvTilt", tilt);
    t.getReal("mvExtrude", depth);
    EXPECT_NEAR(tilt, 20, 1e-5);
    EXPECT_EQ(depth, 4);
    std::string s;
    EXPECT_TRUE(t.getString("someoneElse", s));
    // Counts the entries of the art's dictionary, not of the tag: a second write must not add a
    // second tag beside the first.
    EXPECT_EQ(a.dictionary().count(), 1);
}

TEST_F(ProjectionTag, WritingRemovesTheHostsAccumulatedRotationOnEveryKind) {
    Art path = rect(0, 0, 10, 10);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
    rect(0, 0, 5, 5, false).reorder(hdi::core::kPlaceInsideOnTop, compound);
    rect(0, 0, 5, 5, false).reorder(hdi::core::kPlaceInsideOnTop, group);
    // The loop copies handles, not art, so the tags written here are still found on group and
    // compound afterwards.
    for (Art a : {path, group, compound}) {
        doc.setTag(a.id(), qor::kBoundsRotationTag, "0.5");
        qor::writeArtProjectionTag(a, iso, 0, true);
        EXPECT_FALSE(doc.tag(a.id(), qor::kBoundsRotationTag).has_value()) << a.artType();
        EXPECT_TRUE(qor::readArtProjectionTag(a, current).valid) << a.artType();
    }
    // A group's tag records no length; a compound path's records its first member's.
    EXPECT_FALSE(tagOf(group).containsKey("mvPathLength"));
    double len = 0;
    EXPECT_TRUE(tagOf(compound).getReal("mvPathLength", len));
    // The only member is a 5 by 5 rectangle, so its perimeter of 20 is expected.
    EXPECT_NEAR(len, 20, 1e-5);
    // An empty handle is ignored.
    qor::writeArtProjectionTag(Art(), iso, 0, true);
}

TEST_F(ProjectionTag, ReadingGivesTheTagOrTheCurrentView) {
    Art a = rect(0, 0, 10, 10);
    // With no tag the result is still usable: angles come from the passed view, depth is 0 and
    // foreshortening is on. Callers must look at valid to tell this from a real tag.
    qor::ArtProjectionTag none = qor::readArtProjectionTag(a, current);
    EXPECT_FALSE(none.valid);
    EXPECT_NEAR(none.tilt, 20, 1e-9);
    EXPECT_NEAR(none.turn, current.viewTurn, 1e-9);
    EXPECT_EQ(none.spin, 5);
    EXPECT_EQ(none.depth, 0);
    EXPECT_TRUE(none.foreshorten);

    qor::writeArtProjectionTag(a, iso, 7, false);
    const qor::ArtProjectionTag t = qor::readArtProjectionTag(a, current);
    EXPECT_TRUE(t.valid);
    EXPECT_NEAR(t.tilt, 35.26439, 1e-5);
    EXPECT_NEAR(t.turn, 45, 1e-5);
    EXPECT_EQ(t.spin, 0);
    EXPECT_EQ(t.depth, 7);
    EXPECT_FALSE(t.foreshorten);
}

TEST_F(ProjectionTag, AnIncompleteTagReadsFalseWithWhatItHad) {
    Art a = rect(0, 0, 10, 10);
    qor::writeArtProjectionTag(a, iso, 0, true);
    // One missing angle makes the whole tag invalid, but the fallback works per entry: tilt and
    // turn still come from the tag and only the spin becomes the current view's 5.
    tagOf(a).remove("mvSpin");
    const qor::ArtProjectionTag t = qor::readArtProjectionTag(a, current);
    EXPECT_FALSE(t.valid);
    EXPECT_NEAR(t.tilt, 35.26439, 1e-5);
    EXPECT_NEAR(t.turn, 45, 1e-5);
    EXPECT_EQ(t.spin, 5);
    // A damaged entry (not a number) counts as absent.
    tagOf(a).setReal("mvSpin", 0);
    // The spin was put back just before, so the turn is the only bad entry and alone accounts for
    // the invalid result.
    tagOf(a).setReal("mvTurn", std::numeric_limits<double>::quiet_NaN());
    const qor::ArtProjectionTag d = qor::readArtProjectionTag(a, current);
    EXPECT_FALSE(d.valid);
    EXPECT_NEAR(d.turn, current.viewTurn, 1e-9);
}

TEST_F(ProjectionTag, AChangedPathLengthInvalidatesTheTag) {
    struct Row { double factor; bool valid; bool kept; };
    // There are two limits. The perimeter is 300: factor 1.01 makes it 303, which invalidates and
    // deletes the tag, while 1.0005 makes it 300.15, which invalidates it but leaves it in place.
    // Factor 0.98 gives 294 and shows that shrinking counts as well.
    const Row rows[] = {{1.0, true, true}, {1.01, false, false}, {1.0005, false, true}, {0.98, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.factor);
        Art a = rect(0, 0, 100, 50);
        qor::writeArtProjectionTag(a, iso, 0, true);
        a.scale(r.factor, r.factor, {0, 0});
        // This read must come before the hasTag check, because the read is what deletes a stale
        // tag.
        EXPECT_EQ(qor::readArtProjectionTag(a, current).valid, r.valid);
        EXPECT_EQ(hasTag(a), r.kept);
        a.dispose();
    }
    // A recorded length of 0 removes the tag.
    Art z = rect(0, 0, 10, 10);
    qor::writeArtProjectionTag(z, iso, 0, true);
    tagOf(z).setReal("mvPathLength", 0);
    EXPECT_FALSE(qor::readArtProjectionTag(z, current).valid);
    EXPECT_FALSE(hasTag(z));
}

TEST_F(ProjectionTag, RemovingWorksOnPathsAndCompoundPathsOnly) {
    Art a = rect(0, 0, 10, 10);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    rect(0, 0, 5, 5, false).reorder(hdi::core::kPlaceInsideOnTop, group);
    Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
    rect(0, 0, 5, 5, false).reorder(hdi::core::kPlaceInsideOnTop, compound);
    for (Art x : {a, group, compound}) qor::writeArtProjectionTag(x, iso, 0, true);
    // A group is refused and keeps its tag, although writing to it was allowed.
    EXPECT_FALSE(qor::removeArtProjectionTag(group));
    EXPECT_TRUE(hasTag(group));
    EXPECT_TRUE(qor::removeArtProjectionTag(a));
    // The result tells whether a tag was there to remove, so a second call returns false.
    EXPECT_FALSE(qor::removeArtProjectionTag(a));
    EXPECT_TRUE(qor::removeArtProjectionTag(compound));
    EXPECT_FALSE(hasTag(compound));
    EXPECT_FALSE(qor::removeArtProjectionTag(Art()));
}

// Another program, or a hand-edited file, may store a whole number as an integer where the tag holds a real:
// it reads as its value, on a path (its length compared as the real's) and on a group. A real where the flag
// is stored still counts as absent.
TEST_F(ProjectionTag, WholeNumbersStoredAsIntegersReadAsTheirValues) {
    Art path = rect(0, 0, 100, 50);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    rect(0, 0, 5, 5, false).reorder(hdi::core::kPlaceInsideOnTop, group);
    for (Art a : {path, group}) {
        SCOPED_TRACE(a.artType());
        qor::writeArtProjectionTag(a, iso, 7.5, false);
        Dictionary t = tagOf(a);
        t.setInteger("mvTilt", 30);
        t.setInteger("mvTurn", -120);
        t.setInteger("mvSpin", 0);
        t.setInteger("mvExtrude", 24);
        // Only the path has a recorded length. 300 is 2 * (100 + 50), equal to the real perimeter,
        // so the tag stays valid.
        if (t.containsKey("mvPathLength")) t.setInteger("mvPathLength", 300);
        const qor::ArtProjectionTag got = qor::readArtProjectionTag(a, current);
        EXPECT_TRUE(got.valid);
        EXPECT_EQ(got.tilt, 30);
        EXPECT_EQ(got.turn, -120);
        EXPECT_EQ(got.spin, 0);
        EXPECT_EQ(got.depth, 24);
        EXPECT_FALSE(got.foreshorten);
        EXPECT_TRUE(hasTag(a)) << "a length equal to the path's keeps the tag";
    }
    // A whole length 1 % off the path's is as stale as the real would be; 0.05 % off only reads false.
    const struct {
        std::int64_t length;
        bool kept;
    } lengths[] = {{303, false}, {0, false}};
    for (const auto& l : lengths) {
        // Written anew for each length because the read in the previous pass deleted the tag.
        qor::writeArtProjectionTag(path, iso, 0, true);
        tagOf(path).setInteger("mvPathLength", l.length);
        EXPECT_FALSE(qor::readArtProjectionTag(path, current).valid) << l.length;
        EXPECT_EQ(hasTag(path), l.kept) << l.length;
    }
    // The perimeter is 30000, so a whole number can be slightly wrong: 30010 is about 0.03 percent
    // off. On a perimeter of 300 a difference of one is already 0.33 percent.
    Art longer = rect(0, 0, 10000, 5000);
    qor::writeArtProjectionTag(longer, iso, 0, true);
    tagOf(longer).setInteger("mvPathLength", 30010);
    EXPECT_FALSE(qor::readArtProjectionTag(longer, current).valid);
    EXPECT_TRUE(hasTag(longer));

    // Beyond the bounds of an angle (ten turns) or of a depth (the artboard), whole or real, and the host's clamp
    // of an infinity: absent. At the bounds: read.
    const float clamp = std::numeric_limits<float>::max();
    // Angles and depth fail differently. An angle out of bounds falls back to the current view and
    // makes the tag invalid, as a spin of 3601 gives 5 and false. A depth out of bounds becomes 0
    // and the tag remains valid.
    const struct {
        const char* what;
        std::function<void(Dictionary&)> set;
        bool valid;
        double tilt, spin, depth;
    } bounds[] = {
        {"a spin of ten turns", [](Dictionary& t) { t.setInteger("mvSpin", -3600); }, true, 35.26439, -3600, 7},
        {"a spin past ten turns", [](Dictionary& t) { t.setInteger("mvSpin", 3601); }, false, 35.26439, 5, 7},
        {"a clamped tilt", [&](Dictionary& t) { t.setReal("mvTilt", clamp); }, false, 20, 5, 7},
        {"a huge whole tilt", [](Dictionary& t) { t.setInteger("mvTilt", std::numeric_limits<std::int64_t>::min()); },
         false, 20, 5, 7},
        {"a depth at the artboard's bound", [](Dictionary& t) { t.setInteger("mvExtrude", -1000000); }, true, 35.26439,
         0, -1e6},
        {"a depth past it", [](Dictionary& t) { t.setInteger("mvExtrude", 1000001); }, true, 35.26439, 0, 0},
        {"a clamped depth", [&](Dictionary& t) { t.setReal("mvExtrude", -clamp); }, true, 35.26439, 0, 0},
    };
    for (const auto& row : bounds) {
        SCOPED_TRACE(row.what);
        // The group has no recorded length, so only the entry under test can decide the result.
        // Rewriting restores the values changed by the previous row.
        qor::writeArtProjectionTag(group, iso, 7, true);
        Dictionary t = tagOf(group);
        row.set(t);
        const qor::ArtProjectionTag got = qor::readArtProjectionTag(group, current);
        EXPECT_EQ(got.valid, row.valid);
        EXPECT_NEAR(got.tilt, row.tilt, 1e-4);
        EXPECT_EQ(got.spin, row.spin);
        EXPECT_EQ(got.depth, row.depth);
    }

    qor::writeArtProjectionTag(path, iso, 0, true);
    // Taken as a flag, 0 would mean false. The expected true is the default used when the entry is
    // absent.
    tagOf(path).setReal("mvForeshorten", 0);
    EXPECT_TRUE(qor::readArtProjectionTag(path, current).foreshorten) << "a real is no flag";
    tagOf(path).setBool("mvTilt", true);
    EXPECT_FALSE(qor::readArtProjectionTag(path, current).valid) << "a flag is no angle";
}
