#pragma once
// Joining a newly drawn open path to the open path it continues: which ends meet, reversing so that the
// first path's end meets the second's start, the turn allowed at the meeting point, merging the meeting
// anchors, and appending the second path to the first (which consumes the second).

#include "platform/framework/art.h"

namespace qor {

// The ends that meet: 1 start-start, 2 end-start, 3 start-end, 4 end-end (first path's end named first); 0 none.
enum JoinCase : int { kNoJoin = 0, kStartToStart = 1, kEndToStart = 2, kStartToEnd = 3, kEndToEnd = 4 };

// A joined path may hold at most this many anchors.
inline constexpr int kMaxJoinedAnchors = 32000;
inline constexpr const char* kTooManyPointsAlert = "Joining paths would create too many points for one path object.";

// The closest pair of ends (earliest case on a tie), when they lie within the distance tolerance and the turn
// there is within the angle limit; else 0.
int findJoinableEnds(const hdi::core::Art& first, const hdi::core::Art& second, double distanceTolerance,
                     double angleLimit);

// The turn at the meeting point of the case, in whole degrees 0..180 (truncated). A case outside 1..4 gives 180.
int measureJoinAngle(const hdi::core::Art& first, const hdi::core::Art& second, int joinCase);

// Appends `second` to `first` (the end of the first meets the start of the second). Ends within the distance
// tolerance merge into one anchor at their midpoint, its handles aligned when their kink is within the
// smoothing limit; when the two meeting segments are straight and in line (within the collinear limit,
// inclusive), the joint is dropped so they become one. Ends farther apart are joined by a new segment. On
// success `second` is disposed of and cleared. A path is not joined to itself, nor a closed path or other art;
// more than 32000 anchors is refused with an alert; refused joins change nothing.
bool joinPaths(const hdi::core::Art& first, hdi::core::Art& second, double smoothingLimit, double distanceTolerance,
               double collinearLimit);

// Finds the meeting ends, reverses the paths as the case needs and joins them. A refused join leaves both
// paths as they were.
bool joinPathsAtEnds(const hdi::core::Art& first, hdi::core::Art& second, double distanceTolerance,
                     double angleLimit, double smoothingLimit, double collinearLimit);

}  // namespace qor
