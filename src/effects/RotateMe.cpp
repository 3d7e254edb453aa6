/*
 * Adds a per-frame step to the object's z angle, taken directly from the set speed or eased toward
 * it.
 */
#include "effects/RotateMe.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

void RotateMe::Update() {
    // A frame of 0.05 s closes 20% of the gap.
    if (interpolate)
        currentRotationSpeed += (RotationSpeed - currentRotationSpeed) * Mathf::Clamp01(4 * Time::deltaTime);
    else
        currentRotationSpeed = RotationSpeed;
    transform()->localEulerAngles.z += currentRotationSpeed;
}
