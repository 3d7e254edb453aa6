#pragma once
#include <string>
#include "board/objects/BoardObject.h"

class SpriteRenderer;

// The background of one board cell, under its tile, and the base of every slot kind.
class NormalSlot : public BoardObject {
public:
    BOARD_OBJECT_KIND(NormalSlot)
    COMPONENT_CLONE(NormalSlot)

    static constexpr float ARROW_SPEED = 1.0f;
    // Colour of a faded slot.
    static inline Color slotFadeColor{0.5f, 0.5f, 0.5f, 1};

    Ref<SpriteRenderer> mainSprite;
    // Child "grid": the cell frame that lights up; may be none.
    Ref<SpriteRenderer> gridSprite;
    std::string normalGridSprite;
    std::string litGridSprite;
    // Child "arrow": the bobbing drop arrow, hidden until the board shows it; may be none.
    Ref<SpriteRenderer> arrowSprite;
    bool arrow_down = false;

    NormalSlot() = default;
    NormalSlot(const NormalSlot&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Highlight(bool lit);
    void Fade() override;

protected:
    // The arrow bob between two heights below (or above) the cell's centre.
    void BobArrow(float low, float high, float speed);
};
