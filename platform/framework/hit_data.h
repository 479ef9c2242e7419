#pragma once
// The result of a hit test: the art under a point (or none), where on it, and the bezier that was hit.

#include "platform/framework/art.h"
#include "platform/suites/document_suites.h"

namespace hdi::core {

class HitData {
public:
    enum Kind : int {
        Nothing = qorsuite::kHitNothing,
        Anchor = qorsuite::kHitAnchor,
        Segment = qorsuite::kHitSegment,
        Fill = qorsuite::kHitFill,
        Other = qorsuite::kHitOther,
    };

    HitData() = default;
    explicit HitData(const qorsuite::HitResult& r) : r_(r) {}

    bool isEmpty() const { return r_.kind == Nothing || art().isEmpty(); }
    Kind kind() const { return static_cast<Kind>(r_.kind); }
    Art art() const { return Art(r_.art); }
    int bezierIndex() const { return r_.segment; }
    int segmentIndex() const { return r_.segment; }
    double t() const { return r_.t; }
    ArtboardPoint point() const { return r_.point; }
    Bezier bezier() const { return r_.bezier; }
    const qorsuite::HitResult& raw() const { return r_; }

private:
    qorsuite::HitResult r_;
};

}  // namespace hdi::core
