// The record in "mvQorObjDict": round trip, damaged records from outside, the stored scale ratio, the
// offset setters and the scale command.

#include "objects_fixture.h"

#include "ui/interface_state.h"

#include "platform/host/io/native_format.h"
#include "platform/host/ui/interface.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace objectstest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;
using qor::TransformationRecord;

// Rounds through float, as a record's reals are when stored: 0.1 comes back as
// 0.10000000149011612, while a value such as -12.5 fits exactly and comes back unchanged. Expected
// values go through this before an exact comparison.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }

// Equal values, a NaN equal to a NaN: a record kept as it was keeps its NaN.
bool sameValue(const qorsuite::DictValue& x, const qorsuite::DictValue& y) {
    // The sizes are compared here, before the loops below index both sides with one counter.
    if (x.type != y.type || x.integer != y.integer || x.boolean != y.boolean || x.string != y.string ||
        x.art != y.art || x.array.size() != y.array.size() || x.dictionary.size() != y.dictionary.size())
        return false;
    if (x.real != y.real && !(std::isnan(x.real) && std::isnan(y.real))) return false;
    for (std::size_t i = 0; i < x.array.size(); ++i)
        if (!sameValue(x.array[i], y.array[i])) return false;
    // Entries are matched by position, so the same keys in another order count as a difference.
    // That suits a check that nothing was written.
    for (std::size_t i = 0; i < x.dictionary.size(); ++i)
        if (x.dictionary[i].first != y.dictionary[i].first || !sameValue(x.dictionary[i].second, y.dictionary[i].second))
            return false;
    return true;
}

// Reaches a record from two sides: through the plug-in's own read and write functions, and through
// the dictionary beneath them, where a test can store entries of the wrong type, length or range.
class RecordTest : public ObjectsTest {
protected:
    // Gives plug-in art straight from the framework, without the Create button, so it carries no
    // record until a test writes one.
    Art pluginArt() {
        Art a(hdi::core::kPluginArt, hdi::core::kPlaceAbove, Art());
        EXPECT_FALSE(a.isEmpty());
        return a;
    }
    // The record's sub-dictionary, made when absent.
    Dictionary recordDict(const Art& a) {
        // The result is a handle onto the stored entry, not a copy: a value set through a
        // temporary, as in recordDict(object).setReal(...), is seen by the next read. Merely
        // calling this on bare art gives it an empty record.
        Dictionary d;
        EXPECT_TRUE(qor::artSubDictionary(a, qor::kObjectRecordKey, true, d));
        return d;
    }
    // The element type picks the appendEntry overload, so these entries are stored as reals even
    // when whole; integers below stores the same numbers with the other type. The damaged-record
    // rows depend on that difference.
    static Array reals(std::initializer_list<double> v) {
        Array a;
        for (double x : v) a.appendEntry(x);
        return a;
    }
    static Array integers(std::initializer_list<std::int64_t> v) {
        Array a;
        for (std::int64_t x : v) a.appendEntry(x);
        return a;
    }
};

TEST_F(RecordTest, RoundTripKeepsEveryFieldInSinglePrecisionAndEveryWriteMarksDirty) {
    Art a = pluginArt();
    TransformationRecord r;
    // A turn about X and a move along Z. 10 mm is 10 / 25.4 * 72 = 28.346456692913385 pt, which a
    // float cannot hold exactly, so the value read back must equal single() of it and not the
    // value itself.
    r.operations = {{1, 1, 45, "45°"}, {2, 3, 28.346456692913385, "10 mm"}};
    r.anchorOffset = {0.1, -12.5};
    r.moveOffset = {3, 4};
    r.extrusion = 56.69;
    r.extrusionText = "20 mm";
    r.orientation = qor::kQorTopRight;
    // The ratio is not a field of the record: the write takes it from gGlobals, and the check
    // below finds 20 in the dictionary.
    gGlobals.scaleRatio = 20;
    ASSERT_TRUE(qor::writeTransformationRecord(r, a));
    EXPECT_TRUE(a.pluginGroup().isDirty());
    EXPECT_TRUE(qor::isTransformationObject(a));

    const TransformationRecord back = qor::readTransformationRecord(a);
    ASSERT_EQ(back.operations.size(), 2u);
    EXPECT_EQ(back.operations[0], (qor::TransformOp{1, 1, 45, "45°"}));
    EXPECT_EQ(back.operations[1].amount, single(28.346456692913385));
    EXPECT_EQ(back.operations[1].amountText, "10 mm");
    EXPECT_EQ(back.anchorOffset, (ArtboardPoint{single(0.1), -12.5}));
    EXPECT_EQ(back.moveOffset, (ArtboardPoint{3, 4}));
    EXPECT_EQ(back.extrusion, single(56.69));
    EXPECT_EQ(back.extrusionText, "20 mm");
    EXPECT_EQ(back.orientation, qor::kQorTopRight);
    // r.art was not set before the write; reading fills in the art that the record came from.
    EXPECT_EQ(back.art, a);
    double ratio = 0;
    EXPECT_TRUE(recordDict(a).getReal("scaleRatio", ratio));
    EXPECT_EQ(ratio, 20);

    // An unchanged record written again still asks for a rebuild; no operations are four empty arrays.
    a.pluginGroup();
    host().runEvent([] {});  // the pump clears the flag
    EXPECT_FALSE(a.pluginGroup().isDirty());
    ASSERT_TRUE(qor::writeTransformationRecord(TransformationRecord{}, a));
    EXPECT_TRUE(a.pluginGroup().isDirty());
    // Empty arrays have to be stored, not left out: a record without its codes, axes or amounts is
    // unreadable, as the damaged rows below show.
    for (const char* key : {"objOperations", "operationAxis", "objOpAmounts", "objAmountStr"}) {
        Array arr;
        EXPECT_TRUE(recordDict(a).getArray(key, arr)) << key;
        EXPECT_EQ(arr.size(), 0) << key;
    }
}

TEST_F(RecordTest, WritingNeedsPluginArtAndReadingOtherArtGivesDefaults) {
    // A plain path, not plug-in art. The refused write must not leave an empty record behind,
    // since the key alone would make the path count as an object.
    Art path = rect(0, 0, 10, 10);
    EXPECT_FALSE(qor::writeTransformationRecord(TransformationRecord{}, path));
    EXPECT_FALSE(path.dictionary().containsKey(qor::kObjectRecordKey));
    EXPECT_FALSE(qor::isTransformationObject(path));
    // With no record, the reader that returns by value gives the same defaults as for an
    // unreadable one; hasUnreadableRecord tells the two apart.
    const TransformationRecord r = qor::readTransformationRecord(pluginArt());
    EXPECT_TRUE(r.operations.empty());
    EXPECT_EQ(r.orientation, qor::kFront);
    EXPECT_EQ(r.extrusion, 0);
    EXPECT_EQ(r.anchorOffset, (ArtboardPoint{0, 0}));
}

// Records are document data: each row damages a whole record the way another program or a broken file
// might. What the format allows for (the move offset and the texts left out, codes it does not know, whole
// numbers of the other type) still reads; an entry the drawing needs that is missing, or a value a record
// cannot mean, makes the whole record unreadable: it reads as the defaults and no write replaces it.
TEST_F(RecordTest, DamagedRecordsReadWhereTheFormatAllowsAndAreUnreadableOtherwise) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // Edits the stored record in place after whole has filled it, so a row names only the
        // entries it changes and inherits the rest.
        std::function<void(Dictionary&)> damage;
        std::function<void(const TransformationRecord&)> check;  // readable rows only
    };
    // A record as a write stores it: one turn about Y, on "Qor Left", anchored 4 pt right of the centre.
    const auto whole = [](Dictionary& d) {
        d.setArray("objOperations", integers({1}));
        d.setArray("operationAxis", integers({2}));
        d.setArray("objOpAmounts", reals({30}));
        Array texts;
        texts.appendEntry("30°");
        d.setArray("objAmountStr", texts);
        d.setReal("anchorPtOffsetX", 4);
        d.setReal("anchorPtOffsetY", 0);
        d.setReal("movePtOffsetX", 7);
        d.setReal("movePtOffsetY", 8);
        d.setInteger("objOrientation", qor::kQorLeft);
        d.setReal("objExtrusion", 12);
        d.setString("objExtrusionTxt", "12 pt");
        d.setReal("scaleRatio", 1);
    };
    const std::vector<Case> readable{
        {"the move offset, the texts and the ratio left out: 0 and empty texts",
         [](Dictionary& d) {
             for (const char* key : {"movePtOffsetX", "movePtOffsetY", "objAmountStr", "objExtrusionTxt", "scaleRatio"})
                 d.remove(key);
         },
         [](const TransformationRecord& r) {
             // ASSERT_EQ in a lambda returns from that lambda only. That is enough to keep the
             // index below from running past the list, and the loop goes on with the next row.
             ASSERT_EQ(r.operations.size(), 1u);
             EXPECT_EQ(r.operations[0], (qor::TransformOp{1, 2, 30, ""}));
             EXPECT_EQ(r.moveOffset, (ArtboardPoint{0, 0}));
             EXPECT_EQ(r.extrusionText, "");
             EXPECT_EQ(r.orientation, qor::kQorLeft);
             EXPECT_EQ(r.anchorOffset, (ArtboardPoint{4, 0}));
             EXPECT_EQ(r.extrusion, 12);
         }},
        {"fewer texts than operations: the rest read empty",
         [](Dictionary& d) {
             // Codes, axes and amounts all grow to two, so they still agree; objAmountStr keeps
             // the single "30°" from whole, and the second operation's text reads empty.
             d.setArray("objOperations", integers({1, 2}));
             d.setArray("operationAxis", integers({2, 1}));
             d.setArray("objOpAmounts", reals({30, 10}));
         },
         [](const TransformationRecord& r) {
             ASSERT_EQ(r.operations.size(), 2u);
             EXPECT_EQ(r.operations[0].amountText, "30°");
             EXPECT_EQ(r.operations[1], (qor::TransformOp{2, 1, 10, ""}));
         }},
        {"no operations: four empty arrays",
         [](Dictionary& d) {
             for (const char* key : {"objOperations", "operationAxis", "objOpAmounts", "objAmountStr"})
                 d.setArray(key, Array());
         },
         [](const TransformationRecord& r) { EXPECT_TRUE(r.operations.empty()); }},
        {"amounts at the bounds: two turns, a move to the artboard's edge",
         [](Dictionary& d) {
             // 720 has to come back as 720, not reduced to 0 by whole turns. -1e6 is the limit
             // itself: an integer move of 1000001 is refused further down.
             d.setArray("objOperations", integers({1, 2}));
             d.setArray("operationAxis", integers({3, 1}));
             d.setArray("objOpAmounts", reals({720, -1e6}));
         },
         [](const TransformationRecord& r) {
             ASSERT_EQ(r.operations.size(), 2u);
             EXPECT_EQ(r.operations[0].amount, 720);
             EXPECT_EQ(r.operations[1].amount, -1e6);
         }},
        {"codes beyond 32 bits do not wrap onto rotate or X",
         [](Dictionary& d) {
             // 2^32 + 1 is 4294967297, whose low 32 bits are 1. Cut down to 32 bits it would turn
             // into rotate and X; instead it reads as 0, while 7 and 9 fit and are kept.
             d.setArray("objOperations", integers({(std::int64_t{1} << 32) + 1, 7}));
             d.setArray("operationAxis", integers({(std::int64_t{1} << 32) + 1, 9}));
             d.setArray("objOpAmounts", reals({30, 40}));
         },
         [](const TransformationRecord& r) {
             ASSERT_EQ(r.operations.size(), 2u);
             EXPECT_EQ(r.operations[0].op, 0);
             EXPECT_EQ(r.operations[0].axis, 0);
             EXPECT_EQ(r.operations[1].op, 7) << "an unknown code is kept; the rebuild skips it";
             EXPECT_EQ(r.operations[1].axis, 9);
         }},
        {"the auxiliary orientation", [](Dictionary& d) { d.setInteger("objOrientation", 11); },
         [](const TransformationRecord& r) { EXPECT_EQ(r.orientation, qor::kAuxiliary); }},
        {"whole numbers stored as integers where reals belong: their values",
         [](Dictionary& d) {
             d.setArray("objOperations", integers({1, 2, 2}));
             d.setArray("operationAxis", integers({2, 1, 3}));
             // Without this, the text "30°" from whole would go with the first operation, whose
             // expected text is empty.
             d.remove("objAmountStr");
             // One array mixes integers and a real, so each amount has to be read by its own
             // stored type and not by that of the first entry.
             Array amounts = integers({-45});
             amounts.appendEntry(12.5);
             amounts.appendEntry(std::int64_t{-1000000});  // a move to the artboard's edge
             d.setArray("objOpAmounts", amounts);
             d.setInteger("anchorPtOffsetX", 10);
             d.setInteger("anchorPtOffsetY", -20);
             d.setInteger("movePtOffsetX", 0);
             // Exactly at the limit, which counts as inside for an offset as it does for a move.
             d.setInteger("movePtOffsetY", 1000000);
             d.setInteger("objExtrusion", 30);
         },
         [](const TransformationRecord& r) {
             ASSERT_EQ(r.operations.size(), 3u);
             EXPECT_EQ(r.operations[0], (qor::TransformOp{1, 2, -45, ""}));
             EXPECT_EQ(r.operations[1].amount, 12.5);
             EXPECT_EQ(r.operations[2].amount, -1e6);
             EXPECT_EQ(r.anchorOffset, (ArtboardPoint{10, -20}));
             EXPECT_EQ(r.moveOffset, (ArtboardPoint{0, 1e6}));
             EXPECT_EQ(r.extrusion, 30);
         }},
        {"whole numbers stored as reals where integers belong: those integers",
         [](Dictionary& d) {
             // -0.0 is whole and equal to 0, so it reads as code 0 and does not spoil the record.
             // In the axes, 4294967297.0 is 2^32 + 1 and must not wrap onto X.
             d.setArray("objOperations", reals({1, 2, -0.0}));
             d.setArray("operationAxis", reals({3, 1, 4294967297.0}));
             d.remove("objAmountStr");
             d.setArray("objOpAmounts", reals({45, -12.5, 7}));
             d.setReal("objOrientation", 11);
         },
         [](const TransformationRecord& r) {
             ASSERT_EQ(r.operations.size(), 3u);
             EXPECT_EQ(r.operations[0], (qor::TransformOp{1, 3, 45, ""}));
             EXPECT_EQ(r.operations[1], (qor::TransformOp{2, 1, -12.5, ""}));
             EXPECT_EQ(r.operations[2].op, 0);
             EXPECT_EQ(r.operations[2].axis, 0) << "a whole real beyond 32 bits names nothing, as the integer";
             EXPECT_EQ(r.orientation, qor::kAuxiliary);
         }},
    };
    // The {} that ends each row leaves check empty. The loop over these rows does not call it, and
    // a call would throw std::bad_function_call.
    const std::vector<Case> unreadable{
        // The three arrays are one list of operations: without one of them, or with one shorter than another,
        // the object would lose turns and moves.
        {"no operation codes", [](Dictionary& d) { d.remove("objOperations"); }, {}},
        {"no axes", [](Dictionary& d) { d.remove("operationAxis"); }, {}},
        {"no amounts", [](Dictionary& d) { d.remove("objOpAmounts"); }, {}},
        {"fewer amounts than operations", [](Dictionary& d) { d.setArray("objOpAmounts", Array()); }, {}},
        {"more amounts than operations",
         [](Dictionary& d) {
             // whole stores one code and one axis, so the second amount has no operation to belong
             // to.
             d.setArray("objOpAmounts", reals({30, 20}));
         }, {}},
        {"fewer axes than operations",
         [](Dictionary& d) {
             // Codes and amounts both grow to two, which leaves the axes, still one from whole, as
             // the mismatch that counts; a missing text is allowed.
             d.setArray("objOperations", integers({1, 1}));
             d.setArray("objOpAmounts", reals({30, 20}));
         }, {}},
        // Every write stores them; without them the object would be drawn upright, flat or about another point.
        {"no orientation", [](Dictionary& d) { d.remove("objOrientation"); }, {}},
        {"no anchor offset x", [](Dictionary& d) { d.remove("anchorPtOffsetX"); }, {}},
        {"no anchor offset y", [](Dictionary& d) { d.remove("anchorPtOffsetY"); }, {}},
        {"no extrusion", [](Dictionary& d) { d.remove("objExtrusion"); }, {}},
        {"no entries at all",
         [](Dictionary& d) {
             // The entries go but the dictionary stays under its key. That differs from art with
             // no record at all, which hasUnreadableRecord does not report.
             for (const auto& [key, value] : d.value().dictionary) d.remove(key);
         }, {}},
        {"an amount that is no number",
         [&](Dictionary& d) {
             // Only the first amount is bad. The good move after it does not rescue the record,
             // which is refused as a whole and not read with one operation missing.
             d.setArray("objOperations", integers({2, 2}));
             d.setArray("operationAxis", integers({1, 2}));
             d.setArray("objOpAmounts", reals({nan, 5}));
         }, {}},
        {"an infinite amount", [&](Dictionary& d) { d.setArray("objOpAmounts", reals({inf})); }, {}},
        {"a move off the artboard",
         [](Dictionary& d) {
             // 1e30 is finite and passes a test for NaN and infinity, so the range has to be
             // checked as well.
             d.setArray("objOperations", integers({2}));
             d.setArray("objOpAmounts", reals({1e30}));
         }, {}},
        {"a rotation of more than ten turns",
         [](Dictionary& d) {
             d.setArray("objOperations", integers({1}));
             d.setArray("objOpAmounts", reals({1e30}));
         }, {}},
        {"an anchor offset beyond the artboard", [](Dictionary& d) { d.setReal("anchorPtOffsetX", 1e30); }, {}},
        {"a move offset beyond the artboard", [](Dictionary& d) { d.setReal("movePtOffsetY", -2e6); }, {}},
        {"an extrusion that is no number", [&](Dictionary& d) { d.setReal("objExtrusion", nan); }, {}},
        {"an anchor offset that is infinite", [&](Dictionary& d) { d.setReal("anchorPtOffsetY", inf); }, {}},
        {"orientation 12", [](Dictionary& d) { d.setInteger("objOrientation", 12); }, {}},
        {"orientation 0", [](Dictionary& d) { d.setInteger("objOrientation", 0); }, {}},
        {"orientation -3", [](Dictionary& d) { d.setInteger("objOrientation", -3); }, {}},
        {"orientation a string", [](Dictionary& d) { d.setString("objOrientation", "5"); }, {}},
        {"an extrusion that is text", [](Dictionary& d) { d.setString("objExtrusion", "20"); }, {}},
        {"an extrusion text that is a number", [](Dictionary& d) { d.setInteger("objExtrusionTxt", 3); }, {}},
        {"the amounts a string", [](Dictionary& d) { d.setString("objOpAmounts", "1,2"); }, {}},
        {"an operation code that is text",
         [](Dictionary& d) {
             Array ops;
             ops.appendEntry("R");
             d.setArray("objOperations", ops);
             // One valid amount for the one code, so the text in the codes is what makes the
             // record unreadable.
             d.setArray("objOpAmounts", reals({10}));
         }, {}},
        // A whole number stands for its value only: out of range it is as unreadable as the real would be, and
        // a real where a code is stored stands for a code only when it is whole and in range.
        {"an integer extrusion beyond the artboard", [](Dictionary& d) { d.setInteger("objExtrusion", 2000000); }, {}},
        {"an integer anchor offset beyond the artboard",
         [](Dictionary& d) { d.setInteger("anchorPtOffsetX", std::numeric_limits<std::int64_t>::min()); }, {}},
        {"an integer move beyond the artboard",
         [](Dictionary& d) {
             d.setArray("objOperations", integers({2}));
             // One past the limit; the readable rows take 1000000 and -1000000.
             d.setArray("objOpAmounts", integers({1000001}));
         }, {}},
        {"an integer rotation of more than ten turns",
         [](Dictionary& d) {
             d.setArray("objOperations", integers({1}));
             d.setArray("objOpAmounts", integers({std::numeric_limits<std::int64_t>::max()}));
         }, {}},
        {"orientation a real with a fraction", [](Dictionary& d) { d.setReal("objOrientation", 5.5); }, {}},
        {"orientation a whole real out of range", [](Dictionary& d) { d.setReal("objOrientation", 12); }, {}},
        {"orientation a real that is no number", [&](Dictionary& d) { d.setReal("objOrientation", nan); }, {}},
        {"an operation code that is a real with a fraction",
         [](Dictionary& d) {
             d.setArray("objOperations", reals({2.5}));
             d.setArray("objOpAmounts", reals({10}));
         }, {}},
        {"an axis code that is an infinite real",
         [&](Dictionary& d) {
             // Converting an infinite double to an integer is undefined in C++, so the reader has
             // to refuse it before any cast. The NaN orientation above is the same case.
             d.setArray("operationAxis", reals({inf}));
             d.setArray("objOpAmounts", reals({10}));
         }, {}},
        {"an extrusion that is a bool", [](Dictionary& d) { d.setBool("objExtrusion", true); }, {}},
        {"an amount text that is a number",
         [](Dictionary& d) {
             // Leaving the texts out is allowed, but a text of the wrong type is not: the record
             // is refused even though its amount is valid.
             d.setArray("objOpAmounts", reals({10}));
             d.setArray("objAmountStr", integers({10}));
         }, {}},
    };
    for (const Case& c : readable) {
        SCOPED_TRACE(c.what);
        // Fresh art for each row, so no damage carries over to the next. whole has to run before
        // damage, which changes or removes what it stored.
        Art a = pluginArt();
        Dictionary d = recordDict(a);
        whole(d);
        c.damage(d);
        TransformationRecord r;
        EXPECT_TRUE(qor::readTransformationRecord(a, r));
        EXPECT_FALSE(qor::hasUnreadableRecord(a));
        c.check(r);
    }
    for (const Case& c : unreadable) {
        SCOPED_TRACE(c.what);
        TransformationRecord r0;
        Art a = pluginArt();
        Dictionary d = recordDict(a);
        whole(d);
        ASSERT_TRUE(qor::readTransformationRecord(a, r0)) << "the record before its damage reads";
        c.damage(d);
        TransformationRecord r;
        EXPECT_FALSE(qor::readTransformationRecord(a, r));
        EXPECT_TRUE(qor::hasUnreadableRecord(a));
        // Counting as an object depends on the record being there, not on its being readable.
        EXPECT_TRUE(qor::isTransformationObject(a));
        // The reader that returns by value cannot report failure: it gives default fields with
        // only art filled in. A caller that must not mistake these for stored values has to use
        // the bool overload or hasUnreadableRecord.
        EXPECT_EQ(qor::readTransformationRecord(a), (TransformationRecord{.art = a})) << "the defaults";
        // Nothing writes over it: the panel's record, an offset, the rebuild's move offset.
        const qorsuite::DictValue before = a.dictionary().value();
        EXPECT_FALSE(qor::writeTransformationRecord(TransformationRecord{}, a));
        EXPECT_FALSE(qor::writeRecordOffset(a, qor::RecordOffset::Move, {1, 2}));
        // sameValue is needed here because several rows store a NaN, which is not equal to itself
        // and would make an untouched record look changed.
        EXPECT_TRUE(sameValue(a.dictionary().value(), before));
    }
}

// A record that is not a dictionary at all: unreadable, and never replaced by a new one.
TEST_F(RecordTest, ARecordThatIsNotADictionaryIsKept) {
    Art a = pluginArt();
    // Puts a string where the sub-dictionary belongs. A writer that made a new sub-dictionary on
    // finding none would wipe it out, so both writers have to refuse instead.
    a.dictionary().setString(qor::kObjectRecordKey, "garbled");
    EXPECT_TRUE(qor::isTransformationObject(a));
    EXPECT_TRUE(qor::hasUnreadableRecord(a));
    EXPECT_FALSE(qor::writeTransformationRecord(TransformationRecord{}, a));
    EXPECT_FALSE(qor::writeRecordOffset(a, qor::RecordOffset::Anchor, {1, 2}));
    std::string text;
    // That getString succeeds shows the entry kept its type as well as its text.
    EXPECT_TRUE(a.dictionary().getString(qor::kObjectRecordKey, text));
    EXPECT_EQ(text, "garbled");
    // Art that carries no record at all is readable: a first write makes its record.
    Art bare = pluginArt();
    EXPECT_FALSE(qor::hasUnreadableRecord(bare));
    EXPECT_TRUE(qor::writeTransformationRecord(TransformationRecord{}, bare));
}

TEST_F(RecordTest, StoredScaleRatioIsWrittenWhenMissingAndOnlyAPositiveOneCounts) {
    gGlobals.scaleRatio = 10;
    Art bare = pluginArt();
    // With no record to read from, the global ratio is the answer, and asking must not create a
    // record: its key alone would make the art count as an object.
    EXPECT_EQ(plugin().readObjectScaleRatio(bare), 10);
    EXPECT_FALSE(bare.dictionary().containsKey(qor::kObjectRecordKey));

    Art object = pluginArt();
    // Makes an empty record with no ratio in it. This time the read also stores the global 10, so
    // a later change of gGlobals.scaleRatio leaves this object's ratio alone.
    recordDict(object);
    EXPECT_EQ(plugin().readObjectScaleRatio(object), 10);
    double stored = 0;
    EXPECT_TRUE(recordDict(object).getReal("scaleRatio", stored));
    EXPECT_EQ(stored, 10);

    // A stored 40 wins over the global 10.
    recordDict(object).setReal("scaleRatio", 40);
    EXPECT_EQ(plugin().readObjectScaleRatio(object), 40);
    // NaN compares false with any number, so a test that refused only <= 0 would let it through;
    // the ratio has to be accepted only when it is > 0.
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        recordDict(object).setReal("scaleRatio", bad);
        EXPECT_EQ(plugin().readObjectScaleRatio(object), 10) << bad;
    }
}

// A document whose objects another program saved with whole numbers as integers ({"integer": 30} for
// "objExtrusion", and so on through the record and the embedded draw settings): opened, every one reads as
// its value. The object is rebuilt as it was saved, the user is told of nothing, and the entries stay as stored.
TEST_F(RecordTest, WholeNumbersInASavedObjectReadAsTheirValues) {
    // rect leaves the path selected, and createObject acts on the selection.
    rect(100, 100, 200, 150);
    Art made = createObject();
    TransformationRecord r = qor::readTransformationRecord(made);
    r.operations = {{1, 2, 30, "30°"}, {2, 1, 40, "40 pt"}};
    r.anchorOffset = {10, -20};
    r.extrusion = 30;
    r.extrusionText = "30 pt";
    r.orientation = qor::kQorLeft;
    gGlobals.scaleRatio = 4;
    writeRecord(made, r);
    run([&] {
        // The draw settings are a second record in the art's dictionary, under kObjectStyleKey.
        // objectSet is assigned before saveEmbeddedDrawSettings so that the save finds these
        // values, and markDirty in the same event has the host rebuild the object with them.
        qor::DrawSettings own;
        own.extrudeApplyWt = true;
        own.extrudeOutlineWt = 2;
        own.extrudeDetailWt = 1;
        plugin().objects.objectSet = own;
        plugin().saveEmbeddedDrawSettings();
        made.pluginGroup().markDirty();
    });
    // Saved, then every whole real of the two records written as an integer, as the other program does.
    const nlohmann::json file = nlohmann::json::parse(qorhost::writeNative(doc));
    nlohmann::json integral = file;
    int converted = 0;
    // Calls itself through the captured reference, which is why it is a std::function and not a
    // plain lambda. inRecord is passed by value: it turns true at a matching key and holds for
    // that subtree only, so numbers in the rest of the document stay reals.
    std::function<void(nlohmann::json&, bool)> walk = [&](nlohmann::json& j, bool inRecord) {
        if (j.is_object() && j.contains("key") &&
            (j["key"] == qor::kObjectRecordKey || j["key"] == qor::kObjectStyleKey))
            inRecord = true;
        if (inRecord && j.is_object() && j.contains("real") && j["real"].is_number()) {
            const double v = j["real"].get<double>();
            // A real of 30 becomes {"integer": 30}; one with a fraction stays a real.
            if (v == std::trunc(v)) {
                // Done before the loop below takes iterators into j, since erasing and inserting
                // could invalidate them.
                j.erase("real");
                j["integer"] = static_cast<std::int64_t>(v);
                ++converted;
            }
        }
        if (j.is_object() || j.is_array())
            for (nlohmann::json& v : j) walk(v, inRecord);
    };
    walk(integral, false);
    // Guards against a walk that finds nothing: both files would then be the same, and comparing
    // their results would prove nothing.
    ASSERT_GE(converted, 10);

    // Opened in place of the one open, the object selected and rebuilt: its result.
    const auto openAndRebuild = [&](const nlohmann::json& text) {
        // Differs from the stored 4, so the ratio checked after the rebuild shows that it came
        // from the record and not from the global.
        gGlobals.scaleRatio = 1;
        while (session.document()) EXPECT_TRUE(session.closeDocument());
        session.addDocument(qorhost::readNative(text.dump(), "objects.qor.json"));
        Art found;
        // Keeps the last match; the test put one object into the saved document.
        for (Art a : current().matchingArt({hdi::core::MatchArtSpec(qorsuite::kMatchPluginArt, 0)})) found = a;
        EXPECT_FALSE(found.isEmpty());
        // Selection and rebuild are separate events: the host delivers the selection change after
        // the first, so the plug-in has taken up the object before the second marks it dirty.
        run([&] {
            current().deselectAll();
            found.select();
        });
        run([&] { found.pluginGroup().markDirty(); });
        return found;
    };
    // The baseline is the file with reals, opened in the same way, so the two results can differ
    // only by how the numbers were stored. The points are copied out before the next open closes
    // this document.
    const std::vector<ArtboardPoint> saved = allAnchors(openAndRebuild(file).pluginGroup().resultArt());
    // The source rectangle has 4 anchors, so more than 8 takes at least three four-cornered faces.
    // Without this, two empty results would compare as equal.
    ASSERT_GT(saved.size(), 8u) << "projected and extruded";
    // Counted after the baseline, so a further alert would come from the file with integers.
    const std::size_t alerts = session.alerts().size();
    const Art object = openAndRebuild(integral);
    EXPECT_FALSE(qor::hasUnreadableRecord(object));
    // Selected, it is the panel's object with the stored values, and its rebuild gives what the reals give.
    EXPECT_EQ(plugin().objects.currentRecord.art, object);
    EXPECT_EQ(plugin().objects.currentRecord.extrusion, 30);
    EXPECT_EQ(plugin().objects.currentRecord.anchorOffset, (ArtboardPoint{10, -20}));
    ASSERT_EQ(plugin().objects.currentRecord.operations.size(), 2u);
    EXPECT_EQ(plugin().objects.currentRecord.operations[0].amount, 30);
    EXPECT_EQ(plugin().objects.currentRecord.operations[1].amount, 40);
    expectPointsNear(allAnchors(object.pluginGroup().resultArt()), saved, 1e-6);
    // One path with the embedded width is enough, as details may be drawn with a width of their
    // own.
    bool outlineWidth = false;
    for (const Art& p : paths(object.pluginGroup().resultArt()))
        outlineWidth = outlineWidth || p.path().style().stroke.width == 2;
    EXPECT_TRUE(outlineWidth) << "the embedded outline width 2";
    EXPECT_EQ(plugin().readObjectScaleRatio(object), 4);
    EXPECT_EQ(session.alerts().size(), alerts);
    // What was read stays as stored (the rebuild of a selected object rewrites only its move offset).
    const auto entry = [](const qorsuite::DictValue& dict, const std::string& key) {
        for (const auto& [k, v] : dict.dictionary)
            if (k == key) return v;
        return qorsuite::DictValue();
    };
    const qorsuite::DictValue all = object.dictionary().value();
    const qorsuite::DictValue record = entry(all, qor::kObjectRecordKey), style = entry(all, qor::kObjectStyleKey);
    using V = qorsuite::DictValue;
    // The expected values carry their type: neither opening nor rebuilding may have stored 30 back
    // as a real.
    EXPECT_EQ(entry(record, "objExtrusion"), V::ofInteger(30));
    EXPECT_EQ(entry(record, "anchorPtOffsetY"), V::ofInteger(-20));
    EXPECT_EQ(entry(record, "objOpAmounts"), V::ofArray({V::ofInteger(30), V::ofInteger(40)}));
    EXPECT_EQ(entry(record, "scaleRatio"), V::ofInteger(4));
    EXPECT_EQ(entry(style, "extrudeOutlineWt"), V::ofInteger(2));
    EXPECT_EQ(entry(style, "extrudeDetailWt"), V::ofInteger(1));
}

TEST_F(RecordTest, OffsetSettersWriteTheCurrentObjectOnlyTheAnchorAsksForARebuild) {
    // No object is current yet, so there is nothing to write to and the setter reports false.
    EXPECT_FALSE(plugin().setObjectAnchorOffset({1, 2}));
    Art a = pluginArt();
    // Makes bare plug-in art current by hand, in place of a selection. It has no record, so the
    // first setter has to make one.
    plugin().objects.currentRecord.art = a;
    // Lets the host clear a dirty flag left from making the art, which would otherwise upset the
    // check after the move offset.
    host().runEvent([] {});
    // A rebuild writes the move offset itself; if that write marked the object dirty, each rebuild
    // would ask for another.
    ASSERT_TRUE(plugin().setObjectMoveOffset({5, 6}));
    EXPECT_FALSE(a.pluginGroup().isDirty());
    EXPECT_EQ(plugin().objects.currentRecord.moveOffset, (ArtboardPoint{5, 6}));
    // Taken after the move offset is set, so the increase checked below belongs to the anchor
    // alone.
    const int redraws = host().invalidations();
    ASSERT_TRUE(plugin().setObjectAnchorOffset({-3, 4}));
    EXPECT_TRUE(a.pluginGroup().isDirty());
    EXPECT_GT(host().invalidations(), redraws);
    // Read from the art and not from currentRecord: both offsets are stored, and setting the
    // anchor did not reset the move.
    const TransformationRecord r = qor::readTransformationRecord(a);
    EXPECT_EQ(r.anchorOffset, (ArtboardPoint{-3, 4}));
    EXPECT_EQ(r.moveOffset, (ArtboardPoint{5, 6}));
}

TEST_F(RecordTest, ScaleCommandScalesMovesAnchorAndExtrusionOfSelectedObjects) {
    rect(100, 100, 200, 150);
    Art object = createObject();
    TransformationRecord r = qor::readTransformationRecord(object);
    r.operations = {{1, 2, 30, "30°"}, {2, 1, 40, "40 pt"}};
    r.anchorOffset = {10, -20};
    r.extrusion = 60;
    r.extrusionText = "60 pt";
    writeRecord(object, r);

    struct Case {
        std::string answer;  // typed into the prompt and confirmed; "cancel" presses Cancel
        double factor;       // 1: nothing changes
        const char* alert = nullptr;
    };
    // Three kinds of refusal: a percentage outside the bounds, text that is no number, and a
    // percentage within the bounds that would carry this object too far.
    const char* kPercent = "Please enter a percentage from 0.0001 to 100000000.";
    const char* kValid = "Please enter a valid percentage.";
    const char* kTooFar = "Scaling by 5000000% would take the art beyond 1000000 pt from the origin.";
    // The rows run in order on one object, and expected follows their product: "50" gives 0.5,
    // "12,5" 0.0625, "4e2 %" 0.25, "0.0001" 2.5e-7 and "100000000%" 0.25 again. That last row
    // passes only because the object was shrunk before it. At full size "5000000", a factor of
    // 50000, is already too much: it would turn the move of 40 into 2000000. A new row has to keep
    // this order in mind.
    const std::vector<Case> cases{{"0", 1, kPercent},   {"-20", 1, kPercent},     {"abc", 1, kValid},
                                  {"", 1},              {"cancel", 1},            {"nan", 1, kValid},
                                  {"inf", 1, kValid},   {"1e9", 1, kPercent},     {"5000000", 1, kTooFar},
                                  // A number too long to read is out of range; one too small to tell from 0 is 0.
                                  {"99999999999999999999", 1, kPercent},          {"0.00001", 1, kPercent},
                                  {"50", 0.5},          {"12,5", 0.125},
                                  // Text left over after the number is refused; the percent sign is not left over.
                                  {"50 qq", 1, kValid}, {"1:2", 1, kValid}, {"50%%", 1, kValid},
                                  {"4e2 %", 4},
                                  // The bounds as the message names them are taken.
                                  {"0.0001", 0.000001}, {"100000000%", 1000000}};
    qorhost::Interface& ui = session.ui();
    const QorHandle field = plugin().ui.textPromptField.handle();
    double expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // "unset" shows whether the handler ran: the field is expected to be empty, and a string
        // left untouched would otherwise look the same.
        std::string prompt, offered = "unset";
        // Registered before the command runs, because the prompt is opened and answered inside
        // scaleTransformationObjects. The handler fills the two strings above, which are checked
        // once the command has returned.
        ui.onDialog("", [&](qorhost::Interface& u, QorHandle dialog) {
            prompt = plugin().ui.textPromptLabel.text();
            // Read before anything is typed: the prompt has to open empty, without the previous
            // row's answer.
            offered = u.widget(field)->text;
            if (c.answer == "cancel") {
                u.setText(field, "50");  // typed, then thought better of
                u.pressCancel(dialog);
                return;
            }
            u.setText(field, c.answer);
            u.pressOK(dialog);
        }, true);
        const std::size_t alerts = session.alerts().size();
        run([&] {
            // The command works on the selection, so it is set up again for each row.
            current().deselectAll();
            object.select();
            plugin().scaleTransformationObjects();
        });
        // Alerts pile up over the rows, so the difference is what counts. Being an ASSERT, it also
        // keeps back() below from being called on an empty list.
        ASSERT_EQ(session.alerts().size(), alerts + (c.alert ? 1 : 0));
        if (c.alert) {
            EXPECT_EQ(session.alerts().back().text, c.alert);
        }
        EXPECT_EQ(prompt, "Scale selected Transformations art ( % )");
        EXPECT_EQ(offered, "");
        // Refused and cancelled rows have factor 1, so the checks below also show that they
        // changed nothing.
        expected *= c.factor;
        const TransformationRecord now = qor::readTransformationRecord(object);
        ASSERT_EQ(now.operations.size(), 2u);
        EXPECT_EQ(now.operations[0].amount, 30);  // rotations stay
        // Records are kept in single precision and rounded again at each write, hence a wider
        // tolerance than for the width of the art below.
        EXPECT_NEAR(now.operations[1].amount, 40 * expected, 1e-4);
        EXPECT_NEAR(now.anchorOffset.x, 10 * expected, 1e-4);
        EXPECT_NEAR(now.anchorOffset.y, -20 * expected, 1e-4);
        EXPECT_NEAR(now.extrusion, 60 * expected, 1e-4);
        // Only the number is scaled. After "50" the amount is 20 and the text still reads "40 pt".
        EXPECT_EQ(now.operations[1].amountText, "40 pt");
        // The source art inside the object is scaled along with the record: its width of 100
        // becomes 50 after "50".
        EXPECT_NEAR(object.pluginGroup().editArt().bounds().width(), 100 * expected, 1e-6);
    }
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(ui.failures().empty()) << ui.failures().front();

    // Nothing selected: nothing to scale, and nobody is asked.
    const std::size_t asked = ui.dialogsRun().size();
    // An empty selection has to end the command before the prompt opens, so the count of dialogs
    // stays where it was.
    run([&] {
        current().deselectAll();
        plugin().scaleTransformationObjects();
    });
    EXPECT_EQ(ui.dialogsRun().size(), asked);
    // expected ended at 0.25, so the extrusion is still 60 * 0.25 = 15.
    EXPECT_NEAR(qor::readTransformationRecord(object).extrusion, 60 * expected, 1e-4);
}

}  // namespace
}  // namespace objectstest
