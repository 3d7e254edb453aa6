#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"

// Debug helper of the "play-demo-chain" scene: once the level is playable it presses on the
// first move the hint would show and drags through it, one tile a frame, and keeps holding,
// so a screenshot or a window shows a chain being drawn.
class PlayDemo : public Behaviour {
public:
    // Seconds of play before the stroke starts.
    float startDelay = 0.5f;

    void Update() override;

private:
    float idle_ = 0;
    bool started_ = false;
};
