/*
 * Defines the board colours and turns them into names and back, for log lines and level files.
 */
#pragma once
#include <cstdint>
#include <string>

// Colours of board objects; None is colourless.
enum class TileColors : int32_t { None = 0, Orange = 1, Red = 2, Purple = 3, Green = 4, Blue = 5, Total = 6 };

// Total has a name here although it is a count, not a colour. A value outside the enum falls
// through to "None".
inline const char* TileColorName(TileColors c) {
    switch (c) {
        case TileColors::None: return "None";
        case TileColors::Orange: return "Orange";
        case TileColors::Red: return "Red";
        case TileColors::Purple: return "Purple";
        case TileColors::Green: return "Green";
        case TileColors::Blue: return "Blue";
        case TileColors::Total: return "Total";
    }
    return "None";
}

// Colour names as level files write them; anything else is None.
inline TileColors TileColorFromName(const std::string& name) {
    // The match is exact and case-sensitive, so "red" gives None, and so does "Total".
    if (name == "Red") return TileColors::Red;
    if (name == "Green") return TileColors::Green;
    if (name == "Blue") return TileColors::Blue;
    if (name == "Orange") return TileColors::Orange;
    if (name == "Purple") return TileColors::Purple;
    return TileColors::None;
}
