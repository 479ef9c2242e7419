// The plug-in's tool states are made and deleted here, where their types are complete.

#include "core/state_factory.h"
#include "tools/line_tools_state.h"
#include "tools/measure_state.h"
#include "tools/tool_frame_state.h"
#include "tools/zone_tool_state.h"

namespace qor {

template struct StateDeleter<LineToolsState>;
template StateOwner<LineToolsState> makeState<LineToolsState>();
template struct StateDeleter<MeasureState>;
template StateOwner<MeasureState> makeState<MeasureState>();
template struct StateDeleter<ToolFrameState>;
template StateOwner<ToolFrameState> makeState<ToolFrameState>();
template struct StateDeleter<ZoneToolState>;
template StateOwner<ZoneToolState> makeState<ZoneToolState>();

}  // namespace qor
