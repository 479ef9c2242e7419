#pragma once
// The host's own path actions, played through the action manager like any recorded action:
// - "ai_plugin_outline" (no parameters): each selected stroked path or compound path is replaced by the
//   filled outline of its stroke, painted with the stroke's paint and unstroked, where the art was, and
//   selected. Art that also had a fill becomes a group of the fill (the art itself, stroke removed) with
//   the outline above it. Unstroked art is left alone.
// - "ai_plugin_pathfinder" with the string 'name': kPathfinderUnite merges the areas of the selected
//   paths and compound paths into one path (a compound path when it has holes or several parts), styled
//   like the top-most of them and placed where it was; kPathfinderMinusFront cuts every other selected
//   shape out of the bottom-most one, keeping its style and place. The operands are removed, and groups
//   they leave empty with them; a group that held nothing but operands gives its place to the result. The
//   result is selected. A result without area leaves nothing.
// Both act on the art the user sees: every path and compound path with the selected attribute that is not
// locked or hidden, and selected plug-in art as its result (outlining replaces the plug-in art by its
// result first; Unite and Minus Front use it up whole); art inside plug-in art is never taken on its own. A
// clipping path is left out, and Unite and Minus Front take what a clipping group shows of a shape in it;
// with nothing selected they do nothing and succeed. A 'name' the host does not know, or none, fails
// with kQorBadParameter and changes nothing; so does playing either without an open document.

#include "platform/host/document/document.h"
#include "platform/host/runtime/action_manager.h"

#include <functional>

namespace qorhost {

inline constexpr const char* kOutlineStrokeAction = "ai_plugin_outline";
inline constexpr const char* kPathfinderAction = "ai_plugin_pathfinder";
inline constexpr const char* kPathfinderUnite = "416464";
// The host's own name for minus front (the plug-in has no code for it).
inline constexpr const char* kPathfinderMinusFront = "qorhost minus front";

enum class PathfinderOp { Unite, MinusFront };

QorErr outlineSelectedStrokes(Document& doc);
QorErr applyPathfinder(Document& doc, PathfinderOp op);

// Registers both actions; they work on the document currentDocument returns. `done` hears the name of each
// that succeeded ("Outline Stroke", "Unite", "Minus Front"), for its undo step.
void registerPathActions(ActionManager& actions, std::function<Document*()> currentDocument,
                         std::function<void(const std::string&)> done = {});

}  // namespace qorhost
