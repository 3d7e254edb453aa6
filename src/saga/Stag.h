#pragma once
#include "saga/Pokeable.h"

// The map's stag: shifts its weight now and then; rears when tapped.
class Stag : public Pokeable {
public:
    int idle_2_percent = 25;

    Stag() = default;
    COMPONENT_CLONE(Stag)

    void Start() override;
    void Update() override;
    void OnTapped() override;
};
