#pragma once
#include "board/objects/BoardObject.h"

class SpriteRenderer;

// A background piece of the board frame.
class BackObject : public BoardObject {
public:
    BOARD_OBJECT_KIND(BackObject)
    COMPONENT_CLONE(BackObject)

    Ref<SpriteRenderer> mainSprite;

    BackObject() = default;
    BackObject(const BackObject&) = default;

    void Start() override;
};
