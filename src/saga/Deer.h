#pragma once
#include "saga/Pokeable.h"

// The map's deer: eats, looks left or right or lifts its head now and then; eats when tapped.
class Deer : public Pokeable {
public:
    int eat_percent = 25;
    int idle_head_percent = 25;
    int look_left_percent = 25;
    // Not read: looking right takes what the others leave of 100.
    int look_right_percent = 25;

    Deer() = default;
    COMPONENT_CLONE(Deer)

    void Start() override;
    void Update() override;
    void OnTapped() override;

private:
    void ClearAll();
};
