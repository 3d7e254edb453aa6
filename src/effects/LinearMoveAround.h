#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

// Travels around a closed polyline (the direct children of `path`, in order) at `speed`
// units a second; a negative speed runs it backwards. Stops after `numLaps` laps when that
// is positive. A path with fewer than two corners, or with all its corners at one point,
// has no way to go: the object stays where it is.
class LinearMoveAround : public Behaviour {
public:
    float speed = 1;
    Ref<Transform> path;
    int numLaps = -1;
    int laps = 0;
    int currentPoint = 0;
    float distanceFromCurrentPoint = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    Vector3 getPointAtIndex(int i) const;
    Vector3 getCurrentPoint() const { return getPointAtIndex(currentPoint); }
    int getNextPointIndex() const;
    Vector3 getNextPoint() const { return getPointAtIndex(getNextPointIndex()); }
    int getDirection() const { return speed >= 0 ? 1 : -1; }
    float getDistanceToNextPoint() const;
    void moveToNextPoint();

private:
    int Count() const;
};
