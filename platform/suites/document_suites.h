#pragma once
// The suites through which the framework reaches the host's documents: art, paths, dictionaries, the
// document (selection, isolation, settings) and its view. Acquired by name and version like every suite.
//
// Every function tolerates ids that refer to nothing (0, disposed art, closed documents): it does nothing
// and returns false, 0, an empty value or an empty list.

#include "platform/values/bezier.h"
#include "platform/values/path_style.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"
#include "platform/values/transform_matrix.h"
#include "platform/suites/document_values.h"

#include <string>
#include <vector>

namespace qorsuite {

inline constexpr const char* kArtSuiteName = "Qor Art Suite";
inline constexpr int kArtSuiteVersion = 1;
inline constexpr const char* kPathSuiteName = "Qor Path Suite";
inline constexpr int kPathSuiteVersion = 1;
inline constexpr const char* kDictionarySuiteName = "Qor Dictionary Suite";
inline constexpr int kDictionarySuiteVersion = 1;
inline constexpr const char* kDocumentSuiteName = "Qor Document Suite";
inline constexpr int kDocumentSuiteVersion = 1;
inline constexpr const char* kDocumentViewSuiteName = "Qor Document View Suite";
inline constexpr int kDocumentViewSuiteVersion = 1;

struct ArtSuite {
    bool (*exists)(ArtID art);
    int (*kind)(ArtID art);                 // 0 for no art
    DocID (*document)(ArtID art);
    bool (*isLayerGroup)(ArtID art);

    // Tree, children top-most first.
    ArtID (*parent)(ArtID art);
    ArtID (*firstChild)(ArtID art);
    ArtID (*lastChild)(ArtID art);
    ArtID (*nextSibling)(ArtID art);        // the one below
    ArtID (*previousSibling)(ArtID art);    // the one above
    int (*childCount)(ArtID art);

    // New art of a kind at a paint order relative to another art; relative 0 means the current layer of
    // the current document (above: on top of it; below: at its bottom). Fails (0) in a locked layer.
    ArtID (*create)(int kind, int paintOrder, ArtID relative);
    // A deep copy (members, dictionaries, plug-in art's groups), also from another document.
    ArtID (*duplicate)(ArtID art, int paintOrder, ArtID relative);
    bool (*reorder)(ArtID art, int paintOrder, ArtID relative);
    bool (*dispose)(ArtID art);
    // Live art made plain: plug-in art becomes its result, a symbol instance its symbol's art; plain art
    // stays. Returns the art that now stands in its place.
    ArtID (*expand)(ArtID art, int options, int steps);

    bool (*transform)(ArtID art, const hdi::core::TransformMatrix& m, int options);
    // Geometric bounds (strokes not included); an empty rectangle for art without geometry.
    hdi::core::ArtboardRect (*bounds)(ArtID art);
    // The geometric bounds the art would have once transformed by m, as the host transforms art of its kind
    // (nothing is moved); false for art without geometry.
    bool (*transformedBounds)(ArtID art, const hdi::core::TransformMatrix& m, hdi::core::ArtboardRect& out);

    int (*attributes)(ArtID art);
    // Sets (on) or clears the given bits. Selecting or deselecting follows the host's selection rules.
    bool (*setAttributes)(ArtID art, int bits, bool on);
    bool (*isGroupClipped)(ArtID art);
    bool (*setGroupClipped)(ArtID art, bool clipped);
    bool (*isCenterPointVisible)(ArtID art);
    bool (*setCenterPointVisible)(ArtID art, bool visible);

    // Names: empty when the art has none of its own. The host makes names unique within the document.
    std::string (*name)(ArtID art);
    bool (*setName)(ArtID art, const std::string& utf8);

    // The art's own dictionary (created on first use). The caller releases the reference.
    DictRef (*dictionary)(ArtID art);

    // Plug-in art.
    ArtID (*editGroup)(ArtID pluginArt);
    ArtID (*resultGroup)(ArtID pluginArt);
    bool (*markDirty)(ArtID pluginArt);
    bool (*isDirty)(ArtID pluginArt);

    // Symbol instances: the art of the symbol the instance shows.
    ArtID (*symbolArt)(ArtID instance);
};

struct PathSuite {
    int (*segmentCount)(ArtID path);
    // Up to count segment points from index from (clamped to the path).
    std::vector<hdi::core::ArtboardSegPoint> (*segPoints)(ArtID path, int from, int count);
    // Writes points from index from; the path grows when they run past its end.
    bool (*setSegPoints)(ArtID path, int from, const std::vector<hdi::core::ArtboardSegPoint>& points);
    // Cuts the path to n points or extends it with copies of its last point.
    bool (*setSegmentCount)(ArtID path, int count);
    bool (*isClosed)(ArtID path);
    bool (*setClosed)(ArtID path, bool closed);
    bool (*reverse)(ArtID path);

    // Measures; a compound path measures all its member paths.
    double (*length)(ArtID path);
    double (*area)(ArtID path);   // signed: positive for counter-clockwise on the screen
    bool (*containsPoint)(ArtID path, hdi::core::ArtboardPoint p);
    bool (*isEllipse)(ArtID path);

    // Style of a path or compound path.
    bool (*style)(ArtID path, hdi::core::PathStyle& out);
    bool (*setStyle)(ArtID path, const hdi::core::PathStyle& style);

    // Anchor selection (one flag per segment point).
    std::vector<bool> (*selectedSegments)(ArtID path);
    bool (*setSegmentSelected)(ArtID path, int index, bool selected);

    std::vector<WidthPoint> (*widthProfile)(ArtID path);
    bool (*setWidthProfile)(ArtID path, const std::vector<WidthPoint>& points);
};

struct DictionarySuite {
    DictRef (*newDictionary)();
    // A free-standing dictionary holding a copy of value (a dictionary value).
    DictRef (*fromValue)(const DictValue& value);
    void (*retain)(DictRef dict);
    void (*release)(DictRef dict);
    bool (*isValid)(DictRef dict);   // false once what it refers to has gone (disposed art, removed key)

    int (*count)(DictRef dict);
    std::vector<std::string> (*keys)(DictRef dict);
    bool (*contains)(DictRef dict, const std::string& key);
    int (*entryType)(DictRef dict, const std::string& key);   // DictValue::Type as int; 0 when absent
    bool (*remove)(DictRef dict, const std::string& key);
    bool (*clear)(DictRef dict);

    bool (*get)(DictRef dict, const std::string& key, DictValue& out);
    bool (*set)(DictRef dict, const std::string& key, const DictValue& value);
    // The whole dictionary as one value.
    bool (*value)(DictRef dict, DictValue& out);

    // A reference to the dictionary stored under key (0 when absent or not a dictionary): writes through it
    // change the stored dictionary. The caller releases it.
    DictRef (*getDictionary)(DictRef dict, const std::string& key);
    // Stores a copy of source under key (a new empty one when source is 0).
    bool (*setDictionary)(DictRef dict, const std::string& key, DictRef source);
};

// What a hit test found at a point of a document.
struct HitResult {
    int kind = kHitNothing;
    ArtID art = 0;
    int segment = -1;        // anchor index, or index of the bezier hit
    double t = 0.0;          // parameter on that bezier
    hdi::core::ArtboardPoint point;   // the point on the art (or the tested point when nothing was hit)
    hdi::core::Bezier bezier;
};

struct DocumentSuite {
    int (*count)();
    DocID (*current)();
    DocID (*at)(int index);

    std::vector<ArtID> (*selectedArt)(DocID doc);   // containers included, top-down pre-order
    bool (*hasSelection)(DocID doc);
    bool (*deselectAll)(DocID doc);
    std::vector<ArtID> (*matchingArt)(DocID doc, const std::vector<MatchSpec>& specs, int mode);

    // Brings the document up to date (plug-in art waiting for an update is rebuilt).
    void (*refresh)(DocID doc);
    bool (*isModified)(DocID doc);
    void (*setModified)(DocID doc, bool modified);

    bool (*isInIsolationMode)(DocID doc);
    ArtID (*isolatedArtParent)(DocID doc);
    bool (*enterIsolationMode)(DocID doc, ArtID art, bool invertOthers);
    bool (*exitIsolationMode)(DocID doc);

    int (*rulerUnits)(DocID doc);
    int (*colorModel)(DocID doc);
    ArtID (*currentLayerGroup)(DocID doc);   // the current layer's own group
    bool (*isCurrentLayerEditable)(DocID doc);
    bool (*currentPathStyle)(DocID doc, hdi::core::PathStyle& out);
    bool (*setCurrentPathStyle)(DocID doc, const hdi::core::PathStyle& style);
    DictRef (*dictionary)(DocID doc);        // the caller releases it

    HitResult (*hitTest)(DocID doc, hdi::core::ArtboardPoint p, double tolerance, int request);
};

struct DocumentViewSuite {
    double (*zoom)(DocID doc);
    bool (*setZoom)(DocID doc, double zoom);
    hdi::core::ArtboardPoint (*center)(DocID doc);
    bool (*setCenter)(DocID doc, hdi::core::ArtboardPoint p);
    hdi::core::Rect (*viewBounds)(DocID doc);                 // in view pixels
    hdi::core::ArtboardRect (*visibleArtboardRect)(DocID doc);
    hdi::core::Point (*artboardToView)(DocID doc, hdi::core::ArtboardPoint p);
    hdi::core::ArtboardPoint (*viewToArtboard)(DocID doc, hdi::core::Point p);
};

}  // namespace qorsuite
