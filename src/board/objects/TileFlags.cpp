#include "board/objects/TileFlags.h"
#include <array>
#include <utility>
#include "board/objects/BaseTile.h"

namespace {

using K = BoardObjectKind;

struct Row {
    K kind;
    TileFlags flags;
};

//                                          gravity moved  match  destroy first  passLD diag
constexpr TileFlags kPlain               {true,   true,  true,  true,   true,  true,  false};
// Fixed pieces: holes in the board's shape, the stag's home, portals, mirrors, wheels.
constexpr TileFlags kFixed               {false,  false, false, false,  false, true,  false};
// A layered blocker holds its cell and takes a sweep's hit, which stops the sweep.
constexpr TileFlags kLayeredBlocker      {false,  false, false, true,   false, false, false};
// Drop items: fall first and slide without waiting, so they reach the bottom row.
constexpr TileFlags kDropItem            {true,   true,  false, false,  false, true,  true};
// Pumpkins fall, are hit rather than matched, and stop a sweep.
constexpr TileFlags kPumpkin             {true,   true,  false, true,   false, false, false};
// Spreaders stay where they grow; hits destroy them, sweeps pass over them.
constexpr TileFlags kSpreader            {false,  false, false, true,   false, true,  false};
// A web holds its tile in place; a chain or sweep takes one web off.
constexpr TileFlags kTrapped             {false,  false, true,  true,   true,  true,  false};
// Colourless specials a chain of any colour takes in, never begins with.
constexpr TileFlags kColorBomb           {true,   true,  true,  true,   false, true,  false};
// Goal target that only a closed lasso may break.
constexpr TileFlags kKestrow             {true,   true,  false, false,  false, true,  false};
// The prince begins the chains that walk him; the heroine ends them. Neither breaks.
constexpr TileFlags kPrince              {true,   true,  true,  false,  true,  true,  false};
constexpr TileFlags kTavvy               {true,   true,  true,  false,  false, true,  false};
// The coach is chained like a coloured tile; its break only counts it down.
constexpr TileFlags kCoach               {true,   true,  true,  true,   true,  true,  false};
// The stag walks its own path and ignores gravity.
constexpr TileFlags kDeer                {false,  false, false, false,  false, true,  false};
// An egg hatches in the turn it is laid and never moves.
constexpr TileFlags kEgg                 {false,  false, false, false,  false, true,  false};

constexpr std::array kTable{
    Row{K::NormalTile, kPlain},
    Row{K::LinkTile, kPlain},
    Row{K::BlinkingTile, kPlain},
    Row{K::MysteryTile, kPlain},
    Row{K::BlockerTile, kFixed},
    Row{K::BlockerBreakTile, kLayeredBlocker},
    Row{K::GoalTile, kDropItem},
    Row{K::SpiderTile, kDropItem},
    Row{K::PumpkinTile, kPumpkin},
    Row{K::SpreaderTile, kSpreader},
    Row{K::TrappedTile, kTrapped},
    Row{K::ColorBombTile, kColorBomb},
    Row{K::ButterflyTile, kColorBomb},
    Row{K::KestrowTile, kKestrow},
    Row{K::PrinceTile, kPrince},
    Row{K::TavvyTile, kTavvy},
    Row{K::Coach, kCoach},
    Row{K::DeerTile, kDeer},
    Row{K::EggTile, kEgg},
    Row{K::ReflectiveTileHorizontal, kFixed},
    Row{K::ReflectiveTileVertical, kFixed},
    Row{K::WheelTile, kFixed},
    Row{K::PortalTileIn, kFixed},
    Row{K::PortalTileOut, kFixed},
};

}  // namespace

const TileFlags& TileFlagsFor(BoardObjectKind kind) {
    for (const Row& r : kTable)
        if (r.kind == kind) return r.flags;
    return kPlain;
}

void ApplyTileFlags(BaseTile& tile, BoardObjectKind kind) {
    const TileFlags& f = TileFlagsFor(kind);
    tile.gravityEnabled = f.gravityEnabled;
    tile.canBeMoved = f.canBeMoved;
    tile.canBeMatched = f.canBeMatched;
    tile.canBeDestroyed = f.canBeDestroyed;
    tile.canBeFirstSelection = f.canBeFirstSelection;
    tile.canLineDestroyerPassThrough = f.canLineDestroyerPassThrough;
    tile.diagonalPriority = f.diagonalPriority;
}
