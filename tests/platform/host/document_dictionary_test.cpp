/*
 * Checks the host's dictionary and array of typed values: reading by type, the precision of reals,
 * nesting, and the walk over art references. A read never converts; it answers with an empty
 * optional, or with null for a container, when the key is absent or holds another type. Containers
 * are handed out as pointers into their owner, so an edit through them changes the owner, whereas
 * copying a dictionary copies the whole tree below it. Entries keep the order in which their keys
 * were first set.
 */
#include "platform/host/document/dictionary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qorhost;

TEST(DictionaryTest, TypedReadsFailOnAbsentOrWrongType) {
    Dictionary d;
    // 2 to the power of 40 does not fit in 32 bits, so a narrower store would show in the read
    // below.
    d.setInteger("i", 1LL << 40);
    d.setReal("r", 0.5);
    d.setBool("b", true);
    d.setString("s", "text \xE2\x80\x94 dash");
    d.setArt("a", 42);
    EXPECT_EQ(d.getInteger("i"), 1LL << 40);
    EXPECT_EQ(d.getReal("r"), 0.5);
    EXPECT_EQ(d.getBool("b"), true);
    EXPECT_EQ(d.getString("s"), "text \xE2\x80\x94 dash");
    EXPECT_EQ(d.getArt("a"), 42u);
    // Wrong types and absent keys give nothing; integers are not reals nor reals integers.
    EXPECT_FALSE(d.getReal("i"));
    EXPECT_FALSE(d.getInteger("r"));
    EXPECT_FALSE(d.getBool("s"));
    EXPECT_FALSE(d.getString("missing"));
    EXPECT_EQ(d.getDictionary("i"), nullptr);
    EXPECT_EQ(d.getArray("b"), nullptr);
    EXPECT_EQ(d.typeOf("r"), EntryType::Real);
    EXPECT_FALSE(d.typeOf("missing"));
    // Rewriting changes the type; the key keeps its place.
    d.setString("i", "now text");
    EXPECT_FALSE(d.getInteger("i"));
    EXPECT_EQ(d.entries().front().first, "i");
    EXPECT_TRUE(d.remove("i"));
    EXPECT_FALSE(d.remove("i"));
    EXPECT_EQ(d.entries().front().first, "r");
}

TEST(DictionaryTest, RealsAreStoredInSinglePrecision) {
    Dictionary d;
    d.setReal("third", 1.0 / 3.0);
    // The value comes back as the nearest float widened to double, so a caller cannot expect the
    // double it stored. Values such as 0.5 and 1.5, used in the other tests, are exact in both.
    EXPECT_EQ(*d.getReal("third"), static_cast<double>(1.0f / 3.0f));
    EXPECT_NE(*d.getReal("third"), 1.0 / 3.0);
    d.setReal("huge", 1e300);
    // A finite value beyond the range of a float is held at the largest float of its sign, about
    // 3.4e38, instead of becoming an infinity.
    EXPECT_EQ(*d.getReal("huge"), static_cast<double>(std::numeric_limits<float>::max()));
    d.setReal("tiny", -1e300);
    EXPECT_EQ(*d.getReal("tiny"), -static_cast<double>(std::numeric_limits<float>::max()));
    d.setReal("nan", std::nan(""));
    EXPECT_TRUE(std::isnan(*d.getReal("nan")));
    // An infinity (a document's "Infinity") is no number beyond the range: it stays what it is.
    d.setReal("inf", -HUGE_VAL);
    EXPECT_EQ(*d.getReal("inf"), -HUGE_VAL);
}

TEST(DictionaryTest, NestedContainersAreEditedInPlaceAndCopiedDeeply) {
    Dictionary d;
    Dictionary inner;
    DictArray points;
    Dictionary pt;
    pt.setReal("pX", 1.5);
    points.append(pt);
    inner.setArray("segPts", points);
    DictArray paths;
    paths.append(inner);
    d.setArray("clipPaths", paths);

    // Taken before the edit, so that any container shared between the two would show the new 9.0
    // in the copy as well.
    Dictionary copy = d;
    DictArray* arr = d.getArray("clipPaths");
    ASSERT_NE(arr, nullptr);
    ASSERT_EQ(arr->size(), 1u);
    Dictionary* first = arr->at(0)->dictionary();
    ASSERT_NE(first, nullptr);
    first->getArray("segPts")->at(0)->dictionary()->setReal("pX", 9.0);
    EXPECT_EQ(*d.getArray("clipPaths")->at(0)->dictionary()->getArray("segPts")->at(0)->dictionary()->getReal("pX"), 9.0);
    EXPECT_EQ(*copy.getArray("clipPaths")->at(0)->dictionary()->getArray("segPts")->at(0)->dictionary()->getReal("pX"), 1.5);
    EXPECT_NE(d, copy);
    // An index past the end gives null from at and false from set.
    EXPECT_EQ(arr->at(5), nullptr);
    EXPECT_FALSE(arr->set(5, DictValue(1)));
}

TEST(DictionaryTest, ArtReferencesAreVisitedAtEveryDepth) {
    Dictionary d;
    d.setArt("top", 1);
    Dictionary inner;
    inner.setArt("deep", 2);
    DictArray arr;
    arr.append(DictValue(ArtRef{3}));
    inner.setArray("list", arr);
    d.setDictionary("inner", inner);
    // The visitor receives each id by reference and may rewrite it in place, as is needed when art
    // gets new ids. Here 1, 2 and 3 become 101, 102 and 103: one at the top, one in a nested
    // dictionary and one in an array inside that.
    d.forEachArtRef([](ArtId& id) { id += 100; });
    EXPECT_EQ(d.getArt("top"), 101u);
    EXPECT_EQ(d.getDictionary("inner")->getArt("deep"), 102u);
    EXPECT_EQ(d.getDictionary("inner")->getArray("list")->at(0)->art(), 103u);
}
