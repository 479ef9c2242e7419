#pragma once
// What a window's snapshot draws of each widget, and the check that nothing is drawn under another widget
// or outside its window. Shared by the layout tests and the tests of the texts that change a layout (the
// CADtools scale on the control bar).

#include "platform/host/ui/interface.h"

#include <optional>
#include <string>

namespace uitest {

// The part of a widget that a snapshot draws, after qorhost's own drawing: captions and the texts of check
// boxes and radio buttons only as far as their lines reach (a caption of several lines wrapped to its width)
// and no further than the frame, which cuts them; everything else its frame. Empty when nothing is drawn.
std::optional<QorFrame> drawnPart(const qorhost::WidgetRecord& r);

// What of a widget's text its own frame cuts off, as a snapshot draws it: a caption wider than its frame (one
// line) or of more lines than the frame holds (several), a button's title, a field's text, a check box's or
// radio button's text, a pop-up's chosen entry short of its arrow, a box's title. Empty when the text shows
// whole; otherwise what the text needs and what the frame gives.
std::string cutText(const qorhost::WidgetRecord& r);

// Whether a caption shows its text shortened to fit its frame (its last line ends in "…" where the text goes
// on): empty when not, else what it shows.
std::string shortenedText(const qorhost::WidgetRecord& r);

// Every drawn widget of the window inside it, none drawn over another (a box frames its controls), and no
// text cut by its widget's frame nor shortened to fit it. `what` names the window and its state in the
// failures. Texts of any length from elsewhere (a CADtools scale's name) are shortened by design where
// `shortenedAllowed`.
void expectNothingDrawnOverOrOutside(qorhost::Interface& ui, QorHandle window, const std::string& what,
                                     bool shortenedAllowed = false);

}  // namespace uitest
