#pragma once
// The host's own edits of a document, as its selection tools and Object commands make them: move, rotate,
// scale, drag one anchor or handle, delete, group, ungroup, arrange, isolate, make and place a symbol.
//
// Each checks what it is given and the selection first and refuses with a reason (returned; empty when
// done) before it changes anything. What it changes raises the document's own reports (edits inside
// plug-in art, selection, symbols), which the host turns into notifications.
//
// The objects a command acts on are the top-most selected ones: a group, compound path or plug-in art
// counts only when all of it is selected, else its selected members do; layers, the isolation container
// and the isolated group itself never count (in isolation mode the isolated group stands in for a layer).
// Transformations act on the selected anchors of a partly selected path, as the host's Transform commands
// do after a direct selection.

#include "platform/host/document/document.h"

#include <optional>
#include <string>
#include <vector>

namespace qorhost::edits {

std::vector<ArtId> selectedObjects(const Document& doc);
// The bounds of the selected objects (of the selected anchors for partly selected paths).
std::optional<hdi::core::ArtboardRect> selectionBounds(const Document& doc);

std::string move(Document& doc, double dx, double dy);
// About the pin, or the centre of the selection's bounds.
std::string rotate(Document& doc, double degrees, std::optional<hdi::core::ArtboardPoint> pin);
std::string scale(Document& doc, double sx, double sy, std::optional<hdi::core::ArtboardPoint> pin);

// Which part of a segment point a drag takes.
enum class AnchorPart { Anchor, In, Out };
// Drags one anchor (with its handles) or one handle to a point, as the direct selection tool does: the
// anchor becomes the selection; on a smooth point the opposite handle turns to stay in line, keeping its
// length.
std::string dragAnchor(Document& doc, ArtId path, std::size_t index, AnchorPart part, hdi::core::ArtboardPoint to);

std::string remove(Document& doc);
// The selected objects go into a new group where the top-most of them stood; the group is selected.
std::string group(Document& doc);
// Selected groups give their members back in their place; the members stay selected.
std::string ungroup(Document& doc);
std::string bringToFront(Document& doc);
std::string sendToBack(Document& doc);

// Isolates the art (a group, or any art outside plug-in art's own groups).
std::string isolate(Document& doc, ArtId art);
std::string exitIsolation(Document& doc);

// New Symbol of the Symbols panel: a symbol whose definition is a group of copies of the selected objects
// (whole, even when only some anchors are selected). With `replace` (the host's default) an instance of it
// takes the objects' place and becomes the selection; without (Shift in the host) the art stays as it was.
// A name the document's symbols already have is refused. The new symbol's name goes to `made`.
std::string newSymbol(Document& doc, const std::string& name, bool replace, std::string* made = nullptr);

// Places an instance of the document's symbol, or of a library's (copied into the document first when
// the document has no symbol of that name), centred on the point. The instance becomes the selection.
std::string placeSymbol(Document& doc, const std::string& name, const Document* library, hdi::core::ArtboardPoint at,
                        ArtId* placed = nullptr);

}  // namespace qorhost::edits
