/*
 * Checks how moving, rotating and copying art affects what hangs on it: geometry, gradient fills,
 * group members, bounds and symbols. The tests build art in a fresh document, change it through
 * the document's own calls, and read the result back by id. Coordinates grow downwards, so a
 * counter-clockwise quarter turn takes (x, y) to (y, -x). Gradient fills and symbol instances
 * carry a matrix of their own, which lets a fill move apart from its geometry and an instance
 * apart from its definition.
 */
#include "platform/host/document/document.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qorhost;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtColor;
using hdi::core::TransformMatrix;

namespace {
class TransformTest : public ::testing::Test {
protected:
    Document doc;
    ArtId layer = doc.currentLayer();
    ArtId rect(ArtboardRect r, ArtId into) { return doc.newPath(rectangleSegments(r), true, PaintOrder::InsideOnTop, into); }
    ArtId gradientRect() {
        ArtId p = rect({0, 0, 10, 10}, layer);
        auto st = *doc.style(p);
        hdi::core::GradientColor g;
        // newGradient returns the name it really gave, such as "shade 2" on a second call, so the
        // fill uses that and not the wanted name.
        g.gradient = doc.newGradient("shade");
        st.fill = {true, ArtColor::gradient(g)};
        doc.setStyle(p, st);
        return p;
    }
    TransformMatrix fillMatrix(ArtId p) { return doc.style(p)->fill.color.fillMatrix(); }
};
}  // namespace

TEST_F(TransformTest, OptionsDecideWhetherGeometryAndFillsMove) {
    struct Case { const char* what; std::uint32_t options; bool geometryMoves; bool fillMoves; };
    // FillOnly with no kind named moves a gradient as well; together with Objects, the fill
    // follows only when its own kind is named.
    const Case cases[] = {
        {"geometry only", 0, true, false},
        {"objects", xform::Objects, true, false},
        {"objects and gradients", xform::Objects | xform::FillGradients, true, true},
        {"patterns only follow patterns", xform::Objects | xform::FillPatterns, true, false},
        {"fill only, gradients", xform::FillOnly | xform::FillGradients, false, true},
        {"fill only, both implied", xform::FillOnly, false, true},
    };
    for (const auto& c : cases) {
        // A new rectangle for each case starts with an identity fill matrix, so a fill that
        // follows ends with exactly the translation and one that stays is still the identity.
        ArtId p = gradientRect();
        auto before = doc.segments(p);
        ASSERT_TRUE(doc.translate(p, 5, 7, c.options)) << c.what;
        EXPECT_EQ(doc.segments(p) != before, c.geometryMoves) << c.what;
        EXPECT_EQ(fillMatrix(p) == TransformMatrix::translation(5, 7), c.fillMoves) << c.what;
        EXPECT_EQ(fillMatrix(p).isIdentity(), !c.fillMoves) << c.what;
    }
}

TEST_F(TransformTest, ContainersCarryTheirMembers) {
    ArtId g = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    ArtId compound = doc.newArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, g);
    ArtId inner = rect({0, 0, 10, 10}, compound);
    ArtId text = doc.newText("M4", {0, 20}, PaintOrder::InsideOnTop, g);
    ArtId raster = doc.newPlaced(ArtKind::Raster, {0, 0, 4, 2}, "", PaintOrder::InsideOnTop, g);
    ASSERT_TRUE(doc.rotate(g, hdi::core::Angle::degrees(90), {0, 0}));
    // A quarter turn counter-clockwise on the screen takes +x to -y.
    EXPECT_TRUE(doc.segments(inner)[1].p.equalsWithin({0, -10}, 1e-12));
    EXPECT_TRUE(doc.textPosition(text)->equalsWithin({20, 0}, 1e-12));
    // The raster's corners (0, 0) and (4, 2) go to (0, 0) and (2, -4), so width and height change
    // places.
    auto rb = *doc.bounds(raster);
    EXPECT_NEAR(rb.left, 0, 1e-12);
    EXPECT_NEAR(rb.top, -4, 1e-12);
    EXPECT_NEAR(rb.right, 2, 1e-12);
    EXPECT_FALSE(doc.translate(g, std::nan(""), 0));
}

TEST_F(TransformTest, ClippingGroupBoundsAreThoseOfItsClipPath) {
    ArtId g = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    rect({0, 0, 100, 100}, g);
    ArtId clip = rect({10, 10, 20, 30}, g);
    // The mark alone changes nothing in the bounds; they shrink only once the group itself is
    // clipped.
    doc.setAttribute(clip, attr::ClipMask, true);
    EXPECT_EQ(*doc.bounds(g), (ArtboardRect{0, 0, 100, 100}));
    doc.setGroupClipped(g, true);
    EXPECT_EQ(*doc.bounds(g), (ArtboardRect{10, 10, 20, 30}));
    // An empty group has no bounds, so the result must be tested before it is dereferenced.
    EXPECT_FALSE(doc.bounds(doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer)));
}

TEST_F(TransformTest, SymbolInstancesPlaceTheirDefinitionByMatrix) {
    ArtId src = rect({0, 0, 10, 20}, layer);
    std::string name = doc.newSymbol("Qor PopArt", src);
    ASSERT_EQ(name, "Qor PopArt");
    EXPECT_EQ(doc.newSymbol("Qor PopArt", src), "Qor PopArt 2");
    // The definition is kept outside the layer tree, so it is reached through symbolArt and shown
    // through instances.
    EXPECT_FALSE(doc.isInLayers(doc.symbolArt(name)));
    ArtId inst = doc.placeSymbol(name, TransformMatrix::translation(100, 0), PaintOrder::Above, kNoArt);
    ASSERT_NE(inst, kNoArt);
    EXPECT_EQ(doc.kind(inst), ArtKind::SymbolInstance);
    EXPECT_EQ(doc.symbolOf(inst), name);
    // The instance's bounds are those of its definition, 0 to 10 by 0 to 20, put through its
    // matrix.
    EXPECT_EQ(*doc.bounds(inst), (ArtboardRect{100, 0, 110, 20}));
    doc.translate(inst, 0, 5);
    EXPECT_EQ(*doc.bounds(inst), (ArtboardRect{100, 5, 110, 25}));
    // A copy of the symbol's art lands in the document untransformed.
    ArtId copy = doc.copySymbolArt(name, PaintOrder::Above, inst);
    EXPECT_EQ(*doc.bounds(copy), (ArtboardRect{0, 0, 10, 20}));
    EXPECT_EQ(doc.parent(copy), layer);
    // Expanding the instance gives plain art where it was.
    ArtId expanded = doc.expand(inst);
    EXPECT_FALSE(doc.exists(inst));
    EXPECT_EQ(doc.kind(expanded), ArtKind::Group);
    EXPECT_EQ(*doc.bounds(expanded), (ArtboardRect{100, 5, 110, 25}));
    // Deleting a symbol expands its remaining instances.
    ArtId again = doc.placeSymbol(name, TransformMatrix(), PaintOrder::Above, kNoArt);
    EXPECT_TRUE(doc.deleteSymbol(name));
    EXPECT_FALSE(doc.exists(again));
    EXPECT_EQ(doc.symbolArt(name), kNoArt);
}

TEST_F(TransformTest, CopiesFromAnotherDocumentBringTheirGradientsAndSymbols) {
    Document library("Quorvane Fasteners.ai");
    ArtId p = library.newPath(rectangleSegments({0, 0, 5, 5}), true, PaintOrder::Above, kNoArt);
    auto st = *library.style(p);
    hdi::core::GradientColor g;
    g.gradient = library.newGradient("bolt shade");
    st.fill = {true, ArtColor::gradient(g)};
    library.setStyle(p, st);
    library.setNote(p, "kind=screw");
    std::string sym = library.newSymbol("Hex bolt", p);

    // The fill names "bolt shade", a gradient this document does not have yet, so the copy has to
    // bring it along.
    ArtId copy = doc.duplicateFrom(library, library.symbolArt(sym), PaintOrder::Above, kNoArt);
    ASSERT_NE(copy, kNoArt);
    EXPECT_NE(doc.gradient("bolt shade"), nullptr);
    EXPECT_EQ(doc.note(copy), "kind=screw");
    // No symbol has this name here, so it is kept without a number.
    std::string mine = doc.addSymbolFrom(library, sym, library.symbolArt(sym));
    EXPECT_EQ(mine, "Hex bolt");
    EXPECT_EQ(doc.symbols().size(), 1u);
}
