#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/Component.h"

class GameObject;
class Transform;

// Builds the wheel's slices when the disc starts: the first child is the template slice and
// the others are made from the same builder, each turned a further 360 / numSlices degrees
// clockwise and numbered 1 to numSlices until they are filled.
class PopulateWheel : public Behaviour {
public:
    int numSlices = 8;
    std::vector<std::string> slicesVariants;   // sprites that alternate with the base face
    bool useSeparateMaterials = true;
    // Makes one slice under the disc (the template supplies it).
    std::function<GameObject*(Transform* disc)> sliceBuilder;

    void Start() override;
    void BuildSlices();

private:
    bool built_ = false;
};
