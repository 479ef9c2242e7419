#pragma once
// What every panel handler shares: the silent undo mark, saving the preferences, the open document, the
// document's ruler units for length texts, and the labels that show the drawing scale.

#include "core/document_units.h"
#include "core/measurement_units.h"
#include "core/numeric_field.h"

#include <cstdint>
#include <string>

namespace hdi::core {
class Widget;
}

namespace qor {

class Plugin;

// The current undo step changes only settings: it makes no undo entry of its own.
void markUndoSilent();
// A click's place in the undo history: its control, the document and the undo step its event makes.
struct ClickStep {
    std::uint64_t control = 0;
    std::uint64_t document = 0;
    std::uint64_t step = 0;
};
ClickStep clickStep(const hdi::core::Widget& control);
// At the end of a click's handler. A double click is one change of the user's: its second click goes with the
// undo step its first click made on the same control, so that one Undo takes back both, and the two leave none
// when they end where they began.
void settleClickStep(Plugin& plugin, const ClickStep& click, bool secondOfDoubleClick);
// The document settings of the current document.
void writeDocumentSettings();
// Whether the host has a document open.
bool documentIsOpen();
// A number for a field: within 1e-4 of a whole number it is written whole; at most `decimals` decimals.
std::string fieldNumber(double value, int decimals);
// A field's text with its degree signs taken out.
std::string withoutDegrees(const std::string& text);
// The "=" key of a length field: a "-" put in front, or the one there taken away.
std::string toggledSign(std::string text);

// A length field's value and the text last written for it. A field shows its length again (after a change
// of the ruler units or of the drawing scale) from the value, never from its text, whose four decimals may
// have rounded it: 18 pt shown in feet reads "0.0208 ft", which is 17.9712 pt.
// The value is the page length the text stands for at the drawing scale.
using ShownLength = FieldValue;
// Writes the length into the field in the scale units (a bare unit in `units`) and keeps both, as a length field of
// the field's width shows it (a length too small to show is 0).
void showLength(hdi::core::Widget& field, ShownLength& shown, double value, RulerUnits units = documentRulerUnits());
// The same for a field of the kind given.
void showLength(hdi::core::Widget& field, ShownLength& shown, const NumericField& kind, double value);
// The same for a length the user typed as `typed` (the field's text as it was entered), which is kept beside it for
// what records the length (typedText); a field entered again as it shows keeps the text typed before.
void showTypedLength(hdi::core::Widget& field, ShownLength& shown, const NumericField& kind, double value,
                     const std::string& typed);
// A length field of the field's width, in the scale units (a bare unit in `units`), from minus to plus the
// artboard's bound once the drawing scale applies, with its messages.
NumericField scaledLengthField(const hdi::core::Widget& field, std::string invalid = {}, std::string range = {},
                               RulerUnits units = documentRulerUnits());
// The text a recorded action shows for the length a field of `kind` gives while it shows `shown`: the text the user
// typed (typedWithUnit), also where the field then wrote the length as it shows it; for a length the plug-in wrote
// into the field, that length with the digits it needs.
std::string recordedLengthText(const NumericField& kind, const ShownLength& held, const std::string& shown);
// A length kept with the text it was given (an operation's amount, an extrusion): that text while it still reads
// as the length at the drawing scale and in the units now in force (within the single precision records keep),
// else the length as a field of the kind shows it.
FieldValue heldLength(const NumericField& kind, double page, const std::string& text);
// The field's length as a length field of its width reads it (scaledLengthField): the kept value while the field
// still holds the text written for it. False for a text that does not read or lies beyond the range.
bool readShownLength(const hdi::core::Widget& field, const ShownLength& shown, double& value);

// Every label that shows the drawing scale, and the lengths shown at it, written again for the scale now in
// force: after the Preferences dialog closes and after each run of the CADtools link.
void showDrawingScale(Plugin& plugin);

// Whether two angles read alike as the panels show them (five decimals, whole degrees within 0.0001), one
// turn apart or not.
bool sameShownAngle(double a, double b);

// The tilt and turn a main projection takes from a view's tilt, turn and spin, for "Apply to Projection
// panel" of the Auxiliary Projection and Transformations panels: a tilt beyond 90 either way and a turn
// above 90 are brought back by 90; a tilt then beyond the main projection's -89..89 is brought to that bound,
// as its tilt field does, and `clamped` holds the field's message. `refusal` tells why a view has none: no
// vertical Y axis (a spin that does not show as 0), or a tilt or turn still out of range.
struct MainProjectionView {
    double tilt = 0, turn = 0;
    std::string refusal;  // empty: the view has one
    std::string clamped;  // empty: the tilt is the view's own
};
MainProjectionView mainProjectionView(double tilt, double turn, double spin);
// The same, with the refusal or the clamp's message shown; false when refused.
bool mainProjectionTiltTurn(double spin, double& tilt, double& turn);

// Held by a handler through which the user sets the view by hand (the Projection panel's fields, dials and
// presets, "Apply ... to Projection panel"). Such a view ends the sync with the CADtools view; the view
// setters end it for the session, and when it ran before, this writes the preferences as the handler ends,
// so that the next document, which reads them again, does not bring the CADtools view back.
class ViewSetByHand {
public:
    ViewSetByHand();
    ~ViewSetByHand();
    ViewSetByHand(const ViewSetByHand&) = delete;
    ViewSetByHand& operator=(const ViewSetByHand&) = delete;

private:
    bool syncing_;
};

}  // namespace qor
