#pragma once
// A handle to one art object of a document. Handles are ids: a handle to art that has been disposed (or
// removed by a revert) reads as empty, and every operation on an empty handle does nothing and returns an
// empty or false result.

#include "platform/framework/art_types.h"
#include "platform/values/angle.h"
#include "platform/values/bezier.h"
#include "platform/values/path_style.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"
#include "platform/values/transform_matrix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hdi::core {

namespace ai {
class Dictionary;
}
class UID;

class Art {
public:
    class Path;
    class PluginGroup;

    Art() : id_(0) {}
    // New art of a kind (group, path, compound path, plug-in art) at a paint order relative to another art;
    // without a relative art, on top of the current layer. Empty when the host refuses (a locked layer).
    Art(ArtType type, PaintOrder order, const Art& relative = Art());
    explicit Art(qorsuite::ArtID id) : id_(id) {}

    // Ready-made paths, on top of the current layer unless a group is given (then on top inside it).
    static Art newLine(ArtboardPoint a, ArtboardPoint b, const Art& group = Art());
    static Art newStyledLine(ArtboardPoint a, ArtboardPoint b, const PathStyle& style, const Art& group = Art());
    // An arc counter-clockwise on the screen from first to second on the circle about centre through first.
    static Art newArc(ArtboardPoint centre, ArtboardPoint first, ArtboardPoint second, const Art& group = Art());
    // A closed rectangle from the rectangle's corners (width and height may be negative).
    static Art newRect(const ArtboardRect& r, const Art& group = Art());
    // A closed ellipse in the rectangle, four anchors: right, bottom, left, top.
    static Art newEllipse(const ArtboardRect& r, const Art& group = Art());
    static Art newEllipse(ArtboardPoint centre, double width, double height, const Art& group = Art());
    // A closed regular polygon whose first corner lies at the right of the centre.
    static Art newRegularPolygon(ArtboardPoint centre, double radius, int sides, const Art& group = Art());

    bool isEmpty() const;
    qorsuite::ArtID id() const { return isEmpty() ? 0 : id_; }
    // The same handle: ids are safe references already.
    Art safeHandle() const { return Art(id()); }
    UID uniqueID() const;
    ArtType artType() const;
    bool isLayerGroup() const;
    bool isPath() const { return artType() == kPathArt; }
    bool isGroup() const { return artType() == kGroupArt; }
    bool isCompoundPath() const { return artType() == kCompoundPathArt; }
    bool isPluginArt() const { return artType() == kPluginArt; }

    Art parent() const;
    int childCount() const;
    Art firstChild() const;
    Art lastChild() const;
    Art nextSibling() const;       // the one below
    Art previousSibling() const;   // the one above
    std::vector<Art> children() const;

    Art duplicate(PaintOrder order, const Art& relative = Art()) const;
    bool reorder(PaintOrder order, const Art& relative);
    void dispose();
    // Live content made plain; this handle then refers to what stands in its place.
    bool expand(int options, int steps);

    void translate(double dx, double dy, int options = 0);
    void translate(ArtboardPoint v, int options = 0) { translate(v.x, v.y, options); }
    void rotate(Angle angle, ArtboardPoint pin, int options = 0);
    void scale(double sx, double sy, ArtboardPoint pin, int options = 0);
    void scaleUniform(double factor, ArtboardPoint pin, int options = 0) { scale(factor, factor, pin, options); }
    void transform(const TransformMatrix& m, int options = 0);

    ArtboardRect bounds() const;
    // The bounds the art would have once transform(m) moved it, as the host moves art of its kind (text by
    // its baseline origin, placed art and symbol instances by their matrix); nothing is moved. None for art
    // without geometry.
    std::optional<ArtboardRect> transformedBounds(const TransformMatrix& m) const;

    void select();  // the host does nothing for locked or hidden art (itself or in its group or layer)
    void deselect();
    bool isSelected() const;
    bool isFullySelected() const;
    int attributes() const;
    bool hasAttribute(int bit) const { return (attributes() & bit) == bit && bit != 0; }
    void setAttribute(int bits, bool on);
    bool isLocked() const { return hasAttribute(kArtLockedAttr); }
    bool isHidden() const { return hasAttribute(kArtHiddenAttr); }
    // Neither the art nor any group or layer it lies in is locked or hidden.
    bool isEditable() const;

    bool isGroupClipped() const;
    void setGroupClipped(bool clipped);
    bool isCenterPointVisible() const;
    void setCenterPointVisible(bool visible);

    std::string name() const;   // empty when the art has no name of its own
    bool hasName() const { return !name().empty(); }
    void setName(const std::string& utf8);

    ai::Dictionary dictionary() const;

    // The art's note (the host's "AdobeNoteAttribute" text); empty when it has none.
    std::string note() const;
    bool hasNote() const;
    // An empty text deletes the note.
    void setNote(const std::string& utf8);
    void deleteNote();

    // Views on the kind-specific operations; they act on this art and are no-ops for other kinds.
    Path path() const;
    PluginGroup pluginGroup() const;
    // The art of the symbol a symbol instance shows.
    Art symbolArt() const;

    // A disposed art equals an empty one; one handle equals itself without asking the host.
    bool operator==(const Art& o) const { return id_ == o.id_ || (isEmpty() && o.isEmpty()); }
    bool operator!=(const Art& o) const { return !(*this == o); }
    explicit operator bool() const { return !isEmpty(); }

private:
    qorsuite::ArtID id_;
};

class Art::Path {
public:
    explicit Path(qorsuite::ArtID id) : id_(id) {}
    Art art() const { return Art(id_); }

    int segmentCount() const;
    // Beziers: one fewer than the points of an open path, as many for a closed path.
    int bezierCount() const;
    Bezier bezier(int index) const;
    std::vector<ArtboardSegPoint> segPoints(int from = 0, int count = 32000) const;
    std::vector<ArtboardSegPoint> bezierSegPoints(int from = 0, int count = 32000) const { return segPoints(from, count); }
    bool setSegPoints(const std::vector<ArtboardSegPoint>& points, int from = 0);
    bool setSegmentCount(int count);
    bool setBezierCount(int count);
    // Makes point index the first one (the sequence is turned round; the outline stays).
    bool setStartSegment(int index);
    bool isClosed() const;
    void setClosed(bool closed);
    void reverse();
    double length() const;
    double area() const;
    bool containsPoint(ArtboardPoint p) const;
    bool isEllipse() const;
    // The first and last anchors; false for a path without points.
    bool endPoints(ArtboardPoint& start, ArtboardPoint& end) const;
    PathStyle style() const;
    void setStyle(const PathStyle& style);
    std::vector<bool> selectedSegments() const;
    bool isSegmentSelected(int index) const;
    void setSegmentSelected(int index, bool selected);
    std::vector<qorsuite::WidthPoint> widthProfile() const;
    void setWidthProfile(const std::vector<qorsuite::WidthPoint>& points);

private:
    qorsuite::ArtID id_;
};

class Art::PluginGroup {
public:
    explicit PluginGroup(qorsuite::ArtID id) : id_(id) {}
    Art art() const { return Art(id_); }
    Art editArt() const;
    Art resultArt() const;
    // Asks the host for an update of this art once the current event has finished.
    void markDirty();
    bool isDirty() const;

private:
    qorsuite::ArtID id_;
};

// A lasting identity of an art: it finds the art while it exists.
class UID {
public:
    UID() = default;
    explicit UID(qorsuite::ArtID id) : id_(id) {}
    bool isEmpty() const { return art().isEmpty(); }
    Art art() const { return Art(id_); }
    bool operator==(const UID&) const = default;

private:
    qorsuite::ArtID id_ = 0;
};

// One condition of an art query: art of a match type whose attributes include all the given bits.
struct MatchArtSpec {
    int type = qorsuite::kMatchAny;
    int attributes = 0;
    int mode = qorsuite::kMatchModeDocument;
    MatchArtSpec() = default;
    MatchArtSpec(int type_, int attributes_, int mode_ = qorsuite::kMatchModeDocument)
        : type(type_), attributes(attributes_), mode(mode_) {}
};

}  // namespace hdi::core
