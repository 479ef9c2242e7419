#pragma once
// The frame every tool's callbacks stand on: selecting a tool, the Alt cycle of the face and the face cube
// while a face tool hovers, the press that starts a gesture and the steps that end it. The select and
// deselect callbacks of all fourteen tools are the frame's own (tools/tool_frame.cpp).

#include "core/plugin.h"

namespace qor {

// Cursor, annotator and tool number; what the tool keeps between operations reset; the face code settled
// and the Alt latch armed; the one-shot readout and the gesture flags cleared; the help colour reloaded.
void selectTool(Plugin& plugin, Plugin::ToolIndex tool);

// Modifiers read, then the face tools' Alt cycle: Alt held closes the latch, its release steps the face (the
// Rectangle, Ellipse and Arc tools redraw at once, the others when they are done). With the auxiliary
// projection the face is the left one (the Shear tool keeps its own) and no cube is shown; the Shear tool
// sets its cube itself. Whether the face changed.
bool trackFace(Plugin& plugin, Plugin::ToolIndex tool);
// The face cube beside the cursor for the face code; none with the auxiliary projection.
void showFaceCube(Plugin& plugin);

// The press of a gesture: modifiers, the snapped press point, the gesture flags, the drag keys (the arrow
// keys too for the Measure and Fastener tools) and the reference points held off for the drawing tools.
void pressTool(Plugin& plugin, Plugin::ToolIndex tool);
// Back to idle: flags cleared, keys dropped, settings a drag key changed kept, the resting cursor, the Alt
// latch armed and the reference points given back.
void endGesture(Plugin& plugin, Plugin::ToolIndex tool);

// From a press to its gesture's end each refusal the engine tells is told once (Plugin::tellRefusal): a drag
// the engine refuses at every event shows one message, not one an event. pressTool and endGesture hold and
// release; a tool that presses or ends its own way calls these.
void holdRefusals(Plugin& plugin);
void releaseRefusals(Plugin& plugin);

// The Rectangle, Ellipse and Arc tools draw without the reference points: the user's setting waits aside
// (mvGlobals::refPtsSetting) from the press until the gesture ends.
void holdRefPtsOff(Plugin& plugin);
void giveRefPtsBack(Plugin& plugin);
// A drawing drag that ended with Alt held (drawn from the centre, or with a fixed radius) steps the face back
// and leaves the latch open, so that the Alt release restores the face whether or not the pointer moves
// while Alt is still held.
void keepFaceAfterAltDrag(Plugin& plugin);

}  // namespace qor
