#pragma once
// The plug-in owns each subsystem's working state through a StateOwner, naming the state's type only. The
// folder that declares a state makes and deletes it: its one file of state owners includes
// core/state_factory.h and the state's header and instantiates both templates for the type there.

#include <memory>

namespace qor {

template <class T>
struct StateDeleter {
    void operator()(T* state) const;
};

template <class T>
using StateOwner = std::unique_ptr<T, StateDeleter<T>>;

// A value-initialised state.
template <class T>
StateOwner<T> makeState();

}  // namespace qor
