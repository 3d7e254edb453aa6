/*
 * Turns control points into a smooth curve and answers questions by distance along it. An edit
 * changes mPoints, copies them into the per-axis arrays, fits one cubic per axis for each gap
 * between points, then samples the cubics into mSpline and its length tables, which the distance
 * queries read. The constructor, Reverse and a plain AddPoint stop before the fit, so
 * RegenerateSplines or SetGranularity has to run before the curve is used. A query made earlier
 * sees the previous curve, or none.
 */
#include "saga/NCSpline.h"
#include <algorithm>
#include <cmath>
#include "engine/Random.h"

namespace {
Vector3 SplineCross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Vectors no longer than 1e-5 become zero, which avoids dividing by a vanishing length. When the
// constructor's two ends coincide, its inner points therefore all fall on startPos.
Vector3 UnitOrZero(const Vector3& v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3{};
}
}  // namespace

NCSpline::NCSpline(const Vector3& startPos, const Vector3& endPos, int num_curves, float trajstepx, int granularity) {
    mGranularity = granularity;
    Vector3 dir = UnitOrZero(endPos - startPos);
    Vector3 side = UnitOrZero(SplineCross(dir, Vector3::up()));
    float length = Vector3::Distance(startPos, endPos);
    AddPoint(startPos);
    for (int i = 1; i < num_curves; ++i) {
        float along = num_curves > 0 ? i * length / num_curves : 0;
        // The side factor cycles through 0, 1 and -1. With four curves, the inner points 1, 2 and
        // 3 lie on the line, trajstepx to one side and trajstepx to the other.
        AddPoint(startPos + dir * along + side * (static_cast<float>((i % 3) - 1) * trajstepx));
    }
    AddPoint(endPos);
}

void NCSpline::AddPoint(const Vector3& thePoint, bool regenerate) {
    mPoints.push_back(thePoint);
    mXCoords.push_back(thePoint.x);
    mYCoords.push_back(thePoint.y);
    mZCoords.push_back(thePoint.z);
    if (regenerate) RegenerateSplines();
}

// FitAxis reads the coordinate arrays and not mPoints, so an edit that bypasses AddPoint has to
// call this before RegenerateSplines.
void NCSpline::SyncCoords() {
    mXCoords.clear();
    mYCoords.clear();
    mZCoords.clear();
    for (const Vector3& p : mPoints) {
        mXCoords.push_back(p.x);
        mYCoords.push_back(p.y);
        mZCoords.push_back(p.z);
    }
}

// Natural cubic spline of one axis: slopes from the tridiagonal system with zero second
// derivative at both ends.
void NCSpline::FitAxis(const std::vector<float>& x, std::vector<Cubic>& out) {
    // Cleared before the count test, so too few points leave no pieces and PieceCount gives 0.
    out.clear();
    const int count = static_cast<int>(x.size());
    if (count < 3) return;
    const int n = count - 1;
    std::vector<float> gamma(count), delta(count), D(count);
    gamma[0] = 0.5f;
    // Forward elimination: the matrix has 2 at both ends of its diagonal, 4 between them and 1
    // beside it. gamma keeps the reduced upper entries and delta the reduced right-hand side.
    for (int i = 1; i < n; ++i) gamma[i] = 1.0f / (4.0f - gamma[i - 1]);
    gamma[n] = 1.0f / (2.0f - gamma[n - 1]);
    delta[0] = 3 * (x[1] - x[0]) * gamma[0];
    for (int i = 1; i < n; ++i) delta[i] = (3 * (x[i + 1] - x[i - 1]) - delta[i - 1]) * gamma[i];
    delta[n] = (3 * (x[n] - x[n - 1]) - delta[n - 1]) * gamma[n];
    D[n] = delta[n];
    // Back substitution has to run from the end, as each slope needs the next one. For x = 0, 1, 2
    // delta is 1.5, 1.286, 1 and gamma starts 0.5, 0.286, so all three slopes come out as 1: a
    // straight line.
    for (int i = n - 1; i >= 0; --i) D[i] = delta[i] - gamma[i] * D[i + 1];
    // The coefficients, from constant to cubic, make a piece leave x[i] with slope D[i] at u = 0
    // and reach x[i + 1] with slope D[i + 1] at u = 1, so neighbours join smoothly.
    for (int i = 0; i < n; ++i)
        out.emplace_back(x[i], D[i], 3 * (x[i + 1] - x[i]) - 2 * D[i] - D[i + 1], 2 * (x[i] - x[i + 1]) + D[i] + D[i + 1]);
}

Vector3 NCSpline::PiecePoint(int piece, float u) const {
    return {mXCubics[piece].eval(u), mYCubics[piece].eval(u), mZCubics[piece].eval(u)};
}

Vector3 NCSpline::PieceTangent(int piece, float u) const {
    return {mXCubics[piece].tangent(u), mYCubics[piece].tangent(u), mZCubics[piece].tangent(u)};
}

void NCSpline::RegenerateSplines() {
    if (mPoints.size() == 2) {
        // Two points make a straight piece through their midpoint; the midpoint stays.
        Vector3 a = mPoints[0], b = mPoints[1];
        mPoints = {a, (a + b) * 0.5f, b};
        SyncCoords();
    }
    FitAxis(mXCoords, mXCubics);
    FitAxis(mYCoords, mYCubics);
    FitAxis(mZCoords, mZCubics);

    mSpline.clear();
    mSplineSegmentLengths.clear();
    mSplineSegmentLengths2.clear();
    mSplineSegmentLengthsCummulative.clear();
    const int pieces = PieceCount();
    if (pieces > 0) {
        mArcLength = 0;
        // A granularity of zero or less would leave the pieces without samples.
        const int g = std::max(1, mGranularity);
        // The loop's first sample repeats this point, so the first chord has length zero. mSpline
        // holds one entry more than the chord table, and chord k joins mSpline[k] to mSpline[k +
        // 1]: two pieces at granularity 48 give 97 samples and 96 chords.
        mSpline.push_back(PiecePoint(0, 0));
        for (int i = 0; i < pieces; ++i) {
            mSplineSegmentLengths.push_back(0);
            for (int j = 0; j < g; ++j) {
                Vector3 p = PiecePoint(i, static_cast<float>(j) / g);
                float step = Vector3::Distance(mSpline.back(), p);
                mSpline.push_back(p);
                mSplineSegmentLengths[i] += step;
                mArcLength += step;
                mSplineSegmentLengths2.push_back(step);
            }
        }
    }
    float sum = 0;
    for (float len : mSplineSegmentLengths) {
        // Stored before adding, so lengths 10, 20 and 5 give the starts 0, 10 and 30.
        mSplineSegmentLengthsCummulative.push_back(sum);
        sum += len;
    }
}

void NCSpline::SetGranularity(int theGranularity) {
    mGranularity = theGranularity;
    RegenerateSplines();
}

void NCSpline::ClearAllPoints() {
    mPoints.clear();
    SyncCoords();
    // RegenerateSplines sets the arc length only when there are pieces, so it is zeroed here.
    mArcLength = 0;
    RegenerateSplines();
}

void NCSpline::Reverse() {
    // Copied first, because ClearAllPoints empties mPoints.
    std::vector<Vector3> old = mPoints;
    ClearAllPoints();
    for (auto it = old.rbegin(); it != old.rend(); ++it) AddPoint(*it);
}

bool NCSpline::FindPiece(float distance, int& piece, float& into) const {
    float rest = distance;
    for (int i = 0; i < static_cast<int>(mSplineSegmentLengths.size()); ++i) {
        // A distance on a border belongs to the earlier piece. With lengths 10 and 20, distance 10
        // gives piece 0 and 10 into it, 15 gives piece 1 and 5, and 31 fails. A negative distance
        // stays in piece 0 with a negative offset.
        if (rest <= mSplineSegmentLengths[i]) {
            piece = i;
            into = rest;
            return true;
        }
        rest -= mSplineSegmentLengths[i];
    }
    return false;
}

Vector3 NCSpline::GetPointAt(float d) const {
    if (mPoints.empty()) return Vector3::zero();
    if (mSpline.empty() || d >= mArcLength) return mPoints.back();
    int piece = 0;
    float into = 0;
    if (!FindPiece(d, piece, into)) return mPoints.back();
    float len = mSplineSegmentLengths[piece];
    // The share of the piece's length serves directly as the cubic's parameter, so equal steps in
    // d need not give equal steps along the curve inside a piece.
    return PiecePoint(piece, len > 0 ? into / len : 0);
}

Vector3 NCSpline::GetPointAt2(float d) const {
    if (mPoints.empty()) return Vector3::zero();
    if (mSpline.empty() || d >= mArcLength) return mPoints.back();
    float r = NormalizeDistanceOnSpline(d);
    const int chords = static_cast<int>(mSplineSegmentLengths2.size());
    int k = -1;
    for (int i = 0; i < chords; ++i) {
        r -= mSplineSegmentLengths2[i];
        // The strict test passes over zero-length chords. With chords 0, 2, 3 and 4, a distance of
        // 3 stops at chord 2 with r = 1, a third of the way along it.
        if (r < 0) {
            r += mSplineSegmentLengths2[i];
            k = i;
            break;
        }
    }
    // The last chord, or a remainder left by rounding, snaps to the last control point.
    if (k < 0 || k == chords - 1) return mPoints.back();
    float f = mSplineSegmentLengths2[k] > 0 ? Mathf::Clamp01(r / mSplineSegmentLengths2[k]) : 0;
    return mSpline[k] + (mSpline[k + 1] - mSpline[k]) * f;
}

Vector3 NCSpline::GetTangentAt(float theLength) const {
    if (PieceCount() == 0 || mSpline.empty()) return Vector3::zero();
    int piece = 0;
    float into = 0;
    if (!FindPiece(theLength, piece, into)) return Vector3::zero();
    float len = mSplineSegmentLengths[piece];
    Vector3 t = PieceTangent(piece, len > 0 ? into / len : 0);
    return t.magnitude() > 1e-5f ? t.normalized() : Vector3::zero();
}

void NCSpline::GetPointAndTangentAt(float d, std::vector<Vector3>& pp) const {
    pp.assign(2, Vector3::zero());
    const int pieces = static_cast<int>(mSplineSegmentLengthsCummulative.size());
    if (pieces == 0 || PieceCount() == 0) return;
    // The last piece whose start lies at or before d.
    auto it = std::upper_bound(mSplineSegmentLengthsCummulative.begin(), mSplineSegmentLengthsCummulative.end(), d);
    // Unlike FindPiece, a border belongs to the later piece: with starts 0, 10 and 30, distance 10
    // gives piece 1. Distances before the start use piece 0, and the clamp of u below holds both
    // ends.
    int piece = std::max(0, static_cast<int>(it - mSplineSegmentLengthsCummulative.begin()) - 1);
    piece = std::min(piece, PieceCount() - 1);
    float len = mSplineSegmentLengths[piece];
    float u = len > 0 ? Mathf::Clamp01((d - mSplineSegmentLengthsCummulative[piece]) / len) : 0;
    pp[0] = PiecePoint(piece, u);
    Vector3 t = PieceTangent(piece, u);
    pp[1] = t.magnitude() > 1e-5f ? t.normalized() : Vector3::zero();
}

Vector3 NCSpline::GetControlPoint(int id) const {
    if (id < 0 || id >= static_cast<int>(mPoints.size())) return Vector3::zero();
    return mPoints[id];
}

void NCSpline::SetControlPoint(int id, const Vector3& thePoint) {
    if (id < 0 || id >= static_cast<int>(mPoints.size())) return;
    mPoints[id] = thePoint;
    SyncCoords();
    RegenerateSplines();
}

void NCSpline::DeleteControlPoint(int id) {
    if (id < 0 || id >= static_cast<int>(mPoints.size())) return;
    mPoints.erase(mPoints.begin() + id);
    SyncCoords();
    RegenerateSplines();
}

void NCSpline::BisectSegment(int id) {
    if (id < 0 || id >= PieceCount()) return;
    Vector3 mid = PiecePoint(id, 0.5f);
    mid = {std::trunc(mid.x), std::trunc(mid.y), std::trunc(mid.z)};
    // Piece id runs from point id to point id + 1, so the new point goes between them. Its
    // coordinates were cut toward zero, 10.7 to 10 and -3.4 to -3, so the curve can shift a
    // little.
    mPoints.insert(mPoints.begin() + id + 1, mid);
    SyncCoords();
    RegenerateSplines();
}

int NCSpline::GetControlPointIdNear(const Vector3& thePoint, float range) const {
    int best = -1;
    float bestDist = MAX_FLOAT;
    for (int i = 0; i < static_cast<int>(mPoints.size()); ++i) {
        float dist = Vector3::Distance(mPoints[i], thePoint);
        // A range of zero or less means no limit. On equal distances the lower index wins.
        if (range > 0 && dist > range) continue;
        if (dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return best;
}

int NCSpline::GetSegmentIdNear(const Vector3& thePoint) const {
    if (mSpline.empty()) return -1;
    int best = 0;
    float bestDist = MAX_FLOAT;
    for (int i = 0; i < static_cast<int>(mSpline.size()); ++i) {
        float dist = Vector3::Distance(mSpline[i], thePoint);
        if (dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    if (bestDist >= 20) return -1;
    return best / std::max(1, mGranularity);
}

float NCSpline::GetClosestPointOnSegmentToPoint(const Vector3& thePoint) const {
    const int samples = static_cast<int>(mSpline.size());
    int nearest = 0;
    float bestDist = MAX_FLOAT;
    // Starts at 1 because sample i closes chord i - 1, the chord measured below.
    for (int i = 1; i < samples; ++i) {
        float dist = Vector3::Distance(mSpline[i], thePoint);
        if (dist < bestDist) {
            bestDist = dist;
            nearest = i;
        }
    }
    if (nearest == 0) return 0;
    const int g = std::max(1, mGranularity);
    int piece = std::min((nearest - 1) / g, static_cast<int>(mSplineSegmentLengthsCummulative.size()) - 1);
    float distance = piece >= 0 ? mSplineSegmentLengthsCummulative[piece] : 0;
    // Adds the whole chords of this piece before the nearest one. At granularity 48, sample 50
    // lies in piece 1, so chord 48 is added whole and chord 49 by its share.
    for (int c = std::max(0, piece) * g; c < nearest - 1; ++c) distance += mSplineSegmentLengths2[c];
    const Vector3& a = mSpline[nearest - 1];
    const Vector3& b = mSpline[nearest];
    // The share is not clamped, so the result can fall outside this chord.
    distance += mSplineSegmentLengths2[nearest - 1] * GetMinUFromLineAB(a, b, thePoint);
    return distance;
}

float NCSpline::GetMinUFromLineAB(const Vector3& A, const Vector3& B, const Vector3& C) {
    Vector3 ab = B - A;
    float len2 = ab.sqrMagnitude();
    // Projects C on the endless line: 0 is A, 1 is B, and values beyond are possible. A = (0, 0),
    // B = (10, 0), C = (4, 3) gives 40 / 100 = 0.4. Equal ends give 0.
    return len2 > 0 ? Vector3::Dot(C - A, ab) / len2 : 0;
}

float NCSpline::GetMinDistanceFromLineAB(const Vector3& A, const Vector3& B, const Vector3& C) {
    float u = GetMinUFromLineAB(A, B, C);
    return Vector3::Distance(C, A + (B - A) * u);
}

void NCSpline::Vibrate(float step, float amplitude, bool random) {
    // Collected apart from mPoints, since the loop still reads the old curve.
    std::vector<Vector3> points;
    float sign = 1;
    // A step of zero or less would never reach the end; then only the start is taken.
    for (float d = 0; d < mArcLength; d += step) {
        float a = random ? Random::Range(0.0f, amplitude) : amplitude;
        // The tangent has unit length or is zero, so the shift is at most a, and it shrinks as the
        // curve turns toward up.
        Vector3 side = SplineCross(GetTangentAt(d), Vector3::up());
        points.push_back(GetPointAt(d) + side * (a * sign));
        sign = -sign;
        if (step <= 0) break;
    }
    if (points.size() <= 1 && !mPoints.empty()) points.push_back(mPoints.back());
    mPoints = points;
    SyncCoords();
    RegenerateSplines();
}
