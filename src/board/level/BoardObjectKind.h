/*
 * Gives each board-object class a numeric kind, sorts kinds into tiles and slots, and turns them
 * into text. The enumerators carry implicit consecutive values, and the two family tests compare
 * against the first and last member of each block. The order of the list is therefore part of the
 * logic, and the name switch has to be extended along with it.
 */
#pragma once
#include <cstdint>

// The exact class of a board object. Goals count objects by exact class and the template
// registry files templates by it, so every concrete board-object class answers its own value
// (BoardObject::Kind). Classes built later are listed already so level files can name them.
enum class BoardObjectKind : int32_t {
    // Zero, so a value-initialised kind is None and belongs to neither family.
    None = 0,
    // tiles (the BaseTile family)
    NormalTile,
    BlinkingTile,
    MysteryTile,
    GoalTile,
    DeerTile,
    LinkTile,
    TrappedTile,
    BlockerTile,
    BlockerBreakTile,
    SpreaderTile,
    SpiderTile,
    // Counts as a tile by its place in this block, though its name lacks the suffix.
    Coach,
    PumpkinTile,
    KestrowTile,
    PrinceTile,
    TavvyTile,
    ColorBombTile,
    ButterflyTile,
    EggTile,
    ReflectiveTileHorizontal,
    ReflectiveTileVertical,
    WheelTile,
    PortalTileIn,
    // Upper end of the tile range. A tile kind added after this line would fail IsTileKind unless
    // the bound there moves too.
    PortalTileOut,
    // slots (the NormalSlot family)
    NormalSlot,
    BreakableSlot,
    ColorSlot,
    LinkSlot,
    HidingSlot,
    SpawnerSlot,
    SpreadableSlot,
    // Upper end of the slot range, with the same condition for IsSlotKind.
    DeerPathSlot,
    // others
    DressFragment,
    // The kinds in this last group are neither tiles nor slots, so both family tests answer false
    // for them.
    BackObject,
    LineDestroyEffect,
    TemporarySubstitutionEffect,
    // Stays last so that it equals the number of kinds before it, None included; it is not a kind
    // of object.
    Count
};

// Relies on the tile block being unbroken: NormalTile is 1 and PortalTileOut 24, so LinkTile at 6
// passes and NormalSlot at 25 does not.
inline bool IsTileKind(BoardObjectKind k) { return k >= BoardObjectKind::NormalTile && k <= BoardObjectKind::PortalTileOut; }
inline bool IsSlotKind(BoardObjectKind k) { return k >= BoardObjectKind::NormalSlot && k <= BoardObjectKind::DeerPathSlot; }

// Returns string literals, so the pointer stays valid and must not be freed.
inline const char* BoardObjectKindName(BoardObjectKind k) {
    // There is no default case, which lets compilers that check enum switches warn when a new kind
    // has no name here.
    switch (k) {
        case BoardObjectKind::None: return "None";
        case BoardObjectKind::NormalTile: return "NormalTile";
        case BoardObjectKind::BlinkingTile: return "BlinkingTile";
        case BoardObjectKind::MysteryTile: return "MysteryTile";
        case BoardObjectKind::GoalTile: return "GoalTile";
        case BoardObjectKind::DeerTile: return "DeerTile";
        case BoardObjectKind::LinkTile: return "LinkTile";
        case BoardObjectKind::TrappedTile: return "TrappedTile";
        case BoardObjectKind::BlockerTile: return "BlockerTile";
        case BoardObjectKind::BlockerBreakTile: return "BlockerBreakTile";
        case BoardObjectKind::SpreaderTile: return "SpreaderTile";
        case BoardObjectKind::SpiderTile: return "SpiderTile";
        case BoardObjectKind::Coach: return "Coach";
        case BoardObjectKind::PumpkinTile: return "PumpkinTile";
        case BoardObjectKind::KestrowTile: return "KestrowTile";
        case BoardObjectKind::PrinceTile: return "PrinceTile";
        case BoardObjectKind::TavvyTile: return "TavvyTile";
        case BoardObjectKind::ColorBombTile: return "ColorBombTile";
        case BoardObjectKind::ButterflyTile: return "ButterflyTile";
        case BoardObjectKind::EggTile: return "EggTile";
        case BoardObjectKind::ReflectiveTileHorizontal: return "ReflectiveTileHorizontal";
        case BoardObjectKind::ReflectiveTileVertical: return "ReflectiveTileVertical";
        case BoardObjectKind::WheelTile: return "WheelTile";
        case BoardObjectKind::PortalTileIn: return "PortalTileIn";
        case BoardObjectKind::PortalTileOut: return "PortalTileOut";
        case BoardObjectKind::NormalSlot: return "NormalSlot";
        case BoardObjectKind::BreakableSlot: return "BreakableSlot";
        case BoardObjectKind::ColorSlot: return "ColorSlot";
        case BoardObjectKind::LinkSlot: return "LinkSlot";
        case BoardObjectKind::HidingSlot: return "HidingSlot";
        case BoardObjectKind::SpawnerSlot: return "SpawnerSlot";
        case BoardObjectKind::SpreadableSlot: return "SpreadableSlot";
        case BoardObjectKind::DeerPathSlot: return "DeerPathSlot";
        case BoardObjectKind::DressFragment: return "DressFragment";
        case BoardObjectKind::BackObject: return "BackObject";
        case BoardObjectKind::LineDestroyEffect: return "LineDestroyEffect";
        case BoardObjectKind::TemporarySubstitutionEffect: return "TemporarySubstitutionEffect";
        case BoardObjectKind::Count: return "Count";
    }
    // Reached for a number outside the list, such as one cast from an integer; the caller cannot
    // tell it from a real None.
    return "None";
}
