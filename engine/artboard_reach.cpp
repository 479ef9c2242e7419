/*
 * Tests whether art sent through a matrix keeps its coordinates within the artboard's bound, and
 * reports when it does not. The selection check applies the recursive test to a map not yet
 * carried out. The check on newly made art applies it to pieces already in the document, and so
 * has to take changes back when one fails.
 */
#include "engine/artboard_reach.h"

#include "core/value_bounds.h"
#include "engine/art_tree.h"
#include "engine/host_calls.h"
#include "engine/selection.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

bool staysOnArtboard(const Art& art, const TransformMatrix& m) {
    // Empty art passes, so plug-in art whose edit or result art is empty is judged by the other
    // alone.
    if (art.isEmpty()) return true;
    const auto inside = [&](ArtboardPoint p) { return isWithinArtboard(m.apply(p)); };
    if (art.isPath()) {
        // Bounds would not do here: a handle can lie far outside the curve it shapes.
        for (const hdi::core::ArtboardSegPoint& s : art.path().segPoints())
            if (!inside(s.p) || !inside(s.in) || !inside(s.out)) return false;
        return true;
    }
    if (art.isGroup() || art.isCompoundPath()) {
        for (const Art& child : art.children())
            if (!staysOnArtboard(child, m)) return false;
        return true;
    }
    if (art.isPluginArt())
        return staysOnArtboard(art.pluginGroup().editArt(), m) && staysOnArtboard(art.pluginGroup().resultArt(), m);
    // Text, placed and raster art and symbol instances: their bounds map with them.
    const hdi::core::ArtboardRect b = art.bounds();
    // Under a rotation or shear any corner can land furthest out, so two opposite ones would not
    // be enough.
    return inside({b.left, b.top}) && inside({b.right, b.top}) && inside({b.right, b.bottom}) &&
           inside({b.left, b.bottom});
}

bool selectionStaysOnArtboard(const TransformMatrix& m) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return true;
    for (const SelectedPiece& piece : selectedPieces())
        for (const Art& art : partsToChange(piece.art))
            if (!staysOnArtboard(art, m)) return false;
    return true;
}

void tellBeyondArtboard(const std::string& doing, const std::function<void(const std::string&)>& tell) {
    const std::string text = doing + " would take the art beyond " + boundText(kMaxCoordinate) + " pt from the origin.";
    if (tell) tell(text);
    else hdi::core::showAlert(text);
}

bool keepMadeArtOnArtboard(const std::vector<Art>& made, const std::string& doing,
                           const std::function<void(const std::string&)>& tell) {
    for (const Art& art : made) {
        if (staysOnArtboard(art, TransformMatrix())) continue;
        // One failure takes back every piece, so the loop ends here and the caller must not use
        // `made` after a false result.
        takeBackCurrentChanges();
        tellBeyondArtboard(doing, tell);
        return false;
    }
    return true;
}

}  // namespace qor
