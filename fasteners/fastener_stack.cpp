// A fastener stack: head, washers, nut and hole laid out along y through the build point with gaps and
// flow lines, then turned so that its axis stands perpendicular to the facing plane.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/artboard_reach.h"
#include "engine/host_calls.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/document_view.h"
#include "platform/framework/illustrator.h"

#include <cmath>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

std::vector<Art> Plugin::createFasteners(ArtboardPoint P) {
    std::vector<Art> items;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return items;
    if (!currentFastenerPreset) {
        // The Fastener tool builds at every drag event: the refusal is told once a gesture.
        tellRefusal("You must choose a preset before creating fasteners.");
        return items;
    }
    // No stack is built from a length the drawing scale puts beyond the shank's range.
    fitFastenerLengthToScale();
    const bool savedReversed = gGlobals.threadsReversed;
    const int plane = gGlobals.fastenerFacing;
    const bool seated = gGlobals.fastenerSeated;
    const double diameter = gGlobals.currentPreset.diameter;
    bool r = savedReversed;
    // A view from below draws the mirror of the view from above: a stack facing the top plane, which the user
    // sees from below as the bottom face, is the one from above turned over, going into the face seen from below
    // as it goes into the one seen from above. The auxiliary plane seen from its back is built the other way and
    // turned round.
    const bool fromBelow = (plane == 8 || plane == 7) && gGlobals.currentProjection.tilt < 0;
    const bool auxFromBehind = plane == kFastenerPlaneAux && gGlobals.auxProjection.zTilt < 0;
    if (auxFromBehind) r = !r;
    const bool shift = (hdi::core::Illustrator::modifierKeys() & hdi::core::kShiftKey) != 0;
    if (shift) r = !r;
    gGlobals.threadsReversed = r;
    doc->deselectAll();

    const double spacing[] = {1.25, 1.75, 2.25};
    const int sp = gGlobals.fastenerSpacing;
    const double G = seated ? 0 : gGlobals.scaleFactor * diameter * (sp >= 0 && sp <= 2 ? spacing[sp] : 1.75);
    ArtboardPoint A = P;
    double F = P.y, H = P.y, Ymin = P.y, Ymax = P.y;
    const ArtboardPoint toP = P;  // parts are drawn about the origin

    const auto flowLine = [&](double gap) {
        if (items.empty() || !gGlobals.flowLines || seated) return;
        Art line = r ? makeFlowLine({P.x, H}, {P.x, H - gap}) : makeFlowLine({P.x, F}, {P.x, F + G});
        if (!line.isEmpty()) items.push_back(line);
    };
    const auto placeNext = [&](Art art, double d) {
        if (art.isEmpty()) return;
        art.translate(toP);
        if (!items.empty()) {
            if (r) {
                A.y -= d;
                art.translate(A - P);
                H = A.y;
                Ymin = std::min(Ymin, art.bounds().top);
            } else {
                A.y += d;
                art.translate(A - P);
                F = A.y;
                Ymax = std::max(Ymax, art.bounds().bottom);
            }
        }
        items.push_back(art);
    };

    // The head.
    Art head;
    if (gGlobals.makeBolt) head = buildHexFastener(diameter, fasteners.boltTypes.chosenIndex(), plane, seated, r);
    else if (gGlobals.makeScrew) head = buildScrew(diameter, fasteners.screwTypes.chosenIndex(), plane, seated, r);
    if (!head.isEmpty()) {
        head.translate(toP);
        const hdi::core::ArtboardRect b = head.bounds();
        Ymin = b.top;
        Ymax = b.bottom;
        const double headExtent = std::fabs(fastenerBuild.headExtent), shankExtent = std::fabs(fastenerBuild.shankExtent);
        if (r) {
            if (!seated) {
                A.y -= shankExtent;
                H = F - shankExtent;
            }
            F += headExtent;
        } else {
            H = F - headExtent;
            if (!seated) {
                A.y += shankExtent;
                F += shankExtent;
            }
        }
        items.push_back(head);
    }
    flowLine(G);
    if (gGlobals.makeWasher) {
        Art w = buildWasher(diameter, gGlobals.washerVariation, plane, seated, r);
        placeNext(w, 1.25 * G + fastenerBuild.partHeight);
    }
    flowLine(G);
    if (gGlobals.makeWasher2) {
        Art w = buildWasher(diameter, gGlobals.washer2Variation, plane, seated, r);
        placeNext(w, 1.25 * G + fastenerBuild.partHeight);
    }
    flowLine(1.25 * G);
    if (gGlobals.makeNut) {
        // A nut popup without a choice builds the regular nut, never a bolt-library index.
        const int nutIndex = std::max(0, fasteners.nutTypes.chosenIndex());
        Art n = buildHexFastener(diameter, nutIndex + 100, plane, seated, r);
        placeNext(n, G + fastenerBuild.partHeight);
    }
    flowLine(G);
    // The hole goes with the stack the user asked for, not reversed: a stack on the auxiliary plane seen from its
    // back is built the other way and turned round, and its hole lies at its far end all the same.
    const bool userReversed = savedReversed != shift;
    if (gGlobals.makeHole && !seated && !userReversed) {
        Art hole = buildHole(diameter, diameter, plane);
        if (!hole.isEmpty()) {
            hole.translate(toP);
            if (!items.empty()) {
                A.y += r ? -G : G;
                hole.translate(A - P);
            }
            items.push_back(hole);
        }
    }

    if (!r)
        for (std::size_t i = 1; i < items.size(); ++i) items[i].reorder(hdi::core::kPlaceBelow, items[i - 1]);

    double v = 0;
    if (plane == kFastenerPlaneLeft) v = gGlobals.currentProjection.zAxis.asDegrees() + 90;
    else if (plane == kFastenerPlaneRight) v = gGlobals.currentProjection.xAxis.asDegrees() - 90;
    else if (plane == kFastenerPlaneAux) v = gGlobals.auxProjection.zAxis.asDegrees() + 90;
    if (fromBelow) v += 180;
    if (auxFromBehind) {
        v += 180;
        r = !r;
    }
    if (shift && !items.empty()) {
        const hdi::core::ArtboardRect last = items.back().bounds();
        if (last.width() < 1) {
            if (r) Ymin = last.top;
            else Ymax = last.bottom;
        }
        const double dy = r ? P.y - Ymin : P.y - Ymax;
        for (Art& a : items) a.translate(0, dy);
    }
    for (Art& a : items) {
        a.rotate(hdi::core::Angle::degrees(v), P);
        a.select();
    }
    gGlobals.threadsReversed = savedReversed;
    return items;
}

void Plugin::onCreateFastenersClicked() {
    if (hdi::core::Illustrator::documentCount() < 1) return;
    hdi::core::Illustrator::focusDocumentWindow();
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return;
    const ArtboardPoint C = doc->currentView().center();
    readFastenerOptions();
    std::vector<Art> items = createFasteners(C);
    doc->refresh();
    hdi::core::ArtboardRect U(C.x, C.y, C.x, C.y);
    for (const Art& a : items) U = U.united(a.bounds());
    const ArtboardPoint move = C - U.center();
    for (Art& a : items) a.translate(move);
    doc->refresh();
    if (items.empty() || !keepMadeArtOnArtboard(items, "Creating the fastener")) return;
    setUndoRedoTexts("Create Fastener");
}

}  // namespace qor
