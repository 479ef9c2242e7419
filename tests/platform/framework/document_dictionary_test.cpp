/*
 * Drives the wrappers for art, dictionaries, arrays, views and documents against a host document
 * that lives inside the test process. Most tests write through one wrapper and read back through a
 * second one, or through the host object itself, to show that both reach the same storage. Getters
 * report success as a bool and leave the target alone on failure. Handles whose entry, art or
 * document is gone read as empty and refuse writes, and several tests depend on the order in which
 * things are removed.
 */
#include "document_fixture.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"

#include <cstddef>
#include <new>

using namespace hdi::core;

TEST_F(DocumentSuitesTest, TypedEntriesReadOnlyAsTheirType) {
    Art art = Art::newRect({0, 0, 1, 1});
    ai::Dictionary d = art.dictionary();
    ASSERT_FALSE(d.isEmpty());
    // 1LL << 40 is 1,099,511,627,776, which needs more than 32 bits, so the same entry can be read
    // whole as int64 and must be refused as int.
    d.setInteger("i", 1LL << 40);
    d.setReal("r", 0.1);
    d.setBool("b", true);
    d.setString("s", "Qor \xE2\x80\x94 text");
    d.setArt("a", art);

    std::int64_t i = 0;
    double r = 0;
    bool b = false;
    std::string s;
    Art a;
    EXPECT_TRUE(d.getInteger("i", i));
    EXPECT_EQ(i, 1LL << 40);
    int small = 7;
    EXPECT_FALSE(d.getInteger("i", small));  // does not fit: refused, target kept
    EXPECT_EQ(small, 7);
    EXPECT_TRUE(d.getReal("r", r));
    // The store narrows 0.1 to a float, so about 0.1000000015 comes back. A comparison with the
    // double 0.1 would fail.
    EXPECT_EQ(r, static_cast<double>(0.1f));  // single precision
    EXPECT_TRUE(d.getBool("b", b));
    EXPECT_TRUE(d.getString("s", s));
    EXPECT_EQ(s, "Qor \xE2\x80\x94 text");
    EXPECT_TRUE(d.getArt("a", a));
    EXPECT_EQ(a, art);

    double untouched = 42;
    // Two different misses: "i" exists but holds an integer, "missing" does not exist. Neither
    // converts or writes, so the 42 survives both.
    EXPECT_FALSE(d.getReal("i", untouched));
    EXPECT_FALSE(d.getReal("missing", untouched));
    EXPECT_EQ(untouched, 42);
    // Keys come back in the order they were first set; sorted they would be a, b, i, r, s.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"i", "r", "b", "s", "a"}));
    EXPECT_TRUE(d.remove("i"));
    EXPECT_FALSE(d.remove("i"));
    EXPECT_FALSE(d.containsKey("i"));

    // The same dictionary through a second handle.
    EXPECT_TRUE(art.dictionary().containsKey("r"));
}

TEST_F(DocumentSuitesTest, NestedDictionariesAreWrittenInPlace) {
    Art art = Art::newRect({0, 0, 1, 1});
    ai::Dictionary d = art.dictionary();
    ai::Dictionary tag;
    EXPECT_FALSE(d.getDictionary("mvQorArtDict", tag));
    // The overload taking a pointer creates the entry and turns tag into a reference to it. The
    // setReal that follows therefore lands in the art's own dictionary, where a fresh lookup finds
    // it. The overload taking a value, used for "copy" below, has no such link.
    ASSERT_TRUE(d.setDictionary("mvQorArtDict", &tag));
    tag.setReal("mvTilt", 30);
    double tilt = 0;
    ai::Dictionary again;
    ASSERT_TRUE(art.dictionary().getDictionary("mvQorArtDict", again));
    EXPECT_TRUE(again.getReal("mvTilt", tilt));
    EXPECT_EQ(tilt, 30);

    // Storing a free-standing dictionary copies it: later changes to it stay out.
    ai::Dictionary loose;
    loose.setBool("flag", true);
    ASSERT_TRUE(d.setDictionary("copy", loose));
    loose.setBool("later", true);
    ai::Dictionary stored;
    ASSERT_TRUE(d.getDictionary("copy", stored));
    EXPECT_TRUE(stored.containsKey("flag"));
    EXPECT_FALSE(stored.containsKey("later"));

    // A reference into a removed entry reads empty.
    d.remove("mvQorArtDict");
    EXPECT_TRUE(again.isEmpty());
    // A write through the dead reference is refused; it does not bring the removed entry back.
    EXPECT_FALSE(again.setReal("x", 1));

    // And so does every reference once the art is gone.
    art.dispose();
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(DocumentSuitesTest, ArraysOfDictionariesRoundTrip) {
    Art art = Art::newRect({0, 0, 1, 1});
    ai::Dictionary d = art.dictionary();
    ai::Array points;
    for (int i = 0; i < 3; ++i) {
        ai::Dictionary pt;
        pt.setReal("pX", i);
        // pX equals the index and only index 1 is a corner, so the pair (1, true) read back below
        // can come from the middle element alone.
        pt.setBool("corner", i == 1);
        points.appendEntry(ai::Entry(pt));
    }
    ai::Dictionary clip;
    ai::Array segs;
    // The points go in as one entry of an outer array, giving [[pt0, pt1, pt2]]. That is why the
    // outer size read back is 1 and the inner size 3.
    segs.appendEntry(ai::Entry(points));
    ASSERT_TRUE(d.setArray("clipPaths", segs));

    ai::Array back;
    ASSERT_TRUE(d.getArray("clipPaths", back));
    ASSERT_EQ(back.size(), 1);
    ai::Array inner;
    ASSERT_TRUE(back.getArray(0, inner));
    ASSERT_EQ(inner.size(), 3);
    ai::Dictionary second;
    ASSERT_TRUE(inner.getDictionary(1, second));
    bool corner = false;
    double x = 0;
    EXPECT_TRUE(second.getBool("corner", corner));
    EXPECT_TRUE(corner);
    EXPECT_TRUE(second.getReal("pX", x));
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(inner.getDictionary(3, second));   // out of range: target kept
    EXPECT_TRUE(second.containsKey("pX"));

    ai::Array mixed;
    mixed.appendEntry(ai::Entry(5));
    mixed.appendEntry(ai::Entry(2.5));
    mixed.appendEntry(ai::Entry(std::string("M Z 10 mm")));
    d.setArray("ops", mixed);
    ai::Array m2;
    ASSERT_TRUE(d.getArray("ops", m2));
    int op = 0;
    double amount = 0;
    std::string text;
    EXPECT_TRUE(m2.getInteger(0, op));
    // Entry 1 holds 2.5. An integer read refuses it and does not truncate to 2, so op still has
    // the 5 from entry 0 when it is checked below.
    EXPECT_FALSE(m2.getInteger(1, op));
    EXPECT_TRUE(m2.getReal(1, amount));
    EXPECT_TRUE(m2.getString(2, text));
    EXPECT_EQ(op, 5);
    EXPECT_EQ(amount, 2.5);
    EXPECT_EQ(text, "M Z 10 mm");
}

TEST_F(DocumentSuitesTest, DocumentDictionaryAndDuplicatesAreSeparate) {
    CurrentDocument* cur = currentDocument();
    ASSERT_NE(cur, nullptr);
    ai::Dictionary docDict = cur->dictionary();
    ai::Dictionary data;
    ASSERT_TRUE(docDict.setDictionary("mvQorDataDict", &data));
    data.setString("auxPopMenuData", "a;b");
    // Looks the entry up on the host's document, past the wrappers, to show that the write reached
    // the document and not a private copy.
    EXPECT_TRUE(doc->documentDictionary().getDictionary("mvQorDataDict") != nullptr);

    Art art = Art::newRect({0, 0, 1, 1});
    art.dictionary().setInteger("n", 1);
    Art copy = art.duplicate(kPlaceAbove, art);
    copy.dictionary().setInteger("n", 2);
    std::int64_t n = 0;
    art.dictionary().getInteger("n", n);
    EXPECT_EQ(n, 1);  // deep copy
}

// A plain TEST, so no fixture SetUp has published suites or set a host; clearing the basic suite
// also removes whatever an earlier test may have left.
TEST(DocumentWithoutHost, EveryWrapperIsANoOp) {
    hdi::core::internal::setBasicSuite(nullptr);
    EXPECT_EQ(documentCount(), 0);
    EXPECT_EQ(currentDocument(), nullptr);
    Art art(kPathArt, kPlaceAbove);
    EXPECT_TRUE(art.isEmpty());
    EXPECT_TRUE(Art::newRect({0, 0, 1, 1}).isEmpty());
    ai::Dictionary d;
    EXPECT_TRUE(d.isEmpty());
    EXPECT_FALSE(d.setReal("x", 1));
    DocumentView view;
    // Without a host a view falls back to zoom 1 and an identity mapping, so (3, 4) maps to itself
    // and callers can still calculate with the results.
    EXPECT_EQ(view.zoom(), 1.0);
    EXPECT_EQ(view.artboardToView({3, 4}), Point(3, 4));
}

TEST_F(DocumentSuitesTest, DocumentsViewsAndIsolation) {
    qorhost::Document second("Second");
    // The list holds plain pointers and second is a local, so it must leave the list before this
    // test returns; the clear near the end does that.
    list.docs.push_back(&second);
    EXPECT_EQ(documentCount(), 2);
    CurrentDocument* cur = currentDocument();
    ASSERT_NE(cur, nullptr);
    const auto firstId = cur->id();
    list.current = 1;
    ASSERT_NE(currentDocument(), nullptr);
    EXPECT_NE(currentDocument()->id(), firstId);
    // New art goes into whichever document is current at the time, here index 1, so the host's
    // second document must know its id.
    Art inSecond = Art::newRect({0, 0, 5, 5});
    EXPECT_TRUE(second.exists(inSecond.id()));
    list.current = 0;

    DocumentView view = currentDocument()->currentView();
    view.setZoom(2);
    view.setCenter({100, 100});
    EXPECT_EQ(view.zoom(), 2);
    const Point v = view.artboardToView({110, 100});
    EXPECT_TRUE(view.viewToArtboard(v).equalsWithin({110, 100}, 1e-9));
    // At zoom 2, 20 view pixels are 10 points: 110 + 20 / 2 = 120.
    EXPECT_EQ(view.viewToArtboard(v + Point(20, 0)).x, 120);  // 2 pixels a point
    EXPECT_TRUE(view.artboardBounds().contains({100, 100}));

    cur = currentDocument();
    Art group(kGroupArt, kPlaceAbove);
    Art member = Art::newRect({0, 0, 1, 1}, group);
    ASSERT_TRUE(cur->enterIsolationMode(group));
    EXPECT_TRUE(cur->isInIsolationMode());
    // While isolated, the group sits in a container that is neither empty nor a layer group.
    // Leaving isolation puts the group back under its layer, and its member stays its child
    // throughout.
    Art container = cur->isolatedArtParent();
    EXPECT_FALSE(container.isEmpty());
    EXPECT_FALSE(container.isLayerGroup());
    EXPECT_EQ(group.parent(), container);
    ASSERT_TRUE(cur->exitIsolationMode());
    EXPECT_FALSE(cur->isInIsolationMode());
    EXPECT_TRUE(group.parent().isLayerGroup());
    EXPECT_EQ(member.parent(), group);

    EXPECT_EQ(cur->rulerUnits(), CurrentDocument::PointUnits);
    // Changed on the host's side; cur must report the new unit without being fetched again.
    doc->setRulerUnits(qorhost::RulerUnits::Millimeters);
    EXPECT_EQ(cur->rulerUnits(), CurrentDocument::MillimeterUnits);
    cur->setModified(true);
    EXPECT_TRUE(doc->isModified());
    EXPECT_TRUE(cur->isCurrentLayerEditable());
    EXPECT_TRUE(cur->currentLayer().isLayerGroup());

    // The host document object is still alive here. Leaving the list is enough for the wrappers to
    // treat it as closed.
    list.docs.clear();
    EXPECT_EQ(currentDocument(), nullptr);
    EXPECT_TRUE(cur->isEmpty());
    EXPECT_TRUE(member.isEmpty());  // art of a closed document reads empty
}

// Each document has an id no other document of the run gets: what was handed out for a closed document (the
// document itself, its dictionary) reads as gone, also for a later document kept where the closed one was.
TEST_F(DocumentSuitesTest, HandlesOfAClosedDocumentNeverReachALaterOne) {
    // Raw storage with the size and alignment of a document, so two documents can be built one
    // after the other at the same address. A handle that recognised its document by address would
    // take the later one for the older.
    struct Slot {
        alignas(qorhost::Document) std::byte bytes[sizeof(qorhost::Document)];
    } slot;
    qorhost::Document* older = new (slot.bytes) qorhost::Document("Older");
    list.docs = {older};
    // Copied by value, so kept still carries the older document's id when a later one becomes
    // current.
    const CurrentDocument kept = *currentDocument();
    {
        ai::Dictionary dict = kept.dictionary();
        ASSERT_TRUE(dict.setString("owner", "older"));
        // A document built by placement new in a local buffer has to be destroyed by hand. The
        // list is emptied straight afterwards, before anything can follow its pointer to the
        // destroyed object.
        older->~Document();
        list.docs = {};
        EXPECT_TRUE(kept.isEmpty());

        qorhost::Document* later = new (slot.bytes) qorhost::Document("Later");
        ASSERT_EQ(later, older) << "the later document lives where the closed one did";
        list.docs = {later};
        EXPECT_NE(currentDocument()->id(), kept.id());
        EXPECT_TRUE(kept.isEmpty());
        std::string owner;
        EXPECT_FALSE(dict.getString("owner", owner));
        EXPECT_FALSE(dict.setString("owner", "still older"));
        EXPECT_FALSE(kept.dictionary().containsKey("owner"));
        EXPECT_FALSE(currentDocument()->dictionary().containsKey("owner"));
        // A zoom set through the stale handle must go nowhere: the later document keeps its
        // initial zoom of 1.
        kept.currentView().setZoom(4);
        EXPECT_EQ(later->view().zoom(), 1);
        later->~Document();
    }
    // The later document is destroyed and its storage ends with this test, so the list goes back
    // to the fixture's own document before TearDown runs.
    list.docs = {doc.get()};
}
