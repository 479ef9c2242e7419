// Creating objects from the selection, and what the rebuild shows for each orientation and operation list.

#include "model_view.h"
#include "objects_fixture.h"

#include "objects/object_frame.h"
#include "platform/framework/illustrator.h"

namespace objectstest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using qor::TransformationRecord;

class CreateTest : public ObjectsTest {};

TEST_F(CreateTest, OnePathBecomesAnObjectWhoseFirstRebuildShowsItUnchanged) {
    Art below = rect(0, 0, 20, 20, false);
    Art path = rect(100, 100, 200, 150);
    Art above = rect(300, 300, 320, 320, false);
    const auto before = anchors(path);
    const GlobalsSnapshot globals;
    Art object = createObject();
    ASSERT_TRUE(qor::isTransformationObject(object));
    EXPECT_EQ(undoText(), "Undo Create Transformations object");
    EXPECT_EQ(GlobalsSnapshot(), globals);

    const Art edit = object.pluginGroup().editArt();
    ASSERT_EQ(edit.childCount(), 1);
    EXPECT_EQ(edit.firstChild(), path);
    EXPECT_TRUE(edit.isSelected());
    // Just above where the path was.
    EXPECT_EQ(object.previousSibling(), above);
    EXPECT_EQ(object.nextSibling(), below);

    const TransformationRecord r = qor::readTransformationRecord(object);
    EXPECT_TRUE(r.operations.empty());
    EXPECT_EQ(r.orientation, qor::kFront);
    const auto shown = paths(object.pluginGroup().resultArt());
    ASSERT_EQ(shown.size(), 1u);
    expectPointsNear(anchors(shown[0]), before, 1e-9);
    EXPECT_FALSE(object.pluginGroup().isDirty());
}

// The user's groups go into the object whole, a group of one member too, and Release gives them back as they
// were: the same groups, their members in their order, where they stood. With Alt the selection stays in place.
TEST_F(CreateTest, GroupsGoInWholeAndReleaseGivesThemBackAsTheyWere) {
    for (const bool copy : {false, true}) {
        for (const int count : {3, 1}) {
            SCOPED_TRACE(std::string(copy ? "copy" : "move") + ", members " + std::to_string(count));
            run([&] { current().deselectAll(); });
            Art below = rect(-50, -50, -40, -40, false);
            Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
            std::vector<Art> members;  // top first
            for (int i = 0; i < count; ++i) {
                const double y = 10.0 * i;
                members.push_back(Art(doc.newPath({{{0, y}, {0, y}, {0, y}, true}, {{10, y}, {10, y}, {10, y}, true}},
                                                  false, qorhost::PaintOrder::InsideOnBottom, group.id())));
            }
            Art above = rect(50, 50, 60, 60, false);
            run([&] { group.select(); });
            Art object = createObject(copy ? std::uint32_t{hdi::core::kAltKey} : 0u);
            ASSERT_FALSE(object.isEmpty());
            const std::vector<Art> taken = object.pluginGroup().editArt().children();
            ASSERT_EQ(taken.size(), 1u);
            ASSERT_TRUE(taken[0].isGroup());
            if (copy) {
                EXPECT_EQ(group.children(), members);
                std::vector<double> ys;
                for (const Art& m : taken[0].children()) ys.push_back(anchors(m)[0].y);
                std::vector<double> expected;
                for (const Art& m : members) expected.push_back(anchors(m)[0].y);
                EXPECT_EQ(ys, expected);
                run([&] { object.dispose(); });
            } else {
                EXPECT_EQ(taken[0], group);
                EXPECT_EQ(group.children(), members);
                run([&] { plugin().releaseTransformationObject(); });
                EXPECT_TRUE(object.isEmpty());
                EXPECT_EQ(group.children(), members);
                EXPECT_EQ(group.previousSibling(), above);
                EXPECT_EQ(group.nextSibling(), below);
                EXPECT_TRUE(group.isFullySelected());
                run([&] { group.dispose(); });
            }
            run([&] {
                if (copy) group.dispose();
                below.dispose();
                above.dispose();
            });
        }
    }
}

// Three overlapping squares in a group; the object made of any one of them stands where that square stood,
// so what covered it still does, and Release puts the square back there.
TEST_F(CreateTest, TheObjectStandsJustAboveTheArtItTookAndReleaseGivesItTheSamePlace) {
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        run([&] { current().deselectAll(); });
        Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
        std::vector<Art> squares;  // top-most first
        for (int i = 0; i < 3; ++i)
            squares.push_back(Art(doc.newPath({{{10.0 * i, 0}, {10.0 * i, 0}, {10.0 * i, 0}, true},
                                               {{10.0 * i + 30, 0}, {10.0 * i + 30, 0}, {10.0 * i + 30, 0}, true},
                                               {{10.0 * i + 30, 30}, {10.0 * i + 30, 30}, {10.0 * i + 30, 30}, true}},
                                              true, qorhost::PaintOrder::InsideOnBottom, group.id())));
        run([&] { squares[chosen].select(); });
        Art object = createObject();
        std::vector<Art> expected = squares;
        expected[chosen] = object;
        EXPECT_EQ(group.children(), expected);

        run([&] { plugin().releaseTransformationObject(); });
        EXPECT_EQ(group.children(), squares);
        run([&] { group.dispose(); });
    }
}

// Pieces taken in runs and one by one, out of the layer and out of two groups, with art left between them and
// the object itself standing among them: Release puts every piece back where it stood, every container as it was.
TEST_F(CreateTest, ReleasePutsPiecesTakenOutOfSeveralContainersBackWhereTheyStood) {
    run([&] { current().deselectAll(); });
    const Art layer = current().currentLayer();
    Art groups[2] = {Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art()), Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art())};
    auto line = [&](double y, const Art& in) {
        return Art(doc.newPath({{{0, y}, {0, y}, {0, y}, true}, {{10, y}, {10, y}, {10, y}, true}}, false,
                               qorhost::PaintOrder::InsideOnBottom, in.id()));
    };
    std::vector<Art> loose, members[2];
    for (int i = 0; i < 6; ++i) {
        loose.push_back(line(i, layer));
        for (int g = 0; g < 2; ++g) members[g].push_back(line(100 * (g + 1) + i, groups[g]));
    }
    const std::vector<Art> layerBefore = layer.children();
    // Which are taken, top first: a run at the top and one alone in the first group, the bottom member of the
    // second, and a run in the middle of the loose paths.
    const std::vector<Art> taken = {members[0][0], members[0][1], members[0][2], members[0][4], members[1][5],
                                    loose[1],      loose[2],      loose[3]};
    run([&] {
        for (Art a : taken) a.select();
    });
    Art object = createObject();
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(object.pluginGroup().editArt().childCount(), static_cast<int>(taken.size()));
    EXPECT_EQ(groups[0].children(), (std::vector<Art>{members[0][3], members[0][5]}));

    run([&] { plugin().releaseTransformationObject(); });
    EXPECT_TRUE(object.isEmpty());
    EXPECT_EQ(layer.children(), layerBefore);
    for (int g = 0; g < 2; ++g) EXPECT_EQ(groups[g].children(), members[g]) << "group " << g;
    for (const Art& a : taken) EXPECT_TRUE(a.isFullySelected());
}

// Every group taken keeps its members in their order.
TEST_F(CreateTest, GroupsTakenWholeKeepTheirStackingOrder) {
    run([&] { current().deselectAll(); });
    std::vector<std::vector<Art>> members(2);
    std::vector<Art> groups;
    for (int g = 0; g < 2; ++g) {
        Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
        for (int i = 0; i < 3; ++i) {
            const double x = 100.0 * g + 10.0 * i;
            members[g].push_back(Art(doc.newPath({{{x, 0}, {x, 0}, {x, 0}, true}, {{x + 5, 5}, {x + 5, 5}, {x + 5, 5}, true}},
                                                 false, qorhost::PaintOrder::InsideOnBottom, group.id())));
        }
        groups.push_back(group);
    }
    run([&] {
        for (Art g : groups) g.select();
    });
    Art object = createObject();
    // The top group (made last) on top, as it stood.
    EXPECT_EQ(object.pluginGroup().editArt().children(), (std::vector<Art>{groups[1], groups[0]}));
    for (int g = 0; g < 2; ++g) EXPECT_EQ(groups[g].children(), members[g]);
}

// A clipping group taken into an object stays a clipping group: its clip cuts the result (shaded or in the
// quick form, where the clipping path itself gets no outline copy), the expanded art and the released art.
TEST_F(CreateTest, AClippingGroupKeepsItsClippingInTheResultInExpandAndInRelease) {
    const auto makeClipGroup = [&] {
        run([&] { current().deselectAll(); });
        Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
        Art pane(doc.newPath({{{100, 100}, {100, 100}, {100, 100}, true}, {{200, 100}, {200, 100}, {200, 100}, true},
                              {{200, 200}, {200, 200}, {200, 200}, true}, {{100, 200}, {100, 200}, {100, 200}, true}},
                             true, qorhost::PaintOrder::InsideOnTop, group.id()));
        Art bar(doc.newPath({{{140, 80}, {140, 80}, {140, 80}, true}, {{160, 80}, {160, 80}, {160, 80}, true},
                             {{160, 220}, {160, 220}, {160, 220}, true}, {{140, 220}, {140, 220}, {140, 220}, true}},
                            true, qorhost::PaintOrder::InsideOnTop, group.id()));
        Art clip(doc.newPath({{{120, 120}, {120, 120}, {120, 120}, true}, {{180, 120}, {180, 120}, {180, 120}, true},
                              {{180, 180}, {180, 180}, {180, 180}, true}, {{120, 180}, {120, 180}, {120, 180}, true}},
                             true, qorhost::PaintOrder::InsideOnTop, group.id()));
        run([&] {
            clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
            group.setGroupClipped(true);
            group.select();
        });
        return group;
    };
    // The clipped groups in art, with their clipping paths.
    const auto clippedGroups = [](const Art& art) {
        std::vector<std::pair<Art, int>> out;
        std::function<void(const Art&)> walk = [&](const Art& a) {
            if (a.isGroup() && a.isGroupClipped()) {
                int clips = 0;
                for (const Art& c : a.children()) clips += c.hasAttribute(hdi::core::kArtClipMaskAttr) ? 1 : 0;
                out.emplace_back(a, clips);
            }
            for (const Art& c : a.children()) walk(c);
        };
        walk(art);
        return out;
    };

    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "shaded" : "quick form");
        gGlobals.xformPreview = preview;
        const Art group = makeClipGroup();
        const std::vector<Art> members = group.children();
        Art object = createObject();
        EXPECT_EQ(object.pluginGroup().editArt().children(), std::vector<Art>{group});
        EXPECT_EQ(group.children(), members);
        TransformationRecord r = qor::readTransformationRecord(object);
        r.orientation = qor::kQorLeft;
        r.extrusion = 15;
        writeRecord(object, r);
        const auto shown = clippedGroups(object.pluginGroup().resultArt());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].second, 1);
        // Pane and bar are drawn with depth inside the clip.
        EXPECT_GT(paths(shown[0].first).size(), 3u);

        run([&] { plugin().releaseTransformationObject(); });
        EXPECT_TRUE(object.isEmpty());
        EXPECT_TRUE(group.isGroupClipped());
        EXPECT_EQ(group.children(), members);
        EXPECT_TRUE(members.front().hasAttribute(hdi::core::kArtClipMaskAttr));
        ASSERT_TRUE(session.undo());

        const std::vector<Art> objects = current().matchingArt({hdi::core::MatchArtSpec(qorsuite::kMatchPluginArt, 0)});
        ASSERT_EQ(objects.size(), 1u);
        Art again = objects[0];
        Art expanded;
        run([&] { expanded = plugin().expandTransformationObject(again); });
        const auto left = clippedGroups(expanded);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].second, 1);
        run([&] { expanded.dispose(); });
    }
}

// ---- the rebuild -----------------------------------------------------------------------------------------

struct RebuildCase {
    const char* what;
    std::int64_t orientation;
    std::vector<qor::TransformOp> ops;
    ArtboardPoint anchorOffset{0, 0};
};

// The sense in which the objects turn about each model axis (x right, y down the artboard).
constexpr double kSense[4] = {0, 1, -1, -1};

// The base view and body turn of each orientation, as the table of orientations gives them.
void baseOf(std::int64_t orientation, qor::Projection& view, Mat3& body) {
    const qor::Projection front = qor::makeFrontProjection();
    const qor::Projection current = gGlobals.currentProjection;
    const auto t = [](int axis, double deg) { return turn(axis, deg, kSense[axis]); };
    body = identity3();
    switch (orientation) {
        case 2: view = front, body = t(2, 90); break;
        case 3: view = front, body = t(2, -90); break;
        case 4: view = front, body = t(1, 90); break;
        case 5: view = current; break;
        case 6: view = current, body = t(2, 90); break;
        case 7: view = current, body = t(1, -90); break;
        case 8: view = current, body = multiply(t(1, -90), t(3, 90)); break;
        case 9: view = current, body = t(1, 90); break;
        case 10: view = current, body = multiply(t(1, 90), t(3, -90)); break;
        case 11: view = gGlobals.auxProjection; break;
        default: view = front; break;
    }
}

// The rectangle's corners as the model sees them: turned as a body, seen in the base view, moved.
std::vector<ArtboardPoint> modelCorners(const RebuildCase& c, const std::vector<ArtboardPoint>& corners,
                                        ArtboardPoint centre) {
    qor::Projection view;
    Mat3 body;
    baseOf(c.orientation, view, body);
    const ArtboardPoint h = centre + c.anchorOffset;
    ArtboardPoint g{0, 0};
    for (const qor::TransformOp& op : c.ops) {
        if (op.axis < 1 || op.axis > 3) continue;
        if (op.op == qor::kRotateOp) body = multiply(body, turn(op.axis, op.amount, kSense[op.axis]));
        if (op.op == qor::kMoveOp) {
            Vec3 e{0, 0, 0};
            e[op.axis - 1] = op.amount;
            g += seen(view, times(body, e));
        }
    }
    std::vector<ArtboardPoint> out;
    for (const ArtboardPoint& p : corners) out.push_back(h + g + seen(view, times(body, {p.x - h.x, p.y - h.y, 0})));
    return out;
}

class RebuildTest : public ObjectsTest {
protected:
    RebuildTest() {
        gGlobals.xformPreview = false;  // the shape alone, as the quick form draws it
        gGlobals.auxProjection = qor::makeProjection(20, 60, 0);
    }
};

TEST_F(RebuildTest, ResultCornersAreTheSourceCornersTurnedByTheRecordThenSeenInTheBaseView) {
    const std::vector<RebuildCase> cases{
        {"front", 1, {}},
        {"side left", 2, {}},
        {"side right", 3, {}},
        {"top", 4, {}},
        {"Qor left", 5, {}},
        {"Qor right", 6, {}},
        {"Qor top-left", 7, {}},
        {"Qor top-right", 8, {}},
        {"Qor bottom-left", 9, {}},
        {"Qor bottom-right", 10, {}},
        {"auxiliary", 11, {}},
        {"rotate Y then move X: along the turned axis", 5, {{1, 2, 30, ""}, {2, 1, 20, ""}}},
        {"move X then rotate Y: along the unturned axis", 5, {{2, 1, 20, ""}, {1, 2, 30, ""}}},
        {"three turns in order", 1, {{1, 1, 40, ""}, {1, 3, 25, ""}, {1, 2, -60, ""}}},
        {"top-right with moves on every axis", 8, {{1, 3, 15, ""}, {2, 2, 10, ""}, {2, 3, 12, ""}}},
        {"front move along Z goes nowhere", 1, {{2, 3, 10, ""}}},
        {"anchor off the centre", 6, {{1, 1, 20, ""}}, {20, -10}},
        {"unknown codes are skipped", 5, {{7, 1, 45, ""}, {1, 9, 45, ""}, {2, 0, 45, ""}}},
    };
    const std::vector<ArtboardPoint> corners{{200, 300}, {300, 300}, {300, 350}, {200, 350}};
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.what);
        run([&] { current().deselectAll(); });
        polygon(corners);
        Art object = createObject();
        TransformationRecord r = qor::readTransformationRecord(object);
        r.orientation = c.orientation;
        r.operations = c.ops;
        r.anchorOffset = c.anchorOffset;
        const GlobalsSnapshot globals;
        writeRecord(object, r);
        EXPECT_EQ(GlobalsSnapshot(), globals);
        const auto shown = paths(object.pluginGroup().resultArt());
        ASSERT_EQ(shown.size(), 1u);
        expectPointsNear(anchors(shown[0]), modelCorners(c, corners, {250, 325}), 1e-6);
        // The source is untouched and the light turned with the object.
        expectPointsNear(anchors(object.pluginGroup().editArt().firstChild()), corners, 0);
        const qor::ObjectFrame f = qor::computeObjectFrame(r, {250, 325}, gGlobals.currentProjection,
                                                           gGlobals.auxProjection, gGlobals.lightProjection);
        EXPECT_EQ(gGlobals.shadeProjection, f.w);
    }
}

TEST_F(RebuildTest, TheSelectedObjectShowsItsMovesAndKeepsItsOwnMoveOffset) {
    polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    Art first = createObject();
    run([&] { current().deselectAll(); });
    polygon({{200, 0}, {300, 0}, {300, 50}, {200, 50}});
    Art second = createObject();
    ASSERT_EQ(plugin().objects.currentRecord.art, second);

    // With both selected neither is current: the first one's rebuild stores its offset in it alone.
    TransformationRecord r = qor::readTransformationRecord(first);
    r.operations = {{2, 1, 10, "10 pt"}};
    run([&] {
        first.pluginGroup().editArt().select();
        second.pluginGroup().editArt().select();
    });
    ASSERT_TRUE(plugin().objects.currentRecord.art.isEmpty());
    run([&] { qor::writeTransformationRecord(r, first); });
    EXPECT_EQ(qor::readTransformationRecord(first).moveOffset, (ArtboardPoint{10, 0}));
    EXPECT_EQ(qor::readTransformationRecord(second).moveOffset, (ArtboardPoint{0, 0}));
    EXPECT_EQ(plugin().objects.objectMovePath, (std::vector<ArtboardPoint>{{50, 25}, {60, 25}}));
    EXPECT_EQ(gGlobals.anchorPoint, (ArtboardPoint{60, 25}));
    expectPointsNear(allAnchors(first.pluginGroup().resultArt()), {{10, 0}, {110, 0}, {110, 50}, {10, 50}}, 1e-9);

    // An unselected object's rebuild leaves the move path, the offsets and the anchor point alone.
    const qor::Projection lastSeen = plugin().lastObjectProjection;
    TransformationRecord r2 = qor::readTransformationRecord(second);
    r2.operations = {{2, 1, 30, "30 pt"}};
    r2.orientation = 5;
    run([&] { current().deselectAll(); });
    const ArtboardPoint anchorAfterDeselecting = gGlobals.anchorPoint;
    run([&] { qor::writeTransformationRecord(r2, second); });
    EXPECT_EQ(qor::readTransformationRecord(second).moveOffset, (ArtboardPoint{0, 0}));
    EXPECT_EQ(plugin().objects.objectMovePath, (std::vector<ArtboardPoint>{{50, 25}, {60, 25}}));
    EXPECT_EQ(gGlobals.anchorPoint, anchorAfterDeselecting);
    EXPECT_EQ(plugin().lastObjectProjection, lastSeen);
}

TEST_F(RebuildTest, QuickFormGivesAnOpenPathNoFillAndAnOutlineExtrusionOnTheFarSide) {
    gGlobals.currentProjection = qor::makeProjection(30, 45, 0);
    Art open = Art::newLine({100, 100}, {200, 100});
    hdi::core::PathStyle style = open.path().style();
    style.fill.on = true;
    open.path().setStyle(style);
    open.select();
    Art object = createObject();
    TransformationRecord r = qor::readTransformationRecord(object);
    r.orientation = 5;
    r.extrusion = 20;
    writeRecord(object, r);
    const std::vector<Art> members = object.pluginGroup().resultArt().children();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_FALSE(members[0].path().style().fill.on);
    // Z leans out of the screen and the depth goes its way: the outline copy lies behind.
    ASSERT_GT(gGlobals.currentProjection.zTilt, 0);
    EXPECT_EQ(members[0], paths(object.pluginGroup().resultArt())[0]);
    EXPECT_GT(members[1].bounds().width() + members[1].bounds().height(), 0);
    // Two rebuilds give the same result.
    run([&] { object.pluginGroup().markDirty(); });
    EXPECT_EQ(object.pluginGroup().resultArt().childCount(), 2);
}

}  // namespace
}  // namespace objectstest
