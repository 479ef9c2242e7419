#pragma once
// An angle with its unit. Trigonometry follows the platform's tolerance rule: a result whose
// magnitude is below 1e-10 is exactly 0, and arc sine clamps its argument to -1..1.

namespace hdi::core {

class Angle {
public:
    enum class Unit { Degrees, Radians };

    static constexpr double tolerance = 1e-10;

    constexpr Angle() = default;
    static constexpr Angle degrees(double d) { return Angle(d, Unit::Degrees); }
    static constexpr Angle radians(double r) { return Angle(r, Unit::Radians); }

    constexpr Unit unit() const { return unit_; }
    constexpr double value() const { return value_; }
    double asDegrees() const;
    double asRadians() const;

    double sine() const;
    double cosine() const;
    double tangent() const;
    static Angle arcSine(double x);
    static Angle arcCosine(double x);
    static Angle arcTangent(double x);
    // The same with another tolerance: a result whose magnitude (radians) is below tol is exactly 0.
    static Angle arcTangent(double x, double tol);
    static Angle arcTangent2(double y, double x);

    // 0 <= a < 360 (or 2 pi), and -180 < a <= 180.
    Angle normalized() const;
    Angle normalizedSigned() const;
    // A line's direction folded into -90 < a <= 90.
    Angle wrappedToQuarterTurns() const;
    // A line's direction folded into 0 <= a < 180.
    Angle wrappedToHalfTurn() const;
    // The smallest turn between the two directions, 0..180 degrees.
    Angle smallestDifference(Angle other) const;
    // Quadrants of the normalised angle; an exact axis direction lies in none (quadrant() == 0).
    int quadrant() const;
    bool isInQuadrant1() const { return quadrant() == 1; }
    bool isInQuadrant2() const { return quadrant() == 2; }
    bool isInQuadrant3() const { return quadrant() == 3; }
    bool isInQuadrant4() const { return quadrant() == 4; }

    // Exact equality allows a difference of 10 * 2^-52 relative to the larger value (so 0 equals only 0);
    // both compare directions across the 0/360 wrap. equalsWithin is strict: the difference is < tol.
    bool operator==(Angle other) const;
    bool equalsWithin(Angle other, Angle tol) const;

    Angle operator+(Angle o) const;
    Angle operator-(Angle o) const;
    Angle operator-() const { return Angle(-value_, unit_); }
    Angle operator*(double k) const { return Angle(value_ * k, unit_); }
    Angle operator/(double k) const { return Angle(value_ / k, unit_); }
    Angle& operator+=(Angle o) { return *this = *this + o; }
    Angle& operator-=(Angle o) { return *this = *this - o; }
    bool operator<(Angle o) const { return asDegrees() < o.asDegrees(); }
    bool operator>(Angle o) const { return asDegrees() > o.asDegrees(); }
    bool operator<=(Angle o) const { return asDegrees() <= o.asDegrees(); }
    bool operator>=(Angle o) const { return asDegrees() >= o.asDegrees(); }

    static const Angle pi;  // a half turn

private:
    constexpr Angle(double v, Unit u) : value_(v), unit_(u) {}
    double value_ = 0.0;
    Unit unit_ = Unit::Degrees;
};

inline const Angle Angle::pi = Angle::degrees(180.0);

// Tolerant trigonometry on plain values (same rule as Angle).
double snapTiny(double x);

}  // namespace hdi::core
