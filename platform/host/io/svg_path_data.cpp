/*
 * Reads path data in one forward pass into line segments and cubics. The loop in read takes a
 * command letter, arguments repeats it while numbers follow, argumentSet reads one set of numbers,
 * and the drawing methods append the result to the open subpath. They share the reading position
 * rest_ and the pen: current_, initial_ and the two reflected handles, which each drawing step
 * must leave right for the next command. The first error ends the reading with a PathDataError
 * that carries a character position counted from 1.
 */
#include "platform/host/io/svg_path_data.h"

#include "platform/host/io/svg_geometry.h"
#include "platform/host/io/svg_text.h"

#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace qorhost::svg {
namespace {

bool isWsp(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isCommand(char c) { return std::string_view("MmZzLlHhVvCcSsQqTtAa").find(c) != std::string_view::npos; }
bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

// The character a reading stopped at, as the user would find it in the file.
std::string shown(std::string_view rest) {
    // `rest` must not be empty. The cast keeps bytes above 0x7F from turning negative. A letter
    // comes back in quotes, 0x07 as "control character 0x07" and 0xC3 as "byte 0xC3 (not ASCII)".
    const unsigned char c = static_cast<unsigned char>(rest.front());
    if (c > 0x20 && c < 0x7f) return std::string("'") + rest.front() + "'";
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') return "white space";
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", c);
    return c < 0x80 ? std::string("control character ") + code : std::string("byte ") + code + " (not ASCII)";
}

// Good for one reading: read gives its result away and uses up rest_. The data is viewed, not
// copied, so it must outlive the reader.
class PathDataReader {
public:
    explicit PathDataReader(std::string_view d) : text_(d), rest_(d) {}

    Geom::PathVector read() {
        skipWsp();
        if (rest_.empty()) return {};
        if (rest_.front() != 'M' && rest_.front() != 'm') malformed("it must start with M or m, not " + shown(rest_));
        // arguments stops at the first character that cannot begin a number, so a command letter
        // has to stand here. In "M0 0 x" the pair is read and the x is then reported as
        // unexpected.
        while (!rest_.empty()) {
            const char command = rest_.front();
            if (!isCommand(command)) malformed("unexpected " + shown(rest_));
            rest_.remove_prefix(1);
            arguments(command);
            skipWsp();
        }
        // Data that ends without a closepath leaves its last subpath open; without this call it
        // would be lost.
        flush();
        return std::move(out_);
    }

private:
    std::string_view text_, rest_;
    Geom::PathVector out_;
    Geom::Path path_;
    // False before the first moveto and after a closepath. path_ then holds an old subpath, so
    // drawing code has to reach it through path(), which starts a new one.
    bool inPath_ = false;
    Geom::Point current_, initial_;
    // The first control point of an S and of a T: the last handle reflected after a curve of the same
    // kind, else the current point.
    Geom::Point cubicTangent_, quadTangent_;

    // Works as long as rest_ is a tail of text_, so rest_ may be shortened from the front but
    // never pointed at another string.
    std::size_t offset() const { return static_cast<std::size_t>(rest_.data() - text_.data()); }

    [[noreturn]] void malformed(const std::string& what) const {
        throw PathDataError(PathDataError::Kind::Malformed, what + " (at character " + std::to_string(offset() + 1) + ")");
    }

    void skipWsp() {
        while (!rest_.empty() && isWsp(rest_.front())) rest_.remove_prefix(1);
    }

    // White space and at most one comma between two numbers.
    void separator() {
        skipWsp();
        if (!rest_.empty() && rest_.front() == ',') {
            rest_.remove_prefix(1);
            skipWsp();
        }
    }

    double number() {
        // The scan moves rest_, so the start is kept: a number out of range is reported where it
        // begins, other errors where the reading stopped.
        const std::size_t at = offset();
        auto v = scanNumber(rest_);
        if (!v) malformed(rest_.empty() ? "a number is missing at the end" : "expected a number, not " + shown(rest_));
        // The scan leaves an "e" without digits, which in a length would start a unit.
        if (!rest_.empty() && (rest_.front() == 'e' || rest_.front() == 'E')) {
            // No command is called "e", so one right after a number can only be a broken exponent.
            // The sign is quoted with it: for "2e+" the message shows all three characters.
            const std::size_t sign = rest_.size() > 1 && (rest_[1] == '+' || rest_[1] == '-') ? 1 : 0;
            malformed("the exponent of \"" + std::string(text_.substr(at, offset() + 1 + sign - at)) + "\" has no digits");
        }
        if (!std::isfinite(*v)) outOfRange("the number \"" + std::string(text_.substr(at, offset() - at)) + "\" is too large", at);
        return *v;
    }

    [[noreturn]] void outOfRange(const std::string& what, std::size_t at) const {
        throw PathDataError(PathDataError::Kind::OutOfRange, what + " (at character " + std::to_string(at + 1) + ")");
    }

    // Points worked out from finite numbers (a reflected handle, an arc) can still leave the range of a double.
    void note(Geom::Point p) {
        // Numbers that are finite by themselves can overflow together: a relative move of 1e308
        // from 1e308 is infinite.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) outOfRange("a point worked out from the numbers before is too large", offset());
    }

    bool flag(const char* which) {
        if (rest_.empty()) malformed(std::string("the arc's ") + which + " flag (0 or 1) is missing at the end");
        if (rest_.front() != '0' && rest_.front() != '1') malformed(std::string("the arc's ") + which + " flag must be 0 or 1, not " + shown(rest_));
        // Takes exactly one character where number() would take a run of digits, so that "1110"
        // gives the flags 1 and 1 and leaves 10 as the next coordinate.
        const bool on = rest_.front() == '1';
        rest_.remove_prefix(1);
        return on;
    }

    Geom::Point point(bool relative) {
        // Two statements, because x must be read before y. current_ stays put until the whole set
        // is read, so both handles and the end point of a relative curve count from the same
        // start.
        const double x = number();
        separator();
        const double y = number();
        return relative ? current_ + Geom::Point(x, y) : Geom::Point(x, y);
    }

    // The argument sets of one command: at least one (none for Z), then more while numbers follow. A comma
    // after a set promises another.
    void arguments(char command) {
        const bool relative = command >= 'a' && command <= 'z';
        char kind = relative ? static_cast<char>(command - 'a' + 'A') : command;
        if (kind == 'Z') {
            closePath();
            return;
        }
        skipWsp();
        while (true) {
            argumentSet(kind, relative);
            if (kind == 'M') kind = 'L';  // pairs after a moveto draw lines
            skipWsp();
            if (!rest_.empty() && rest_.front() == ',') {
                rest_.remove_prefix(1);
                skipWsp();
                if (rest_.empty()) malformed("a comma must be followed by a number, but the data ends");
                if (!startsNumber(rest_.front())) malformed("a comma must be followed by a number, not " + shown(rest_));
            }
            if (rest_.empty() || !startsNumber(rest_.front())) return;
        }
    }

    void argumentSet(char kind, bool relative) {
        switch (kind) {
            case 'M': moveTo(point(relative)); break;
            case 'L': lineTo(point(relative)); break;
            case 'H': {
                const double x = number();
                lineTo(Geom::Point(relative ? current_.x() + x : x, current_.y()));
                break;
            }
            case 'V': {
                const double y = number();
                lineTo(Geom::Point(current_.x(), relative ? current_.y() + y : y));
                break;
            }
            case 'C': {
                // Read into locals one after the other: C++ does not fix the order in which the
                // arguments of a call are worked out.
                const Geom::Point c1 = point(relative);
                separator();
                const Geom::Point c2 = point(relative);
                separator();
                curveTo(c1, c2, point(relative));
                break;
            }
            case 'S': {
                const Geom::Point c2 = point(relative);
                separator();
                curveTo(cubicTangent_, c2, point(relative));
                break;
            }
            case 'Q': {
                const Geom::Point c = point(relative);
                separator();
                quadTo(c, point(relative));
                break;
            }
            case 'T': quadTo(quadTangent_, point(relative)); break;
            case 'A': {
                const double rx = number();
                separator();
                const double ry = number();
                separator();
                const double rotation = number();
                separator();
                const bool large = flag("large-arc");
                separator();
                const bool sweep = flag("sweep");
                separator();
                arcTo(rx, ry, rotation, large, sweep, point(relative));
                break;
            }
            default: break;
        }
    }

    void flush() {
        if (!inPath_) return;
        // A moveto with nothing drawn after it is handed over as well, as a path without curves.
        out_.push_back(path_);
        inPath_ = false;
    }

    // Drawing after a closepath starts a new subpath where the closed one began.
    Geom::Path& path() {
        if (!inPath_) {
            path_ = Geom::Path(initial_);
            inPath_ = true;
        }
        return path_;
    }

    // Both handles go onto the pen, so that an S or T after a move, a line, an arc or a closepath
    // starts without a reflected handle.
    void moved(Geom::Point p) { current_ = cubicTangent_ = quadTangent_ = p; }

    void moveTo(Geom::Point p) {
        note(p);
        // The old subpath goes out first and initial_ is set before path() is called, since path()
        // begins the new subpath at initial_.
        flush();
        initial_ = p;
        path();
        moved(p);
    }

    void lineTo(Geom::Point p) {
        note(p);
        path().appendNew<Geom::LineSegment>(p);
        moved(p);
    }

    void curveTo(Geom::Point c1, Geom::Point c2, Geom::Point p) {
        note(c1);
        note(c2);
        note(p);
        path().appendNew<Geom::CubicBezier>(c1, c2, p);
        current_ = quadTangent_ = p;
        // The last handle mirrored through the end point: an end at (10, 0) with the handle (8, 3)
        // gives (12, -3) for a following S. A following T has no quadratic to reflect and gets the
        // end point.
        cubicTangent_ = p + (p - c2);
    }

    void quadTo(Geom::Point c, Geom::Point p) {
        // A quadratic as the same curve in cubic form: each handle lies two thirds of the way from
        // its end to the control point. From (0, 0) over (3, 6) to (6, 0) the handles are (2, 4)
        // and (4, 4).
        const Geom::Point q0 = current_, c1 = q0 + (c - q0) * (2.0 / 3.0), c2 = p + (c - p) * (2.0 / 3.0);
        note(c1);
        note(c2);
        note(p);
        path().appendNew<Geom::CubicBezier>(c1, c2, p);
        current_ = cubicTangent_ = p;
        // Reflects the quadratic's own control point and not the cubic handle, or a chain of T
        // commands would bend differently.
        quadTangent_ = p + (p - c);
    }

    void arcTo(double rx, double ry, double rotationDegrees, bool large, bool sweep, Geom::Point p) {
        if (p == current_) return;
        // A negative radius counts by its size, and the rotation goes from degrees to radians.
        // Radii of 1 for a chord 10 long settle at 5.
        const Geom::EllipticalArc given(current_, std::fabs(rx), std::fabs(ry), rotationDegrees * M_PI / 180.0, large, sweep, p);
        // Drawn again from the radii the arc settled on (radii too small for the chord are scaled up) and its
        // normalised rotation, as lib2geom's reading does, so that files keep the anchors they always had.
        const Geom::EllipticalArc arc(current_, given.ray(Geom::X), given.ray(Geom::Y), given.rotationAngle(), given.largeArc(),
                                      given.sweep(), p);
        Geom::Path& out = path();
        const std::size_t before = out.size_open();
        try {
            appendArcAsCubics(out, arc);
        } catch (const std::exception&) {  // an ellipse too large to work out joins no outline
            outOfRange("the arc is too large to draw", offset());
        }
        // The arc's points are worked out while they are appended, so they are checked afterwards,
        // from the first new curve on. Segments and cubics are both Bézier curves, which the cast
        // relies on.
        for (std::size_t i = before; i < out.size_open(); ++i)
            for (Geom::Point q : dynamic_cast<const Geom::BezierCurve&>(out[i]).controlPoints()) note(q);
        moved(p);
    }

    void closePath() {
        // A second Z in a row finds no open subpath and adds nothing. The pen goes back to the
        // start in both cases, and initial_ stays, so that drawing may go on from there.
        if (inPath_) {
            closeOutline(path_);
            flush();
        }
        moved(initial_);
    }
};

}  // namespace

Geom::PathVector parsePathData(std::string_view d) { return PathDataReader(d).read(); }

}  // namespace qorhost::svg
