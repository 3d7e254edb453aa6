/*
 * Moves the object along the sides of a closed path. Its place is kept as a corner index plus the
 * distance covered from that corner; Update sets the position from these two, then advances them
 * for the next frame. Enabling resets both and the lap count.
 */
#include "effects/LinearMoveAround.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Time.h"

int LinearMoveAround::Count() const { return path ? path->childCount() : 0; }

void LinearMoveAround::Start() {
    distanceFromCurrentPoint = 0;
    currentPoint = 0;
}

void LinearMoveAround::OnEnable() {
    distanceFromCurrentPoint = 0;
    currentPoint = 0;
    laps = 0;
}

Vector3 LinearMoveAround::getPointAtIndex(int i) const {
    const int n = Count();
    if (n == 0) return transform()->position();
    // The double modulo also wraps negative indices: with 4 corners, -1 becomes 3.
    return path->GetChild(((i % n) + n) % n)->position();
}

int LinearMoveAround::getNextPointIndex() const {
    const int n = Count();
    int next = currentPoint + getDirection();
    if (next >= n) next = 0;
    if (next < 0) next = n - 1;
    return next;
}

float LinearMoveAround::getDistanceToNextPoint() const { return (getNextPoint() - getCurrentPoint()).magnitude(); }

void LinearMoveAround::moveToNextPoint() {
    currentPoint = getNextPointIndex();
    // Arriving at corner 0 completes a lap in either direction.
    if (currentPoint == 0) ++laps;
}

void LinearMoveAround::Update() {
    const int n = Count();
    if (n < 2 || (numLaps > 0 && laps >= numLaps)) return;
    float total = 0;
    for (int i = 0; i < n; ++i) total += (getPointAtIndex(i + 1) - getPointAtIndex(i)).magnitude();
    if (!(total > 1e-6f) || !std::isfinite(total)) return;   // every corner at one point
    Vector3 a = getCurrentPoint(), b = getNextPoint();
    float L = (b - a).magnitude();
    // A corner that coincides with the next has no direction: the object stands on it.
    transform()->SetPosition(L > 1e-6f ? a + (b - a) * (distanceFromCurrentPoint / L) : a);
    distanceFromCurrentPoint += std::fabs(speed) * Time::deltaTime;
    // A long step may pass several corners: 2.5 units over sides of length 1 uses up two and
    // leaves 0.5. The positive total checked above is what lets this loop end.
    while (L <= distanceFromCurrentPoint) {
        moveToNextPoint();
        distanceFromCurrentPoint -= L;
        L = getDistanceToNextPoint();
        if (numLaps > 0 && laps >= numLaps) break;
    }
}
