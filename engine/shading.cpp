/*
 * Builds five-stop gradients from a colour and the light intensities, and reads face colours back
 * from them. rampStopColours works out the stops, buildRampGradient writes them into a host
 * gradient, and makeRampSwatch records that gradient in gGlobals.currentRamp and can file it as a
 * swatch. Face shading turns gGlobals.shadeProjection by the face's angles, converts the resulting
 * tilt to a position and samples the current ramp there. makeRampSwatch therefore has to run for a
 * colour before its faces are shaded. With no current ramp or no gradient suite, sampling gives 25
 * % gray.
 */
#include "engine/shading.h"

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "platform/framework/current_document.h"

#include <cmath>

namespace qor {

using hdi::core::ArtColor;
using hdi::core::LabComponents;
using qorsuite::ai::GradientHandle;
using qorsuite::ai::HostColor;
using qorsuite::ai::HostColorKind;
using qorsuite::ai::HostGradientStop;

namespace {

// Without a document the answer is false, so conversions fall through to RGB.
bool cmykDocument() {
    const auto* doc = hdi::core::currentDocument();
    return doc && doc->colorModel() == hdi::core::CurrentDocument::CMYKColorModel;
}

int percent(double component) { return static_cast<int>(std::round(component * 100.0)); }

HostColor gradientColour(GradientHandle g) {
    HostColor c;
    c.kind = HostColorKind::Gradient;
    c.gradient.gradient = g;
    c.gradient.originX = 0.0;
    c.gradient.originY = 0.0;
    c.gradient.angle = 0.0;
    c.gradient.length = 100.0;
    return c;
}

GradientHandle gradientNamed(const std::string& name) {
    const auto* gs = gradientSuite();
    GradientHandle h = 0;
    if (!gs || name.empty() || gs->findByName(name, &h) != kQorNoErr) return 0;
    return h;
}

// Writes the five stops into a gradient that holds two, by setting and inserting copies as the host's
// stop list asks: stop 0, the back-lit stop at 100 copied before itself, then the colour, the ambient and
// the shadow stops in turn.
void writeRampStops(GradientHandle g, const RampColours& colours) {
    const auto* gs = gradientSuite();
    // Reads the stop before changing it, so its midpoint and opacity are kept, and returns the
    // altered record for copyAt to insert.
    auto set = [&](int index, double position, const ArtColor& c) {
        HostGradientStop s;
        gs->getStop(g, index, &s);
        s.position = position;
        s.color = toHostColor(c);
        gs->setStop(g, index, s);
        return s;
    };
    auto copyAt = [&](int index, const HostGradientStop& s) {
        gs->insertStop(g, index, s);
    };
    set(0, kRampStopPositions[0], colours.stops[0]);
    // set runs before the insertion because it is an argument of copyAt. The positions grow from
    // 0, 100 to 0, 100, 100, then 0, 31, 31, 100, then 0, 31, 50, 50, 100. Each following set
    // overwrites the first of the two equal stops, and the last one turns the second 50 into 75.
    copyAt(1, set(1, kRampStopPositions[4], colours.stops[4]));
    copyAt(2, set(1, kRampStopPositions[1], colours.stops[1]));
    copyAt(3, set(2, kRampStopPositions[2], colours.stops[2]));
    set(3, kRampStopPositions[3], colours.stops[3]);
}

}  // namespace

// The name is the key by which the gradient and its swatch are found again. Colours that round to
// the same percentages share one ramp. The light is no part of the name, so a changed light
// reaches an existing ramp only through replace.
std::string rampName(const ArtColor& colour) {
    const hdi::core::CMYKComponents c = colour.toCMYK();
    return "C" + std::to_string(percent(c.c)) + "-M" + std::to_string(percent(c.m)) + "-Y" +
           std::to_string(percent(c.y)) + "-K" + std::to_string(percent(c.k)) + " ramp";
}

RampColours rampStopColours(const ArtColor& colour, LightIntensities light) {
    const LabComponents lab = colour.toLab();
    const double L = lab.L;
    // Each intensity as the document keeps it, so that 0.9 typed and 0.9 read back are one light.
    const double I = atStoredPrecision(light.light), A = atStoredPrecision(light.ambient),
                 B = atStoredPrecision(light.backLight);
    const double dimmed = A * 0.75;
    auto withLightness = [&](double lightness) {
        const ArtColor c = ArtColor::fromLab({lightness, lab.a, lab.b});
        if (colour.isRGB()) return c.asRGB();  // RGB spot colours too
        if (colour.isGray()) return c.asGray();
        return c;  // the host converts it where it is used
    };
    // With L 0.5, light and ambient 0.9 and back light 0.15, the five lightnesses are 0.95, 0.5,
    // 0.45, 0.3375 and about 0.387. The last rises again because the back light closes part of the
    // remaining gap to 1.
    RampColours r;
    // Full light gives plain white, since withLightness(1.0) would still carry the colour's a and
    // b.
    r.stops[0] = I == 1.0 ? ArtColor::white() : withLightness(1.0 - (1.0 - I) * (1.0 - L));
    r.stops[1] = colour;
    r.stops[2] = withLightness(L * A);
    r.stops[3] = withLightness(L * A * 0.75);
    r.stops[4] = withLightness(L * dimmed + (1.0 - L * dimmed) * B * 0.5);
    return r;
}

HostColor toHostColor(const ArtColor& colour) {
    const ArtColor c = (colour.isPattern() || colour.isGradient()) ? ArtColor::lightGray() : colour;
    if (c.isGray()) return HostColor::gray(c.toGray());
    if (cmykDocument()) {
        const auto k = c.toCMYK();
        return HostColor::cmyk(k.c, k.m, k.y, k.k);
    }
    const auto rgb = c.toRGB();
    return HostColor::rgb(rgb.r, rgb.g, rgb.b);
}

ArtColor fromHostProcessColor(const HostColor& colour) {
    switch (colour.kind) {
        case HostColorKind::Gray: return ArtColor::fromGray(colour.c[0]);
        case HostColorKind::RGB: return ArtColor::fromRGB(colour.c[0], colour.c[1], colour.c[2]);
        case HostColorKind::CMYK: return ArtColor::fromCMYK(colour.c[0], colour.c[1], colour.c[2], colour.c[3]);
        default: return ArtColor::lightGray();
    }
}

double faceRampPosition(const Projection& shade, double xAngle, double yAngle, double zAngle, bool absolute,
                        double* tilt) {
    // The turns are applied about X, then Y, then Z, each to the result of the one before.
    // Rotations do not commute, so another order would give another tilt.
    Projection p = shade;
    if (xAngle != 0.0) p = rotateProjection(p, kAxisX, xAngle, p.origin);
    if (yAngle != 0.0) p = rotateProjection(p, kAxisY, yAngle, p.origin);
    if (zAngle != 0.0) p = rotateProjection(p, kAxisZ, zAngle, p.origin);
    const double z = absolute ? std::fabs(p.zTilt) : p.zTilt;
    if (tilt) *tilt = z;
    // A tilt of 90 gives position 0, a tilt of 0 gives 50 and -90 gives 100. A tilt of -36 gives
    // 70, but with absolute set it counts as 36 and gives 30, so positions beyond 50 are not
    // reached.
    return (90.0 - z) / 1.8;
}

namespace {

HostColor rampColourAt(double position) {
    HostColor c = HostColor::gray(0.25);
    const auto* gs = gradientSuite();
    if (gs && gGlobals.currentRamp != 0) gs->colorAt(gGlobals.currentRamp, position, &c);
    return c;
}

}  // namespace

HostColor computeFaceShade(double xAngle, double yAngle, double zAngle, double& position, double& tilt) {
    position = faceRampPosition(gGlobals.shadeProjection, xAngle, yAngle, zAngle, gGlobals.openPathShading, &tilt);
    return rampColourAt(position);
}

// The colour passed in decides only the pattern case; otherwise the result comes wholly from the
// current ramp.
ArtColor shadeFaceColor(const ArtColor& colour, double xAngle, double yAngle, double zAngle, bool absolute) {
    if (colour.isPattern()) return colour;
    const HostColor ramp = rampColourAt(faceRampPosition(gGlobals.shadeProjection, xAngle, yAngle, zAngle, absolute));
    const ArtColor c = fromHostProcessColor(ramp);
    if (ramp.kind == HostColorKind::Gray) return c;
    // Caught before the conversion below, which would turn the gray that stands for these kinds
    // into CMYK or RGB.
    if (ramp.kind != HostColorKind::RGB && ramp.kind != HostColorKind::CMYK) return ArtColor::lightGray();
    return cmykDocument() ? c.asCMYK() : c.asRGB();
}

// ---- ramps and their swatches ----------------------------------------------------------------------

HostColor Plugin::buildRampGradient(const ArtColor& colour, const std::string& name, bool replace) {
    const auto* gs = gradientSuite();
    if (!gs) return HostColor::gray(0.25);
    GradientHandle g = gradientNamed(name);
    if (g != 0 && !replace) return gradientColour(g);
    const RampColours colours =
        rampStopColours(colour, {gGlobals.lightIntensity, gGlobals.ambientIntensity, gGlobals.backLightIntensity});
    if (g != 0) {
        // Rebuilt where it stands rather than deleted and made again: fills and swatches that use the ramp
        // keep a gradient to point at and show the new stops. It goes back to a new gradient's two stops.
        int n = 0;
        gs->countStops(g, &n);
        // Deleting from the end leaves the lower indexes valid: five stops lose 4, 3 and 2, and
        // the two that writeRampStops starts from remain.
        for (; n > 2; --n) gs->deleteStop(g, n - 1);
        for (int i = 0; i < 2; ++i) {
            HostGradientStop s;
            gs->getStop(g, i, &s);
            // writeRampStops carries midpoint and opacity over from the stops it reads, so altered
            // values left here would spread to the inserted copies.
            s.midpoint = 50.0;
            s.opacity = 1.0;
            gs->setStop(g, i, s);
        }
    } else {
        if (gs->newGradient(&g) != kQorNoErr || g == 0) return HostColor::gray(0.25);
        gs->setName(g, name);
    }
    gs->setType(g, qorsuite::ai::kGradientLinear);
    writeRampStops(g, colours);
    return gradientColour(g);
}

GradientHandle Plugin::makeRampSwatch(const ArtColor& colour, bool keepAsSwatch, bool replace) {
    if (colour.isGradient()) {
        // A gradient is not made into a ramp. It becomes the current ramp itself when found by
        // name; otherwise the current one stays.
        if (const GradientHandle g = gradientNamed(colour.gradientColor().gradient)) gGlobals.currentRamp = g;
        return gGlobals.currentRamp;
    }
    const auto* gs = gradientSuite();
    if (!gs) return gGlobals.currentRamp;
    const ArtColor base = colour.isPattern() ? ArtColor::lightGray() : colour;
    const std::string name = rampName(base);
    const HostColor ramp = buildRampGradient(base, name, replace);
    if (ramp.kind != HostColorKind::Gradient) return gGlobals.currentRamp;
    gGlobals.currentRamp = ramp.gradient.gradient;

    const auto* list = swatchListSuite();
    const auto* groups = swatchGroupSuite();
    // The ramp is already current here, so a failure from this point on costs the swatch but not
    // the shading.
    if (!keepAsSwatch || !list || !groups) return gGlobals.currentRamp;
    qorsuite::ai::SwatchListHandle swatches = 0;
    if (list->documentSwatchList(&swatches) != kQorNoErr) return gGlobals.currentRamp;
    qorsuite::ai::SwatchGroupHandle group = 0;
    if (groups->findGroupByName(swatches, kRampSwatchGroupName, &group) != kQorNoErr) {
        if (list->newGroupAtEnd(swatches, &group) != kQorNoErr) return gGlobals.currentRamp;
        groups->setName(group, kRampSwatchGroupName);
    }
    qorsuite::ai::SwatchHandle swatch = 0;
    if (groups->findSwatchByName(group, name, &swatch) != kQorNoErr) {
        groups->insertSwatch(group, -1, ramp, name, &swatch);
    } else if (replace) {
        list->setSwatchColor(swatch, ramp);
    } else {
        // An existing swatch takes precedence over the gradient found by name: the gradient it
        // holds becomes current, so faces match the swatch.
        HostColor kept;
        if (list->getSwatchColor(swatch, &kept) == kQorNoErr && kept.kind == HostColorKind::Gradient &&
            kept.gradient.gradient != 0)
            gGlobals.currentRamp = kept.gradient.gradient;
    }
    return gGlobals.currentRamp;
}

}  // namespace qor
