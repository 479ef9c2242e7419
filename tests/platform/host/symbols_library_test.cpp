// Symbol libraries opened from files, their symbols and notes through the suites, placing and copying
// their symbols into documents, and the host's folders.

#include "symbols_fixture.h"

#include "platform/host/io/documents_compare.h"
#include "platform/host/io/file_text.h"
#include "platform/host/io/svg_writer.h"
#include "platform/suites/ai/art_suite.h"
#include "platform/suites/ai/symbol_suite.h"
#include "platform/suites/document_suites.h"
#include "platform/suites/runtime/folders_suite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace symbols_test {
namespace {

namespace ai = qorsuite::ai;
using qorsuite::ArtID;
using qorsuite::DocID;

// Adds the symbol suite and both art suites to the library host. acquire notes each one in the
// base class, whose TearDown releases them before it destroys the host, so the three pointers hold
// for the whole test body and need no release here.
class SymbolsLibraryTest : public LibraryHostTest {
protected:
    void SetUp() override {
        LibraryHostTest::SetUp();
        sym = acquire<ai::SymbolSuite>(ai::kSymbolSuiteName, ai::kSymbolSuiteVersion);
        art = acquire<ai::ArtSuite>(ai::kArtSuiteName, ai::kArtSuiteVersion);
        qart = acquire<qorsuite::ArtSuite>(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // the three pointers without checking them again.
        ASSERT_TRUE(sym && art && qart);
    }

    // A failed open marks the test as failed but doesn't stop it, and the id is returned all the
    // same. Tests that expect a refusal call openLibrary themselves.
    DocID open(const std::filesystem::path& p) {
        DocID lib = 0;
        EXPECT_EQ(sym->openLibrary(p.string(), &lib), kQorNoErr) << p;
        return lib;
    }

    // Walks the symbols by index and returns the first whose name matches exactly, case included:
    // the cap screw is found only with its lower-case "qor". The result is 0 when no name matches,
    // which tests also use to show that a symbol is gone.
    ai::SymbolHandle symbolNamed(DocID doc, const std::string& name) {
        int n = 0;
        sym->countSymbols(doc, &n);
        for (int i = 0; i < n; ++i) {
            ai::SymbolHandle h = 0;
            std::string got;
            sym->symbolAt(doc, i, &h);
            sym->getSymbolName(h, &got);
            if (got == name) return h;
        }
        return 0;
    }

    // Expects success for art without a note too: notesBelow asks this of the flat washer's root
    // group, which has none.
    std::string note(ArtID a) {
        std::string n;
        EXPECT_EQ(art->getNote(a, &n), kQorNoErr);
        return n;
    }

    // Every note of an art and its members, top-down, depth first.
    std::vector<std::string> notesBelow(ArtID a) {
        // Art without a note still takes a place in the list, so an index stands for a position in
        // the tree. The flat washer gives four entries: its root, the inner group, "Qor washer"
        // and "Qor hole". Siblings come in the order the builder drew them, since shape puts each
        // new path at the bottom of its group.
        std::vector<std::string> out{note(a)};
        for (ArtID c = qart->firstChild(a); c != 0; c = qart->nextSibling(c))
            for (auto& n : notesBelow(c)) out.push_back(n);
        return out;
    }

    const ai::SymbolSuite* sym = nullptr;
    const ai::ArtSuite* art = nullptr;
    const qorsuite::ArtSuite* qart = nullptr;
};

TEST_F(SymbolsLibraryTest, ANativeFileNamedAiOpensAsALibraryWithItsSymbolsAndNotes) {
    const DocID lib = open(writeLibrary());
    ASSERT_NE(lib, 0u);
    int count = 0;
    ASSERT_EQ(sym->countSymbols(lib, &count), kQorNoErr);
    ASSERT_EQ(count, 3);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        ai::SymbolHandle h = 0;
        ASSERT_EQ(sym->symbolAt(lib, i, &h), kQorNoErr);
        std::string n;
        sym->getSymbolName(h, &n);
        names.push_back(n);
        DocID owner = 0;
        sym->getSymbolDocument(h, &owner);
        EXPECT_EQ(owner, lib);
    }
    // The index order is the order in which the builder added the symbols, and it survives being
    // written to the file and read back.
    EXPECT_EQ(names, (std::vector<std::string>{"qor Cap Screw", "Qor Flat Washer", "Qor Hex Nut"}));

    ArtID screw = 0;
    ASSERT_EQ(sym->getSymbolArt(symbolNamed(lib, "qor Cap Screw"), &screw), kQorNoErr);
    EXPECT_EQ(qart->kind(screw), qorsuite::kArtGroup);
    EXPECT_EQ(notesBelow(screw), (std::vector<std::string>{"Qor screw\rQor ortho", "Qor diameter", "Qor shank"}));
    ArtID washer = 0;
    sym->getSymbolArt(symbolNamed(lib, "Qor Flat Washer"), &washer);
    // Starts true, so the check below passes only if hasNote really writes false.
    bool has = true;
    art->hasNote(washer, &has);
    EXPECT_FALSE(has);  // the washer's kind is on its first child
    EXPECT_EQ(note(qart->firstChild(washer)), "Qor washer\rQor thickness 4");

    // A library is never a document the user sees, nor the current one.
    EXPECT_EQ(host->documentCount(), 0);
    EXPECT_EQ(host->currentDocument(), nullptr);
    // The id 0 names no library: with no document open it is refused, although a library is.
    EXPECT_EQ(sym->countSymbols(0, &count), kQorBadParameter);
    ASSERT_EQ(host->libraries().size(), 1u);
    EXPECT_TRUE(host->libraries()[0]->selection().empty());
}

TEST_F(SymbolsLibraryTest, TheSameFileTwiceIsTheSameLibrary) {
    const auto p = writeLibrary();
    const DocID first = open(p);
    // The same file by a longer route, through lib/../lib. Both spellings have to lead to one
    // library, so comparing the path text as given would not be enough.
    const DocID again = open(p.parent_path() / ".." / "lib" / p.filename());
    EXPECT_EQ(first, again);
    EXPECT_EQ(host->libraries().size(), 1u);
    EXPECT_EQ(symbolNamed(first, "Qor Hex Nut"), symbolNamed(again, "Qor Hex Nut"));
    // Another file with the same content is another library.
    const DocID other = open(writeLibrary("Copy.ai"));
    EXPECT_NE(other, first);
    EXPECT_EQ(host->libraries().size(), 2u);
}

// A library installed over the file it was opened from is read anew, whatever its size and time stamp: the new
// library's symbols are listed and drawn, and the old one is closed with its art. A file that is gone opens none.
TEST_F(SymbolsLibraryTest, AFileThatChangedIsReadAnew) {
    const auto p = writeLibrary();
    const DocID first = open(p);
    ArtID oldNut = 0;
    ASSERT_EQ(sym->getSymbolArt(symbolNamed(first, "Qor Hex Nut"), &oldNut), kQorNoErr);
    const std::filesystem::file_time_type stamp = std::filesystem::last_write_time(p);

    // The same size and time stamp, a nut drawn wider and a screw renamed.
    std::string text = qorhost::readFileText(p);
    // Changes the first match only. The ASSERT inside leaves the lambda, not the test, so a text
    // that isn't found is reported and the test goes on with the file unedited.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // Both edits put in as many characters as they take out ("Cap" and "Cup", "72" and "92"),
    // which keeps the file's size the same.
    replace("\"qor Cap Screw\"", "\"qor Cup Screw\"");
    // This is the nut's right corner at (72, 20), a point that no other shape of the library has.
    // Moved to x = 92, it makes the nut reach from 0 to 92, the width checked below.
    replace("[72, 20, 72, 20, 72, 20, true]", "[92, 20, 92, 20, 92, 20, true]");
    writeText(p, text);
    // Writing the file gave it a new time stamp. With the old one put back, only the content can
    // tell that the file has changed.
    std::filesystem::last_write_time(p, stamp);
    const DocID again = open(p);
    // The changed file gets a new id but takes the old library's place, so the host still holds
    // one library and the old id is refused from then on.
    EXPECT_NE(again, first);
    EXPECT_EQ(host->libraries().size(), 1u);
    EXPECT_EQ(symbolNamed(again, "qor Cap Screw"), 0u);
    EXPECT_NE(symbolNamed(again, "qor Cup Screw"), 0u);
    ArtID nut = 0;
    ASSERT_EQ(sym->getSymbolArt(symbolNamed(again, "Qor Hex Nut"), &nut), kQorNoErr);
    EXPECT_EQ(qart->bounds(nut).width(), 92);
    int count = 0;
    EXPECT_NE(sym->countSymbols(first, &count), kQorNoErr) << "the old library is closed";
    EXPECT_FALSE(qart->exists(oldNut)) << "with its art";
    EXPECT_EQ(open(p), again) << "unchanged since";

    // Asking for a file that has been removed does more than fail: it sets the id from 99 to 0 and
    // also closes the library that was open from that path.
    std::filesystem::remove(p);
    DocID gone = 99;
    EXPECT_NE(sym->openLibrary(p.string(), &gone), kQorNoErr);
    EXPECT_EQ(gone, 0u);
    EXPECT_TRUE(host->libraries().empty());
}

TEST_F(SymbolsLibraryTest, AFileThatCannotBeReadGivesNoLibraryAndSaysWhy) {
    const std::string valid = qorhost::writeNative(*buildFastenerLibrary());
    struct Case {
        std::string file, content, why;
    };
    // The last field is a piece of text that the log line must contain. Content of white space
    // alone counts as empty. For the cut and the wrong file the field repeats the file name, so
    // the test leaves the wording of those two errors open.
    const std::vector<Case> cases = {
        {"empty.ai", "", "empty"},
        {"blank.ai", "  \n\t", "empty"},
        {"binary.ai", "%PDF-1.5\n%\xe2\xe3", "not a document file"},
        {"svg.ai", "<svg xmlns='http://www.w3.org/2000/svg'><symbol id='a'/></svg>", "SVG"},
        {"cut.ai", valid.substr(0, valid.size() / 2), "cut.ai"},
        {"wrong.ai", R"({"format": "something-else", "version": 1})", "wrong.ai"},
    };
    for (const auto& c : cases) {
        const auto p = root / "bad" / c.file;
        writeText(p, c.content);
        // Starts at a value that isn't 0, so the check below shows that a failed open resets the
        // id.
        DocID lib = 99;
        EXPECT_NE(sym->openLibrary(p.string(), &lib), kQorNoErr) << c.file;
        EXPECT_EQ(lib, 0u) << c.file;
        // Fatal, because back() on the next line needs at least one entry.
        ASSERT_FALSE(host->hostLog().empty());
        const std::string& line = host->hostLog().back();
        EXPECT_NE(line.find("cannot open the symbol library"), std::string::npos) << line;
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    DocID lib = 0;
    EXPECT_NE(sym->openLibrary((root / "missing.ai").string(), &lib), kQorNoErr);
    EXPECT_NE(host->hostLog().back().find("no such file"), std::string::npos);
    // A folder exists, so this is a different case from the missing file above, yet it must be
    // refused as well and leave no library behind.
    EXPECT_NE(sym->openLibrary(root.string(), &lib), kQorNoErr);  // a folder
    EXPECT_TRUE(host->libraries().empty());
    // A failure is not remembered: the file opens once it is good.
    writeText(root / "bad" / "empty.ai", valid);
    EXPECT_NE(open(root / "bad" / "empty.ai"), 0u);
}

TEST_F(SymbolsLibraryTest, LibrariesRefuseEveryChangeThroughTheSuites) {
    const DocID lib = open(writeLibrary());
    qorhost::Document* doc = host->libraries().at(0);
    // Compared with the content at the end. Each call below only reports that it was refused; the
    // comparison would also catch one that reports a refusal but has changed something.
    const auto before = doc->snapshot();
    ArtID screw = 0;
    sym->getSymbolArt(symbolNamed(lib, "qor Cap Screw"), &screw);
    // The screw's first child, the head noted "Qor diameter". It is the target of most calls
    // below, and its note is read again at the end.
    const ArtID head = qart->firstChild(screw);
    const auto* path = acquire<qorsuite::PathSuite>(qorsuite::kPathSuiteName, qorsuite::kPathSuiteVersion);
    const auto* dict = acquire<qorsuite::DictionarySuite>(qorsuite::kDictionarySuiteName, qorsuite::kDictionarySuiteVersion);
    const auto* docs = acquire<qorsuite::DocumentSuite>(qorsuite::kDocumentSuiteName, qorsuite::kDocumentSuiteVersion);
    ASSERT_TRUE(path && dict && docs);

    EXPECT_NE(art->setNote(head, "Qor hole"), kQorNoErr);
    EXPECT_NE(art->deleteNote(head), kQorNoErr);
    EXPECT_NE(art->setArtName(head, "renamed"), kQorNoErr);
    EXPECT_NE(art->disposeArt(head), kQorNoErr);
    EXPECT_FALSE(qart->dispose(head));
    EXPECT_FALSE(qart->transform(screw, hdi::core::TransformMatrix::translation(5, 5), qorsuite::kTransformObjects));
    EXPECT_FALSE(qart->setName(head, "renamed"));
    EXPECT_FALSE(qart->setAttributes(head, qorsuite::kAttrSelected | qorsuite::kAttrLocked, true));
    // Calls that would return new art answer 0 when refused, where the others return false or an
    // error code.
    EXPECT_EQ(qart->create(qorsuite::kArtPath, qorsuite::kPlaceAbove, head), 0u);
    EXPECT_EQ(qart->duplicate(head, qorsuite::kPlaceAbove, head), 0u);
    // Would put the shank in front of the head. The two really would change places, so the refusal
    // isn't just a move with no effect.
    EXPECT_FALSE(qart->reorder(qart->lastChild(screw), qorsuite::kPlaceAbove, head));
    EXPECT_EQ(qart->expand(screw, 0, 0), 0u);
    EXPECT_FALSE(path->setSegPoints(head, 0, {hdi::core::ArtboardSegPoint({1, 1})}));
    EXPECT_FALSE(path->setStyle(head, outline(9, false)));
    EXPECT_FALSE(path->setClosed(head, false));
    EXPECT_FALSE(path->reverse(head));
    EXPECT_FALSE(docs->deselectAll(lib));
    EXPECT_FALSE(docs->setCurrentPathStyle(lib, outline(9, false)));
    // A library's art still hands out its dictionary, and the note can be read there under its
    // key. Only set, remove and clear are refused. The reference is given back by release once the
    // checks are done.
    const qorsuite::DictRef d = qart->dictionary(head);
    qorsuite::DictValue v;
    EXPECT_TRUE(dict->get(d, "AdobeNoteAttribute", v));  // reading works
    EXPECT_FALSE(dict->set(d, "AdobeNoteAttribute", qorsuite::DictValue::ofString("changed")));
    EXPECT_FALSE(dict->remove(d, "AdobeNoteAttribute"));
    EXPECT_FALSE(dict->clear(d));
    dict->release(d);
    ai::SymbolHandle made = 0;
    EXPECT_NE(sym->newSymbol(head, "Another", &made), kQorNoErr);
    ArtID placed = 0;
    // The paint order is relative to head, which is library art, so this asks for an instance
    // inside the library itself.
    EXPECT_NE(sym->placeSymbolInstanceAt(symbolNamed(lib, "Qor Hex Nut"), {0, 0}, qorsuite::kPlaceAbove, head, &placed),
              kQorNoErr);

    EXPECT_TRUE(doc->content() == before.content()) << "the library changed";
    EXPECT_EQ(note(head), "Qor diameter");
}

TEST_F(SymbolsLibraryTest, PlacingALibrarySymbolBringsItIntoTheDocumentOnce) {
    const DocID lib = open(writeLibrary());
    qorhost::Document& doc = host->newDocument();
    const ai::SymbolHandle nut = symbolNamed(lib, "Qor Hex Nut");
    ArtID first = 0, second = 0;
    ASSERT_EQ(sym->placeSymbolInstanceAt(nut, {300, 200}, qorsuite::kPlaceAbove, 0, &first), kQorNoErr);
    // Placed above first, so it becomes the previous sibling: siblings run from front to back. The
    // matrix applies to the symbol's own coordinates, and its scale of 2 turns the nut's width of
    // 72 into the 144 checked below.
    ASSERT_EQ(sym->placeSymbolInstance(nut, hdi::core::TransformMatrix::scaling(2, 2).translated(10, 10),
                                       qorsuite::kPlaceAbove, first, &second),
              kQorNoErr);
    EXPECT_EQ(qart->kind(first), qorsuite::kArtSymbolInstance);
    EXPECT_EQ(doc.previousSibling(first), second);
    // Two instances of the same library symbol share one symbol in the document. The first
    // placement brings it in and the second finds it there.
    ASSERT_EQ(doc.symbols().size(), 1u);
    EXPECT_EQ(doc.symbols()[0].name, "Qor Hex Nut");
    // placeSymbolInstanceAt puts the centre of the symbol's bounds on the point, not its origin.
    // The nut spans 72 by 40 with its centre at (36, 20), and that centre must land on (300, 200).
    const auto b = qart->bounds(first);
    EXPECT_NEAR(b.center().x, 300, 1e-9);
    EXPECT_NEAR(b.center().y, 200, 1e-9);
    EXPECT_NEAR(qart->bounds(second).width(), 144, 1e-9);

    // The instance shows the document's own symbol, which carries the library's notes.
    ai::SymbolHandle local = 0;
    ASSERT_EQ(sym->getSymbolOfInstance(first, &local), kQorNoErr);
    // The handle differs from the library's because the symbol was copied into the document, and
    // the copy's owner is the document that holds the instance.
    EXPECT_NE(local, nut);
    DocID owner = 0;
    sym->getSymbolDocument(local, &owner);
    EXPECT_EQ(owner, qart->document(first));
    ArtID def = 0, libDef = 0;
    sym->getSymbolArt(local, &def);
    sym->getSymbolArt(nut, &libDef);
    EXPECT_EQ(notesBelow(def), notesBelow(libDef));
    EXPECT_EQ(qart->symbolArt(first), def);
    // The instance was never given a name, so it reads as the name of its symbol.
    EXPECT_EQ(qart->name(first), "Qor Hex Nut");

    // Placing the document's own symbol adds nothing either.
    ArtID third = 0;
    ASSERT_EQ(sym->placeSymbolInstanceAt(local, {0, 0}, qorsuite::kPlaceAbove, 0, &third), kQorNoErr);
    EXPECT_EQ(doc.symbols().size(), 1u);

    // Refused: a collapsing or non-finite matrix, a bad paint order, no document to receive it.
    ArtID none = 0;
    // A scale of 0 in x gives the matrix a determinant of 0 * 1 = 0 and would flatten the nut to a
    // line.
    EXPECT_NE(sym->placeSymbolInstance(nut, hdi::core::TransformMatrix::scaling(0, 1), qorsuite::kPlaceAbove, 0, &none), kQorNoErr);
    EXPECT_NE(sym->placeSymbolInstanceAt(nut, {std::nan(""), 0}, qorsuite::kPlaceAbove, 0, &none), kQorNoErr);
    EXPECT_NE(sym->placeSymbolInstanceAt(nut, {0, 0}, 7, 0, &none), kQorNoErr);
    EXPECT_EQ(none, 0u);
}

TEST_F(SymbolsLibraryTest, AFailedPlacementLeavesNoStraySymbol) {
    const DocID lib = open(writeLibrary());
    qorhost::Document& doc = host->newDocument();
    // The new art would go into the current layer, so locking it makes the placement fail after a
    // valid symbol and point were given. The document must then be without the symbol too, not
    // only without the instance.
    doc.setLocked(doc.currentLayer(), true);
    ArtID placed = 0;
    EXPECT_NE(sym->placeSymbolInstanceAt(symbolNamed(lib, "qor Cap Screw"), {0, 0}, qorsuite::kPlaceAbove, 0, &placed),
              kQorNoErr);
    EXPECT_TRUE(doc.symbols().empty());
    // With its only document closed the host has nowhere to put the instance, and the open library
    // doesn't stand in for one.
    host->closeDocument();
    EXPECT_NE(sym->placeSymbolInstanceAt(symbolNamed(lib, "qor Cap Screw"), {0, 0}, qorsuite::kPlaceAbove, 0, &placed),
              kQorNoErr);
}

TEST_F(SymbolsLibraryTest, CopiesOfSymbolArtAreOrdinaryArtWithTheirNotes) {
    const DocID lib = open(writeLibrary());
    qorhost::Document& doc = host->newDocument();
    const ai::SymbolHandle washer = symbolNamed(lib, "Qor Flat Washer");
    ArtID libArt = 0;
    sym->getSymbolArt(washer, &libArt);

    // Both ways the plug-in copies: the symbol suite, and duplicating the definition art in front of all art.
    ArtID copy = 0;
    ASSERT_EQ(sym->copySymbolArt(washer, qorsuite::kPlaceAbove, 0, &copy), kQorNoErr);
    // The source is library art, but the paint order with no reference art (0) puts the duplicate
    // in the current document. Reading from a library is allowed; only a target inside it is
    // refused.
    const ArtID dup = qart->duplicate(libArt, qorsuite::kPlaceAbove, 0);
    for (ArtID c : {copy, dup}) {
        ASSERT_NE(c, 0u);
        EXPECT_TRUE(doc.isInLayers(c));
        EXPECT_EQ(qart->parent(c), doc.currentLayer());
        EXPECT_EQ(notesBelow(c), notesBelow(libArt));
        EXPECT_EQ(qart->bounds(c).width(), qart->bounds(libArt).width());
    }
    // dup was made after copy, and both were placed above everything, so the later one is in
    // front.
    EXPECT_EQ(doc.children(doc.currentLayer()).front(), dup);  // in front of all art
    EXPECT_TRUE(doc.symbols().empty());                          // plain art brings no symbol

    // The copy is the plug-in's to change; the library keeps its notes.
    const ArtID part = qart->firstChild(qart->firstChild(copy));
    EXPECT_EQ(note(part), "Qor washer");
    // The note is removed from the copy and then looked up at the same place in the library, which
    // shows that the two don't share it.
    EXPECT_EQ(art->deleteNote(part), kQorNoErr);
    bool has = true;
    art->hasNote(part, &has);
    EXPECT_FALSE(has);
    EXPECT_EQ(note(qart->firstChild(qart->firstChild(libArt))), "Qor washer");
}

TEST_F(SymbolsLibraryTest, LibraryHandlesOutliveTheDocumentsAroundThem) {
    const DocID lib = open(writeLibrary());
    const ai::SymbolHandle screw = symbolNamed(lib, "qor Cap Screw");
    ArtID def = 0;
    sym->getSymbolArt(screw, &def);
    host->newDocument("A");
    ArtID placed = 0;
    ASSERT_EQ(sym->placeSymbolInstanceAt(screw, {50, 50}, qorsuite::kPlaceAbove, 0, &placed), kQorNoErr);
    host->newDocument("B");
    // The first call closes B, the current document, and the second closes A, which holds the
    // placed instance. That instance ends with A, while the library's own symbol and art remain.
    host->closeDocument();
    host->closeDocument();
    EXPECT_EQ(host->documentCount(), 0);
    EXPECT_FALSE(qart->exists(placed));

    EXPECT_TRUE(qart->exists(def));
    std::string name;
    EXPECT_EQ(sym->getSymbolName(screw, &name), kQorNoErr);
    EXPECT_EQ(name, "qor Cap Screw");
    EXPECT_EQ(note(def), "Qor screw\rQor ortho");
    // writeLibrary writes the file again with the same content. Since the content decides whether
    // a library is read anew, the open library and its id are kept, and the handles taken above
    // stay good.
    EXPECT_EQ(open(writeLibrary().string()), lib);
    // A document opened afterwards gets an id of its own.
    qorhost::Document& c = host->newDocument("C");
    const auto* docs = acquire<qorsuite::DocumentSuite>(qorsuite::kDocumentSuiteName, qorsuite::kDocumentSuiteVersion);
    EXPECT_NE(docs->current(), lib);
    EXPECT_EQ(docs->count(), 1);
    // The handle from before A and B were opened still works. C starts without symbols, so the
    // placement brings the screw in again, whatever A received earlier.
    ASSERT_EQ(sym->placeSymbolInstanceAt(screw, {50, 50}, qorsuite::kPlaceAbove, 0, &placed), kQorNoErr);
    EXPECT_EQ(c.symbols().size(), 1u);
}

TEST_F(SymbolsLibraryTest, PlacedInstancesExpandAndExportAsTheirArt) {
    const DocID lib = open(writeLibrary());
    qorhost::Document& doc = host->newDocument();
    ArtID inst = 0;
    // Unlike placeSymbolInstanceAt, this takes the matrix as it is and doesn't centre the symbol:
    // the screw's origin lands on (100, 50).
    ASSERT_EQ(sym->placeSymbolInstance(symbolNamed(lib, "qor Cap Screw"), hdi::core::TransformMatrix::translation(100, 50),
                                       qorsuite::kPlaceAbove, 0, &inst),
              kQorNoErr);
    const std::string svg = qorhost::writeSvg(doc);
    // The export keeps the translation on the instance, and the outline still starts at the
    // definition's own 0 0. Coordinates already moved would give M100 50 there.
    EXPECT_NE(svg.find("transform=\"matrix(1 0 0 1 100 50)\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("M0 0"), std::string::npos) << svg;           // the definition's head outline
    // Taken before expand, which replaces the instance: its id no longer exists afterwards.
    const auto b = qart->bounds(inst);

    const ArtID group = qart->expand(inst, 0, 0);
    ASSERT_NE(group, 0u);
    EXPECT_FALSE(qart->exists(inst));
    EXPECT_EQ(qart->kind(group), qorsuite::kArtGroup);
    const auto e = qart->bounds(group);
    EXPECT_NEAR(e.left, b.left, 1e-9);
    EXPECT_NEAR(e.top, b.top, 1e-9);
    // The expanded group holds a copy of the symbol's root group as its first child. Entry 0 is
    // that root's note, "Qor screw\rQor ortho", and entry 1 is the head's.
    EXPECT_EQ(notesBelow(qart->firstChild(group)).at(1), "Qor diameter");
    EXPECT_EQ(doc.symbols().size(), 1u);  // the symbol stays in the document
}

// Accepts every message and does nothing. It is there so that the host has someone to notify; the
// test counts the messages in the host's log.
QorErr listener(const char*, const char*, void*) { return kQorNoErr; }

TEST_F(SymbolsLibraryTest, ASymbolNewToTheDocumentIsAnnouncedOnce) {
    const DocID lib = open(writeLibrary());
    host->newDocument();
    qorhost::PluginRecord* p = host->addLinked(&listener, "listener");
    host->addNotifier(p, "AI Art Symbol Set Detailed Change Notifier");
    const std::string heard = "AI Notifier / Notify / AI Art Symbol Set Detailed Change Notifier";
    // Counts over the whole log, so the numbers add up: 1 after the first placement, still 1 after
    // the second, and 2 once the symbol is deleted, which is a change to the symbol set as well.
    const auto times = [&] { return std::count(host->messageLog().begin(), host->messageLog().end(), heard); };
    const ai::SymbolHandle nut = symbolNamed(lib, "Qor Hex Nut");
    ArtID placed = 0;
    // The change is made inside runEvent and the log is read after it returns, so the count covers
    // what the host sends while it ends the event.
    host->runEvent([&] { sym->placeSymbolInstanceAt(nut, {0, 0}, qorsuite::kPlaceAbove, 0, &placed); });
    EXPECT_EQ(times(), 1);
    host->runEvent([&] { sym->placeSymbolInstanceAt(nut, {9, 9}, qorsuite::kPlaceAbove, 0, &placed); });
    EXPECT_EQ(times(), 1);  // the symbol was there already
    host->runEvent([&] { host->currentDocument()->deleteSymbol("Qor Hex Nut"); });
    EXPECT_EQ(times(), 2);
}

TEST_F(SymbolsLibraryTest, UndoTakesBackAPlacementWithTheSymbolItBrought) {
    const DocID lib = open(writeLibrary());
    qorhost::Document& doc = host->newDocument();
    ArtID placed = 0;
    // The instance and the symbol it brings are made in one event, so a single undo has to take
    // back both and a single redo has to restore both.
    host->runEvent([&] { sym->placeSymbolInstanceAt(symbolNamed(lib, "Qor Flat Washer"), {0, 0}, qorsuite::kPlaceAbove, 0, &placed); });
    ASSERT_EQ(doc.symbols().size(), 1u);
    ASSERT_TRUE(host->undo());
    EXPECT_TRUE(doc.symbols().empty());
    EXPECT_FALSE(qart->exists(placed));
    ASSERT_TRUE(host->redo());
    EXPECT_EQ(doc.symbols().size(), 1u);
    // The same id is valid again after redo, so a plug-in that kept it can go on using it.
    EXPECT_TRUE(qart->exists(placed));
}

TEST_F(SymbolsLibraryTest, TheFixtureLibrariesAreWhatTheBuildersMake) {
    // Each row pairs a committed file with the document its builder makes and the number of
    // symbols expected. The rows own their documents through unique_ptr and can't be copied, so
    // the loop below takes them by reference.
    const struct {
        std::filesystem::path committed;
        std::unique_ptr<Document> built;
        int symbols;
    } fixtures[] = {{fixtureLibraryPath(), buildFastenerLibrary(), 3},
                    {updatedFixtureLibraryPath(), buildUpdatedFastenerLibrary(), 3},
                    {damagedFixtureLibraryPath(), buildDamagedFastenerLibrary(), 4}};
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.committed.string());
        const std::string built = qorhost::writeNative(*f.built);
        // Any value of the variable turns this on, even an empty one, since only its presence is
        // tested. The files are written before the comparison, so a run with it set brings them up
        // to date after a change to a builder or to the native format.
        if (std::getenv("QOR_WRITE_SYMBOL_FIXTURES")) writeText(f.committed, built);
        ASSERT_TRUE(std::filesystem::exists(f.committed)) << "run with QOR_WRITE_SYMBOL_FIXTURES=1 to write it";
        // Compares the full text, so the native writer has to give the same output for the same
        // document on each run. A change to the format or to a builder shows up here.
        EXPECT_EQ(qorhost::readFileText(f.committed), built);
        const DocID lib = open(f.committed);
        int n = 0;
        sym->countSymbols(lib, &n);
        // The damaged library must open too, with all four symbols listed: a symbol with nothing
        // to draw is still a symbol.
        EXPECT_EQ(n, f.symbols);
    }
}

// ---- folders -------------------------------------------------------------------------------------

TEST_F(LibraryHostTest, TheHostsFoldersLieUnderItsApplicationDataUnlessGiven) {
    const auto* folders = acquire<QorFoldersSuite>(kQorFoldersSuite, kQorFoldersSuiteVersion);
    ASSERT_NE(folders, nullptr);
    // Gives an empty string both for an error and for a null path, so a folder that is missing
    // fails the comparison instead of crashing. The path is copied into a string of its own at
    // once.
    auto folderOf = [&](std::int32_t kind) {
        const char* p = nullptr;
        return folders->folderPath(kind, &p) == kQorNoErr && p ? std::string(p) : std::string();
    };
    const auto app = root / "appdata" / "qorhost";
    EXPECT_EQ(folderOf(kQorSymbolsPresetsFolder), (app / "Presets" / "Symbols").string());
    EXPECT_EQ(folderOf(kQorDesktopFolder), (app / "Desktop").string());
    EXPECT_EQ(folderOf(kQorWorkingFolder), (app / "Working").string());
    // The folders are there on disk as soon as the host runs, though the test made only the root
    // above them.
    EXPECT_TRUE(std::filesystem::is_directory(app / "Presets" / "Symbols"));
    EXPECT_TRUE(std::filesystem::is_directory(app / "Desktop"));
    const char* p = nullptr;
    // An unknown kind is refused and sets the path to an empty string, not to null.
    EXPECT_EQ(folders->folderPath(99, &p), kQorBadParameter);
    EXPECT_STREQ(p, "");

    // Given folders are used as they are (the desktop's path still names a desktop).
    for (auto& [name, version] : acquired) host->suites().release(name, version);
    // The suites were just released on the old host. Without this, TearDown would release them a
    // second time, and on the new host, which never handed them out. The folders pointer belongs
    // to the old host too and isn't used from here on.
    acquired.clear();
    // The old host goes before the new one is built, so two hosts don't use the same application
    // data folder at once.
    host.reset();
    qorhost::HostOptions o;
    o.appDataFolder = (root / "appdata").string();
    o.symbolsPresetsFolder = (root / "ai" / "Presets" / "Symbols").string();
    o.desktopFolder = (root / "home" / "Desktop").string();
    host = std::make_unique<qorhost::Host>(o);
    EXPECT_EQ(host->folder(qorhost::Host::Folder::SymbolsPresets), o.symbolsPresetsFolder);
    EXPECT_EQ(host->folder(qorhost::Host::Folder::Desktop), o.desktopFolder);
    // No working folder was given, so this one still falls back to the application data: each
    // folder is decided by itself.
    EXPECT_EQ(host->folder(qorhost::Host::Folder::Working), (app / "Working").string());
}

}  // namespace
}  // namespace symbols_test
