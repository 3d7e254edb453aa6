/*
 * Hands each growth step to the BranchGrow objects in that step's list, with step as the shared
 * cursor that Evolve advances and Reset rewinds.
 */
#include "effects/BoardEvolution.h"
#include "effects/BranchGrow.h"

void BoardEvolution::Awake() {
    // These are copies, so later changes to the three step lists are not seen by Evolve or Reset.
    evoSprites = {step1Sprites, step2Sprites, step3Sprites};
    Reset();
}

void BoardEvolution::Reset() {
    step = 0;
    for (auto& list : evoSprites)
        for (auto& branch : list)
            if (BranchGrow* b = branch.get()) b->Reset();
}

void BoardEvolution::Evolve() {
    if (step < 0 || step >= 3) return;
    for (auto& branch : evoSprites[static_cast<size_t>(step)])
        if (BranchGrow* b = branch.get()) b->StartGrowthAnim();
    ++step;
}

void BoardEvolution::EvolveAll() { StartRoutine(EvolveSteps(), "EvolveSteps"); }

Routine BoardEvolution::EvolveSteps() {
    for (int i = 0; i < 3; ++i) {
        Evolve();
        co_await Seconds(kStepDelay);
    }
}
