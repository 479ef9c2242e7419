#pragma once
// The document the user works in, and the document functions hdi::core::Illustrator forwards to
// (documentCount, currentDocument).

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/framework/document_view.h"
#include "platform/framework/hit_data.h"
#include "platform/values/path_style.h"

#include <vector>

namespace hdi::core {

class CurrentDocument {
public:
    enum RulerUnits : int {
        InchUnits = qorsuite::kUnitInches,
        CentimeterUnits = qorsuite::kUnitCentimeters,
        MillimeterUnits = qorsuite::kUnitMillimeters,
        PicaUnits = qorsuite::kUnitPicas,
        PointUnits = qorsuite::kUnitPoints,
        PixelUnits = qorsuite::kUnitPixels,
        FootUnits = qorsuite::kUnitFeet,
    };
    enum ColorModel : int {
        GrayColorModel = qorsuite::kColorModelGray,
        RGBColorModel = qorsuite::kColorModelRGB,
        CMYKColorModel = qorsuite::kColorModelCMYK,
    };

    CurrentDocument() = default;
    explicit CurrentDocument(qorsuite::DocID doc) : doc_(doc) {}
    qorsuite::DocID id() const { return doc_; }
    bool isEmpty() const;

    // Everything with the selected attribute, containers included, top-down.
    std::vector<Art> selectedArt() const;
    bool hasSelection() const;
    void deselectAll();
    // Art matching any of the specs, in the document's top-down order.
    std::vector<Art> matchingArt(const std::vector<MatchArtSpec>& specs) const;

    // Brings the document up to date (pending plug-in art updates run).
    void refresh();
    void setModified(bool modified = true);
    bool isModified() const;

    bool isInIsolationMode() const;
    Art isolatedArtParent() const;
    bool enterIsolationMode(const Art& art, bool invertOthers = true);
    bool exitIsolationMode();

    int rulerUnits() const;
    int colorModel() const;
    Art currentLayer() const;          // the current layer's own group
    bool isCurrentLayerEditable() const;
    PathStyle currentPathStyle() const;
    void setCurrentPathStyle(const PathStyle& style);
    ai::Dictionary dictionary() const;
    DocumentView currentView() const { return DocumentView(doc_); }
    // The art under a point within tolerance (artboard points); request -1 any art.
    HitData hitTest(ArtboardPoint p, double tolerance, int request = -1) const;

private:
    qorsuite::DocID doc_ = 0;
};

// Open documents; 0 without a host.
int documentCount();
// The current document, or nullptr when none is open. The object is refreshed by every call.
CurrentDocument* currentDocument();

}  // namespace hdi::core
