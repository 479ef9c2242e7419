#pragma once
// The text that tells which drawing scale is in force and in which unit scaled values are shown.

#include "core/measurement_format.h"
#include "core/numeric_field.h"

#include <string>

namespace qor {

// The global settings the text is built from (copied from the global settings object by the caller).
struct DrawingScaleSettings {
    bool cadValid = false;          // a drawing scale was adopted from the CAD plug-in
    bool useCADtoolsScale = false;  // and the user chose to use it
    std::string cadScaleName;
    double cadScaleValue1 = 1;
    std::string cadScaleUnits1;
    std::string cadScaleSeparator;
    double cadScaleValue2 = 1;
    std::string cadScaleUnits2;
    double cadScaleFactor = 1;      // the factor CADtools' scale gives
    double scaleFactor = 1;         // the factor in force
    double scaleRatio = 1;
    std::string scaleUnits = "x";
};

// Whether the factor in force is CADtools' scale: while the user chose to use it, and also after an explicit
// request to CADtools applied its scale with that choice off.
bool cadScaleInForce(const DrawingScaleSettings& settings);
bool cadScaleInForce();

// "Ratio 1:48, document ruler units", or, while CADtools' scale is in force, "CADscale: <name>,
// <v1><u1><sep><v2><u2> (1:<1/factor>)"; then "\nShown as <unit name>" for a display unit other than the
// document's.
std::string describeDrawingScale(const DrawingScaleSettings& settings,
                                 RealToText realToText = hostNumberWriter());

// The text for the plug-in's global settings, as the panels and labels show it.
std::string describeDrawingScale();

// The Preferences dialog's scale ratio field (the N of 1 : N): so wide, and the text it shows a ratio with, which
// every label that tells the ratio shows as well.
inline constexpr double kScaleRatioFieldWidth = 60;
NumericField scaleRatioField();

// The display unit code of scaled lengths in force: "x" (the document's ruler units) when none is stored.
std::string scaleUnits();

// Lengths at the drawing scale. A length is held as the page length it stands for, in points, and is typed and
// shown at the drawing scale in force, in the scale units: the one conversion between the two is this factor,
// which every length field (scaledLengthField), readout and recorded length goes through.
// The page length one point at the drawing scale stands for: the factor in force (CADtools' while its scale is in
// force), or 1 while the one stored is none a length could use.
double drawingScaleFactor();
// The text a page length is shown with at the drawing scale in force, in the scale units, with up to four decimals.
std::string scaledLengthText(double pagePoints);
// The same with the digits it needs to read back as the length at that scale (lengthWithDigitsItNeeds), for a text
// kept in place of the length, as a recording keeps it.
std::string scaledLengthTextWithDigitsItNeeds(double pagePoints);

}  // namespace qor
