#pragma once
// Opening a closed path at one of its anchors, or splitting an open path in two at an inner anchor.

#include "platform/framework/art.h"

namespace qor {

// A closed path of b anchors becomes an open path of b beziers that starts and ends at its former anchor n
// (every anchor kept, anchor n twice) and hides its centre point; the result is none. An open path of b
// beziers with 0 < n < b keeps its first n beziers, and a duplicate just above it holds the rest; both are
// selected and the duplicate is returned. Anything else (other art, an anchor index out of range, n at an
// end of an open path) changes nothing and gives none.
hdi::core::Art rotatePathStart(const hdi::core::Art& art, int n);

}  // namespace qor
