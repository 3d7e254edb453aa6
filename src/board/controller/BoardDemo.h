#pragma once
#include "board/controller/BaseBoard.h"

// Controller of the board's debug scenes: lays the current level and lets it settle, with
// no play on it.
class BoardDemo : public BaseBoard {
public:
    void Start() override;
    Routine WaitForStableBoard() override;

    // Registers "board-demo" (a committed level) and "board-demo-kinds" (every slot kind and
    // most tile kinds on one board).
    static void RegisterScenes();

private:
    bool waiting_ = false;
};
