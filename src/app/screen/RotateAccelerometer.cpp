/*
 * Smooths the sideways tilt, turns it into an angle within limits and sets that as the target's
 * only rotation, with the other two axes at zero. The size event supplies the orientation.
 */
#include "app/screen/RotateAccelerometer.h"
#include <cmath>
#include "app/screen/ScreenSizeListener.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"

void RotateAccelerometer::Awake() {
    if (ScreenSizeListener* l = ScreenSizeListener::Instance())
        listenerId_ = l->OnScreenSizeChanged.Add([this](int w, int h) { landscape = h < w; });
}

void RotateAccelerometer::OnDestroy() {
    if (listenerId_ && ScreenSizeListener::HasInstance())
        ScreenSizeListener::Instance()->OnScreenSizeChanged.Remove(listenerId_);
    listenerId_ = 0;
}

float RotateAccelerometer::AngleFor(float fovX) const {
    float lower = min + fovX * leftFactor;
    if (landscape) return lower;
    // A filtered tilt of 0.5 turns 10 degrees away from offset.
    float angle = offset + previousX * 20;
    float upper = max - fovX * rightFactor;
    // Limits that cross give the lower one below it and the upper one above.
    if (angle < lower) return lower;
    if (angle > upper) return upper;
    return angle;
}

void RotateAccelerometer::Update() {
    Camera* cam = GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    float fovX = 0;
    // Converts the vertical field of view to the horizontal one: 90 degrees at aspect 2 gives 2 *
    // atan(2), about 127.
    if (cam) fovX = 2 * std::atan(cam->aspect() * std::tan(cam->fieldOfView * 0.017453292f / 2)) * 57.29578f;
    // With t at 0.9, a steady tilt of 1 moves the value from 0 to 0.1, then 0.19. Landscape
    // freezes it, so portrait resumes from the last value.
    if (!landscape) previousX = previousX * t + Input::acceleration().x * (1 - t);
    float angle = AngleFor(fovX);
    if (Transform* tr = target.get()) tr->SetEulerAngles(Vector3(0, angle, 0));
}
