#pragma once
#include <cstdint>

// One power-up record of the inventory: which kind and how many the player owns. Records are
// shared by reference; every list of the inventory points at the same twelve records.
class Powerup {
public:
    enum class Types : int32_t {
        AddMoves = 0,
        AddTime = 1,
        Mibbet = 2,
        Wrenlowe = 3,
        Pimsy = 4,
        Teddy = 5,
        WishMagicTile = 6,
        ButterflyTile = 7,
        Sword = 8,
        CoatOfArms = 9,
        Arrows = 10,
        Pumpkin = 11,
        Count = 12
    };
    static constexpr int kTypeCount = static_cast<int>(Types::Count);

    Types Type = Types::AddMoves;
    int32_t Count = 0;

    // The eight character power-ups (2-5 and 8-11) whose counts move together.
    static constexpr uint32_t kCharacterGroupMask = 0xF3C;
    static bool IsCharacterType(Types t) {
        int i = static_cast<int>(t);
        return i >= 0 && i < kTypeCount && ((kCharacterGroupMask >> i) & 1u) != 0;
    }
};
