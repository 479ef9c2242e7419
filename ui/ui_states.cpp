// The plug-in's panel and dialog states are made and deleted here, where their types are complete.

#include "core/state_factory.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/cad_link.h"
#include "ui/interface_state.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"
#include "ui/working_context_ui.h"

namespace qor {

// Instantiates the deleter and the factory for ten state types, one pair of lines each. Code that
// only holds a StateOwner can then work from a forward declaration, because the bodies are
// generated at this point, with the headers above supplying the full types. An explicit
// instantiation may occur once in a program for the same arguments, so no pair may be repeated in
// another source file, and a further state type needs its header included before its own pair.
template struct StateDeleter<ArcDialog>;
template StateOwner<ArcDialog> makeState<ArcDialog>();
template struct StateDeleter<AuxProjectionPanelState>;
template StateOwner<AuxProjectionPanelState> makeState<AuxProjectionPanelState>();
template struct StateDeleter<AxisDialogs>;
template StateOwner<AxisDialogs> makeState<AxisDialogs>();
template struct StateDeleter<CadLinkState>;
template StateOwner<CadLinkState> makeState<CadLinkState>();
template struct StateDeleter<InterfaceState>;
template StateOwner<InterfaceState> makeState<InterfaceState>();
template struct StateDeleter<LightingWidgets>;
template StateOwner<LightingWidgets> makeState<LightingWidgets>();
template struct StateDeleter<PrimitiveDialog>;
template StateOwner<PrimitiveDialog> makeState<PrimitiveDialog>();
template struct StateDeleter<ShapeDialog>;
template StateOwner<ShapeDialog> makeState<ShapeDialog>();
template struct StateDeleter<TransformationsPanelState>;
template StateOwner<TransformationsPanelState> makeState<TransformationsPanelState>();
template struct StateDeleter<WorkingContextUi>;
template StateOwner<WorkingContextUi> makeState<WorkingContextUi>();

}  // namespace qor
