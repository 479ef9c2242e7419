// The plug-in's objects state is made and deleted here, where its type is complete.

#include "core/state_factory.h"
#include "objects/objects_state.h"

namespace qor {

template struct StateDeleter<TransformationObjectsState>;
template StateOwner<TransformationObjectsState> makeState<TransformationObjectsState>();

}  // namespace qor
