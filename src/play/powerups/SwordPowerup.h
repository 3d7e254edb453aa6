#pragma once
#include <string>
#include <vector>
#include "board/level/GridCoord.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/UIPowerup.h"

class BaseTile;
class GameObject;

// A sword sweeps the tapped tile's row from its left end, one hit every moveDelay.
class Sword : public UIPowerup {
public:
    COMPONENT_CLONE(Sword)
    std::string swoardPrefab;
    std::vector<Ref<BaseTile>> tilesToBreak;
    float moveDelay = 0.08f;

    void OnActivate() override;
    void UpdatePowerup() override;
    void SpawnSword(GridCoord pos);
    Routine UpdateSword(Ref<GameObject> sword);
};
