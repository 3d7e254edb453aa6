#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

// Turns a panorama with the device's sideways tilt in portrait; in landscape it holds the
// left limit. The limits widen and narrow with the camera's horizontal field of view.
class RotateAccelerometer : public Behaviour {
public:
    Ref<Transform> target;
    float min = 0, max = 0;
    float offset = 0;
    float leftFactor = 0, rightFactor = 0;
    float previousX = 0;
    float t = 0.9f;
    bool landscape = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The turn for a filtered tilt in portrait (limits included), and in landscape.
    float AngleFor(float fovX) const;

private:
    int listenerId_ = 0;
};
