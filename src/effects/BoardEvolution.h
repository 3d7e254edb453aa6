#pragma once
#include <array>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BranchGrow;

// The board frame's decoration that grows in three steps when a level is won: each step
// grows its own branches, the next one 0.8 s later.
class BoardEvolution : public Behaviour {
public:
    static constexpr float kStepDelay = 0.8f;

    std::vector<Ref<BranchGrow>> step1Sprites, step2Sprites, step3Sprites;
    int step = 0;   // the next step to grow; 3 when all have grown
    std::array<std::vector<Ref<BranchGrow>>, 3> evoSprites;

    BoardEvolution() = default;
    COMPONENT_CLONE(BoardEvolution)

    void Awake() override;

    // Grows the three steps one after another. It does not rewind: only the first call after
    // a Reset grows anything.
    void EvolveAll();
    void Evolve();
    void Reset();

private:
    Routine EvolveSteps();
};
