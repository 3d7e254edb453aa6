#pragma once
#include <vector>
#include "engine/Math.h"

// A curve for path moves, walked at an even speed (by arc length) from its first point to
// its last.
class TweenPath {
public:
    enum class Kind {
        Through,   // Catmull-Rom: passes through every point (a three-point path is an arc)
        Bezier,    // one Bezier curve with the points as its control points
    };

    TweenPath() = default;
    TweenPath(Kind kind, std::vector<Vector3> points);

    // Point at progress t (0..1; values outside follow the curve's end pieces for overshooting
    // eases).
    Vector3 Evaluate(float t) const;
    float Length() const { return arc_.empty() ? 0.0f : arc_.back(); }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    Vector3 Raw(float u) const;   // the curve by its own parameter, 0..1
    Kind kind_ = Kind::Through;
    std::vector<Vector3> points_;
    std::vector<float> arc_;      // arc length at each sample
    static constexpr int kSamplesPerPiece = 24;
    int samples_ = 0;
};
