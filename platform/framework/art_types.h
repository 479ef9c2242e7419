/*
 * Gives framework names to the host's codes for art, each constant taking its value directly from
 * the suite's definitions so that it can be passed to the host without translation. ArtType and
 * PaintOrder are plain int aliases, so the compiler does not notice when one is passed for the
 * other.
 */
#pragma once
// Codes of the framework's art: kinds, paint orders, attribute bits and transform options.

#include "platform/suites/document_values.h"

namespace hdi::core {

using ArtType = int;
// Kinds are compared as whole values, as in Art::isPath(), and are not tested as bits.
inline constexpr ArtType kGroupArt = qorsuite::kArtGroup;
inline constexpr ArtType kPathArt = qorsuite::kArtPath;
inline constexpr ArtType kCompoundPathArt = qorsuite::kArtCompoundPath;
inline constexpr ArtType kPlacedArt = qorsuite::kArtPlaced;
inline constexpr ArtType kTextArt = qorsuite::kArtText;
inline constexpr ArtType kRasterArt = qorsuite::kArtRaster;
inline constexpr ArtType kPluginArt = qorsuite::kArtPlugin;
inline constexpr ArtType kSymbolArt = qorsuite::kArtSymbolInstance;

using PaintOrder = int;
// An order has meaning only together with the relative art given beside it.
inline constexpr PaintOrder kPlaceAbove = qorsuite::kPlaceAbove;
inline constexpr PaintOrder kPlaceBelow = qorsuite::kPlaceBelow;
inline constexpr PaintOrder kPlaceInsideOnTop = qorsuite::kPlaceInsideOnTop;
inline constexpr PaintOrder kPlaceInsideOnBottom = qorsuite::kPlaceInsideOnBottom;

// Attributes are bits: Art::hasAttribute() with several joined by | is true only when all of them
// are set.
inline constexpr int kArtSelectedAttr = qorsuite::kAttrSelected;
inline constexpr int kArtLockedAttr = qorsuite::kAttrLocked;
inline constexpr int kArtHiddenAttr = qorsuite::kAttrHidden;
inline constexpr int kArtFullySelectedAttr = qorsuite::kAttrFullySelected;
inline constexpr int kArtClipMaskAttr = qorsuite::kAttrClipMask;

// Transform options: 0 moves the geometry. Fill bits without kTransformObjects move only the fills.
inline constexpr int kTransformObjects = qorsuite::kTransformObjects;
inline constexpr int kTransformFillGradients = qorsuite::kTransformFillGradients;
inline constexpr int kTransformFillPatterns = qorsuite::kTransformFillPatterns;
inline constexpr int kTransformChildren = qorsuite::kTransformChildren;
inline constexpr int kTransformLinkedMasks = qorsuite::kTransformLinkedMasks;

}  // namespace hdi::core
