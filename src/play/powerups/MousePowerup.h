#pragma once
#include <string>
#include <vector>
#include "board/level/GridCoord.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/UIPowerup.h"

class BaseTile;
class GameObject;

// The buttons that call a character onto the board share how they are armed and how their
// icon rises, glows and pops; each names its icon child and its scales.
class MousePowerup : public UIPowerup {
public:
    std::string iconChild;   // "MouseIconMibbet/mibbet", ...
    float iconRestScale = 1;
    float iconShrunkScale = 0.6f;

    void OnActivate() override;
    bool ActivateIcon(bool activate) override;
    void SwitchIcon() override;

protected:
    // The icon child eased to a scale over 0.3 s.
    void TweenIcon(float scale);
    // Raising hides the close mark; whether lowering does is the kind's.
    virtual bool HideCloseOnLower() const { return true; }
};

// Strikes the 3 x 3 block around the tapped tile.
class Mibbet : public MousePowerup {
public:
    COMPONENT_CLONE(Mibbet)
    std::string mibbetPrefab, puffPrefab;
    Mibbet();
    void UpdatePowerup() override;
    Routine UpdateMibbet(Ref<GameObject> mouse, Ref<BaseTile> t);
};

// Runs up the tapped tile's column, striking every tile from the bottom to the top.
class Wrenlowe : public MousePowerup {
public:
    COMPONENT_CLONE(Wrenlowe)
    std::string wrenlowePrefab;
    std::vector<Ref<BaseTile>> tilesToBreak;
    float moveDelay = 0.2f;
    Wrenlowe();
    void OnActivate() override;
    void UpdatePowerup() override;
    void SpawnWrenlowe(GridCoord pos, bool horizontal);
    Routine UpdateWrenlowe(Ref<GameObject> mouse);
    Routine UpdateWrenloweWave(Ref<GameObject> mouse);
};

// Paints the tapped tile's eight neighbours in its colour, one after another in a circle.
class Pimsey : public MousePowerup {
public:
    COMPONENT_CLONE(Pimsey)
    std::string pimseyPrefab;
    Pimsey();
    void UpdatePowerup() override;
    Routine UpdatePimsey(Ref<GameObject> mouse, Ref<BaseTile> t);
    // The eight cells around (r, c) in painting order: right, then anticlockwise.
    static std::vector<GridCoord> Ring(GridCoord at);
};

// Leaves a cross line destroyer on a tapped plain tile after its bear's dance.
class Teddy : public MousePowerup {
public:
    COMPONENT_CLONE(Teddy)
    std::string teddyPrefab, puffPrefab, trailPrefab;
    Teddy();
    void UpdatePowerup() override;
    Routine UpdateTeddy(Ref<GameObject> bear, Ref<BaseTile> t);

protected:
    bool HideCloseOnLower() const override { return false; }
};
