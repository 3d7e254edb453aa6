/*
 * Turns the object about its own z axis and places it on a circle at that same angle, while a
 * routine keeps picking new target radii that Update eases toward. Start has to run first, since
 * the radius limits come from the starting position.
 */
#include "effects/MovingAround.h"
#include <algorithm>
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

void MovingAround::Start() {
    const Vector3 p = transform()->localPosition;
    radius = targetRadius = std::sqrt(p.x * p.x + p.y * p.y);
    minRadius = 0.65f * radius;
    maxRadius = 1.6f * radius;
    StartRoutine(ChangeRadius(), "ChangeRadius");
}

Routine MovingAround::ChangeRadius() {
    while (true) {
        // Each target is drawn from the last one, so the radius wanders; the clamp stops the
        // product from drifting away over time.
        targetRadius = std::clamp(targetRadius * Random::Range(0.8f, 1.2f), minRadius, maxRadius);
        co_await Seconds(Random::Range(1.0f, 2.0f));
    }
}

void MovingAround::Update() {
    Vector3 e = transform()->localEulerAngles;
    e.z += 40 * Time::deltaTime;
    transform()->localEulerAngles = e;
    const float a = e.z * Mathf::Deg2Rad;
    transform()->localPosition = {std::cos(a) * radius, std::sin(a) * radius, transform()->localPosition.z};
    // Closes about 40% of the remaining gap per second; the factor is held to 1 so a long frame
    // cannot overshoot.
    radius += (targetRadius - radius) * std::min(1.0f, std::max(0.0f, 0.4f * Time::deltaTime));
}
