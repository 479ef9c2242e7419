// The embedded draw settings ("mvQorObjStyleDict") and the copies between them and the active values.

#include "objects_fixture.h"

#include <limits>

namespace objectstest {
namespace {

using hdi::core::Art;
using hdi::core::ai::Dictionary;

// Follows one set of draw settings between three places: the active values in the globals, the
// plug-in's objectSet, and a dictionary stored on a piece of plug-in art. Saving goes from
// objectSet to the dictionary, loading goes back and fills gaps from the active values, and
// backup, apply and restore lend objectSet to the globals for a while. Calls that take no art work
// on the current record's art, so the tests set that first. A default-constructed DrawSettings
// holds the active values, which makes it the yardstick in several comparisons.
class DrawSettingsTest : public ObjectsTest {
protected:
    Art object() {
        Art a(hdi::core::kPluginArt, hdi::core::kPlaceAbove, Art());
        plugin().objects.currentRecord.art = a;
        return a;
    }
    // Asks for the dictionary with creation on, so a new art object has an embedded set from here
    // on. The handle stays tied to the art: later writes through it are seen by a load, and what a
    // load writes back can be read from it.
    Dictionary styleDict(const Art& a) {
        Dictionary d;
        EXPECT_TRUE(qor::artSubDictionary(a, qor::kObjectStyleKey, true, d));
        return d;
    }
    // A set unlike the defaults in every field.
    static void setOdd(qor::DrawSettings& s) {
        // Switches are flipped, not set to fixed values, because the defaults follow the active
        // values. The numbers stay within what a load accepts (a count of 7, for example), so they
        // survive a round trip exactly.
        s.extrudeBackFaces = !s.extrudeBackFaces;
        s.extrudeSeparateSegments = !s.extrudeSeparateSegments;
        s.extrudeApplyWt = !s.extrudeApplyWt;
        s.extrudeOutlineWt = 2.5;
        s.extrudeDetailWt = 0.5;
        s.useVariedWidth = !s.useVariedWidth;
        s.extrudeSeated = !s.extrudeSeated;
        s.extrudeInverted = !s.extrudeInverted;
        s.extrudeInvertedBackground = !s.extrudeInvertedBackground;
        s.extrudeInvertedCutout = !s.extrudeInvertedCutout;
        s.extrudeInvertedRecessed = !s.extrudeInvertedRecessed;
        s.extrudeLayered = !s.extrudeLayered;
        s.extrudeLayeredInterpolated = !s.extrudeLayeredInterpolated;
        s.extrudeLayeredCount = 7;
        s.extrudeLayeredDist = 3.25;
        s.extrudeLayeredForeshortened = !s.extrudeLayeredForeshortened;
    }
};

TEST_F(DrawSettingsTest, SaveWritesSixteenKeysAndTheRatioNeverTheFillModeAndLoadReadsThemBack) {
    Art a = object();
    qor::DrawSettings odd;
    setOdd(odd);
    plugin().objects.objectSet = odd;
    gGlobals.scaleRatio = 4;
    // An empty event lets pending work from creating the art finish, so the dirty check below
    // speaks of the save alone.
    host().runEvent([] {});
    plugin().saveEmbeddedDrawSettings();
    EXPECT_FALSE(a.pluginGroup().isDirty());
    const Dictionary d = styleDict(a);
    // Sixteen fields as listed in setOdd, plus scaleRatio, which comes from the globals.
    EXPECT_EQ(d.count(), 17);
    EXPECT_FALSE(d.containsKey("extrudeFillMode"));
    double ratio = 0;
    EXPECT_TRUE(d.getReal("scaleRatio", ratio));
    EXPECT_EQ(ratio, 4);
    EXPECT_TRUE(plugin().hasEmbeddedDrawSettings());

    // Reset first, so the match with the odd set can only have come from the dictionary.
    plugin().objects.objectSet = qor::DrawSettings();
    ASSERT_TRUE(plugin().loadEmbeddedDrawSettings());
    EXPECT_EQ(plugin().objects.objectSet, odd);
    plugin().removeEmbeddedDrawSettings();
    EXPECT_FALSE(plugin().hasEmbeddedDrawSettings());
}

TEST_F(DrawSettingsTest, MissingWrongTypedOrUnusableEntriesTakeTheActiveValueAndAreWrittenBack) {
    Art a = object();
    // Active values chosen so that each fallback shows up as a known number.
    gGlobals.extrudeSeated = true;
    gGlobals.extrudeLayeredCount = 5;
    gGlobals.extrudeLayeredDist = 8;
    Dictionary d = styleDict(a);
    // The opposite of the active value, so keeping the entry can be told from falling back.
    d.setBool("extrudeBackFaces", !gGlobals.extrudeBackFaces);  // a good entry, kept
    d.setString("extrudeLayered", "yes");                         // wrong type
    d.setReal("extrudeLayeredCount", 0);                          // a count below one
    d.setReal("extrudeLayeredDist", std::numeric_limits<double>::quiet_NaN());
    d.setReal("extrudeDetailWt", 1e30);                           // a width far beyond the artboard
    // "extrudeSeated" absent

    ASSERT_TRUE(plugin().loadEmbeddedDrawSettings(a));
    const qor::DrawSettings& s = plugin().objects.objectSet;
    EXPECT_EQ(s.extrudeBackFaces, !gGlobals.extrudeBackFaces);
    EXPECT_TRUE(s.extrudeSeated);
    EXPECT_EQ(s.extrudeLayered, gGlobals.extrudeLayered);
    EXPECT_EQ(s.extrudeLayeredCount, 5);
    EXPECT_EQ(s.extrudeLayeredDist, 8);
    EXPECT_EQ(s.extrudeDetailWt, gGlobals.extrudeDetailWt);

    // Both start opposite to the expected result, so a read that left them untouched would fail.
    bool seated = false, layered = !gGlobals.extrudeLayered;
    double count = 0;
    EXPECT_TRUE(d.getBool("extrudeSeated", seated));
    EXPECT_TRUE(seated);
    EXPECT_TRUE(d.getBool("extrudeLayered", layered));
    EXPECT_EQ(layered, gGlobals.extrudeLayered);
    EXPECT_TRUE(d.getReal("extrudeLayeredCount", count));
    EXPECT_EQ(count, 5);

    // More layers than one command draws would stall the document at its next rebuild.
    d.setReal("extrudeLayeredCount", 900000);
    ASSERT_TRUE(plugin().loadEmbeddedDrawSettings(a));
    EXPECT_EQ(plugin().objects.objectSet.extrudeLayeredCount, 5);
    d.setReal("extrudeLayeredCount", 1000);
    ASSERT_TRUE(plugin().loadEmbeddedDrawSettings(a));
    EXPECT_EQ(plugin().objects.objectSet.extrudeLayeredCount, 1000);
    // A whole number stored as an integer is its value, within the same bounds.
    d.setInteger("extrudeLayeredCount", 12);
    ASSERT_TRUE(plugin().loadEmbeddedDrawSettings(a));
    EXPECT_EQ(plugin().objects.objectSet.extrudeLayeredCount, 12);
    std::int64_t stored = 0;
    EXPECT_TRUE(d.getInteger("extrudeLayeredCount", stored));
    EXPECT_EQ(stored, 12) << "kept as stored";
    d.setInteger("extrudeLayeredCount", 900000);
    ASSERT_TRUE(plugin().loadEmbeddedDrawSettings(a));
    EXPECT_EQ(plugin().objects.objectSet.extrudeLayeredCount, 5);
}

TEST_F(DrawSettingsTest, LoadWithoutEmbeddedSetAndPresenceWithoutPluginArt) {
    Art a = object();
    // A stale value, to show that a load that returns false still resets objectSet.
    plugin().objects.objectSet.extrudeOutlineWt = 99;
    EXPECT_FALSE(plugin().loadEmbeddedDrawSettings(a));
    EXPECT_EQ(plugin().objects.objectSet, qor::DrawSettings());  // the active values
    EXPECT_FALSE(plugin().hasEmbeddedDrawSettings(rect(0, 0, 5, 5)));
    plugin().objects.currentRecord.art = Art();
    EXPECT_FALSE(plugin().hasEmbeddedDrawSettings());
}

TEST_F(DrawSettingsTest, BackupApplyRestoreLeavesTheActiveValuesAsTheyWere) {
    const GlobalsSnapshot before;
    plugin().backupDrawSettings();
    setOdd(plugin().objects.objectSet);
    plugin().applyObjectDrawSettings();
    // The fresh set reads the globals, so equality means apply copied each compared field into
    // them.
    EXPECT_EQ(qor::DrawSettings(), plugin().objects.objectSet);
    EXPECT_NE(GlobalsSnapshot(), before);
    plugin().restoreDrawSettings();
    EXPECT_EQ(GlobalsSnapshot(), before);
}

}  // namespace
}  // namespace objectstest
