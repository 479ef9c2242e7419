#pragma once
// A small fastener symbol library built in code: the document behind tests/fixtures/symbols/"Quorvane
// Fasteners.ai", and a host with folders of its own for the library tests.

#include "platform/host/document/document.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace symbols_test {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using qorhost::ArtId;
using qorhost::Document;
using qorhost::PaintOrder;

inline std::filesystem::path fixtureLibraryPath() {
    return std::filesystem::path(QOR_TEST_FIXTURES) / "symbols" / "Quorvane Fasteners.ai";
}
// The fixtures of a library as an update brings it and of a library of damaged symbols.
inline std::filesystem::path updatedFixtureLibraryPath() {
    return std::filesystem::path(QOR_TEST_FIXTURES) / "symbols" / "updated" / "Quorvane Fasteners.ai";
}
inline std::filesystem::path damagedFixtureLibraryPath() {
    return std::filesystem::path(QOR_TEST_FIXTURES) / "symbols" / "Damaged.ai";
}

inline hdi::core::PathStyle outline(double width, bool fill) {
    hdi::core::PathStyle s = hdi::core::PathStyle::standard();
    s.stroke.on = true;
    s.stroke.width = width;
    s.fill.on = fill;
    return s;
}

inline ArtId shape(Document& d, ArtId group, std::vector<ArtboardPoint> pts, bool closed,
                   const hdi::core::PathStyle& style, const std::string& note) {
    std::vector<ArtboardSegPoint> segs;
    for (auto p : pts) segs.emplace_back(p);
    ArtId p = d.newPath(segs, closed, PaintOrder::InsideOnBottom, group);
    d.setStyle(p, style);
    if (!note.empty()) d.setNote(p, note);
    return p;
}

// A symbol from a group the callback fills; the drawing is removed from the layers afterwards.
template <class Fill>
std::string addSymbol(Document& d, const std::string& name, const std::string& rootNote, Fill fill) {
    ArtId g = d.newArt(qorhost::ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    if (!rootNote.empty()) d.setNote(g, rootNote);
    fill(g);
    std::string made = d.newSymbol(name, g);
    d.dispose(g);
    return made;
}

// Three fastener symbols: a screw head with a shank (its name has the stem in lower case), a washer whose kind note sits on the first child, and
// a nut drawn at the isometric tilt.
inline std::unique_ptr<Document> buildFastenerLibrary() {
    auto d = std::make_unique<Document>("Quorvane Fasteners.ai");
    addSymbol(*d, "qor Cap Screw", "Qor screw\rQor ortho", [&](ArtId g) {
        shape(*d, g, {{0, 0}, {72, 0}, {72, 40}, {0, 40}}, true, outline(2, true), "Qor diameter");
        shape(*d, g, {{18, 40}, {54, 40}, {54, 44}, {18, 44}}, true, outline(1, true), "Qor shank");
    });
    addSymbol(*d, "Qor Flat Washer", "", [&](ArtId g) {
        ArtId inner = d->newArt(qorhost::ArtKind::Group, PaintOrder::InsideOnTop, g);
        d->setNote(inner, "Qor washer\rQor thickness 4");
        shape(*d, inner, {{0, 10}, {40, 0}, {80, 10}, {40, 20}}, true, outline(1, true), "Qor washer");
        shape(*d, inner, {{25, 10}, {40, 6}, {55, 10}, {40, 14}}, true, outline(0.5, true), "Qor hole");
    });
    addSymbol(*d, "Qor Hex Nut", "Qor nut\rQor tilt 35.26439", [&](ArtId g) {
        shape(*d, g, {{0, 20}, {18, 0}, {54, 0}, {72, 20}, {54, 40}, {18, 40}}, true, outline(2, true), "Qor dia 72");
        shape(*d, g, {{36, 20}}, false, outline(1, false), "Qor center");
    });
    d->setModified(false);
    return d;
}

// The library a later update brings: the cap screw gone, a socket screw new, the hex nut drawn 92 pt wide for its
// 72 pt diameter (72 pt before), the washer as it was.
inline std::unique_ptr<Document> buildUpdatedFastenerLibrary() {
    std::unique_ptr<Document> d = buildFastenerLibrary();
    d->deleteSymbol("qor Cap Screw");
    d->deleteSymbol("Qor Hex Nut");
    addSymbol(*d, "Qor Socket Screw", "Qor screw\rQor ortho", [&](ArtId g) {
        shape(*d, g, {{0, 0}, {72, 0}, {72, 60}, {0, 60}}, true, outline(2, true), "Qor diameter");
        shape(*d, g, {{18, 60}, {54, 60}, {54, 64}, {18, 64}}, true, outline(1, true), "Qor shank");
    });
    addSymbol(*d, "Qor Hex Nut", "Qor nut\rQor tilt 35.26439", [&](ArtId g) {
        shape(*d, g, {{0, 20}, {23, 0}, {69, 0}, {92, 20}, {69, 40}, {23, 40}}, true, outline(2, true), "Qor dia 72");
        shape(*d, g, {{46, 20}}, false, outline(1, false), "Qor center");
    });
    d->setModified(false);
    return d;
}

// Symbols with nothing to draw: an empty screw, a washer of parts with neither stroke nor fill, a nut of one
// anchor, and a bolt of both.
inline std::unique_ptr<Document> buildDamagedFastenerLibrary() {
    auto d = std::make_unique<Document>("Damaged.ai");
    hdi::core::PathStyle none = outline(1, false);
    none.stroke.on = false;
    addSymbol(*d, "Qor Empty Screw", "Qor screw", [](ArtId) {});
    addSymbol(*d, "Qor Blank Washer", "Qor washer\rQor thickness 4", [&](ArtId g) {
        shape(*d, g, {{0, 10}, {40, 0}, {80, 10}, {40, 20}}, true, none, "Qor washer");
        shape(*d, g, {{25, 10}, {40, 6}, {55, 10}, {40, 14}}, true, none, "");
    });
    addSymbol(*d, "Qor Dot Nut", "Qor nut", [&](ArtId g) { shape(*d, g, {{36, 20}}, false, outline(1, false), "Qor center"); });
    addSymbol(*d, "Qor Bare Bolt", "Qor bolt", [&](ArtId g) {
        shape(*d, g, {{0, 0}, {72, 0}, {72, 40}, {0, 40}}, true, none, "Qor diameter");
        shape(*d, g, {{36, 20}}, false, outline(1, true), "");
    });
    d->setModified(false);
    return d;
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A host whose application data, Symbols presets, desktop and working folders lie in a fresh folder.
class LibraryHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(::testing::TempDir()) /
               ("qor-symbols-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        qorhost::HostOptions o;
        o.appDataFolder = (root / "appdata").string();
        host = std::make_unique<qorhost::Host>(o);
    }
    void TearDown() override {
        for (auto& [name, version] : acquired) host->suites().release(name, version);
        host.reset();
        std::filesystem::remove_all(root);
    }

    template <class Suite>
    const Suite* acquire(const char* name, int version) {
        const void* table = nullptr;
        if (host->suites().acquire(name, version, &table) != kQorNoErr) return nullptr;
        acquired.emplace_back(name, version);
        return static_cast<const Suite*>(table);
    }

    // The fixture library written by the native writer into the test's folder.
    std::filesystem::path writeLibrary(const std::string& fileName = "Quorvane Fasteners.ai") {
        auto lib = buildFastenerLibrary();
        const auto p = root / "lib" / fileName;
        writeText(p, qorhost::writeNative(*lib));
        return p;
    }

    std::filesystem::path root;
    std::unique_ptr<qorhost::Host> host;
    std::vector<std::pair<const char*, int>> acquired;
};

}  // namespace symbols_test
