#pragma once

class ConnectGame;

// The level menus' way to the level controller, found by its scene object "Board". Without
// one (a menu opened outside the board scene) no move counts as made, leaving goes to the
// map and a restart loads the board scene again.
struct LevelLink {
    static ConnectGame* Board();
    static bool Moved();
    static void Restart();
    static void ReturnToSaga();
};
