#pragma once
#include <functional>
#include "engine/Component.h"

class GameObject;

// Fills the elements that a layout places (numbers them, for instance). Subclasses override
// OnFillElement; the layout hands each element over through FillElement.
class ContentFiller : public Behaviour {
public:
    int prevStartIndex = 0;
    int startIndex = 1;
    std::function<void()> refillAction;

    ContentFiller() = default;
    ContentFiller(const ContentFiller&) = default;
    COMPONENT_CLONE(ContentFiller)

    void FillElement(std::function<void()> refillFunc, GameObject* obj, int index);
    virtual void OnFillElement(GameObject* obj, int index) {}

    void Start() override;
    void Update() override;
};
