/*
 * Repeats a scale pulse by counting time in Update and starting a grow-then-shrink routine when a
 * full cycle has passed. SetScaling changes the strength after a delay and forces the next cycle.
 */
#include "effects/Pulsate.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/TweenService.h"

void Pulsate::Start() { initialScale = transform()->localScale; }

void Pulsate::Update() {
    timer += Time::deltaTime;
    // One cycle is two durations: with 0.5 the next pulse starts after 1 second.
    if (timer >= 2 * duration && scaling != 1) {
        StartRoutine(_DoPulsate(), "_DoPulsate");
        timer = 0;
    }
    // At rest the scale follows outside changes.
    if (scaling == 1) initialScale = transform()->localScale;
}

Routine Pulsate::_DoPulsate() {
    TweenService::Scale(gameObject(), initialScale * scaling, duration);
    co_await Seconds(duration);
    TweenService::Scale(gameObject(), initialScale, duration);
}

void Pulsate::SetScaling(float s, float delay) { StartRoutine(_SetScaling(s, delay), "_SetScaling"); }

Routine Pulsate::_SetScaling(float s, float delay) {
    co_await Seconds(delay);
    scaling = s;
    initialScale = transform()->localScale;
    // Far past a usual cycle, so the next Update pulses without waiting.
    timer = 10000;
}
