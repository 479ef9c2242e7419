#pragma once
// Which of a set of pictures the host shows: a widget, a tool's icon or a cursor names up to ten (light 1x,
// 1.5x, 2x, 3x, 4x, then dark), and a display shows the one for its scale and the interface's theme.

#include <vector>

namespace qorhost {

// The display scales a set names pictures for, in the order of its places.
inline constexpr double kPictureScales[] = {1, 1.5, 2, 3, 4};

// Of ten picture ids (light 1x, 1.5x, 2x, 3x, 4x, then dark; 0 = not supplied; fewer ids are the first of
// the ten) the one a display of this scale and theme shows: the set's picture for that scale, else the
// nearest larger one it supplies, else the nearest smaller; a theme without pictures borrows the other's.
// 0 when the set names none.
int chooseImage(const std::vector<int>& ids, bool dark, double scale);

}  // namespace qorhost
