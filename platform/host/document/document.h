#pragma once
// One open document of the stand-in host: the art tree in layers, selection, paths, styles, plug-in art,
// dictionaries, gradients, swatches, symbols, the view and the document settings.
//
// Everything is addressed by ArtId. An id that names no live art (never made, disposed, or removed by a
// restore) makes every call do nothing and return an empty or false result.
//
// Rules the host keeps:
// - Children are listed top-most first. Plug-in art lists no children; its edit and result groups are
//   reached through editGroup/resultGroup, and their parent is the plug-in art.
// - Any change inside the edit group of plug-in art (new, disposed, moved or transformed art, path, style,
//   name or flags) marks that plug-in art dirty and is reported as an edit. Changes to the result group
//   and to any dictionary never mark anything dirty.
// - Names given by setName are made unique in the document: when another art already has the name, the
//   art gets the name followed by a space and the smallest whole number from 2 up that makes it unique
//   ("Qor Surface 2"). Duplicates keep the names of their originals.
// - Selection: a path's segment points carry their own selection; a container (group, compound path,
//   layer, plug-in art) is selected when any of its members is, and fully selected when all are. Selecting
//   anything in a plug-in art's edit group selects the plug-in art; result art is never selected. Nor is
//   locked or hidden art (itself or in a locked or hidden container): selecting it does nothing, a container's
//   selection passes over it, and locking or hiding art deselects it.
// - New art cannot be put into a locked or hidden layer or container.

#include "platform/values/bezier.h"
#include "platform/values/path_style.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"
#include "platform/values/transform_matrix.h"
#include "platform/host/document/art_node.h"
#include "platform/host/document/art_table.h"
#include "platform/host/document/art_types.h"
#include "platform/host/document/dictionary.h"
#include "platform/host/document/document_observer.h"
#include "platform/host/document/document_view.h"
#include "platform/host/document/gradient.h"
#include "platform/host/document/gradient_index.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/document/swatch_list.h"
#include "platform/host/document/symbol.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qorhost {

// What art comes to once every symbol instance in it is drawn with its symbol's definition: how many art
// objects, and how deep they nest counted through the instances. A symbol that holds an instance of itself,
// at any depth, never ends: both read as the largest number.
struct DrawnSize {
    std::uint64_t art = 0;
    std::uint64_t depth = 0;
    bool operator==(const DrawnSize&) const = default;
};

// Beyond these, drawing art out (an export, a walk over everything it shows) would not end in reasonable
// time and memory: a document, a symbol library or a symbol that would draw more is refused.
inline constexpr std::uint64_t kMaxDrawnArt = 1'000'000;
inline constexpr std::uint64_t kMaxDrawnDepth = 512;
inline bool isWithinDrawnBounds(DrawnSize s) { return s.art <= kMaxDrawnArt && s.depth <= kMaxDrawnDepth; }
// Art with a group made around it (a new symbol's definition): one more object, one level deeper.
inline DrawnSize inNewGroup(DrawnSize s) {
    constexpr std::uint64_t kLargest = ~std::uint64_t{0};
    return {s.art == kLargest ? s.art : s.art + 1, s.depth == kLargest ? s.depth : s.depth + 1};
}
// What a message says of a drawn size beyond the bounds: "draws more than 1,000,000 art objects ...".
std::string drawnBoundsText(DrawnSize s);

// Where isolation mode keeps the isolated art.
struct IsolationState {
    ArtId art = kNoArt;        // the isolated art
    ArtId container = kNoArt;  // the container it was moved into
    bool operator==(const IsolationState&) const = default;
};

// A value of the content that the content and its copies share until one of them changes it: the one that
// changes it takes a copy of its own first.
template <class T>
class SharedValue {
public:
    SharedValue() : p_(std::make_shared<T>()) {}
    const T& get() const { return *p_; }
    T& edit() {
        if (p_.use_count() > 1) p_ = std::make_shared<T>(*p_);
        return *p_;
    }
    // Whether the two are one value, neither changed since one was copied from the other.
    bool sameAs(const SharedValue& o) const { return p_ == o.p_; }
    bool operator==(const SharedValue& o) const { return p_ == o.p_ || *p_ == *o.p_; }

private:
    std::shared_ptr<T> p_;
};

// Everything of a document that undo and drag reverts restore. The art records, and the document's own
// dictionary, gradients, swatches and symbols, are shared between the content and its copies (snapshots)
// until one of them is changed: the document copies what is shared before it writes to it (of the art table
// only the path to the record it writes), so a snapshot costs the same for a document of any size, keeps
// what it holds as it was, and two of them differ only where something was written.
struct DocumentContent {
    ArtTable arts;
    std::vector<ArtId> layers;  // top-most first
    ArtId currentLayer = kNoArt;
    SharedValue<Dictionary> dictionary;
    hdi::core::PathStyle currentStyle = hdi::core::PathStyle::standard();
    SharedValue<std::vector<Gradient>> gradients;
    SharedValue<SwatchList> swatches;
    SharedValue<std::vector<Symbol>> symbols;
    IsolationState isolation;
    // Compares the art records themselves, not where they are kept.
    bool operator==(const DocumentContent& o) const;
};

// A full copy of a document's content, restorable with the same ids.
class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    const DocumentContent& content() const { return content_; }

private:
    friend class Document;
    explicit DocumentSnapshot(DocumentContent c) : content_(std::move(c)) {}
    DocumentContent content_;
};

enum class BoundsKind { Geometric, Visible };  // Visible adds half the stroke width of stroked paths

// What a point hits: an anchor of a path, a point on one of its beziers, the inside of a filled path,
// or other art's bounds. For art drawn by plug-in art the hit art is the plug-in art.
struct HitResult {
    enum class Kind { None, Anchor, Segment, Fill, Bounds };
    Kind kind = Kind::None;
    ArtId art = kNoArt;   // the hit art as the user sees it (plug-in art for its result)
    ArtId path = kNoArt;  // the path hit, when a path was
    std::size_t segment = 0;  // anchor index, or bezier index for Segment
    double t = 0.0;           // bezier parameter for Segment
    hdi::core::ArtboardPoint point;  // the hit point on the art (the given point for Fill and Bounds)
    bool hit() const { return kind != Kind::None; }
};

// Which art a hit test looks at: with pathsOnly, other art (text, images) is neither hit nor hides what
// lies below it; with editableOnly, locked art is passed over as hidden art always is.
struct HitFilter {
    bool pathsOnly = false;
    bool editableOnly = false;
};

class Document {
public:
    // A new document with one layer "Layer 1", the standard current style and a US letter artboard.
    explicit Document(std::string title = "Untitled-1");
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ---- settings (not part of undo) ----------------------------------------------------------
    // A number no other document of this process has had, so that what was handed out for a closed
    // document never names one that opens later (even at the same address).
    std::uint64_t serial() const { return serial_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    const std::string& filePath() const { return filePath_; }
    void setFilePath(std::string p) { filePath_ = std::move(p); }
    bool isModified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }
    RulerUnits rulerUnits() const { return rulerUnits_; }
    void setRulerUnits(RulerUnits u);
    ColorModel colorModel() const { return colorModel_; }
    void setColorModel(ColorModel m);
    hdi::core::ArtboardRect artboard() const { return artboard_; }
    bool setArtboard(hdi::core::ArtboardRect r);  // must be finite and non-empty
    DocumentView& view() { return view_; }
    const DocumentView& view() const { return view_; }

    // Counters that grow with every change of the content / of the selection / of the ruler units, colour
    // model or artboard.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t selectionRevision() const { return selectionRevision_; }
    std::uint64_t settingsRevision() const { return settingsRevision_; }

    // ---- observers ----------------------------------------------------------------------------
    void addObserver(DocumentObserver* o);
    void removeObserver(DocumentObserver* o);

    // ---- art records and the tree ---------------------------------------------------------------
    bool exists(ArtId id) const { return find(id) != nullptr; }
    const ArtNode* node(ArtId id) const;
    ArtKind kind(ArtId id) const;  // Unknown for no art
    ArtId parent(ArtId id) const;
    std::vector<ArtId> children(ArtId id) const;  // top-most first
    std::size_t childCount(ArtId id) const;
    ArtId firstChild(ArtId id) const;
    ArtId lastChild(ArtId id) const;
    ArtId nextSibling(ArtId id) const;  // the one just below
    ArtId previousSibling(ArtId id) const;  // the one just above
    // The layer an art belongs to (kNoArt for symbol definitions and for no art).
    ArtId layerOf(ArtId id) const;
    bool isLayer(ArtId id) const;
    // Whether art lies in the layers (and not in a symbol definition).
    bool isInLayers(ArtId id) const;
    bool isAncestor(ArtId ancestor, ArtId id) const;  // strictly above
    // Every art of the layers, top-down pre-order (the plug-in art's edit group, then its result group,
    // follow the plug-in art).
    std::vector<ArtId> allArt() const;

    // New art of a kind at a paint order relative to another art. With no relative art the art goes into
    // the current layer (on top for Above and InsideOnTop, at the bottom otherwise). Inside orders need a
    // container (group, compound path, layer). Fails (kNoArt) for kinds that cannot be made empty, for a
    // locked or hidden destination, and for a relative art that is a layer with an outside order.
    ArtId newArt(ArtKind kind, PaintOrder order, ArtId relative);
    ArtId newPluginArt(const std::string& pluginGroup, PaintOrder order, ArtId relative);
    ArtId newPath(SegmentList segs, bool closed, PaintOrder order,
                  ArtId relative);
    ArtId newText(const std::string& text, hdi::core::ArtboardPoint at, PaintOrder order, ArtId relative);
    ArtId newPlaced(ArtKind rasterOrPlaced, hdi::core::ArtboardRect bounds, const std::string& file,
                    PaintOrder order, ArtId relative);

    // Deep copy (members, dictionaries, tags, selection state; plug-in art with both groups). Art
    // references inside the copied dictionaries that point into the copied art are pointed at the copies.
    ArtId duplicate(ArtId id, PaintOrder order, ArtId relative);
    // Copy of art from another document (or from a symbol definition of this one). Gradients and symbols
    // the copy uses are copied too when this document lacks them; art references leaving the copy are
    // cleared.
    ArtId duplicateFrom(const Document& source, ArtId id, PaintOrder order, ArtId relative);
    // Moves art, also across parents. Refused for layers (except among layers), for the groups of plug-in
    // art, into the art's own subtree, and into a locked or hidden destination.
    bool reorder(ArtId id, PaintOrder order, ArtId relative);
    // Removes art and everything in it. The last layer and the groups of plug-in art cannot be disposed.
    bool dispose(ArtId id);

    // ---- layers -------------------------------------------------------------------------------
    const std::vector<ArtId>& layers() const { return content_.layers; }
    ArtId newLayer(const std::string& name);  // on top of the layers; names are kept as given
    ArtId currentLayer() const { return content_.currentLayer; }
    bool setCurrentLayer(ArtId layer);
    ArtId findLayer(const std::string& name) const;

    // ---- names, flags, attributes, tags ---------------------------------------------------------
    std::string name(ArtId id) const;
    bool setName(ArtId id, const std::string& name);  // layers keep the name as given
    // Every art of the layers with exactly this name, top-down pre-order.
    std::vector<ArtId> findByName(const std::string& name) const;
    std::uint32_t attributes(ArtId id) const;
    bool setAttribute(ArtId id, std::uint32_t which, bool on);
    bool isLocked(ArtId id) const;
    bool isHidden(ArtId id) const;
    bool setLocked(ArtId id, bool on) { return setAttribute(id, attr::Locked, on); }
    bool setHidden(ArtId id, bool on) { return setAttribute(id, attr::Hidden, on); }
    // Neither the art nor any of its containers is locked or hidden.
    bool isEditable(ArtId id) const;
    bool isClipMask(ArtId id) const;
    bool isGroupClipped(ArtId id) const;
    bool setGroupClipped(ArtId id, bool on);  // groups only
    bool centerPointVisible(ArtId id) const;
    bool setCenterPointVisible(ArtId id, bool on);
    std::optional<std::string> tag(ArtId id, const std::string& name) const;
    bool setTag(ArtId id, const std::string& name, const std::string& value);
    bool removeTag(ArtId id, const std::string& name);

    // ---- dictionaries -------------------------------------------------------------------------
    // Read access, and write access that records the change (call edit... right before writing).
    const Dictionary* dictionary(ArtId id) const;
    Dictionary* editDictionary(ArtId id);
    const Dictionary& documentDictionary() const { return content_.dictionary.get(); }
    Dictionary& editDocumentDictionary();
    // The note of an art: its "AdobeNoteAttribute" string entry.
    std::string note(ArtId id) const;
    bool setNote(ArtId id, const std::string& text);

    // ---- selection ----------------------------------------------------------------------------
    bool isSelected(ArtId id) const;
    bool isFullySelected(ArtId id) const;
    bool select(ArtId id);  // the art with all its editable members and all segment points; false if not editable
    bool deselect(ArtId id);
    void deselectAll();
    void selectAll();  // every unlocked, visible art of the layers (of the isolated art in isolation mode)
    bool hasSelection() const;
    // All art with the selected attribute, containers included, top-down pre-order.
    std::vector<ArtId> selection() const;
    // Path segment selection (segsel bits).
    std::vector<std::uint8_t> segmentSelection(ArtId path) const;
    bool setSegmentSelection(ArtId path, std::size_t index, std::uint8_t bits);

    // ---- paths --------------------------------------------------------------------------------
    std::vector<hdi::core::ArtboardSegPoint> segments(ArtId path) const;
    bool setSegments(ArtId path, const std::vector<hdi::core::ArtboardSegPoint>& segs);
    // Segment points from..from+count-1 (clipped to the path).
    std::vector<hdi::core::ArtboardSegPoint> segments(ArtId path, std::size_t from, std::size_t count) const;
    bool setSegments(ArtId path, std::size_t from, const std::vector<hdi::core::ArtboardSegPoint>& segs);
    std::size_t segmentCount(ArtId path) const;
    // New segment points copy the last one (or sit at (0, 0) in an empty path).
    bool setSegmentCount(ArtId path, std::size_t n);
    bool insertSegments(ArtId path, std::size_t at, const std::vector<hdi::core::ArtboardSegPoint>& segs);
    bool removeSegments(ArtId path, std::size_t from, std::size_t count);
    bool isClosed(ArtId path) const;
    bool setClosed(ArtId path, bool closed);
    // Reverses the direction; handles swap sides.
    bool reverse(ArtId path);
    // A closed path starts at anchor k afterwards; refused for open paths and out-of-range k.
    bool setStartSegment(ArtId path, std::size_t k);
    std::size_t bezierCount(ArtId path) const;
    std::optional<hdi::core::Bezier> bezier(ArtId path, std::size_t i) const;
    Outline outline(ArtId path) const;
    // Paths and compound paths (the sum of members).
    double length(ArtId id) const;
    double signedArea(ArtId id) const;
    // Inside the art's filled area by its fill rule (a compound path's rule is that of its first member).
    bool containsPoint(ArtId id, hdi::core::ArtboardPoint p) const;
    bool isEllipse(ArtId path) const;
    std::vector<WidthPoint> widthProfile(ArtId path) const;
    bool setWidthProfile(ArtId path, std::vector<WidthPoint> profile);

    // ---- text, placed, symbol instances ---------------------------------------------------------
    std::string text(ArtId id) const;
    bool setText(ArtId id, const std::string& t);
    std::optional<hdi::core::ArtboardPoint> textPosition(ArtId id) const;
    // Point text's size in points (above 0) and its fill; false for other art or a size that is no size.
    bool setTextLook(ArtId id, double fontSize, const hdi::core::ArtColor& fill);
    std::optional<hdi::core::TransformMatrix> artMatrix(ArtId id) const;  // placed, raster, instances
    bool setArtMatrix(ArtId id, const hdi::core::TransformMatrix& m);

    // ---- styles -------------------------------------------------------------------------------
    // Path style of a path; of a compound path, that of its first member path.
    std::optional<hdi::core::PathStyle> style(ArtId id) const;
    // Sets a path's style, or every member path's style of a compound path.
    bool setStyle(ArtId id, const hdi::core::PathStyle& s);
    const hdi::core::PathStyle& currentStyle() const { return content_.currentStyle; }
    void setCurrentStyle(const hdi::core::PathStyle& s);

    // ---- bounds and transforms ----------------------------------------------------------------
    // Bounds of art: of a clipping group, its clip paths; of plug-in art, its result (or its edit group
    // while the result is empty). Nothing for art without geometry.
    std::optional<hdi::core::ArtboardRect> bounds(ArtId id, BoundsKind kind = BoundsKind::Geometric) const;
    // The geometric bounds the art would have after transform(id, m): text moves its baseline origin only,
    // placed art and symbol instances take m into their matrix. Nothing is changed.
    std::optional<hdi::core::ArtboardRect> transformedBounds(ArtId id, const hdi::core::TransformMatrix& m) const;
    bool transform(ArtId id, const hdi::core::TransformMatrix& m, std::uint32_t options = xform::Objects);
    bool translate(ArtId id, double dx, double dy, std::uint32_t options = xform::Objects);
    bool rotate(ArtId id, hdi::core::Angle a, hdi::core::ArtboardPoint pin, std::uint32_t options = xform::Objects);
    bool scale(ArtId id, double sx, double sy, hdi::core::ArtboardPoint pin, std::uint32_t options = xform::Objects);
    // Transforms only the selected anchors of a path, each with both its handles; handles selected
    // without their anchor stay.
    bool transformSelectedAnchors(ArtId path, const hdi::core::TransformMatrix& m);

    // The top-most visible art under a point within a tolerance (points): anchors first, then the
    // outline, then the filled inside of a path; for other art its bounds. A compound path is one shape:
    // the anchors of all its members, then their outlines, then its inside where its fill rule fills.
    HitResult hitTest(hdi::core::ArtboardPoint p, double tolerance, HitFilter filter = {}) const;

    // ---- plug-in art --------------------------------------------------------------------------
    ArtId editGroup(ArtId pluginArt) const;
    ArtId resultGroup(ArtId pluginArt) const;
    std::string pluginGroupOf(ArtId pluginArt) const;
    // The plug-in art whose edit group (directly or deeper) holds the art; kNoArt when none.
    ArtId pluginArtEditing(ArtId id) const;
    bool isDirty(ArtId pluginArt) const;
    bool markDirty(ArtId pluginArt);
    bool clearDirty(ArtId pluginArt);
    // Dirty plug-in art of the layers, top-down pre-order.
    std::vector<ArtId> dirtyPluginArt() const;
    // Expands art: plug-in art is replaced by its result group (which keeps its id and is returned); a
    // symbol instance by a group with a copy of its symbol's art; a group or compound path expands the
    // plug-in art and instances inside it and is returned. Other art is returned unchanged.
    ArtId expand(ArtId id);

    // ---- gradients ----------------------------------------------------------------------------
    const std::vector<Gradient>& gradients() const { return content_.gradients.get(); }
    const Gradient* gradient(const std::string& name) const;
    Gradient* editGradient(const std::string& name);
    // A name made from base that no gradient has yet: base itself, else "base 2", "base 3", ...
    std::string uniqueGradientName(const std::string& base) const;
    // A new standard gradient under a unique name made from base; returns the name.
    std::string newGradient(const std::string& base);
    bool renameGradient(const std::string& from, const std::string& to);  // fills follow the new name
    bool deleteGradient(const std::string& name);
    // The first gradient, in the list's order, of this type whose stops are these (in any order among stops
    // at one position, compared as stored: positions and midpoints clamped) and whose name is base or base
    // followed by a space and a number; null when there is none. Costs the same however many gradients the
    // document holds. A gradient's name changes only through renameGradient.
    const Gradient* gradientWithStops(GradientType type, const std::vector<GradientStop>& stops,
                                      const std::string& base) const;
    // The gradients something of the document uses, in the list's order: the fill or stroke of any art
    // (hidden, locked, in plug-in art or in a symbol definition alike), a swatch, or the current style. A saved
    // document keeps only these, as a real host drops the others when it saves; the open document keeps every
    // gradient, so that undo brings art back with its gradients and a shade made again finds its gradient
    // under the name it had.
    std::vector<const Gradient*> gradientsInUse() const;

    // ---- swatches -----------------------------------------------------------------------------
    const SwatchList& swatches() const { return content_.swatches.get(); }
    SwatchList& editSwatches();

    // ---- symbols ------------------------------------------------------------------------------
    const std::vector<Symbol>& symbols() const { return content_.symbols.get(); }
    const Symbol* symbol(const std::string& name) const;
    // A new symbol from a copy of art (a group is made around it); the name is made unique like a
    // gradient's. Returns the name, or "" on failure (also for art that would draw beyond the bounds).
    std::string newSymbol(const std::string& name, ArtId art);
    // A new symbol from copies of several art (top-most first), as the Symbols panel's New Symbol makes
    // one of the selection: its definition is a group holding them, in their order (one group is copied
    // as it is). Returns the name (made unique), or "" when no art was given, one is a layer, or the
    // symbol would draw beyond the bounds.
    std::string newSymbolOf(const std::string& name, const std::vector<ArtId>& arts);
    // A new symbol whose definition is copied from art of another document.
    std::string addSymbolFrom(const Document& source, const std::string& name, ArtId art);
    bool deleteSymbol(const std::string& name);  // its instances are expanded first
    ArtId symbolArt(const std::string& name) const;
    std::string symbolOf(ArtId instance) const;
    ArtId placeSymbol(const std::string& name, const hdi::core::TransformMatrix& m, PaintOrder order, ArtId relative);
    // A copy of the symbol's art (untransformed) at the paint order.
    ArtId copySymbolArt(const std::string& name, PaintOrder order, ArtId relative);
    // The drawn size of art side by side (one art, the layers, a selection), and of every symbol, each
    // symbol's definition walked once however many instances name it.
    DrawnSize drawnSize(const std::vector<ArtId>& arts) const;
    std::vector<std::pair<std::string, DrawnSize>> symbolDrawnSizes() const;

    // ---- isolation mode -----------------------------------------------------------------------
    bool isInIsolationMode() const { return content_.isolation.art != kNoArt; }
    ArtId isolatedArt() const { return content_.isolation.art; }
    ArtId isolatedArtParent() const;
    // Moves the art into a container of its own, just where it was. Observers hear before and after.
    bool enterIsolationMode(ArtId art);
    // Puts what is left in the container back where the container stands and removes the container
    // (tolerating that it is already gone).
    bool exitIsolationMode();

    // ---- snapshots ----------------------------------------------------------------------------
    DocumentSnapshot snapshot() const;
    // Replaces the content. Art that survives keeps its id; art the snapshot lacks is gone with its id.
    // Content equal to what is there is no change: nothing is reported, counted or marked modified. Costs
    // what differs between the two (the records one of them wrote since the other was taken), not the size
    // of the document.
    void restore(const DocumentSnapshot& s);
    const DocumentContent& content() const { return content_; }

private:
    // Write access: a record still shared with a snapshot is copied first.
    ArtNode* find(ArtId id);
    const ArtNode* find(ArtId id) const;
    // Read access from code that writes elsewhere: never copies.
    const ArtNode* peek(ArtId id) const { return find(id); }
    // Records are added and erased only through these, which keep the id -> record table in step.
    void addRecord(ArtNode node);
    void eraseRecord(ArtId id);
    ArtNode* findKind(ArtId id, ArtKind k);
    const ArtNode* findKind(ArtId id, ArtKind k) const;
    bool isContainer(const ArtNode& n) const;
    // Whether art is the result group of plug-in art or lies in one: such art is never selected.
    bool inResultGroup(ArtId id) const;
    // Where art stands in a list of members or layers.
    std::optional<std::size_t> positionOf(const std::vector<ArtId>& list, ArtId id) const;

    // Placement: the parent and index in its child list for an order relative to an art.
    struct Slot {
        ArtId parent = kNoArt;  // kNoArt with layerIndex set: among the layers
        std::size_t index = 0;
    };
    std::optional<Slot> slotFor(PaintOrder order, ArtId relative, bool forLayer = false) const;
    bool slotWritable(const Slot& s) const;
    ArtNode& makeNode(ArtKind kind);
    void attach(ArtId id, const Slot& s);
    void detach(ArtId id);
    ArtId createAt(ArtKind kind, PaintOrder order, ArtId relative);
    ArtId copySubtree(const Document& src, ArtId id, std::map<ArtId, ArtId>& map);
    void remapRefs(const std::map<ArtId, ArtId>& map, bool clearOutside);
    void eraseSubtree(ArtId id, std::vector<ArtId>& gone);
    void collectPreOrder(ArtId id, std::vector<ArtId>& out) const;
    // With m, the bounds the art would have once transformNode had applied m.
    std::optional<hdi::core::ArtboardRect> boundsOf(const ArtNode& n, BoundsKind kind,
                                                    const hdi::core::TransformMatrix* m = nullptr) const;
    void transformNode(ArtNode& n, const hdi::core::TransformMatrix& m, std::uint32_t options, bool geometry);
    void transformFill(ArtNode& n, const hdi::core::TransformMatrix& m, std::uint32_t options);
    void importResources(const Document& src, const std::vector<ArtId>& copied);
    void symbolAppended();

    // Selection bookkeeping.
    void setSelectedDeep(ArtId id, bool on);
    // The selected and fully selected states of the art and of the containers above it.
    void refreshSelectionUp(ArtId id);
    void refreshSelectedUp(ArtId id);
    // After a member left the container: only a selected container can have lost its selection.
    void refreshSelectionAfterRemoval(ArtId container);
    bool computeSelected(const ArtNode& n) const;
    // The fully selected state of art from its own selection and its members' kept states. Every record
    // keeps that state, and a container the number of its members in it, so that the state of a group of
    // any size is read, and brought up to date after one member changed, at no cost in its size.
    bool computeFullySelected(const ArtNode& n) const;
    // Brings the art's kept state up to date, and its container's count with it; true when it changed.
    bool keepFullySelected(ArtId id);
    // The art and its container, then upward while the state changes.
    void refreshFullySelectedUp(ArtId id);
    // Art whose selection was cleared wholesale (deselecting all, copies made into symbol definitions).
    static void clearFullySelected(ArtNode& n);
    void selectionTouched();

    // Change reporting.
    void changed(ArtId id);  // art changed: revision, edits of plug-in art, observers
    void treeChanged(ArtId parent);  // a child list changed
    void contentChanged();  // document-level content changed
    void dictionaryTouched(ArtId id);
    void reportEditsAbove(ArtId id);
    void notify(const std::function<void(DocumentObserver&)>& f);

    std::string uniqueArtName(ArtId self, const std::string& wanted) const;
    // The name index that keeps unique naming cheap in documents of many like-named arts: how many
    // non-layer arts carry each name, and per wanted name a number below which every "wanted N" is taken
    // but for the numbers freed since. Kept up to date by naming, copying and erasing, so that naming costs
    // the same however many like-named arts come and go; any other change of names marks it stale, and it
    // is rebuilt from the art when next needed.
    struct NameNumbers {
        int next = 2;
        std::set<int> free;
    };
    void nameAdded(const std::string& name) const;
    void nameRemoved(const std::string& name) const;
    void invalidateNames() const { nameIndexValid_ = false; }
    mutable std::unordered_map<std::string, int> nameUse_;
    mutable std::unordered_map<std::string, NameNumbers> nameNumbers_;
    mutable bool nameIndexValid_ = false;

    // The gradients' lookups, and how many art records use each gradient in a fill or stroke, so that
    // renaming a gradient no art uses needs no walk through the art. Both follow every change made here and
    // every restore.
    void styleUsed(const hdi::core::PathStyle& s, int delta) const;
    // Gives a path the style, sharing the value with the art last given an equal one: a drawing's many
    // paths of one style keep it once.
    void giveStyle(ArtNode& n, const hdi::core::PathStyle& s);
    int gradientUsers(const std::string& name) const;
    mutable GradientIndex gradientIndex_;
    // Each record of content_.arts by id, for reading at the cost of one look-up in a document of any size;
    // kept in step wherever a record is added, copied, erased or brought back.
    std::unordered_map<ArtId, ArtNode*> records_;
    // Symbol name -> position in the list, so that finding a symbol costs the same in documents of many
    // thousands; rebuilt when next needed after a symbol left the list or a restore brought back other symbols.
    mutable std::unordered_map<std::string, std::size_t> symbolPositions_;
    mutable bool symbolPositionsValid_ = false;

    // Where each art stood among its siblings when last looked for (or where a walk through them will ask
    // next): positionOf starts there. Entries may be out of date; they only speed the search.
    mutable std::unordered_map<ArtId, std::size_t> positions_;

    // Plug-in art marked dirty since dirtyPluginArt last looked, or brought back dirty by a restore (some may
    // be clean or gone by now).
    void dirtyNoted(ArtId pluginArt) const;
    mutable std::unordered_set<ArtId> dirty_;
    mutable bool dirtyKnown_ = false;
    mutable std::unordered_map<std::string, int> gradientUse_;
    mutable bool gradientUseValid_ = false;

    const std::uint64_t serial_;
    std::string title_;
    std::string filePath_;
    bool modified_ = false;
    RulerUnits rulerUnits_ = RulerUnits::Points;
    ColorModel colorModel_ = ColorModel::RGB;
    hdi::core::ArtboardRect artboard_{0, 0, 612, 792};
    DocumentView view_;
    std::uint64_t revision_ = 0;
    std::uint64_t selectionRevision_ = 0;
    std::uint64_t settingsRevision_ = 0;
    bool isolationBusy_ = false;
    std::vector<DocumentObserver*> observers_;
    DocumentContent content_;
    SharedField<hdi::core::PathStyle> lastStyle_;  // the style last given, see giveStyle
};

// The next art id of this process (ids grow and are never handed out twice).
ArtId nextArtId();

}  // namespace qorhost
