#pragma once
#include "board/objects/NormalTile.h"

class BoardVisuals;
class LineDestroyEffect;

// A mirror: hit by a sweep, a break beside it or a blast, it fires a line destroyer in its own
// direction from its cell, once per turn; the level controller re-arms it at the end of the turn.
class ReflectiveTile : public NormalTile {
public:
    bool reflected = false;
    // Child "incandescense": the glow shown while the mirror can fire; may be none.
    Ref<GameObject> incandescense;
    Ref<BoardVisuals> boardVisuals;

    ReflectiveTile() = default;
    ReflectiveTile(const ReflectiveTile&) = default;

    void Awake() override;
    void Start() override;
    void UpdateSprite() override;
    // Fires once per turn (never in the bonus phase): a destroyer queued with the colour.
    void Reflect(TileColors tileColor);
    // Re-arms the mirror for the next turn.
    virtual void UpdateReflector();
    // Gives the destroyer the mirror's own direction.
    virtual void TriggerLineDestroyEffect(LineDestroyEffect* lde) = 0;

protected:
    void ShowGlow(bool shown);
};
