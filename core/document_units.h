#pragma once
// The current document's ruler units, as the measurement texts read them.

#include "core/measurement_units.h"

namespace qor {

// Points without a document; Other for a host unit that has no suffix here.
RulerUnits documentRulerUnits();

}  // namespace qor
