#pragma once
// The working projection (the one extrusion and the freeform plane read) set for the life of a scope and
// given back however the scope is left.

#include "core/global_settings.h"
#include "geometry/projection.h"

namespace qor {

class WorkingProjectionScope {
public:
    explicit WorkingProjectionScope(const Projection& working) : saved_(gGlobals.workingProjection) {
        gGlobals.workingProjection = working;
    }
    ~WorkingProjectionScope() { gGlobals.workingProjection = saved_; }
    WorkingProjectionScope(const WorkingProjectionScope&) = delete;
    WorkingProjectionScope& operator=(const WorkingProjectionScope&) = delete;

private:
    Projection saved_;
};

}  // namespace qor
