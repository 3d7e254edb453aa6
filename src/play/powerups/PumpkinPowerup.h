#pragma once
#include <string>
#include <vector>
#include "board/level/GridCoord.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/UIPowerup.h"

class BaseTile;
class GameObject;

// A starfall: five stars land on random plain tiles (never the tapped one), each cracking
// its cell; then every cracked cell bursts, hitting itself and its four neighbours.
class Pumpkin : public UIPowerup {
public:
    COMPONENT_CLONE(Pumpkin)
    std::string puffPrefab, starPrefab, crackPrefab;
    std::vector<GridCoord> tiles_to_break;
    std::vector<Ref<GameObject>> cracks;

    void OnActivate() override;
    void UpdatePowerup() override;
    Routine UpdateStarfall(Ref<BaseTile> t);
    Routine SpawnStar(Ref<BaseTile> t, int index);
    BaseTile* GetRandomTile(const BaseTile* t1) const;
    Routine BreakMarkedTiles();
    Routine BreakPattern(GridCoord pos);
    Routine DestroyLine(GridCoord pos, int dr, int dc, int max);
    void BreakTile(int row, int col);
    GameObject* SpawnMainDestroyEffect(GridCoord pos);
};
