/*
 * Shows a smoothed frame rate on the object's text. Start caches the text and opens the first
 * interval, Update passes one frame at a time to Step, and Step sums rates until the interval runs
 * out, then publishes the mean and starts over.
 */
#include "effects/FPSDisplay.h"
#include <cstdio>
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"

void FPSDisplay::Start() {
    TextMesh* t = GetComponent<TextMesh>();
    if (!t) {
        Debug::Log("FPSDisplay needs a TextMesh component!");
        SetEnabled(false);
        return;
    }
    fpsText = Ref<TextMesh>(t);
    timeleft = updateInterval;
    DontDestroyOnLoad(gameObject());
}

void FPSDisplay::Update() { Step(Time::unscaledDeltaTime, Time::timeScale); }

void FPSDisplay::Step(float dt, float s) {
    // A frame that took no time has no rate to show.
    if (dt <= 0) return;
    timeleft -= dt;
    accum += s / dt;
    ++frames;
    if (timeleft > 0) return;
    // The mean of the per-frame rates, not frames over time: at scale 1, frames of 0.01 and 0.04 s
    // give (100 + 25) / 2 = 62.5.
    float r = frames > 0 ? accum / static_cast<float>(frames) : 0;
    if (TextMesh* t = fpsText.get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(r));
        t->text = buf;
        if (r < redWarning) t->color = Color(1, 0, 0, 1);
        else if (r < yellowWarning) t->color = Color(1, 0.92156863f, 0.015686275f, 1);
        else t->color = Color(0, 1, 0, 1);
    }
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}
