#pragma once
// The colour of art: none, a process colour (gray, RGB, CMYK; RGB and CMYK may be spot colours), a Lab
// colour (device independent; the host converts it to the document's model where it is used), or a
// reference to a document's gradient or pattern.
//
// Component conventions, all 0..1:
//   gray  is the amount of black ink (a tint): 0 white, 1 black; lightGray() is 25 % ink.
//   RGB   red, green and blue in sRGB (companded, as displayed).
//   CMYK  cyan, magenta, yellow and black ink.
//   Lab   CIE L*a*b* divided by 100 (below).
// Components are clamped when a colour is made: into 0..1, Lab a and b into -1.28..1.27 (NaN becomes 0).
//
// Conversions (the same everywhere in this platform, so results are predictable):
//   RGB <-> CMYK   the naive formulas: k = 1 - max(r, g, b), c = (1 - r - k) / (1 - k), ...;
//                  r = (1 - c)(1 - k), ...
//   gray -> RGB    r = g = b = 1 - gray; gray -> CMYK is (0, 0, 0, gray).
//   RGB -> gray    the neutral of the same CIE luminance: Y = 0.2126 R + 0.7152 G + 0.0722 B on
//                  linearised sRGB, gray = 1 - compand(Y). A gray therefore keeps its Lab lightness.
//   RGB <-> Lab    sRGB with its standard companding, the sRGB matrix to CIE XYZ, D65 white
//                  (0.95047, 1, 1.08883: the image of RGB white) and CIE L*a*b*. Every Lab component here is the CIE value
//                  divided by 100: L runs 0..1 (white is 1) and a, b roughly -1.28..1.27.
//                  Lab -> RGB clips to the sRGB gamut.
//   CMYK <-> Lab   through RGB; Lab -> gray keeps the lightness exactly (out of gamut too).
// None, gradients and patterns have no ink of their own and convert as white; callers that need a
// substitute (for instance 25 % gray) decide so themselves.

#include "platform/values/color.h"
#include "platform/values/point.h"
#include "platform/values/angle.h"
#include "platform/values/transform_matrix.h"

#include <array>
#include <memory>
#include <string>

namespace hdi::core {

struct RGBComponents {
    double r = 0.0, g = 0.0, b = 0.0;
    bool operator==(const RGBComponents&) const = default;
};
struct CMYKComponents {
    double c = 0.0, m = 0.0, y = 0.0, k = 0.0;
    bool operator==(const CMYKComponents&) const = default;
};
struct LabComponents {
    double L = 0.0, a = 0.0, b = 0.0;  // CIE L*a*b* / 100
    bool operator==(const LabComponents&) const = default;
};

// A gradient fill: the document gradient by name, where its ramp runs (origin, angle, length), the
// fill's own matrix and the highlight of a radial gradient.
struct GradientColor {
    std::string gradient;
    ArtboardPoint origin;
    Angle angle;
    double length = 100.0;
    TransformMatrix matrix;
    Angle highlightAngle;
    double highlightLength = 0.0;
    bool operator==(const GradientColor&) const = default;
};

// A pattern fill: the document pattern by name and the fill's matrix.
struct PatternColor {
    std::string pattern;
    TransformMatrix matrix;
    bool operator==(const PatternColor&) const = default;
};

class ArtColor {
public:
    // Type codes; pattern and gradient are the codes that callers compare with.
    enum class Type : int {
        None = 0,
        Gray = 0x10,
        RGB = 0x20,
        CMYK = 0x40,
        Lab = 0x80,
        Pattern = 0x100000,
        Gradient = 0x200000,
    };
    static constexpr int kPatternType = static_cast<int>(Type::Pattern);
    static constexpr int kGradientType = static_cast<int>(Type::Gradient);

    ArtColor() = default;  // none

    static ArtColor none() { return {}; }
    static ArtColor fromGray(double gray);
    static ArtColor fromRGB(double r, double g, double b);
    static ArtColor fromRGB(RGBComponents c) { return fromRGB(c.r, c.g, c.b); }
    static ArtColor fromCMYK(double c, double m, double y, double k);
    static ArtColor fromCMYK(CMYKComponents c) { return fromCMYK(c.c, c.m, c.y, c.k); }
    // A Lab colour; asRGB() or asGray() make it a process colour.
    static ArtColor fromLab(LabComponents lab);
    static ArtColor spotRGB(std::string name, double r, double g, double b);
    static ArtColor spotCMYK(std::string name, double c, double m, double y, double k);
    static ArtColor gradient(GradientColor g);
    static ArtColor pattern(PatternColor p);
    // An opaque screen colour as RGB (opacity is not part of an art colour).
    static ArtColor fromColor(const Color& c) { return fromRGB(c.r, c.g, c.b); }

    static ArtColor white() { return fromGray(0.0); }
    static ArtColor black() { return fromGray(1.0); }
    static ArtColor lightGray() { return fromGray(0.25); }

    Type type() const { return type_; }
    int colorType() const { return static_cast<int>(type_); }
    bool isNone() const { return type_ == Type::None; }
    bool isGray() const { return type_ == Type::Gray; }
    bool isRGB() const { return type_ == Type::RGB; }
    bool isCMYK() const { return type_ == Type::CMYK; }
    bool isLab() const { return type_ == Type::Lab; }
    bool isGradient() const { return type_ == Type::Gradient; }
    bool isPattern() const { return type_ == Type::Pattern; }
    // Gray, RGB, CMYK or Lab: a colour of its own, not a reference and not none.
    bool isProcess() const {
        return type_ == Type::Gray || type_ == Type::RGB || type_ == Type::CMYK || type_ == Type::Lab;
    }
    bool isSpot() const { return !ref().spotName.empty(); }
    bool isRGBSpot() const { return isRGB() && isSpot(); }
    const std::string& spotName() const { return ref().spotName; }

    // The colour's components in each model, converted as documented above.
    double toGray() const;
    RGBComponents toRGB() const;
    CMYKComponents toCMYK() const;
    LabComponents toLab() const;
    Color toColor(double opacity = 1.0) const;
    // The colour converted to another kind (gradients, patterns and none convert as white).
    ArtColor asGray() const { return fromGray(toGray()); }
    ArtColor asRGB() const { return fromRGB(toRGB()); }
    ArtColor asCMYK() const { return fromCMYK(toCMYK()); }

    // The gradient or pattern reference; empty references for other kinds.
    const GradientColor& gradientColor() const { return ref().gradient; }
    const PatternColor& patternColor() const { return ref().pattern; }
    // The fill matrix of a gradient or pattern (identity for others); setting it on others does nothing.
    TransformMatrix fillMatrix() const;
    void setFillMatrix(const TransformMatrix& m);

    // Raw components in the colour's own model: gray [0]; RGB [0..2]; CMYK [0..3]; Lab [0..2].
    const std::array<double, 4>& components() const { return c_; }

    bool operator==(const ArtColor& o) const {
        return type_ == o.type_ && c_ == o.c_ && (ref_ == o.ref_ || ref() == o.ref());
    }
    // Same kind, spot name and references; components within tol.
    bool equalsWithin(const ArtColor& o, double tol) const;

private:
    // What only spot colours, gradients and patterns have, kept apart and shared between copies (never
    // changed once shared), so that the colours of a path's style, held by every path of a document and by
    // every undo step that keeps it, stay small.
    struct Reference {
        std::string spotName;
        GradientColor gradient;
        PatternColor pattern;
        bool operator==(const Reference&) const = default;
    };
    const Reference& ref() const;  // an empty one for colours without
    // A copy of its own to change.
    Reference& newRef();

    Type type_ = Type::None;
    std::array<double, 4> c_{};
    std::shared_ptr<Reference> ref_;
};

// Plain colour-space conversions (sRGB D65, Lab scaled by 1/100), for callers that hold components.
LabComponents rgbToLab(RGBComponents rgb);
RGBComponents labToRGB(LabComponents lab);  // clipped to 0..1
CMYKComponents rgbToCMYK(RGBComponents rgb);
RGBComponents cmykToRGB(CMYKComponents cmyk);

}  // namespace hdi::core
