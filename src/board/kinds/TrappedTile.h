#pragma once
#include <string>
#include <vector>
#include "board/kinds/CountedSprites.h"
#include "board/objects/NormalTile.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class BaseBoard;

// A tile held by webs: each hit takes one web off; the last leaves a plain tile of its colour
// in the cell (when spawnTile) and the trapped tile goes after its web animation.
class TrappedTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(TrappedTile)
    COMPONENT_CLONE(TrappedTile)

    int trapCount = 3;
    std::vector<std::string> trapSprites;         // the web, one per web count
    std::vector<std::string> trapRemoveSprites;   // the web coming off; falls back to trapSprites
    // Child "web" (the web) and "webRemove" (the web coming off, made when missing).
    Ref<SpriteRenderer> trapMask;
    Ref<SpriteRenderer> trapRemoveMask;
    float removeAnimTime = 0.6f;
    bool spawnTile = true;

    TrappedTile() = default;
    TrappedTile(const TrappedTile&) = default;

    void Awake() override;
    void UpdateSprite() override {
        NormalTile::UpdateSprite();
        ShowCountedSprite(trapMask.get(), trapSprites, trapCount);
    }
    // One web off; silent, canBeDestroyed and isBeingDestroyed are not asked, no slot is hit.
    void TriggerDestroy(bool silent) override;
    // Only destroys the object (the score and the report came before).
    void FinalDestruction() override;
    // A trapped tile never hands its marker over.
    GameObject* DetachButterfly() override { return nullptr; }

private:
    static Routine DelayedDestroy(Ref<TrappedTile> self, float time);
};
