#pragma once
#include <string>
#include "engine/Object.h"
#include "engine/Routine.h"
#include "board/level/TileColors.h"
#include "engine/Math.h"
#include "play/UIPowerup.h"

class BaseTile;
class GameObject;

// Five more moves, at once.
class ExtraMoves : public UIPowerup {
public:
    COMPONENT_CLONE(ExtraMoves)
    void OnActivate() override;
};

// Sixteen more seconds, at once.
class ExtraTime : public UIPowerup {
public:
    COMPONENT_CLONE(ExtraTime)
    void OnActivate() override;
};

// A wand waved over one tapped tile breaks it (a pumpkin swells, a coach loses a
// connection, a mirror fires).
class WishMagic : public UIPowerup {
public:
    COMPONENT_CLONE(WishMagic)
    std::string wandPrefab, puffPrefab;   // templates
    void OnActivate() override;
    void UpdatePowerup() override;
    Routine UpdateWand(Ref<GameObject> wand, Ref<BaseTile> tile);
};

// The tapped tile becomes a colour bomb of its colour that goes off; a colour bomb tapped
// clears the board.
class Butterfly : public UIPowerup {
public:
    COMPONENT_CLONE(Butterfly)
    void OnActivate() override;
    void UpdatePowerup() override;
    Routine SpawnAndDetonateColorBomb(Ref<BaseTile> tile);
};

// Line destroyers shot into the tapped plain tile and two random ones.
class Arrows : public UIPowerup {
public:
    COMPONENT_CLONE(Arrows)
    std::string arrowPrefab, crackPrefab, puffPrefab;   // templates
    void OnActivate() override;
    void UpdatePowerup() override;
    Routine UpdateArrows(Ref<BaseTile> tile);
    Routine SpawnLineDestroyer(Ref<BaseTile> tile);
    // A plain tile without an effect, neither t1 nor t2, from a random start cell.
    BaseTile* GetRandomTile(BaseTile* t1, BaseTile* t2) const;
    static Color CrackTint(TileColors c);
};
