#pragma once
// The definitions behind core/state_owner.h, for the one file of each folder where its states are complete:
//   template struct StateDeleter<ToolFrameState>;
//   template StateOwner<ToolFrameState> makeState<ToolFrameState>();

#include "core/state_owner.h"

namespace qor {

template <class T>
void StateDeleter<T>::operator()(T* state) const {
    delete state;
}

template <class T>
StateOwner<T> makeState() {
    return StateOwner<T>(new T());
}

}  // namespace qor
