/*
 * Measures a curve once in the constructor, as a table of summed chord lengths at even parameter
 * steps, and later searches that table to turn a share of the length into a point. Raw supplies
 * the points for both. A path left with fewer than two points gets no table, so Evaluate returns
 * before it would divide by samples_.
 */
#include "engine/tween/TweenPath.h"
#include <algorithm>

TweenPath::TweenPath(Kind kind, std::vector<Vector3> points) : kind_(kind) {
    // Repeated neighbours add nothing to the shape (callers often double the ends).
    for (const auto& p : points)
        if (points_.empty() || !(points_.back() == p)) points_.push_back(p);
    if (points_.size() < 2) return;
    // Four points give 3 pieces and 72 samples as Through, but 96 samples as Bezier, where the
    // number of control points merely scales the table.
    int pieces = kind_ == Kind::Through ? static_cast<int>(points_.size()) - 1 : static_cast<int>(points_.size());
    samples_ = std::max(1, pieces) * kSamplesPerPiece;
    arc_.resize(samples_ + 1);
    arc_[0] = 0;
    Vector3 prev = Raw(0);
    for (int i = 1; i <= samples_; ++i) {
        Vector3 cur = Raw(static_cast<float>(i) / samples_);
        arc_[i] = arc_[i - 1] + Vector3::Distance(prev, cur);
        prev = cur;
    }
}

Vector3 TweenPath::Raw(float u) const {
    const size_t n = points_.size();
    if (n == 0) return {};
    if (n == 1) return points_[0];
    if (kind_ == Kind::Bezier) {
        // de Casteljau
        std::vector<Vector3> p = points_;
        for (size_t level = n - 1; level > 0; --level)
            for (size_t i = 0; i < level; ++i) p[i] = Vector3::Lerp(p[i], p[i + 1], u);
        return p[0];
    }
    int pieces = static_cast<int>(n) - 1;
    // With four points, u = 0.5 gives x = 1.5: piece 1 at t = 0.5. At u = 1 the index is held at
    // the last piece, with t = 1.
    float x = std::clamp(u, 0.0f, 1.0f) * pieces;
    int i = std::min(static_cast<int>(x), pieces - 1);
    float t = x - i;
    auto at = [&](int k) -> Vector3 {
        // The end pieces lack an outer neighbour, so the inner one is mirrored through the end
        // point.
        if (k < 0) return points_[0] * 2 - points_[1];
        if (k >= static_cast<int>(n)) return points_[n - 1] * 2 - points_[n - 2];
        return points_[k];
    };
    Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vector3 TweenPath::Evaluate(float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || Length() <= 0) return points_[0];
    // Overshoot beyond the ends continues along the end pieces' straight direction.
    if (t <= 0) return points_.front() + (Raw(1.0f / samples_) - points_.front()).normalized() * (t * Length());
    if (t >= 1) return points_.back() + (points_.back() - Raw(1 - 1.0f / samples_)).normalized() * ((t - 1) * Length());
    float target = t * Length();
    auto it = std::lower_bound(arc_.begin(), arc_.end(), target);
    // For lengths 0, 2, 6 and a target of 3, i is 2 and f is 0.25. Index 0 is excluded because
    // arc_[i - 1] is read.
    int i = std::max(1, static_cast<int>(it - arc_.begin()));
    float seg = arc_[i] - arc_[i - 1];
    float f = seg > 0 ? (target - arc_[i - 1]) / seg : 0;
    return Vector3::Lerp(Raw(static_cast<float>(i - 1) / samples_), Raw(static_cast<float>(i) / samples_), f);
}
