/*
 * Builds art colours and converts them between gray, RGB, CMYK and Lab. The factories clamp
 * components once into c_, while spot names, gradients and patterns go into a shared block that is
 * read through ref() and replaced through newRef(). RGB is the hub: toRGB() switches on the kind,
 * and the other conversions go through it unless a kind has a more direct route. The free
 * functions take components straight from callers, so those with RGB or CMYK input clamp it again,
 * and labToRGB() limits its result.
 */
#include "platform/values/art_color.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hdi::core {

namespace {

// NaN needs its own test because clamp compares with < and would pass it through.
double unit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// sRGB companding.
double linearize(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
// Inverse of linearize(); the two thresholds are the same point, as 12.92 * 0.0031308 is about
// 0.04045.
double compand(double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055; }

// sRGB (linear) to CIE XYZ. The reference white is the image of RGB white, so white is exactly
// L 1, a 0, b 0 (the D65 white 0.95047, 1, 1.08883 to the matrix' precision); the inverse is computed
// rather than copied in rounded form, so conversions round-trip.
using Matrix3 = std::array<std::array<double, 3>, 3>;
constexpr Matrix3 kToXYZ{{{0.4124564, 0.3575761, 0.1804375},
                          {0.2126729, 0.7151522, 0.0721750},
                          {0.0193339, 0.1191920, 0.9503041}}};

// Transposed cofactors divided by the determinant; the matrix must not be singular.
constexpr Matrix3 inverted(const Matrix3& m) {
    const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                 h = m[2][1], i = m[2][2];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return {{{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
             {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
             {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}}};
}
constexpr Matrix3 kFromXYZ = inverted(kToXYZ);

// RGB white is (1, 1, 1), so its XYZ is the sum of each row. The Y row adds up to 1.0000001, not
// 1, which is why Y too is divided by its white value.
constexpr double rowSum(std::size_t r) { return kToXYZ[r][0] + kToXYZ[r][1] + kToXYZ[r][2]; }
constexpr double kXn = rowSum(0), kYn = rowSum(1), kZn = rowSum(2);
constexpr double kEpsilon = 216.0 / 24389.0;  // (6/29)^3
// With this slope the line meets the cube root at kEpsilon: kKappa * kEpsilon is 8, and (8 + 16) /
// 116 = 6/29, the cube root of kEpsilon.
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }
double labFInverse(double f) {
    // Cubing first lets the same threshold choose the branch that labF() took.
    const double f3 = f * f * f;
    return f3 > kEpsilon ? f3 : (116.0 * f - 16.0) / kKappa;
}

// Relative luminance (Y of the reference white is 1).
double luminance(RGBComponents c) {
    const auto& y = kToXYZ[1];
    return (y[0] * linearize(unit(c.r)) + y[1] * linearize(unit(c.g)) + y[2] * linearize(unit(c.b))) / kYn;
}

}  // namespace

LabComponents rgbToLab(RGBComponents c) {
    const double r = linearize(unit(c.r)), g = linearize(unit(c.g)), b = linearize(unit(c.b));
    const auto& m = kToXYZ;
    const double x = m[0][0] * r + m[0][1] * g + m[0][2] * b;
    const double y = m[1][0] * r + m[1][1] * g + m[1][2] * b;
    const double z = m[2][0] * r + m[2][1] * g + m[2][2] * b;
    // Equal r, g and b give three equal ratios, so neutrals get a and b of 0 apart from rounding.
    // RGB 0.5 linearises to about 0.214 and ends as L 0.534.
    const double fx = labF(x / kXn), fy = labF(y / kYn), fz = labF(z / kZn);
    return {(116.0 * fy - 16.0) / 100.0, 500.0 * (fx - fy) / 100.0, 200.0 * (fy - fz) / 100.0};
}

RGBComponents labToRGB(LabComponents lab) {
    const double fy = (lab.L * 100.0 + 16.0) / 116.0;
    const double fx = fy + lab.a * 100.0 / 500.0;
    const double fz = fy - lab.b * 100.0 / 200.0;
    const double x = kXn * labFInverse(fx), y = kYn * labFInverse(fy), z = kZn * labFInverse(fz);
    const auto& m = kFromXYZ;
    const double r = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    const double g = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    const double b = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    // The inner clamp clips linear light to the gamut, channel by channel, before companding; the
    // outer one takes off any rounding overshoot.
    return {unit(compand(unit(r))), unit(compand(unit(g))), unit(compand(unit(b)))};
}

CMYKComponents rgbToCMYK(RGBComponents c) {
    const double r = unit(c.r), g = unit(c.g), b = unit(c.b);
    const double k = 1.0 - std::max({r, g, b});
    // Black would divide by zero below. Otherwise (0.5, 0.25, 0) gives k 0.5 and c, m, y of 0, 0.5
    // and 1.
    if (k >= 1.0) return {0, 0, 0, 1};
    return {(1.0 - r - k) / (1.0 - k), (1.0 - g - k) / (1.0 - k), (1.0 - b - k) / (1.0 - k), k};
}

RGBComponents cmykToRGB(CMYKComponents c) {
    // This k is the light the black ink lets through, not the amount of ink.
    const double k = 1.0 - unit(c.k);
    return {(1.0 - unit(c.c)) * k, (1.0 - unit(c.m)) * k, (1.0 - unit(c.y)) * k};
}

ArtColor ArtColor::fromGray(double gray) {
    ArtColor a;
    a.type_ = Type::Gray;
    // The unused slots stay 0 here and in the other factories; equality compares all four, so they
    // must not hold leftovers.
    a.c_[0] = unit(gray);
    return a;
}

ArtColor ArtColor::fromRGB(double r, double g, double b) {
    ArtColor a;
    a.type_ = Type::RGB;
    a.c_ = {unit(r), unit(g), unit(b), 0.0};
    return a;
}

ArtColor ArtColor::fromCMYK(double c, double m, double y, double k) {
    ArtColor a;
    a.type_ = Type::CMYK;
    a.c_ = {unit(c), unit(m), unit(y), unit(k)};
    return a;
}

ArtColor ArtColor::fromLab(LabComponents lab) {
    auto ab = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -1.28, 1.27); };
    ArtColor a;
    a.type_ = Type::Lab;
    a.c_ = {unit(lab.L), ab(lab.a), ab(lab.b), 0.0};
    return a;
}

ArtColor ArtColor::spotRGB(std::string name, double r, double g, double b) {
    ArtColor a = fromRGB(r, g, b);
    // The type stays RGB; only a non-empty name makes the colour a spot colour, so an empty one
    // leaves it acting as a plain RGB colour.
    a.newRef().spotName = std::move(name);
    return a;
}

ArtColor ArtColor::spotCMYK(std::string name, double c, double m, double y, double k) {
    ArtColor a = fromCMYK(c, m, y, k);
    a.newRef().spotName = std::move(name);
    return a;
}

ArtColor ArtColor::gradient(GradientColor g) {
    ArtColor a;
    a.type_ = Type::Gradient;
    a.newRef().gradient = std::move(g);
    return a;
}

ArtColor ArtColor::pattern(PatternColor p) {
    ArtColor a;
    a.type_ = Type::Pattern;
    a.newRef().pattern = std::move(p);
    return a;
}

RGBComponents ArtColor::toRGB() const {
    switch (type_) {
        case Type::Gray: return {1.0 - c_[0], 1.0 - c_[0], 1.0 - c_[0]};
        case Type::RGB: return {c_[0], c_[1], c_[2]};
        case Type::CMYK: return cmykToRGB({c_[0], c_[1], c_[2], c_[3]});
        case Type::Lab: return labToRGB({c_[0], c_[1], c_[2]});
        default: return {1.0, 1.0, 1.0};
    }
}

double ArtColor::toGray() const {
    switch (type_) {
        case Type::Gray: return c_[0];
        case Type::RGB:
        // Luminance is companded back to a displayed neutral and inverted, since gray counts ink:
        // pure red has Y of about 0.213, which compands to about 0.50 and gives gray 0.50.
        case Type::CMYK: return unit(1.0 - compand(luminance(toRGB())));
        // Dropping a and b before converting keeps the lightness from being altered by gamut
        // clipping. The result is neutral, so any one channel would do.
        case Type::Lab: return unit(1.0 - labToRGB({c_[0], 0.0, 0.0}).r);
        default: return 0.0;
    }
}

CMYKComponents ArtColor::toCMYK() const {
    switch (type_) {
        case Type::Gray: return {0.0, 0.0, 0.0, c_[0]};
        case Type::CMYK: return {c_[0], c_[1], c_[2], c_[3]};
        case Type::RGB:
        case Type::Lab: return rgbToCMYK(toRGB());
        default: return {};
    }
}

LabComponents ArtColor::toLab() const {
    // Returned as stored, so a Lab colour outside the sRGB gamut is not clipped by a trip through
    // RGB.
    if (type_ == Type::Lab) return {c_[0], c_[1], c_[2]};
    return rgbToLab(toRGB());
}

Color ArtColor::toColor(double opacity) const {
    const RGBComponents c = toRGB();
    return {c.r, c.g, c.b, opacity};
}

const ArtColor::Reference& ArtColor::ref() const {
    // One empty block serves all colours without their own, so readers need no null test.
    static const Reference kNone;
    return ref_ ? *ref_ : kNone;
}

ArtColor::Reference& ArtColor::newRef() {
    // Copies even when this colour is the sole owner. Every write to the block must come through
    // here, or it would show in other colours sharing it. References obtained earlier from ref()
    // still point to the old block, which is freed if no other colour holds it.
    ref_ = std::make_shared<Reference>(ref());
    return *ref_;
}

TransformMatrix ArtColor::fillMatrix() const {
    if (type_ == Type::Gradient) return ref().gradient.matrix;
    if (type_ == Type::Pattern) return ref().pattern.matrix;
    return {};
}

void ArtColor::setFillMatrix(const TransformMatrix& m) {
    if (type_ == Type::Gradient) newRef().gradient.matrix = m;
    else if (type_ == Type::Pattern) newRef().pattern.matrix = m;
}

bool ArtColor::equalsWithin(const ArtColor& o, double tol) const {
    // The pointer test saves a deep comparison when copies share a block. References must match
    // exactly: tol applies to the components alone, so two gradients whose matrices differ
    // slightly are unequal whatever the tolerance.
    if (type_ != o.type_ || !(ref_ == o.ref_ || ref() == o.ref())) return false;
    for (std::size_t i = 0; i < c_.size(); ++i)
        if (std::fabs(c_[i] - o.c_[i]) > tol) return false;
    return true;
}

}  // namespace hdi::core
