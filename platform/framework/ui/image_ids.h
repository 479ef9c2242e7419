#pragma once
// Pictures by PNG resource id: the light interface at 1x, 1.5x, 2x, 3x and 4x display scale, then the dark
// interface at the same scales. An id of 0 means that scale is not supplied.

#include <array>
#include <vector>

namespace hdi::core {

struct ImageIDs {
    std::array<int, 10> ids{};  // light 1x, 1.5x, 2x, 3x, 4x; dark 1x, 1.5x, 2x, 3x, 4x

    ImageIDs() = default;
    // One picture for every scale and theme.
    explicit ImageIDs(int all) { ids.fill(all); }
    // Six ids: light 1x, 1.5x, 2x; dark 1x, 1.5x, 2x.
    ImageIDs(int light1, int light15, int light2, int dark1, int dark15, int dark2)
        : ids{light1, light15, light2, 0, 0, dark1, dark15, dark2, 0, 0} {}
    // All ten ids.
    ImageIDs(int l1, int l15, int l2, int l3, int l4, int d1, int d15, int d2, int d3, int d4)
        : ids{l1, l15, l2, l3, l4, d1, d15, d2, d3, d4} {}

    int light1x() const { return ids[0]; }
    int dark1x() const { return ids[5]; }
    bool isEmpty() const {
        for (int id : ids)
            if (id != 0) return false;
        return true;
    }
    std::vector<int> list() const { return {ids.begin(), ids.end()}; }
    static ImageIDs fromList(const std::vector<int>& v) {
        ImageIDs out;
        for (std::size_t i = 0; i < v.size() && i < out.ids.size(); ++i) out.ids[i] = v[i];
        return out;
    }
    bool operator==(const ImageIDs&) const = default;
};

// The pictures of a control and those shown while the pointer is over it.
struct ImageWithRolloverIDs {
    ImageIDs normal;
    ImageIDs rollover;

    ImageWithRolloverIDs() = default;
    explicit ImageWithRolloverIDs(const ImageIDs& n) : normal(n), rollover(n) {}
    ImageWithRolloverIDs(const ImageIDs& n, const ImageIDs& r) : normal(n), rollover(r) {}
    bool operator==(const ImageWithRolloverIDs&) const = default;
};

}  // namespace hdi::core
