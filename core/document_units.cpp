/*
 * Maps the host's ruler unit for the current document to RulerUnits, asking the host on every
 * call, so a switch of document or ruler shows in the next result.
 */
#include "core/document_units.h"

#include "platform/framework/current_document.h"

namespace qor {

RulerUnits documentRulerUnits() {
    using D = hdi::core::CurrentDocument;
    D* doc = hdi::core::currentDocument();
    // Checked before the switch, which dereferences doc.
    if (!doc) return RulerUnits::Points;
    switch (doc->rulerUnits()) {
        case D::InchUnits: return RulerUnits::Inches;
        case D::CentimeterUnits: return RulerUnits::Centimeters;
        case D::MillimeterUnits: return RulerUnits::Millimeters;
        case D::PicaUnits: return RulerUnits::Picas;
        case D::PointUnits: return RulerUnits::Points;
        case D::PixelUnits: return RulerUnits::Pixels;
        case D::FootUnits: return RulerUnits::Feet;
        default: return RulerUnits::Other;
    }
}

}  // namespace qor
