/*
 * Copies the draw values between the settings object and a record, in either direction, through
 * one shared list of field pairs, so that the two directions cannot differ in what they copy.
 */
#include "ui/draw_settings.h"

#include "core/global_settings.h"

namespace qor {

namespace {
// Every field of the record with its place in the settings object, so both directions list them once.
template <class G, class R, class F>
void eachField(G& g, R& r, F&& f) {
    // A field added to DrawSettings needs a line here: without it, activeDrawSettings returns its
    // default and makeDrawSettingsActive leaves the setting unchanged.
    f(g.extrudeBackFaces, r.extrudeBackFaces);
    f(g.extrudeSeparateSegments, r.extrudeSeparateSegments);
    f(g.extrudeApplyWt, r.extrudeApplyWt);
    f(g.extrudeOutlineWt, r.extrudeOutlineWt);
    f(g.extrudeDetailWt, r.extrudeDetailWt);
    f(g.useVariedWidth, r.useVariedWidth);
    f(g.extrudeSeated, r.extrudeSeated);
    f(g.extrudeInverted, r.extrudeInverted);
    f(g.extrudeInvertedBackground, r.extrudeInvertedBackground);
    f(g.extrudeInvertedCutout, r.extrudeInvertedCutout);
    f(g.extrudeInvertedRecessed, r.extrudeInvertedRecessed);
    f(g.extrudeLayered, r.extrudeLayered);
    f(g.extrudeLayeredInterpolated, r.extrudeLayeredInterpolated);
    f(g.extrudeLayeredCount, r.extrudeLayeredCount);
    f(g.extrudeLayeredDist, r.extrudeLayeredDist);
    f(g.extrudeLayeredForeshortened, r.extrudeLayeredForeshortened);
}
}  // namespace

DrawSettings activeDrawSettings(const mvGlobals& g) {
    DrawSettings s;
    eachField(g, s, [](const auto& from, auto& to) { to = from; });
    return s;
}

void makeDrawSettingsActive(const DrawSettings& s, mvGlobals& g) {
    // The settings object is the first argument in both directions, so the target is the first
    // parameter here and the second above.
    eachField(g, s, [](auto& to, const auto& from) { to = from; });
}

}  // namespace qor
