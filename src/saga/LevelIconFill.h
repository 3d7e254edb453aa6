#pragma once
#include "saga/ContentFiller.h"

// Numbers the level icons that the spline layout places: the element's order plus the
// chapter's first level is the absolute level number.
class LevelIconFill : public ContentFiller {
public:
    LevelIconFill() = default;
    LevelIconFill(const LevelIconFill&) = default;
    COMPONENT_CLONE(LevelIconFill)

    void OnFillElement(GameObject* obj, int index) override;
};
