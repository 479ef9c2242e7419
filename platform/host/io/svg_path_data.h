#pragma once
// SVG path data (the "d" of a <path>) read straight into the straight segments and cubic Béziers documents
// keep, in one pass: every command, absolute and relative, implicit repeats (pairs after a moveto are
// linetos), numbers without separators ("M1-2.5.5"), exponents, and arc flags written together
// ("a5 5 0 1110 10"). Quadratics are raised to cubics exactly; elliptical arcs become cubics of at most a
// quarter turn. An arc whose end is its start draws nothing, as SVG says.

#include <2geom/pathvector.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qorhost::svg {

class PathDataError : public std::runtime_error {
public:
    enum class Kind { Malformed, OutOfRange };
    PathDataError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Throws PathDataError naming what is wrong and where: malformed data, or a number too large for a double.
Geom::PathVector parsePathData(std::string_view d);

}  // namespace qorhost::svg
