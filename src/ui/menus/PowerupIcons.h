#pragma once
#include <string>
#include "play/Powerup.h"

// Icon sprite names of the power-ups, for the windows that show one.
struct PowerupIcons {
    static std::string SpriteOf(Powerup::Types type) {
        static const char* kNames[] = {"AddMoves", "AddTime", "Mibbet", "Wrenlowe", "Pimsy", "Teddy",
                                       "WishMagicTile", "ButterflyTile", "Sword", "CoatOfArms", "Arrows", "Pumpkin"};
        int i = static_cast<int>(type);
        return i >= 0 && i < Powerup::kTypeCount ? std::string("Powerups/") + kNames[i] : std::string();
    }
};
