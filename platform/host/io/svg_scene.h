#pragma once
// An SVG file as a person would see it: the drawn shapes with their geometry in root user units
// (every transform applied, scaled to points, y downward) and their resolved styles. The SVG reader builds it; import
// turns it into document art, and the output comparison compares two of them.

#include "platform/host/document/segment_list.h"
#include "platform/host/document/shared_field.h"

#include <2geom/affine.h>
#include <2geom/pathvector.h>

#include <map>
#include <string>
#include <vector>

namespace qorhost::svg {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;  // 0..1
    bool operator==(const Rgb&) const = default;
};

struct Paint {
    enum class Kind { None, Color, Gradient };
    Kind kind = Kind::None;
    Rgb color;
    std::string gradient;  // id of a gradient in Scene::gradients
    bool operator==(const Paint&) const = default;
};

struct GradientStop {
    double offset = 0.0;  // 0..1
    Rgb color;
    double opacity = 1.0;
    bool operator==(const GradientStop&) const = default;
};

// A gradient as one shape uses it: its geometry in gradient space and the matrix that takes gradient
// space to points (the gradient's own transform, the shape's bounding box when the gradient is in
// bounding-box units, and the shape's transform).
struct Gradient {
    std::string id;
    bool radial = false;
    Geom::Point start, end{1, 0};  // linear: the ramp runs from start to end
    Geom::Point center, focus;     // radial: the circle's centre and the focal point
    double radius = 0.5;
    Geom::Affine matrix;
    std::vector<GradientStop> stops;
};

enum class Cap { Butt, Round, Square };
enum class Join { Miter, Round, Bevel };

struct Style {
    Paint fill{Paint::Kind::Color, {}, {}};  // SVG's initial fill is black
    double fillOpacity = 1.0;
    bool evenOdd = false;
    Paint stroke;
    double strokeOpacity = 1.0;
    double strokeWidth = 1.0;  // in root user units
    Cap cap = Cap::Butt;
    Join join = Join::Miter;
    double miterLimit = 4.0;
    std::vector<double> dashes;
    double dashOffset = 0.0;
    double opacity = 1.0;  // the element's own opacity times its groups'
    bool operator==(const Style&) const = default;
};

// One outline of a shape as documents keep it: anchors with their handles, open or closed.
struct Outline {
    qorhost::SegmentList segments;
    bool closed = false;
};

struct Node {
    enum class Kind { Group, Shape, Text };
    Kind kind = Kind::Shape;
    std::string element;  // "g", "path", "rect", ...
    std::string id;       // the element's name: data-name when given, else id
    int line = 0;         // source line, for messages
    qorhost::SharedField<Style> style;  // shapes of one style share it
    bool hidden = false;  // display:none or visibility:hidden; kept so import can keep it as hidden art
    bool layer = false;   // a group marked as a layer
    Geom::PathVector path;  // shapes: in root user units; arcs are already cubic Béziers
    // The shape's outlines that draw something, in place of `path` when a document is made of the scene as
    // it is read, so that a large drawing is not held in both forms.
    std::vector<Outline> outlines;
    // Text: point text, its characters on one line from its baseline origin, in root user units.
    std::string text;
    Geom::Point origin;
    double fontSize = 0.0;
    std::vector<Node> clip;  // the clip path's shapes when the element is clipped
    std::string clipId;
    std::vector<Node> children;
};

struct Scene {
    // The area shown, in points. The root viewBox is scaled to the viewport's size in points (1 px =
    // 1 pt) and keeps its origin, so a file whose user unit is a point keeps its coordinates.
    Geom::Rect artboard;
    std::vector<Node> nodes;           // top-level elements in document order (bottom-most first)
    std::map<std::string, Gradient> gradients;
    std::vector<std::string> warnings;  // "file:line: what was skipped"
};

}  // namespace qorhost::svg
