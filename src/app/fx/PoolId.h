#pragma once
#include <cstdint>
#include <string>

// One pool of effect objects each.
enum class PoolId : int32_t {
    FloatingText = 0,
    ButterflyTrail = 1,
    NormalTileExplosion = 2,
    LineDestroyer = 3,
    SelectionSegment = 4,
    ColorBombArrow = 5,
    LineDestroyerEffect = 6,
    BigFloatingText = 7,
    TemporarySubstitutionEffect = 8,
    Butterfly = 9,
};

// The id's name ("FloatingText"); the number for a value outside the list.
std::string PoolIdName(PoolId id);
