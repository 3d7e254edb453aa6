#pragma once
#include <string>
#include <vector>
#include "board/kinds/CountedSprites.h"
#include "board/objects/NormalTile.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Animator;
class BaseBoard;

// The pumpkin obstacle with a size level from 1 to 5: every hit grows it one level, a turn in
// which nothing hit it shrinks it one, and at its full size it explodes in the pumpkin step,
// sweeping eight short lines around itself and pulling the plain tiles it meets into itself.
class PumpkinTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(PumpkinTile)
    COMPONENT_CLONE(PumpkinTile)

    // How long the blast waits for the model's grow state to end before it goes on without it.
    static constexpr float kAnimationWaitLimit = 2.0f;
    static constexpr const char* kExplodeState = "dovleac_5_6";

    int level = 1;
    int max_level = 5;
    int min_level = 1;
    int start_level = 3;
    bool just_spawned = false;
    bool touched = false;
    std::string puffPrefab;
    Ref<Animator> pumpkin;
    std::vector<std::string> sprites;   // one per level

    PumpkinTile() = default;
    PumpkinTile(const PumpkinTile&) = default;

    void Awake() override;
    void UpdateSprite() override { ShowCountedSprite(OwnSprite(), sprites, level); }
    void HideButterfly() override {}
    // The hit: one level bigger, never destroyed.
    void TriggerDestroy(bool silent) override;

    static std::string GetUpAnimatonStateName(int level);
    static std::string GetDownAnimatonStateName(int level);
    void ShowLevel(int l, bool up);
    // Power-ups inflate the pumpkin straight to its full size.
    void Puff();
    // The end-of-turn shrink of an untouched pumpkin; the touched mark is cleared.
    virtual void DeflatePumpkin();
    // Holds the board and runs the pumpkin's turn (a full one explodes).
    virtual void StartPumpkin();

private:
    static Routine MaxInflate(Ref<PumpkinTile> self);
    static Routine UpdatePumpkin(Ref<PumpkinTile> self, Ref<BaseBoard> bb);
    static Routine Explode(Ref<PumpkinTile> self, Ref<BaseBoard> bb);
    static Routine DestroyLine(Ref<PumpkinTile> self, Ref<BaseBoard> bb, GridCoord from, int dr, int dc, int reach);
    static void ExplodeTile(PumpkinTile* self, BaseBoard* bb, BaseTile* t, int dr, int dc, int distance);
    static Routine AbsorbTile(Ref<NormalTile> t, Ref<PumpkinTile> self, int dr, int dc, int distance);
    static Routine Jump(Ref<PumpkinTile> self, Ref<BaseBoard> bb);
};
