#pragma once
// A path's anchors as a document keeps them. The framework's anchor type pads its corner flag to 8 bytes,
// which a drawing of many anchors holds twice (the document's and an undo step's copy): here the three points
// of each anchor are packed and the corner flags kept as bits. Anchors go in and come out as the framework's
// type.

#include "platform/values/segpoint.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

namespace qorhost {

struct AnchorPoints {
    hdi::core::ArtboardPoint p, in, out;
    bool operator==(const AnchorPoints&) const = default;
};
static_assert(sizeof(AnchorPoints) == 6 * sizeof(double));

class SegmentList {
public:
    using value_type = hdi::core::ArtboardSegPoint;

    SegmentList() = default;
    SegmentList(const std::vector<value_type>& segs) { assign(segs.begin(), segs.end()); }  // NOLINT: a path's anchors
    SegmentList(std::initializer_list<value_type> segs) { assign(segs.begin(), segs.end()); }
    SegmentList& operator=(const std::vector<value_type>& segs) {
        assign(segs.begin(), segs.end());
        return *this;
    }

    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    value_type operator[](std::size_t i) const {
        const AnchorPoints& a = points_[i];
        return value_type(a.p, a.in, a.out, corners_[i]);
    }
    value_type front() const { return (*this)[0]; }
    value_type back() const { return (*this)[size() - 1]; }
    // The points alone, for code that reads many anchors and no corner flags.
    std::span<const AnchorPoints> points() const { return points_; }

    void set(std::size_t i, const value_type& s) {
        points_[i] = {s.p, s.in, s.out};
        corners_[i] = s.corner;
    }
    // f(point) for each of the three points of every anchor, in place.
    template <class F>
    void mapPoints(F&& f) {
        for (AnchorPoints& a : points_) mapPoints(a, f);
    }
    template <class F>
    void mapPoints(std::size_t i, F&& f) {
        mapPoints(points_[i], f);
    }

    void resize(std::size_t n, const value_type& fill = value_type()) {
        points_.resize(n, AnchorPoints{fill.p, fill.in, fill.out});
        corners_.resize(n, fill.corner);
    }
    void insert(std::size_t at, const std::vector<value_type>& segs) {
        const auto gap = static_cast<std::ptrdiff_t>(at);
        points_.insert(points_.begin() + gap, segs.size(), AnchorPoints{});
        corners_.insert(corners_.begin() + gap, segs.size(), false);
        for (std::size_t i = 0; i < segs.size(); ++i) set(at + i, segs[i]);
    }
    void erase(std::size_t from, std::size_t to) {
        points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(from), points_.begin() + static_cast<std::ptrdiff_t>(to));
        corners_.erase(corners_.begin() + static_cast<std::ptrdiff_t>(from), corners_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // The anchor k first.
    void rotate(std::size_t k) {
        std::rotate(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(k), points_.end());
        std::rotate(corners_.begin(), corners_.begin() + static_cast<std::ptrdiff_t>(k), corners_.end());
    }
    // The anchors from `first` on in the opposite order, each with its handles swapped.
    void reverse(std::size_t first) {
        std::reverse(points_.begin() + static_cast<std::ptrdiff_t>(first), points_.end());
        std::reverse(corners_.begin() + static_cast<std::ptrdiff_t>(first), corners_.end());
        for (AnchorPoints& a : points_) std::swap(a.in, a.out);
    }

    std::vector<value_type> slice(std::size_t from, std::size_t to) const {
        std::vector<value_type> out;
        out.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) out.push_back((*this)[i]);
        return out;
    }
    std::vector<value_type> toVector() const { return slice(0, size()); }

    bool operator==(const SegmentList&) const = default;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = hdi::core::ArtboardSegPoint;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;
        const_iterator() = default;
        const_iterator(const SegmentList* l, std::size_t i) : list_(l), i_(i) {}
        value_type operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++i_;
            return was;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const SegmentList* list_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    template <class It>
    void assign(It first, It last) {
        points_.clear();
        corners_.clear();
        points_.reserve(static_cast<std::size_t>(std::distance(first, last)));
        corners_.reserve(points_.capacity());
        for (; first != last; ++first) {
            points_.push_back({first->p, first->in, first->out});
            corners_.push_back(first->corner);
        }
    }
    template <class F>
    static void mapPoints(AnchorPoints& a, F& f) {
        f(a.p);
        f(a.in);
        f(a.out);
    }

    std::vector<AnchorPoints> points_;
    std::vector<bool> corners_;
};

}  // namespace qorhost
