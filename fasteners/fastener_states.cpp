// The plug-in's fastener states are made and deleted here, where their types are complete.

#include "core/state_factory.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"

namespace qor {

template struct StateDeleter<FastenerBuildState>;
template StateOwner<FastenerBuildState> makeState<FastenerBuildState>();
template struct StateDeleter<FastenerLibraryState>;
template StateOwner<FastenerLibraryState> makeState<FastenerLibraryState>();

}  // namespace qor
