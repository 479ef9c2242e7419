/*
 * Reads and edits the points, style, selection and width profile of one path by passing its id to
 * the host's path suite. Nothing is cached: each call fetches the suite again and sees the path as
 * it is at that moment. Without a suite, queries return zero, false, empty or default values and
 * setters do nothing. Bezier access is built on top of the point calls, with isClosed() deciding
 * whether the last point joins the first.
 */
#include "platform/framework/art.h"
#include "platform/framework/document_suite_access.h"

#include <algorithm>

namespace hdi::core {

using internal::pathSuite;

int Art::Path::segmentCount() const {
    const auto* s = pathSuite();
    return s ? s->segmentCount(id_) : 0;
}

int Art::Path::bezierCount() const {
    const int n = segmentCount();
    // One point makes no bezier even on a closed path, and an empty open path gives 0 rather than
    // -1.
    if (n < 2) return 0;
    return isClosed() ? n : n - 1;
}

Bezier Art::Path::bezier(int index) const {
    const int n = segmentCount();
    const int count = bezierCount();
    if (index < 0 || index >= count) return Bezier();
    // Only the two anchors of the bezier are read, so walking a long path bezier by bezier stays linear.
    if (index + 1 < n) {
        // The host may return fewer points than asked for, so the size is checked before indexing.
        const auto pts = segPoints(index, 2);
        return pts.size() == 2 ? Bezier::fromSegPoints(pts[0], pts[1]) : Bezier();
    }
    // Only the closing bezier of a closed path gets here: with 4 points, index 3 joins points 3
    // and 0, which are not neighbours in the list and need two reads.
    const auto last = segPoints(index, 1), first = segPoints(0, 1);
    return last.size() == 1 && first.size() == 1 ? Bezier::fromSegPoints(last[0], first[0]) : Bezier();
}

std::vector<ArtboardSegPoint> Art::Path::segPoints(int from, int count) const {
    const auto* s = pathSuite();
    return s ? s->segPoints(id_, from, count) : std::vector<ArtboardSegPoint>();
}

bool Art::Path::setSegPoints(const std::vector<ArtboardSegPoint>& points, int from) {
    const auto* s = pathSuite();
    return s && s->setSegPoints(id_, from, points);
}

bool Art::Path::setSegmentCount(int count) {
    const auto* s = pathSuite();
    return s && s->setSegmentCount(id_, count);
}

// The count is turned into points by the path's present state: 3 beziers need 3 points when closed
// and 4 when open. Call setClosed() first if that state is to change as well.
bool Art::Path::setBezierCount(int count) {
    if (count < 0) return false;
    return setSegmentCount(isClosed() ? count : count + 1);
}

bool Art::Path::setStartSegment(int index) {
    const int n = segmentCount();
    if (n == 0 || index < 0 || index >= n) return false;
    if (index == 0) return true;
    auto pts = segPoints(0, n);
    // Index 2 turns points 0 1 2 3 into 2 3 0 1; the whole list is then written back from position
    // 0, so the count stays the same.
    std::rotate(pts.begin(), pts.begin() + index, pts.end());
    return setSegPoints(pts);
}

bool Art::Path::isClosed() const {
    const auto* s = pathSuite();
    return s && s->isClosed(id_);
}
void Art::Path::setClosed(bool closed) {
    if (const auto* s = pathSuite()) s->setClosed(id_, closed);
}
void Art::Path::reverse() {
    if (const auto* s = pathSuite()) s->reverse(id_);
}
double Art::Path::length() const {
    const auto* s = pathSuite();
    return s ? s->length(id_) : 0.0;
}
double Art::Path::area() const {
    const auto* s = pathSuite();
    return s ? s->area(id_) : 0.0;
}
bool Art::Path::containsPoint(ArtboardPoint p) const {
    const auto* s = pathSuite();
    return s && s->containsPoint(id_, p);
}
bool Art::Path::isEllipse() const {
    const auto* s = pathSuite();
    return s && s->isEllipse(id_);
}

// On false both arguments keep their old values. For a closed path, end is the last anchor in the
// list, not the start again.
bool Art::Path::endPoints(ArtboardPoint& start, ArtboardPoint& end) const {
    const auto pts = segPoints(0, 32000);
    if (pts.empty()) return false;
    start = pts.front().p;
    end = pts.back().p;
    return true;
}

PathStyle Art::Path::style() const {
    PathStyle st;
    if (const auto* s = pathSuite()) s->style(id_, st);
    return st;
}
void Art::Path::setStyle(const PathStyle& style) {
    if (const auto* s = pathSuite()) s->setStyle(id_, style);
}

std::vector<bool> Art::Path::selectedSegments() const {
    const auto* s = pathSuite();
    return s ? s->selectedSegments(id_) : std::vector<bool>();
}
// Fetches the whole selection list for one answer; a loop over many points does better with a
// single selectedSegments(). An index out of range gives false.
bool Art::Path::isSegmentSelected(int index) const {
    const auto sel = selectedSegments();
    return index >= 0 && index < static_cast<int>(sel.size()) && sel[index];
}
void Art::Path::setSegmentSelected(int index, bool selected) {
    if (const auto* s = pathSuite()) s->setSegmentSelected(id_, index, selected);
}

std::vector<qorsuite::WidthPoint> Art::Path::widthProfile() const {
    const auto* s = pathSuite();
    return s ? s->widthProfile(id_) : std::vector<qorsuite::WidthPoint>();
}
void Art::Path::setWidthProfile(const std::vector<qorsuite::WidthPoint>& points) {
    if (const auto* s = pathSuite()) s->setWidthProfile(id_, points);
}

}  // namespace hdi::core
