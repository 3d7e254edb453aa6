#pragma once
#include <cstdint>
#include "engine/Math.h"

// Seedable pseudo-random source shared by the game.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int lo, int hiExclusive);     // lo when hi <= lo
    static float Range(float lo, float hi);        // both ends included
    static float value();                          // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
};
