#pragma once
#include "board/level/BoardObjectKind.h"
#include "board/level/TileColors.h"
#include "board/level/WinCondition.h"

class BoardObject;

// Break so many board objects of one exact class (and colour, unless None).
class WinConditionTiles : public WinCondition {
public:
    WinConditionTiles(BoardObjectKind type, TileColors color, int amount)
        : tileType(type), tileColor(color), amountRequired(amount) { displayPriority = 2; }

    BoardObjectKind tileType;
    TileColors tileColor;
    int amountRequired;
    int currentAmount = 0;

    // A broken or removed object; counts when it matches the goal.
    void OnTileDestroyed(const BoardObject* t);
    // An object that came into being during play; a matching one raises the target.
    void OnTileSpawned(const BoardObject* t);
    // The same rules for an object given by class and colour.
    bool CountsDestroyed(BoardObjectKind kind, TileColors color) const;
    bool CountsSpawned(BoardObjectKind kind, TileColors color) const;

    bool IsComplete() const override { return currentAmount >= amountRequired; }
    int AmountRequired() const override { return amountRequired; }
    int AmountCompleted() const override { return currentAmount; }
};
