#pragma once
#include <vector>
#include "engine/Math.h"
#include "saga/Cubic.h"

// An open natural cubic spline through control points, fitted per axis with a uniform
// parameter and sampled into a polyline; distances along it are measured on that polyline.
class NCSpline {
public:
    static constexpr float MAX_FLOAT = 1e37f;

    std::vector<Cubic> mXCubics, mYCubics, mZCubics;
    std::vector<float> mXCoords, mYCoords, mZCoords;
    std::vector<Vector3> mPoints;
    std::vector<Vector3> mSpline;
    std::vector<float> mSplineSegmentLengths;              // per piece
    std::vector<float> mSplineSegmentLengths2;             // per chord of the polyline
    std::vector<float> mSplineSegmentLengthsCummulative;   // length before each piece
    float mArcLength = 0;
    int mGranularity = 48;
    bool mClosed = false;

    NCSpline() = default;
    // A wavy line of num_curves pieces from startPos to endPos, trajstepx to either side.
    NCSpline(const Vector3& startPos, const Vector3& endPos, int num_curves, float trajstepx, int granularity);

    void AddPoint(const Vector3& thePoint, bool regenerate = false);
    void RegenerateSplines();
    void SetGranularity(int theGranularity);
    void Reverse();
    void ClearAllPoints();

    Vector3 GetPointAt(float theDistanceOnTheSpline) const;
    Vector3 GetPointAt2(float theDistanceOnTheSpline) const;
    Vector3 GetTangentAt(float theLength) const;
    // pp gets two entries: the point and the unit tangent.
    void GetPointAndTangentAt(float theDistanceOnTheSpline, std::vector<Vector3>& pp) const;
    Vector3 GetPointAtNormalized(float normalizedDistance) const { return GetPointAt(mArcLength * normalizedDistance); }
    float NormalizeDistanceOnSpline(float d) const { return Mathf::Clamp(d, 0.0f, mArcLength); }
    float GetArcLength() const { return mArcLength; }

    Vector3 GetControlPoint(int theControlPointId) const;
    void SetControlPoint(int theControlPointId, const Vector3& thePoint);
    void DeleteControlPoint(int theControlPointId);
    void BisectSegment(int theSplineSegmentId);
    int GetControlPointIdNear(const Vector3& thePoint, float range) const;
    int GetSegmentIdNear(const Vector3& thePoint) const;
    float GetClosestPointOnSegmentToPoint(const Vector3& thePoint) const;
    static float GetMinUFromLineAB(const Vector3& A, const Vector3& B, const Vector3& C);
    static float GetMinDistanceFromLineAB(const Vector3& A, const Vector3& B, const Vector3& C);
    void Vibrate(float step, float amplitude, bool random);

    int PieceCount() const { return static_cast<int>(mXCubics.size()); }

private:
    static void FitAxis(const std::vector<float>& x, std::vector<Cubic>& out);
    Vector3 PiecePoint(int piece, float u) const;
    Vector3 PieceTangent(int piece, float u) const;
    // The piece holding a distance and the distance into it; false past the last piece.
    bool FindPiece(float distance, int& piece, float& into) const;
    void SyncCoords();
};
