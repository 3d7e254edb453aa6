#pragma once
#include <string>
#include <vector>
#include "board/objects/NormalTile.h"

class ParticleSystem;
class TextMesh;

// The coach: a coloured goal tile that hides a slipper behind a countdown of connections.
// Nothing breaks it; every chain through it and every hit lowers the number it shows. At 0
// the slipper pops out, jumps to the board's middle and flies into the coach goal icon, and
// the coach counts as destroyed; the level controller brings a fresh one back later in the
// turn while the goal needs more.
class Coach : public NormalTile {
public:
    BOARD_OBJECT_KIND(Coach)
    COMPONENT_CLONE(Coach)

    // Seconds an earlier reveal may hold up this one before it goes on regardless.
    static constexpr float kRevealQueueTimeout = 10;
    static constexpr float kJumpDuration = 0.3f;
    static constexpr float kFlightDuration = 0.9f;

    int connection_numbers = 0;
    int start_connection_numbers = 0;
    int temp_connection_numbers = 0;
    int temp_lde_bonus = 0;

    // The look (children of the template, found again by every copy).
    Ref<SpriteRenderer> glowColor;     // child "colorGlow": the coloured glow
    Ref<GameObject> glow;              // the same object, faded with the tile, hidden at the reveal
    Ref<GameObject> slipper;           // child "slipper", hidden until the reveal
    Ref<GameObject> slipper_mask;      // "slipper/slipperMask"
    Ref<GameObject> slipper_model;     // "slipper/slipperModel", turning
    Ref<ParticleSystem> shine1;        // "slipper/shine"
    Ref<TextMesh> number;              // child "number"
    Ref<SpriteRenderer> number_support;   // child "numberPlate"
    // Glow per colour, element colour - 1 (the five colours); a coach of no colour shows
    // neutralSprite.
    std::vector<std::string> sprites;
    std::string neutralSprite;

    Coach() = default;
    Coach(const Coach&) = default;

    void Awake() override;
    void Start() override;

    // The colour by its TileColors value; a value outside them is no colour (logged).
    void SetColor(int colorValue);
    void UpdateSprite() override;
    // Breaking a coach leaves it in place: only its countdown removes it.
    void TriggerDestroy(bool silent) override {}
    void Fade() override;
    void UnFade() override;

    // The countdown: never below 0; at 0 the reveal starts once.
    virtual void SubstractConnections(int connections);
    // The chain's preview of the countdown while it is drawn, and its end.
    void TempSubstractConnections(int connections) override;
    void EndTempSubstractConnections() override;
    // The part a dragged line destroyer would take, previewed, and cleared.
    void TempLDEBonus(int connections);
    void EndTempLDEBonus() override;

    // The glow sprite of a colour: sprites[colour - 1] for the five colours, else the
    // neutral look.
    const std::string& GlowSpriteFor(TileColors c) const;

private:
    void ShowNumber(int value);
    static Routine Reveal(Ref<Coach> self, Ref<BaseBoard> bb);
    static Routine Jump(Ref<Coach> self, Ref<BaseBoard> bb);
};
