// The extrusion driver, compound paths, cut-outs and the draw settings on flat projected art, driven as the
// menu command and the face buttons drive them, checked on the document's art tree and on pictures.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/projection_tag.h"
#include "engine_host_fixture.h"
#include "geometry/projection.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/io/document_files.h"
#include "platform/host/io/native_format.h"
#include "tests/support/png_image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include <unistd.h>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtColor;
using hdi::core::PathStyle;

namespace {

std::string dumpTree(const Art& a, int indent = 0) {
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << a.name() << " [" << a.artType() << "]\n";
    for (const Art& c : a.children()) out << dumpTree(c, indent + 1);
    return out.str();
}

bool begins(const Art& a, const std::string& prefix) { return a.name().rfind(prefix, 0) == 0; }

// The art at any depth below `root` whose name begins with the prefix.
std::vector<Art> named(const Art& root, const std::string& prefix) {
    std::vector<Art> out;
    for (const Art& c : root.children()) {
        if (begins(c, prefix)) out.push_back(c);
        for (const Art& d : named(c, prefix)) out.push_back(d);
    }
    return out;
}

// Where two texts first differ, as the lines around it on each side; empty when they are equal.
std::string firstDifference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t from = a.rfind('\n', i > 200 ? i - 200 : 0);
    const std::size_t start = from == std::string::npos ? 0 : from;
    return "was:\n" + a.substr(start, 400) + "\nnow:\n" + b.substr(start, 400);
}

bool isBelow(const Art& a, const Art& b) {  // a is painted under b: b's root comes first among siblings
    for (Art x = b.nextSibling(); !x.isEmpty(); x = x.nextSibling())
        if (x == a) return true;
    return false;
}

std::size_t artCount(const Art& layer) {
    std::size_t n = 0;
    for (const Art& c : layer.children()) n += 1 + artCount(c);
    return n;
}

PathStyle filled(ArtColor c) {
    PathStyle s = PathStyle::standard();
    s.fill.on = true;
    s.fill.color = c;
    s.stroke.on = true;
    s.stroke.color = ArtColor::black();
    s.stroke.width = 1;
    return s;
}

}  // namespace

class ExtrusionDriver : public enginetest::EngineHostTest {
protected:
    ExtrusionDriver() {
        saved = gGlobals;
        gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.extrudeFillMode = 2;
        gGlobals.extrudeApplyWt = false;
        gGlobals.extrudeBackFaces = false;
        gGlobals.extrudeInverted = false;
        gGlobals.extrudeInvertedCutout = false;
        gGlobals.extrudeInvertedBackground = false;
        gGlobals.stylizeProjection = false;
    }
    ~ExtrusionDriver() override { gGlobals = saved; }

    qor::Plugin& plugin() { return *qor::gPlugin; }
    Art layer() { return current().currentLayer(); }
    ArtboardPoint along(ArtboardPoint p, double d) const { return p.moved(d, gGlobals.workingProjection.zAxis); }

    Art circle(ArtboardPoint c, double r, bool select = true) {
        Art a(doc.newPath(qorhost::ellipseSegments({c.x - r, c.y - r, c.x + r, c.y + r}), true, qorhost::PaintOrder::Above,
                          qorhost::kNoArt));
        a.path().setStyle(filled(ArtColor::fromRGB(0.8, 0.8, 0.8)));
        if (select) a.select();
        return a;
    }
    // A compound path of the paths, in order, styled alike and selected.
    Art compound(const std::vector<Art>& members, PathStyle style = filled(ArtColor::fromRGB(0.8, 0.8, 0.8))) {
        Art c(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
        for (Art m : members) m.reorder(hdi::core::kPlaceInsideOnBottom, c);
        c.path().setStyle(style);
        c.select();
        return c;
    }
    Art washer(ArtboardPoint c = {200, 200}, double outer = 80, double hole = 30) {
        return compound({circle(c, outer), circle(c, hole)});
    }
    std::vector<Art> extrudeSelected(double depth, bool full = true) {
        std::vector<Art> made;
        inEvent([&] {
            made = plugin().extrudeSelection(depth, full, false);
            return true;
        });
        return made;
    }

    mvGlobals saved;
};

// ---- the driver ----------------------------------------------------------------------------------------

TEST_F(ExtrusionDriver, ExtrudesEachPathOnceAndSelectsTheResults) {
    Art a = rect(100, 100, 150, 150);
    Art b = rect(300, 100, 350, 150);
    Art open = line({100, 300}, {200, 320});
    const auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 3u);
    for (const Art& r : made) {
        EXPECT_TRUE(begins(r, "Qor Extrusion")) << dumpTree(r);
        EXPECT_TRUE(r.isSelected());
    }
    // Each source path is inside its own result, as the front face or the open path's band.
    for (const Art& src : {a, b, open}) EXPECT_TRUE(std::any_of(made.begin(), made.end(), [&](const Art& r) {
        for (Art p = src.parent(); !p.isEmpty(); p = p.parent())
            if (p == r) return true;
        return false;
    }));
    // The host's progress display ran over the list and was closed.
    EXPECT_EQ(host().progress().text, "Extruding selection...");
    EXPECT_GE(host().progress().maximum, 3);
    EXPECT_EQ(host().progress().updates, host().progress().maximum);
    EXPECT_FALSE(host().progress().visible);
}

TEST_F(ExtrusionDriver, SolidsFurtherAlongTheDirectionPaintOnTop) {
    // Two squares side by side along the extrusion direction, the further one made first (lowest).
    for (const double zTilt : {1.0, -1.0}) {
        SCOPED_TRACE(zTilt);
        gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.workingProjection.zTilt *= zTilt;  // seen from below
        current().deselectAll();
        const Angle dir = gGlobals.workingProjection.zAxis + Angle::degrees(zTilt < 0 ? 180 : 0);
        const ArtboardPoint near{150, 300}, far = near.moved(200, dir);
        Art farSquare = rect(far.x - 20, far.y - 20, far.x + 20, far.y + 20);
        Art nearSquare = rect(near.x - 20, near.y - 20, near.x + 20, near.y + 20);
        ASSERT_TRUE(isBelow(farSquare, nearSquare));
        const auto made = extrudeSelected(30);
        ASSERT_EQ(made.size(), 2u);
        Art farSolid = farSquare.parent(), nearSolid = nearSquare.parent();
        for (; farSolid.parent() != layer(); farSolid = farSolid.parent()) {}
        for (; nearSolid.parent() != layer(); nearSolid = nearSolid.parent()) {}
        EXPECT_TRUE(isBelow(nearSolid, farSolid));
        // Turned and turned back: the solids are where they were made.
        if (zTilt > 0) {
            EXPECT_NEAR(farSquare.bounds().left, far.x - 20, 1e-6);
        }
    }
}

TEST_F(ExtrusionDriver, PaintersOrderKeepsArtInItsGroups) {
    // Two groups of one square each: the solids are ordered, but never moved out of the user's groups.
    std::vector<Art> groups, squares;
    for (double x : {100.0, 300.0}) {
        Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        Art sq = rect(x, 100, x + 40, 140, false);
        sq.reorder(hdi::core::kPlaceInsideOnTop, g);
        g.select();
        groups.push_back(g);
        squares.push_back(sq);
    }
    ASSERT_EQ(extrudeSelected(20).size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(groups[i].childCount(), 1) << dumpTree(layer());
        EXPECT_TRUE(begins(groups[i].firstChild(), "Qor Extrusion"));
        EXPECT_EQ(squares[i].parent(), groups[i].firstChild());
    }
}

TEST_F(ExtrusionDriver, WhatTheDriverLeavesAlone) {
    // A clipping path is never extruded, in either mode.
    Art clip = rect(100, 100, 200, 200);
    clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
    EXPECT_TRUE(extrudeSelected(20, true).empty());
    EXPECT_TRUE(extrudeSelected(20, false).empty());
    EXPECT_EQ(clip.parent(), layer());

    // A path of one point, or of points all in one place, has no outline: no half-built solid, no new name.
    current().deselectAll();
    Art dot(doc.newPath({{{10, 10}, {10, 10}, {10, 10}, true}}, false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    Art pinned(doc.newPath({{{50, 50}, {50, 50}, {50, 50}, true}, {{50, 50}, {50, 50}, {50, 50}, true}}, true,
                           qorhost::PaintOrder::Above, qorhost::kNoArt));
    dot.select();
    pinned.select();
    std::size_t before = artCount(layer());
    const auto none = extrudeSelected(20);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_TRUE(none[0].isEmpty() && none[1].isEmpty());
    EXPECT_EQ(artCount(layer()), before);
    EXPECT_EQ(dot.parent(), layer());
    EXPECT_EQ(pinned.name(), "");

    // Art inside a transformation object: nothing at all is extruded.
    current().deselectAll();
    Art object(doc.newPluginArt("Quorvane", qorhost::PaintOrder::Above, qorhost::kNoArt));
    Art inside = rect(10, 10, 40, 40, false);
    inside.reorder(hdi::core::kPlaceInsideOnTop, object.pluginGroup().editArt());
    inside.select();
    Art outside = rect(300, 300, 340, 340);
    before = artCount(layer());
    EXPECT_TRUE(extrudeSelected(20).empty());
    EXPECT_EQ(artCount(layer()), before);
    EXPECT_EQ(outside.parent(), layer());
}

// The record of the art of a name (with everything in it) in the saved document, without the file's numbering
// of art, which follows from all the art saved before it.
std::string savedRecord(const qorhost::Document& doc, const std::string& name) {
    const nlohmann::json saved = nlohmann::json::parse(qorhost::writeNative(doc));
    std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& records) -> const nlohmann::json* {
        for (const nlohmann::json& r : records) {
            if (r.value("name", std::string()) == name) return &r;
            if (r.contains("children"))
                if (const nlohmann::json* f = find(r["children"])) return f;
        }
        return nullptr;
    };
    const nlohmann::json* r = find(saved["layers"]);
    if (!r) return "no record";
    std::function<void(nlohmann::json&)> unnumber = [&](nlohmann::json& j) {
        j.erase("id");
        if (j.contains("children"))
            for (nlohmann::json& c : j["children"]) unnumber(c);
    };
    nlohmann::json record = *r;
    unnumber(record);
    return record.dump(1);
}

// Art that cannot be edited, locked or hidden itself or in a locked or hidden group or layer, is left exactly
// as it was by "Extrude Path" (solids, cut-outs, projecting first): its record in the saved document does not
// change by a byte. The host never selects it: Select All, or a click on the group that holds it, selects the
// art beside it, which alone is extruded. The extruder checks for itself all the same: handed such art in a
// list, or walking a group that holds it (as a live object's rebuild does), it leaves it alone, moves it
// nowhere and counts nothing for it.
TEST_F(ExtrusionDriver, LockedOrHiddenArtIsLeftExactlyAsItWas) {
    enum Holder { Itself, Group, Layer };
    struct Case { Holder holder; int bit; bool cutout, projectFirst; };
    const int locked = hdi::core::kArtLockedAttr, hidden = hdi::core::kArtHiddenAttr;
    const Case cases[] = {{Layer, locked, false, false}, {Group, locked, false, false}, {Itself, locked, false, true},
                          {Itself, hidden, false, false}, {Group, hidden, true, false}, {Layer, locked, true, true},
                          {Group, locked, true, false}};
    auto& op = plugin().operationParams;
    op.extrudeDistance = 40;
    op.planeType = 9;
    const Art mine = layer();
    const Art other(doc.newLayer("Other"));
    ASSERT_EQ(layer(), mine);
    auto extrudeList = [&](const std::vector<Art>& list) {
        std::vector<Art> made;
        inEvent([&] {
            made = plugin().extrudeArtList(list, 20, true, false);
            return true;
        });
        return made;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("holder " + std::to_string(c.holder) + " bit " + std::to_string(c.bit) + " cutout " +
                     std::to_string(c.cutout) + " project first " + std::to_string(c.projectFirst));
        gGlobals.extrudeInverted = gGlobals.extrudeInvertedCutout = c.cutout;
        op.projectFirst = c.projectFirst;
        // A group holding the square (in a group of its own for the Group case) and an editable neighbour.
        Art outer(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        Art g = c.holder == Group ? Art(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop, outer) : Art();
        Art sq = Art::newRect({100, 100, 160, 160}, c.holder == Group ? g : outer);
        Art near = Art::newRect({200, 100, 240, 140}, outer);
        Art free = Art::newRect({300, 100, 340, 140}, other);
        for (Art a : {sq, near, free}) a.path().setStyle(filled(ArtColor::fromRGB(0.8, 0.8, 0.8)));
        sq.setName("Square");
        if (c.holder == Group) g.setName("Holder");
        Art holder = c.holder == Itself ? sq : c.holder == Group ? g : mine;
        holder.setAttribute(c.bit, true);
        const std::string kept = savedRecord(doc, holder.name());
        const Art parent = sq.parent();
        auto place = [&] {  // how much art lies under it in its container
            const std::vector<Art> all = sq.parent().children();
            return all.end() - std::find(all.begin(), all.end(), sq);
        };
        const auto placed = place();

        // Handed to the extruder, or met in a group it walks.
        EXPECT_TRUE(extrudeList(c.holder == Group ? std::vector<Art>{g, sq} : std::vector<Art>{sq}).empty());
        EXPECT_EQ(firstDifference(kept, savedRecord(doc, holder.name())), "");
        const std::size_t steps = undoSteps();
        inEvent([&] {
            plugin().extrudeArtTree(outer, 20, false);
            return true;
        });
        EXPECT_EQ(firstDifference(kept, savedRecord(doc, holder.name())), "");
        EXPECT_EQ(sq.parent(), parent);
        EXPECT_EQ(place(), placed);
        EXPECT_EQ(near.parent() != outer, c.holder != Layer) << "the neighbour is extruded unless its layer is locked";
        if (undoSteps() > steps) session.undo();

        // Through the host: the square cannot be selected; Select All takes what lies beside it.
        sq.select();
        EXPECT_FALSE(sq.isSelected());
        doc.selectAll();
        ASSERT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
        EXPECT_EQ(firstDifference(kept, savedRecord(doc, holder.name())), "");
        EXPECT_EQ(sq.parent(), parent);
        EXPECT_EQ(place(), placed);
        EXPECT_EQ(sq.name(), "Square");
        EXPECT_NE(free.parent(), other);
        EXPECT_EQ(near.parent() != outer, c.holder != Layer);

        holder.setAttribute(c.bit, false);
        current().deselectAll();
        for (Art a : layer().children()) a.dispose();
        for (Art a : other.children()) a.dispose();
    }
}

TEST_F(ExtrusionDriver, CompoundPathsAreExtrudedAndPreviewedWhole) {
    Art c = washer();
    const std::vector<Art> members = c.children();
    // The members are selected with it: still one extrusion, through the compound path.
    auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(begins(made[0], "Qor Compound Extrusion")) << dumpTree(made[0]);
    EXPECT_EQ(c.name(), "Qor Compound");

    // The outline preview outlines the compound path once, with both members, outside the compound path.
    session.undo();
    current().deselectAll();
    c.select();
    made = extrudeSelected(20, false);
    ASSERT_EQ(made.size(), 1u) << "one preview for the compound path, none again for its members";
    EXPECT_TRUE(made[0].isGroup());
    EXPECT_FALSE(made[0].parent().isCompoundPath());
    for (const Art& m : members) EXPECT_EQ(m.parent(), made[0]);
}

TEST_F(ExtrusionDriver, GroupsAreTaggedAndTheirMembersExtruded) {
    plugin().operationParams.extrudeDistance = 25;
    plugin().operationParams.foreshorten = false;
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art a = rect(100, 100, 150, 150, false), b = rect(200, 100, 250, 150, false);
    a.reorder(hdi::core::kPlaceInsideOnTop, group);
    b.reorder(hdi::core::kPlaceInsideOnTop, group);
    group.select();
    const auto made = extrudeSelected(25);
    EXPECT_EQ(made.size(), 2u);
    const qor::ArtProjectionTag tag = qor::readArtProjectionTag(group, gGlobals.currentProjection);
    EXPECT_TRUE(tag.valid);
    EXPECT_DOUBLE_EQ(tag.depth, 25);
    EXPECT_FALSE(tag.foreshorten);

    // The tree form returns the group, holding the two solids.
    Art tree;
    Art g2(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    rect(300, 300, 340, 340, false).reorder(hdi::core::kPlaceInsideOnTop, g2);
    Art single = rect(400, 300, 440, 340, false);
    inEvent([&] {
        tree = plugin().extrudeArtTree(g2, 10, false);
        return true;
    });
    EXPECT_EQ(tree, g2);
    ASSERT_EQ(g2.childCount(), 1);
    EXPECT_TRUE(begins(g2.firstChild(), "Qor Extrusion"));
    inEvent([&] {
        tree = plugin().extrudeArtTree(single, 10, false);
        return true;
    });
    EXPECT_TRUE(begins(tree, "Qor Extrusion"));
}

TEST_F(ExtrusionDriver, AStopAskedForLeavesTheRestUntouched) {
    Art a = rect(100, 100, 150, 150);
    Art b = rect(300, 100, 350, 150);
    host().progress().cancelRequested = true;  // answered at the first report
    EXPECT_TRUE(extrudeSelected(20).empty());
    EXPECT_EQ(a.parent(), layer());
    EXPECT_EQ(b.parent(), layer());
}

// ---- compound paths ------------------------------------------------------------------------------------

TEST_F(ExtrusionDriver, AWasherShowsItsHoleAsARecessUnderTheCap) {
    gGlobals.extrudeApplyWt = true;
    PathStyle evenOdd = filled(ArtColor::fromRGB(0.8, 0.8, 0.8));
    evenOdd.fill.evenOdd = true;
    Art c = compound({circle({200, 200}, 80), circle({200, 200}, 30)}, evenOdd);
    const auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    Art result = made[0];
    ASSERT_TRUE(begins(result, "Qor Compound Extrusion")) << dumpTree(result);
    // The cap group on top holds the compound path at its bottom; the hole's solid lies inside the outer solid.
    Art capGroup = result.firstChild();
    ASSERT_TRUE(begins(capGroup, "Qor compound cap")) << dumpTree(result);
    EXPECT_EQ(c.parent(), capGroup);
    EXPECT_EQ(capGroup.lastChild(), c);
    const auto solids = named(result, "Qor Extrusion");
    const auto holes = named(result, "Qor Inversion");
    ASSERT_EQ(solids.size(), 1u) << dumpTree(result);
    ASSERT_EQ(holes.size(), 1u) << dumpTree(result);
    EXPECT_EQ(holes[0].parent(), solids[0]);
    EXPECT_EQ(c.childCount(), 2);

    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    // Colour the parts apart and look: the cap blue, the outer solid's panels green, the hole's red.
    PathStyle cap = c.path().style();
    cap.fill.color = ArtColor::fromRGB(0, 0, 1);
    c.path().setStyle(cap);
    auto paint = [](const Art& root, ArtColor colour) {
        for (Art p : named(root, "Qor panel")) {
            PathStyle s = p.path().style();
            s.fill.on = true;
            s.fill.color = colour;
            p.path().setStyle(s);
        }
    };
    paint(solids[0], ArtColor::fromRGB(0, 1, 0));
    paint(holes[0], ArtColor::fromRGB(1, 0, 0));
    const auto dir = std::filesystem::temp_directory_path() / ("qor-washer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    qorhost::exportSvgFile(doc, dir / "washer.svg");
    qorhost::renderPng(dir / "washer.svg", dir / "washer.png");
    const auto img = qortest::readPng(dir / "washer.png");
    std::filesystem::remove_all(dir);
    if (!img) GTEST_SKIP() << "the PNG could not be decoded here";
    auto colourAt = [&](ArtboardPoint p) {
        const unsigned char* px = img->at(static_cast<int>(p.x), static_cast<int>(p.y));
        if (px[3] < 128) return std::string("none");
        if (px[2] > 200 && px[0] < 60 && px[1] < 60) return std::string("blue");
        if (px[0] > 200 && px[1] < 60 && px[2] < 60) return std::string("red");
        if (px[1] > 200 && px[0] < 60 && px[2] < 60) return std::string("green");
        return std::string("other");
    };
    const ArtboardPoint centre{200, 200};
    EXPECT_EQ(colourAt(along(centre, -55)), "blue") << "the cap ring";
    // Where the front opening does not overlap the back one, the hole's own wall shows, not the cap.
    EXPECT_EQ(colourAt(along(centre, -24)), "red") << "the hole's wall";
    // Where the openings overlap, the hole is open.
    const std::string through = colourAt(along(centre, 8));
    EXPECT_NE(through, "blue");
    EXPECT_NE(through, "green");
    // Beyond the cap's rim, along the direction, the outer solid's side shows.
    EXPECT_EQ(colourAt(along(centre, 90)), "green");
}

TEST_F(ExtrusionDriver, SeparateOutlinesAreSplitAndGatheredInPaintersOrder) {
    const Angle dir = gGlobals.workingProjection.zAxis;
    const ArtboardPoint nearC{150, 300}, farC = nearC.moved(200, dir);
    Art nearSq = rect(nearC.x - 20, nearC.y - 20, nearC.x + 20, nearC.y + 20, false);
    Art farSq = rect(farC.x - 20, farC.y - 20, farC.x + 20, farC.y + 20, false);
    Art c = compound({nearSq, farSq});
    const auto made = extrudeSelected(30);
    ASSERT_EQ(made.size(), 1u);
    Art group = made[0];
    ASSERT_TRUE(begins(group, "Qor Compound Group Extrusion")) << dumpTree(group);
    ASSERT_EQ(group.childCount(), 2) << dumpTree(group);
    // The members gave way to their solids; the emptied compound path is gone.
    EXPECT_TRUE(nearSq.isEmpty());
    EXPECT_TRUE(farSq.isEmpty());
    EXPECT_TRUE(c.isEmpty());
    // The solid further along the direction is on top.
    const auto kids = group.children();
    EXPECT_GT(kids[0].bounds().center().x, kids[1].bounds().center().x);
}

TEST_F(ExtrusionDriver, CompoundSplitsAndTheirNames) {
    // Three outlines, the hole in the third: split; the third and its hole form an assembled cap.
    Art a = rect(50, 50, 90, 90, false), b = rect(150, 50, 190, 90, false);
    Art ring = circle({350, 100}, 40, false), hole = circle({350, 100}, 15, false);
    compound({a, b, ring, hole});
    auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    const std::string tree = dumpTree(made[0]);
    EXPECT_TRUE(begins(made[0], "Qor Compound Group Extrusion")) << tree;
    EXPECT_EQ(made[0].childCount(), 3) << tree;
    // The assembled cap of the ring and its hole became the front face of their solid.
    const auto ringSolid = named(made[0], "Qor Compound Extrusion");
    ASSERT_EQ(ringSolid.size(), 1u) << tree;
    EXPECT_EQ(ring.parent().parent(), ringSolid[0]) << tree;
    EXPECT_EQ(hole.parent(), ring.parent());
    EXPECT_TRUE(begins(ring.parent(), "Qor Compound"));

    // A split that yields one part leaves no emptied group behind.
    current().deselectAll();
    Art outer = rect(400, 300, 500, 400, false), inner = rect(420, 320, 440, 340, false);
    Art other = rect(460, 360, 480, 380, false);
    // Only `inner` lies in `outer`; `other` too, so every member but the outline lies inside it: simple.
    // Put the outline last so that the largest enclosing index is 2 and the compound is split.
    compound({inner, other, outer});
    const std::size_t groupsBefore = named(layer(), "Qor Compound Group Extrusion").size();
    made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(begins(made[0], "Qor Compound Extrusion")) << dumpTree(made[0]);
    EXPECT_EQ(named(layer(), "Qor Compound Group Extrusion").size(), groupsBefore);
    EXPECT_EQ(made[0].parent(), layer());
}

TEST_F(ExtrusionDriver, AHoleGoesIntoTheSolidOfItsOwnOutline) {
    // Outline A without a hole, outline B with one: B's hole solid belongs in B's solid.
    Art a = rect(50, 250, 130, 330, false);
    Art b = rect(300, 250, 380, 330, false);
    Art h = rect(320, 270, 360, 310, false);
    compound({a, b, h});
    const auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    const auto holes = named(made[0], "Qor Inversion");
    ASSERT_EQ(holes.size(), 1u) << dumpTree(made[0]);
    const Art holder = holes[0].parent();
    EXPECT_GT(holder.bounds().left, 250) << dumpTree(made[0]);
}

// A disc standing in the round hole of a square plate, all one compound path: the disc is enclosed by two
// members, so it is a solid of its own, not a hole. Checked on pictures at points worked out from the shapes and
// the depth alone, seen from above and from below, in every mode: plain, the disc's wall shows beyond its face
// where the background would show through a hole; open and recessed (the plate an opening, the hole a pillar),
// the disc is an opening in the pillar whose inner wall shows inside its outline, on the side away from the
// depth; cut out, the disc is cut into the pillar, its floor lying back along Z.
TEST_F(ExtrusionDriver, ADiscStandingInAHoleIsASolidOfItsOwn) {
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    const ArtboardPoint c{200, 200};
    const double disc = 35, depth = 30;
    enum class Mode { Plain, Open, Recessed, Cutout };
    const char* const modeNames[] = {"plain", "open", "recessed", "cutout"};
    // Kept in $QOR_PICTURE_DIR when set, for a person to look at.
    const char* keep = std::getenv("QOR_PICTURE_DIR");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : std::filesystem::path(appData);
    std::filesystem::create_directories(dir);
    for (const double zTilt : {1.0, -1.0})
        for (const Mode mode : {Mode::Plain, Mode::Open, Mode::Recessed, Mode::Cutout}) {
            SCOPED_TRACE(std::string(zTilt > 0 ? "from above, " : "from below, ") + modeNames[static_cast<int>(mode)]);
            gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
            gGlobals.workingProjection.zTilt *= zTilt;
            gGlobals.extrudeInverted = mode != Mode::Plain;
            gGlobals.extrudeInvertedRecessed = mode == Mode::Recessed;
            gGlobals.extrudeInvertedCutout = mode == Mode::Cutout;
            current().deselectAll();
            Art plate = rect(100, 100, 300, 300, false), hole = circle(c, 70, false), island = circle(c, disc, false);
            PathStyle evenOdd = filled(ArtColor::fromRGB(0.8, 0.8, 0.8));
            evenOdd.fill.evenOdd = true;
            compound({plate, hole, island}, evenOdd);
            const auto made = extrudeSelected(depth);
            ASSERT_EQ(made.size(), 1u);
            ASSERT_FALSE(made[0].isEmpty());
            if (mode == Mode::Plain) {
                // The plate's solid and the disc's, and one hole.
                EXPECT_EQ(named(made[0], "Qor Extrusion").size(), 2u) << dumpTree(made[0]);
                EXPECT_EQ(named(made[0], "Qor Inversion").size(), 1u) << dumpTree(made[0]);
            }

            const std::string stem = std::string("island-") + (zTilt > 0 ? "above-" : "below-") + modeNames[static_cast<int>(mode)];
            qorhost::exportSvgFile(doc, dir / (stem + ".svg"));
            qorhost::renderPng(dir / (stem + ".svg"), dir / (stem + ".png"));
            const auto img = qortest::readPng(dir / (stem + ".png"));
            ASSERT_TRUE(img.has_value());
            auto opaque = [&](ArtboardPoint p) { return img->at(static_cast<int>(p.x), static_cast<int>(p.y))[3] > 128; };
            // The front faces lie at the shapes, and the backs along Z by the depth; seen from below the solid
            // shows its other end, so the front is the end moved along Z.
            const ArtboardPoint front = zTilt > 0 ? c : along(c, depth);
            auto towardsBack = [&](double d) { return along(front, zTilt > 0 ? d : -d); };
            switch (mode) {
                case Mode::Plain:
                    // Beyond the disc's face towards the back, inside the hole where the hole is open right through.
                    EXPECT_TRUE(opaque(towardsBack(disc + 6))) << "the disc's wall";
                    break;
                case Mode::Open:
                case Mode::Recessed:
                    EXPECT_TRUE(opaque(towardsBack(-(disc - 6)))) << "the wall inside the disc's opening";
                    break;
                case Mode::Cutout:
                    // The floor is the disc moved back along Z (whichever side the view is from); between the
                    // floor's edge and the disc's rim on the other side nothing is drawn.
                    EXPECT_TRUE(opaque(along(c, disc - 6))) << "the disc's floor";
                    for (double d = disc - depth + 3; d <= disc - 3; d += 1)
                        EXPECT_FALSE(opaque(along(c, -d))) << "the opening down to the disc's floor, " << d << " from its centre";
                    break;
            }
            inEvent([&] {
                for (Art a = layer().firstChild(); !a.isEmpty(); a = layer().firstChild()) a.dispose();
                return true;
            });
        }
}

TEST_F(ExtrusionDriver, ACompoundWithoutAnOutlineLeavesTheArtAsItWas) {
    // Two squares, each holding the other's first anchor: both count as holes, no outline.
    Art a = polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, false);
    Art b = polygon({{150, 150}, {50, 150}, {50, 50}, {150, 50}}, false);
    PathStyle own = filled(ArtColor::fromRGB(0.2, 0.4, 0.6));
    Art c = compound({a, b}, own);
    const std::size_t before = artCount(layer());
    const auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].isEmpty());
    EXPECT_EQ(artCount(layer()), before) << dumpTree(layer());
    EXPECT_EQ(c.children(), (std::vector<Art>{a, b}));
    EXPECT_EQ(c.path().style(), own);
    EXPECT_EQ(c.parent(), layer());
}

TEST_F(ExtrusionDriver, NegativeDepthAndInvertedCompounds) {
    // Negative depth: the compound path moves by the depth against the direction.
    Art c = washer();
    const double left = c.bounds().left;
    extrudeSelected(-20);
    const ArtboardPoint shift = ArtboardPoint{0, 0}.moved(-20, gGlobals.workingProjection.zAxis);
    EXPECT_NEAR(c.bounds().left, left + shift.x, 1e-6);

    // Inverted, widths applied, background on: the compound clips the recess, white and without a stroke.
    session.undo();
    gGlobals.extrudeInverted = true;
    gGlobals.extrudeApplyWt = true;
    gGlobals.extrudeInvertedBackground = true;
    current().deselectAll();
    c.select();
    const auto made = extrudeSelected(20);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(begins(made[0], "Qor inverted extrusion")) << dumpTree(made[0]);
    Art clipped = c.parent();
    EXPECT_TRUE(begins(clipped, "Qor Compound Inversion"));
    EXPECT_TRUE(clipped.isGroupClipped());
    EXPECT_EQ(clipped.firstChild(), c);
    EXPECT_TRUE(c.hasAttribute(hdi::core::kArtClipMaskAttr));
    EXPECT_FALSE(c.path().style().stroke.on);
    EXPECT_TRUE(c.path().style().fill.on);
    EXPECT_EQ(c.path().style().fill.color, ArtColor::white());
}

// The compound path, the front face of its solid, lies where its members' front faces are, whichever side
// the depth goes and whether or not the view looks from below.
TEST_F(ExtrusionDriver, TheCompoundPathSitsOnItsMembersFrontFaces) {
    gGlobals.extrudeApplyWt = true;  // the front edges are drawn, in each member's cap
    for (const double zTilt : {1.0, -1.0}) {
        for (const double depth : {25.0, -25.0}) {
            SCOPED_TRACE("zTilt " + std::to_string(zTilt) + ", depth " + std::to_string(depth));
            gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
            gGlobals.workingProjection.zTilt *= zTilt;
            current().deselectAll();
            Art c = washer();
            const Art outer = c.firstChild();
            const auto made = extrudeSelected(depth);
            ASSERT_EQ(made.size(), 1u);
            ASSERT_TRUE(begins(made[0], "Qor Compound Extrusion")) << dumpTree(made[0]);
            // The outer solid's front edges: the largest of the member caps.
            hdi::core::ArtboardRect front{0, 0, 0, 0};
            for (const Art& cap : named(made[0], "Qor cap"))
                if (cap.bounds().width() > front.width()) front = cap.bounds();
            const hdi::core::ArtboardRect face = outer.bounds();
            EXPECT_NEAR(face.left, front.left, 0.01);
            EXPECT_NEAR(face.top, front.top, 0.01);
            EXPECT_NEAR(face.right, front.right, 0.01);
            EXPECT_NEAR(face.bottom, front.bottom, 0.01);
            inEvent([&] {
                Art(made[0]).dispose();
                return true;
            });
        }
    }
}

// ---- cut-outs ------------------------------------------------------------------------------------------

TEST_F(ExtrusionDriver, CutOuts) {
    gGlobals.extrudeInverted = true;
    gGlobals.extrudeInvertedCutout = true;
    gGlobals.extrudeApplyWt = true;
    // An open path and a compound member give none; a closed path and a compound path do.
    Art open = line({10, 10}, {80, 40});
    Art sq = rect(100, 100, 160, 160);
    Art w = washer({350, 200}, 50, 20);
    const Art member = w.firstChild();
    Art cut;
    inEvent([&] {
        EXPECT_TRUE(plugin().cutOutArt(open, 10).isEmpty());
        EXPECT_TRUE(plugin().cutOutArt(member, 10).isEmpty());
        return true;
    });
    const ArtboardPoint sqAt{sq.bounds().left, sq.bounds().top};
    const auto made = extrudeSelected(12);
    ASSERT_EQ(made.size(), 2u);
    for (const Art& r : made) {
        SCOPED_TRACE(dumpTree(r));
        ASSERT_TRUE(begins(r, "Qor Cutout Art"));
        const auto kids = r.children();
        ASSERT_EQ(kids.size(), 2u);
        EXPECT_TRUE(begins(kids[0], "Mask art"));
        EXPECT_TRUE(begins(kids[1], "Clipped art"));
        EXPECT_TRUE(kids[1].isGroupClipped());
        const Art mask = kids[1].firstChild();
        EXPECT_TRUE(begins(mask, "Qor clip mask"));
        EXPECT_TRUE(mask.hasAttribute(hdi::core::kArtClipMaskAttr));
        EXPECT_FALSE(mask.path().style().stroke.on) << "widths applied";
        EXPECT_FALSE(mask.path().style().fill.on) << "no background";
    }
    EXPECT_EQ(open.parent(), layer());
    // Positive depth: the clipped art moved along Z, the clipping path stayed on the shape.
    const Art sqCut = made[0].bounds().left < 200 ? made[0] : made[1];
    const Art clippedArt = sqCut.lastChild();
    const Art mask = clippedArt.firstChild();
    EXPECT_NEAR(mask.bounds().left, sqAt.x, 1e-6);
    EXPECT_NEAR(mask.bounds().top, sqAt.y, 1e-6);
}

// With or without widths, filled or not, a path or a compound path: the cut-out leaves no empty group, and only
// its clipping group is "Clipped art" (a path wrapped in it keeps its name), so none is left as "Clipped art 2".
TEST_F(ExtrusionDriver, ACutOutLeavesNothingEmpty) {
    gGlobals.extrudeInverted = true;
    gGlobals.extrudeInvertedCutout = true;
    std::function<bool(const Art&)> holdsEmptyGroup = [&](const Art& a) {
        if (a.isGroup() && a.childCount() == 0) return true;
        for (const Art& c : a.children())
            if (holdsEmptyGroup(c)) return true;
        return false;
    };
    enum Shape { Filled, Unfilled, Washer, TwoSquares };
    for (const bool widths : {false, true})
        for (const Shape shape : {Filled, Unfilled, Washer, TwoSquares})
            for (const double depth : {12.0, -12.0}) {
                SCOPED_TRACE(std::string(widths ? "widths" : "no widths") + ", shape " + std::to_string(shape) +
                             ", depth " + std::to_string(depth));
                gGlobals.extrudeApplyWt = widths;
                current().deselectAll();
                Art art;
                if (shape == Washer) {
                    art = washer();
                } else if (shape == TwoSquares) {
                    art = compound({rect(100, 100, 140, 140, false), rect(200, 100, 240, 140, false)});
                } else {
                    art = rect(100, 100, 160, 140);
                    PathStyle s = filled(ArtColor::fromRGB(1, 0, 0));
                    s.fill.on = shape == Filled;
                    art.path().setStyle(s);
                    art.setName("Plate");
                }
                const auto made = extrudeSelected(depth);
                ASSERT_EQ(made.size(), 1u);
                SCOPED_TRACE(dumpTree(layer()));
                EXPECT_FALSE(holdsEmptyGroup(layer()));
                const std::vector<Art> clips = named(layer(), "Clipped art");
                EXPECT_EQ(clips.size(), shape == TwoSquares ? 2u : 1u);
                for (const Art& clip : clips) {
                    EXPECT_TRUE(clip.isGroup() && clip.isGroupClipped());
                    EXPECT_TRUE(clip.firstChild().hasAttribute(hdi::core::kArtClipMaskAttr));
                    EXPECT_GE(clip.childCount(), 2);
                }
                if (shape == Unfilled && !widths) {
                    ASSERT_EQ(clips.size(), 1u);
                    EXPECT_EQ(clips[0].name(), "Clipped art");
                    EXPECT_EQ(clips[0].lastChild().name(), "Plate");
                }
                inEvent([&] {
                    Art(made[0]).dispose();
                    return true;
                });
            }
}

// A selected group clipped by a circle (or a compound path) keeps its clipping path and its clipping, cut out
// or extruded; its other members are cut out or extruded inside it. Checked on the tree and on the picture.
TEST_F(ExtrusionDriver, AClippedGroupKeepsItsClippingPath) {
    struct Case { bool compoundClip, cutout; };
    const bool canRender = qorhost::findRsvgConvert().has_value();
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.compoundClip ? "compound" : "circle") + (c.cutout ? " cut out" : " extruded"));
        gGlobals.extrudeInverted = gGlobals.extrudeInvertedCutout = c.cutout;
        gGlobals.extrudeApplyWt = true;
        Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        Art square = rect(100, 100, 220, 220, false);
        square.path().setStyle(filled(ArtColor::fromRGB(1, 0, 0)));
        square.reorder(hdi::core::kPlaceInsideOnTop, g);
        Art clip = c.compoundClip ? compound({circle({160, 160}, 40, false), circle({160, 160}, 10, false)})
                                  : circle({160, 160}, 40, false);
        clip.reorder(hdi::core::kPlaceInsideOnTop, g);
        clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
        g.setGroupClipped(true);
        const hdi::core::ArtboardRect clipBounds = clip.bounds();
        current().deselectAll();
        g.select();

        const auto made = extrudeSelected(12);
        SCOPED_TRACE(dumpTree(g));
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(begins(made[0], c.cutout ? "Qor Cutout Art" : "Qor Extrusion"));
        EXPECT_EQ(made[0].parent(), g) << "the member is cut out inside its group";
        EXPECT_TRUE(g.isGroupClipped());
        EXPECT_EQ(g.firstChild(), clip) << "the clipping path stays on top of its group";
        EXPECT_TRUE(clip.hasAttribute(hdi::core::kArtClipMaskAttr));
        EXPECT_EQ(clip.bounds(), clipBounds);

        if (canRender) {
            // Nothing shows outside the circle: the corner of the square is clipped away.
            const auto dir = std::filesystem::temp_directory_path() / ("qor-clipped-" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir);
            qorhost::exportSvgFile(doc, dir / "clipped.svg");
            qorhost::renderPng(dir / "clipped.svg", dir / "clipped.png");
            const auto img = qortest::readPng(dir / "clipped.png");
            std::filesystem::remove_all(dir);
            ASSERT_TRUE(img.has_value());
            EXPECT_LT(img->at(106, 106)[3], 128) << "a corner of the square shows";
            EXPECT_LT(img->at(214, 214)[3], 128) << "a corner of the square shows";
            EXPECT_GT(img->at(145, 160)[3], 128) << "inside the circle the art shows";
        }
        g.dispose();
    }
}

TEST_F(ExtrusionDriver, ACompoundCutOutWithoutFillIsStillClipped) {
    gGlobals.extrudeInverted = true;
    gGlobals.extrudeInvertedCutout = true;
    gGlobals.extrudeApplyWt = true;
    gGlobals.extrudeFillMode = 0;
    gGlobals.extrudeInvertedBackground = true;
    washer({300, 300}, 60, 20);
    const auto made = extrudeSelected(-15);
    ASSERT_EQ(made.size(), 1u);
    const Art clippedArt = made[0].lastChild();
    ASSERT_TRUE(clippedArt.isGroupClipped()) << dumpTree(made[0]);
    const Art mask = clippedArt.firstChild();
    EXPECT_TRUE(mask.isCompoundPath()) << dumpTree(made[0]);
    EXPECT_TRUE(mask.hasAttribute(hdi::core::kArtClipMaskAttr));
    EXPECT_EQ(mask.path().style().fill.color, ArtColor::white());
    // Negative depth moves the mask art (with the clipping path in it) against Z.
    const ArtboardPoint shift = ArtboardPoint{0, 0}.moved(-15, gGlobals.workingProjection.zAxis);
    EXPECT_NEAR(mask.bounds().left, 240 + shift.x, 1e-6);
}

// ---- draw settings on flat projected art ---------------------------------------------------------------

TEST_F(ExtrusionDriver, DrawSettingsNeedTheToggle) {
    gGlobals.extrudeApplyWt = true;
    Art sq = rect(100, 100, 160, 160);
    std::vector<Art> made;
    inEvent([&] {
        made = plugin().applyDrawSettingsToSelection(Angle::degrees(0), gGlobals.workingProjection);
        return true;
    });
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(sq.parent(), layer());
}

TEST_F(ExtrusionDriver, DrawSettingsSplitTheOutlineIntoSides) {
    gGlobals.stylizeProjection = true;
    gGlobals.extrudeApplyWt = true;
    gGlobals.extrudeFillMode = 1;
    // Seen along a direction the outline width is on one side, the detail width on the other; seen the other
    // way round, the sides swap.
    auto thick = [&](Angle direction) {
        current().deselectAll();
        Art sq = rect(100, 100, 160, 160);
        Art drawn;
        inEvent([&] {
            drawn = plugin().applyDrawSettingsToArt(sq, direction, gGlobals.workingProjection);
            return true;
        });
        EXPECT_TRUE(begins(drawn, "Qor Projection")) << dumpTree(drawn);
        EXPECT_EQ(sq.parent(), drawn);
        EXPECT_EQ(sq.path().style().fill.color, ArtColor::white());
        EXPECT_FALSE(sq.path().style().stroke.on);
        // Which sides carry the outline width: a set of (edge midpoint) positions.
        std::vector<ArtboardPoint> sides;
        double length = 0;
        for (const Art& p : named(drawn, "Qor path")) {
            length += p.path().length();
            if (std::fabs(p.path().style().stroke.width - gGlobals.extrudeOutlineWt) < 1e-9)
                for (int i = 0; i < p.path().bezierCount(); ++i) sides.push_back(p.path().bezier(i).pointAt(0.5));
        }
        EXPECT_NEAR(length, 240, 1e-6) << "the pieces run once round";
        std::sort(sides.begin(), sides.end(), [](auto l, auto r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
        return sides;
    };
    const auto along = thick(Angle::degrees(30));
    const auto against = thick(Angle::degrees(210));
    ASSERT_EQ(along.size(), 2u);
    ASSERT_EQ(against.size(), 2u);
    // Two opposite corners' edges each: no edge is thick both ways.
    for (const ArtboardPoint& p : along)
        for (const ArtboardPoint& q : against) EXPECT_GT(p.distanceTo(q), 1.0) << p.x << "," << p.y;
}

TEST_F(ExtrusionDriver, DrawSettingsOnCompoundAndOpenPaths) {
    gGlobals.stylizeProjection = true;
    gGlobals.extrudeApplyWt = true;
    gGlobals.extrudeFillMode = 2;
    Art w = washer();
    Art open = line({10, 400}, {90, 420});
    std::vector<Art> made;
    inEvent([&] {
        made = plugin().applyDrawSettingsToSelection(Angle::degrees(30), gGlobals.workingProjection);
        return true;
    });
    ASSERT_EQ(made.size(), 2u);
    // The open path only gets the detail stroke.
    EXPECT_EQ(open.path().style().stroke.width, gGlobals.extrudeDetailWt);
    EXPECT_FALSE(open.path().style().fill.on);
    const Art group = begins(made[0], "Qor Compound Projection") ? made[0] : made[1];
    ASSERT_TRUE(begins(group, "Qor Compound Projection")) << dumpTree(made[0]) << dumpTree(made[1]);
    EXPECT_EQ(group.lastChild(), w);
    EXPECT_EQ(w.name(), "Qor Compound");
    EXPECT_FALSE(w.path().style().stroke.on);
    EXPECT_TRUE(w.path().style().fill.on);
    EXPECT_EQ(named(group, "Qor Projection").size(), 1u) << dumpTree(group);
    EXPECT_EQ(named(group, "Qor Inversion").size(), 1u) << dumpTree(group);
    // The compound path keeps the fill with the hole open: no member face paints over it.
    for (const Art& base : named(group, "Qor base")) EXPECT_FALSE(base.path().style().fill.on);
    // The first result carries the projection tag.
    EXPECT_TRUE(qor::readArtProjectionTag(made[0], gGlobals.currentProjection).valid);

    // Fill mode none with widths: the compound path would show nothing and goes.
    gGlobals.extrudeFillMode = 0;
    current().deselectAll();
    Art w2 = washer({400, 200}, 40, 10);
    inEvent([&] {
        made = plugin().applyDrawSettingsToSelection(Angle::degrees(30), gGlobals.workingProjection);
        return true;
    });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(w2.isEmpty());
    EXPECT_FALSE(named(made[0], "Qor path").empty());
}

TEST_F(ExtrusionDriver, TheLeftFaceButtonStylesWhatItProjects) {
    gGlobals.stylizeProjection = true;
    gGlobals.extrudeApplyWt = true;
    rect(100, 100, 160, 160);
    inEvent([&] {
        plugin().projectLeftButton();
        return true;
    });
    EXPECT_EQ(named(layer(), "Qor Projection").size(), 1u) << dumpTree(layer());
}

// ---- the command --------------------------------------------------------------------------------------

TEST_F(ExtrusionDriver, ExtrudePathIsOneUndoableRecordedStep) {
    gGlobals.currentProjection = qor::makeProjection(35.26439, 45, 0);
    auto& op = plugin().operationParams;
    op.extrudeDistance = 40;
    op.foreshorten = true;
    op.planeType = 9;
    Art sq = rect(100, 100, 160, 160);
    session.setRecording(true);
    const std::size_t steps = undoSteps();
    ASSERT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(undoText(), "Undo Extrude");
    EXPECT_EQ(redoText(), "Redo Extrude");
    EXPECT_TRUE(transformAgainIsOurs());
    EXPECT_EQ(op.planeType, 9);

    // The solid is as deep as the distance foreshortened along Z, and tagged with the distance as given.
    Art solid = sq.parent();
    for (; solid.parent() != layer(); solid = solid.parent()) {}
    const double zScale = gGlobals.workingProjection.zScale;
    ASSERT_GT(zScale, 0.5);
    ASSERT_LT(zScale, 0.99);
    const ArtboardPoint back = ArtboardPoint{160, 100}.moved(40 * zScale, gGlobals.workingProjection.zAxis);
    EXPECT_NEAR(solid.bounds().right, back.x, 1e-6) << dumpTree(solid);
    EXPECT_NEAR(solid.bounds().top, back.y, 1e-6);
    const qor::ArtProjectionTag tag = qor::readArtProjectionTag(solid, gGlobals.currentProjection);
    EXPECT_TRUE(tag.valid);
    EXPECT_NEAR(tag.depth, 40, 1e-6);
    EXPECT_TRUE(tag.foreshorten);

    ASSERT_EQ(session.recordedActions().size(), 1u);
    const auto& rec = session.recordedActions()[0];
    EXPECT_EQ(rec.eventId, "Morvain_Quorvane_Extrude");

    // Undone, the square is back as it was.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(sq.parent(), layer());
}

TEST_F(ExtrusionDriver, ExtrudePathWithoutASelectionDoesNothing) {
    rect(100, 100, 160, 160, false);
    session.setRecording(true);
    // The menu updater disables the item without a selection; the handler itself refuses too.
    EXPECT_NE(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked);
    inEvent([] { qor::gPlugin->onExtrudePathMenu(); return true; });
    EXPECT_TRUE(session.recordedActions().empty());
    EXPECT_NE(undoText(), "Undo Extrude");
}

// Only what was made is recorded and named for undo: a depth of 0 builds no solid (and projects nothing
// first), art no extruder takes stays as it was; a cut-out of depth 0 is still a hole.
TEST_F(ExtrusionDriver, NothingMadeIsNeitherRecordedNorUndoable) {
    struct Case {
        const char* what;
        double distance;
        bool projectFirst, cutOut, degenerate;
        std::size_t recorded;  // actions recorded; 0 when nothing is made
    };
    // Those that make nothing first, while the document has no undo step yet.
    const Case cases[] = {
        {"depth 0", 0, false, false, false, 0},
        {"depth 0, projected first", 0, true, false, false, 0},
        {"a path of one place", 30, false, false, true, 0},
        {"a cut-out of depth 0", 0, false, true, false, 1},
    };
    auto& op = plugin().operationParams;
    session.setRecording(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gGlobals.currentProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.extrudeInverted = gGlobals.extrudeInvertedCutout = c.cutOut;
        op.extrudeDistance = c.distance;
        op.foreshorten = false;
        op.planeType = 9;
        op.projectFirst = c.projectFirst;
        current().deselectAll();
        Art art = c.degenerate ? rect(300, 300, 300, 300) : rect(100, 100, 160, 160);
        const hdi::core::ArtboardRect at = art.bounds();
        const std::size_t actions = session.recordedActions().size(), steps = undoSteps();
        const std::size_t count = artCount(layer());
        inEvent([&] {
            plugin().performExtrude(hdi::core::kUnsetPoint);
            return true;
        });
        EXPECT_EQ(session.recordedActions().size(), actions + c.recorded);
        if (c.recorded == 0) {
            EXPECT_EQ(undoSteps(), steps);
            EXPECT_EQ(artCount(layer()), count) << dumpTree(layer());
            EXPECT_EQ(art.parent(), layer());
            EXPECT_EQ(art.bounds(), at) << "not projected";
            EXPECT_FALSE(transformAgainIsOurs());
        } else {
            EXPECT_EQ(named(layer(), "Qor Cutout Art").size(), 1u) << dumpTree(layer());
            EXPECT_EQ(undoText(), "Undo Extrude");
            EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Extrude");
        }
    }
}

TEST_F(ExtrusionDriver, AFreeAngleExtrudesAlongThatAngle) {
    gGlobals.currentProjection = qor::makeProjection(35.26439, 45, 0);
    auto& op = plugin().operationParams;
    op.extrudeDistance = 30;
    op.foreshorten = false;
    op.planeType = -1;
    op.directionAngle = Angle::degrees(160);
    Art sq = rect(200, 200, 240, 240);
    inEvent([&] {
        plugin().performExtrude(hdi::core::kUnsetPoint);
        return true;
    });
    const Angle z = gGlobals.workingProjection.zAxis + Angle::degrees(gGlobals.workingProjection.zTilt < 0 ? 180 : 0);
    EXPECT_NEAR(z.smallestDifference(Angle::degrees(160)).asDegrees(), 0, 1e-6);
    Art solid = sq.parent();
    for (; solid.parent() != layer(); solid = solid.parent()) {}
    // The back outline lies 30 pt along 160 degrees: up and to the left of the square.
    const ArtboardPoint back = ArtboardPoint{200, 200}.moved(30, Angle::degrees(160));
    EXPECT_NEAR(solid.bounds().left, back.x, 1e-6) << dumpTree(solid);
    EXPECT_NEAR(solid.bounds().top, back.y, 1e-6);
    EXPECT_EQ(op.planeType, -1);
}
