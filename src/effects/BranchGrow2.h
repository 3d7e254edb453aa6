#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// Grows the children of its object one after another, each from nothing to its rest scale
// while its sprites fade in.
class BranchGrow2 : public Behaviour {
public:
    float pieceGrowDuration = 0.6f;

    void Start() override;
    void StartAnim(float delay);

private:
    void Record();
    Routine _StartAnim(float delay);
    std::vector<Vector3> localScalings;
    bool recorded_ = false;
};
