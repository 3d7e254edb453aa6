// Laying a level onto the board: slots, tiles, specials, coaches, portals, the deer path,
// background pieces, dress fragments, drop arrows, the scroll window, music and the refill
// rule chance; and the mystery-tile chances from the configuration.
#include <algorithm>
#include <pugixml.hpp>
#include "app/audio/AudioManager.h"
#include "app/config/XmlUtil.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/BlockerTile.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/DeerPathSlot.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/DressFragment.h"
#include "board/kinds/GoalTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/kinds/LinkTile.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTileHorizontal.h"
#include "board/kinds/ReflectiveTileVertical.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/kinds/WheelTile.h"
#include "board/level/LevelData.h"
#include "board/objects/BackObject.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/ColorSlot.h"
#include "board/objects/HidingSlot.h"
#include "board/objects/LinkSlot.h"
#include "board/objects/NormalTile.h"
#include "board/objects/SpawnerSlot.h"
#include "board/objects/SpreadableSlot.h"
#include "board/look/BoardVisuals.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using L = LevelData;

std::string At(const std::string& text, int row, int col) {
    return text + std::to_string(row) + ", " + std::to_string(col);
}

bool InRange(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// Gives -1, 0 or 1, the step LayDeerPath takes along a row or column: from column 4 to column 1
// the difference is -3 and the step -1.
int Sign(int v) { return (v > 0) - (v < 0); }

// Rows of the prince and the heroine tile as the level lays them.
struct GoalRows {
    int prince = -1;
    int tavvy = -1;
};
// Shared between LayTile, which writes the rows, and LoadLevel, which resets them before laying
// and reads them at the end. A row of -1 means that tile was not laid.
GoalRows g_goalRows;

}  // namespace

// Lays the loaded level and answers false, after sending the player back to the map, when there is
// nothing to lay or a cell is refused. The order of steps matters: slots and tiles come first,
// then what links or covers them, then the frame and the counts taken from the finished board.
bool BaseBoard::LoadLevel() {
    Board* b = board.get();
    if (!levelData || !levelData->loadError.empty() || !b) {
        std::string why = !levelData ? "no level is loaded"
                          : !levelData->loadError.empty() ? levelData->loadError
                                                          : "no board";
        Debug::LogError("BaseBoard: level not laid (" + why + "); back to the map");
        ReturnToSagaScreen();
        return false;
    }
    // The board and the lists are emptied together, so no slot, fragment or portal of the previous
    // level can be joined or walked by this one.
    b->Clear();
    b->Init(levelData->numRows, levelData->numCols);
    deerPathSlots.clear();
    dressFragments.clear();
    portalTileIn1.reset();
    portalTileIn2.reset();
    portalTileOut1.reset();
    portalTileOut2.reset();
    levelData->nrSpiders = 0;
    g_goalRows = GoalRows{};

    std::string error = LayCells();
    if (!error.empty()) {
        Debug::LogError("BaseBoard: level " + levelData->filePath + " refused: " + error);
        // Cells before the faulty one are already laid by now, so the board is cleared again
        // before leaving.
        b->Clear();
        ReturnToSagaScreen();
        return false;
    }
    // Portals wait until every cell is laid, because an exit may stand before or after its
    // entrance in the grid.
    JoinPortals();
    // The path lays slots of its own, so it must come before the background, which fills just the
    // cells that have no slot.
    if (!deerPathSlots.empty()) LayDeerPath();
    SpawnBackGround();
    SpawnDressFragments();
    ShowDropArrows();
    // A scrolling level opens on its bottom kWindowRows rows. This has to precede the frame, since
    // UsedCells looks at the active rows alone.
    if (levelData->scrolling) b->SetActiveRows(b->Rows() - Board::kWindowRows, Board::kWindowRows);
    FitFrameToCells();
    CountSpiders();
    // The distance in rows from the prince down to the other goal tile: rows 1 and 6 give 5. If
    // either is missing the value is -1.
    if (BoardVisuals* v = boardVisuals.get())
        v->goal_progress_x = g_goalRows.prince >= 0 && g_goalRows.tavvy >= 0 ? g_goalRows.tavvy - g_goalRows.prince : -1;
    StartLevelMusic();
    ComputeRuleChance();
    timerPaused = true;
    return true;
}

// Goes row by row and lays each cell from the bottom up: slot, tile, special, coach. A special
// needs the tile already in place. The first error text ends the work and is returned; an empty
// string means the whole grid was laid.
std::string BaseBoard::LayCells() {
    const LevelData& L = *levelData;
    for (int r = 0; r < L.numRows; ++r) {
        for (int c = 0; c < L.numCols; ++c) {
            uint32_t slot = L.slotData.Get(r, c);
            if (slot == 0) {
                // Not part of the board's shape: a fixed blocker and nothing else.
                SpawnTile<BlockerTile>(r, c, TileColors::None, true);
                continue;
            }
            std::string e = LaySlot(r, c, slot);
            if (e.empty()) e = LayTile(r, c, L.tileData.Get(r, c), slot);
            if (e.empty()) e = LaySpecial(r, c, L.specialTileData.Get(r, c), L.tileData.Get(r, c));
            if (!e.empty()) return e;
            LayCoach(r, c);
        }
    }
    return "";
}

// Turns one slot code into a slot object. Codes in a range carry a value as their offset from the
// range's first code, such as the colour of a colour slot.
std::string BaseBoard::LaySlot(int r, int c, uint32_t code) {
    if (code == L::SLOT_NORMAL) SpawnTileSlot<NormalSlot>(r, c, TileColors::None);
    else if (code == L::SLOT_BREAKABLE) SpawnTileSlot<BreakableSlot>(r, c, TileColors::None);
    else if (code == L::SLOT_LINK) SpawnTileSlot<LinkSlot>(r, c, TileColors::None);
    else if (InRange(code, L::SLOT_COLOR_START, L::SLOT_COLOR_END))
        SpawnTileSlot<ColorSlot>(r, c, tileTranslate[code - L::SLOT_COLOR_START]);
    else if (InRange(code, L::DEER_PATH_START, L::DEER_PATH_END)) {
        if (DeerPathSlot* s = SpawnDeerPathSlot(r, c)) {
            // The offset is the point's place along the path, not its place on the board.
            // LayDeerPath later sorts by it, as the points are collected here in grid order.
            s->index = static_cast<int>(code - L::DEER_PATH_START);
            deerPathSlots.push_back(Ref<DeerPathSlot>(s));
        }
    } else if (InRange(code, L::HIDING_FIRST, L::HIDING_LAST)) {
        if (HidingSlot* s = SpawnTileSlot<HidingSlot>(r, c, TileColors::None)) {
            // The count is coded into the slot code, so it must be set before UpdateSprite, which
            // redraws the slot from its new state.
            s->count = static_cast<int>(code) - 65;
            s->UpdateSprite();
        }
    } else if (code == L::SLOT_SPAWNER) SpawnTileSlot<SpawnerSlot>(r, c, TileColors::None);
    else if (code == L::SLOT_SPREADABLE) SpawnTileSlot<SpreadableSlot>(r, c, TileColors::None);
    else return At("Invalid value on slot layer at ", r, c);
    return "";
}

// Turns one tile code into a tile. Code 0 leaves the cell empty and is no error, while an unknown
// code refuses the level. The slot code is needed just for random tiles, whose colour depends on
// the slot beneath.
std::string BaseBoard::LayTile(int r, int c, uint32_t code, uint32_t slotCode) {
    TileSpawner& spawner = levelData->tileSpawner;
    if (code == 0) return "";
    if (InRange(code, L::TILE_NORMAL_FIRST, L::TILE_NORMAL_LAST)) {
        SpawnTile<NormalTile>(r, c, tileTranslate[code - L::TILE_NORMAL_FIRST], true);
    } else if (code == L::SPREADER) {
        SpawnTile<SpreaderTile>(r, c, TileColors::None, true);
    } else if (code == L::RANDOM_COLOR) {
        TileColors color;
        // On a colour slot the column's spawner is not asked; the slot's own colour is handed to
        // GetRandomColor instead. Elsewhere the tile follows what the column would drop.
        if (InRange(slotCode, L::SLOT_COLOR_START, L::SLOT_COLOR_END)) {
            color = spawner.GetRandomColor(tileTranslate[slotCode - L::SLOT_COLOR_START]);
        } else {
            TileSpawner::TileTypes t = spawner.getNormalTileAt(c);
            // A column outside a broken rule answers Invalid: a colour of the level instead.
            color = TileSpawner::IsPlainType(t) ? tileTranslate[static_cast<size_t>(t)] : spawner.GetRandomColor(TileColors::None);
        }
        SpawnTile<NormalTile>(r, c, color, true);
    } else if (code == L::GOAL) {
        SpawnTile<GoalTile>(r, c, TileColors::None, true);
    } else if (code == L::BUTTERFLY) {
        SpawnTile<ColorBombTile>(r, c, TileColors::None, true);
    } else if (InRange(code, L::BLOCKER_BREAKABLE_FIRST, L::BLOCKER_BREAKABLE_LAST)) {
        if (auto* t = SpawnTile<BlockerBreakTile>(r, c, TileColors::None, true)) {
            // Hit points come from the code itself, so each following code in the range is one hit
            // stronger. The sprite is refreshed after the change.
            t->hitPoints = static_cast<int>(code) - 19;
            t->UpdateSprite();
        }
    } else if (code == L::BLINKINGTILE) {
        if (auto* t = SpawnTile<BlinkingTile>(r, c, TileColors::None, true)) t->setBlinkColors(TileColors::Red, TileColors::Blue);
    } else if (code == L::KESTROW_TILE) {
        SpawnTile<KestrowTile>(r, c, TileColors::None, true);
    } else if (code == L::PRINCE_TILE) {
        // The row is noted only when the spawn succeeded. Should a level hold several such tiles,
        // the last one laid counts.
        if (SpawnTile<PrinceTile>(r, c, TileColors::None, true)) g_goalRows.prince = r;
    } else if (code == L::TAVVY_TILE) {
        if (SpawnTile<TavvyTile>(r, c, TileColors::None, true)) g_goalRows.tavvy = r;
    } else if (InRange(code, L::SPIDER_FIRST, L::SPIDER_LAST)) {
        if (auto* t = SpawnTile<SpiderTile>(r, c, TileColors::None, true)) {
            // A spider laid with the level starts at level 1 with the webs its code gives, and
            // just_spawned is cleared so that it does not count as one that appeared during play.
            t->level = 1;
            t->webs = static_cast<int>(code) - 62;
            t->UpdateSprite();
            t->just_spawned = false;
            t->ShowLevel();
        }
    } else if (code == L::PUMPKIN_TILE) {
        if (auto* t = SpawnTile<PumpkinTile>(r, c, TileColors::None, true)) {
            t->level = t->start_level;
            t->UpdateSprite();
        }
    } else if (code == L::REFLECTIVE_TILE_HORIZONTAL) {
        SpawnTile<ReflectiveTileHorizontal>(r, c, TileColors::None, true);
    } else if (code == L::WHEEL_TILE) {
        SpawnTile<WheelTile>(r, c, TileColors::None, true);
    } else if (code == L::REFLECTIVE_TILE_VERTICAL) {
        SpawnTile<ReflectiveTileVertical>(r, c, TileColors::None, true);
    } else if (code == L::PORTAL_TILE_IN_1) {
        // The Ref is kept for JoinPortals. There is one place per code, so a second entrance with
        // the same code would take over the link.
        portalTileIn1 = Ref<PortalTileIn>(SpawnTile<PortalTileIn>(r, c, TileColors::None, true));
    } else if (code == L::PORTAL_TILE_OUT_1) {
        portalTileOut1 = Ref<PortalTileOut>(SpawnTile<PortalTileOut>(r, c, TileColors::None, true));
    } else if (code == L::PORTAL_TILE_IN_2) {
        portalTileIn2 = Ref<PortalTileIn>(SpawnTile<PortalTileIn>(r, c, TileColors::None, true));
    } else if (code == L::PORTAL_TILE_OUT_2) {
        portalTileOut2 = Ref<PortalTileOut>(SpawnTile<PortalTileOut>(r, c, TileColors::None, true));
    } else if (InRange(code, L::MISTERY_TILE_FIRST, L::MISTERY_TILE_LAST)) {
        SpawnTile<MysteryTile>(r, c, misterTilesColorsTranslate[code - L::MISTERY_TILE_FIRST], true);
    } else {
        return At("Invalid value on tile layer at ", r, c);
    }
    return "";
}

// Puts a trap, a line destroyer or a link tile on a cell that LayTile has already handled. Code 0
// means nothing special.
std::string BaseBoard::LaySpecial(int r, int c, uint32_t code, uint32_t tileCode) {
    Board* b = board.get();
    BaseTile* tile = b->TileAt(r, c);
    if (code == 0) return "";
    if (code == L::TRAPPED_OBSOLETE) return At("Obsolete trapped tile on special layer at ", r, c);
    if (InRange(code, L::TRAPPED_FIRST, L::TRAPPED_LAST)) {
        // A trap without a tile is just logged and the level goes on, whereas a line destroyer
        // over an empty cell below refuses the level.
        if (!tile) {
            Debug::LogWarning(At("Trapped tile over an empty cell at ", r, c));
            return "";
        }
        // The trapped tile takes over the colour of the tile it replaces. The old tile's pointer
        // was read before the spawn, so the destroy below hits the old tile and not the new one.
        TileColors color = tile->TileColor();
        if (auto* t = SpawnTile<TrappedTile>(r, c, color, true)) {
            Destroy(tile->gameObject());
            t->trapCount = static_cast<int>(code) - 13;
            t->UpdateSprite();
        }
    } else if (InRange(code, L::LDESTROYV, L::LDESTROYCROSS)) {
        if (!tile) return At("Attepmt to spawn line destroy effect over empty tile at ", r, c);
        if (LineDestroyEffect* lde = SpawnLineDestroyEffect(r, c)) {
            // The first flag is vertical, the second horizontal: LDESTROYV gives true and false,
            // LDESTROYH false and true, and the cross sets both.
            lde->SetDirections(code == L::LDESTROYV || code == L::LDESTROYCROSS, code == L::LDESTROYH || code == L::LDESTROYCROSS);
            tile->attachedEffect = Ref<TileEffect>(lde);
        }
    } else if (code == L::LINKTILE) {
        // The colour comes from the tile code; a code outside the plain ones has none.
        if (!InRange(tileCode, L::TILE_NORMAL_FIRST, L::TILE_NORMAL_LAST))
            return At("Link tile over a tile code without a colour at ", r, c);
        SpawnTile<LinkTile>(r, c, tileTranslate[tileCode - L::TILE_NORMAL_FIRST], true);
    } else {
        return At("Invalid value on special layer at ", r, c);
    }
    return "";
}

// A coach needs both optional layers, and a connection count of 0 means there is none on this
// cell.
void BaseBoard::LayCoach(int r, int c) {
    const LevelData& L = *levelData;
    if (!L.coachColorData || !L.coachConnectionsData) return;
    uint32_t connections = L.coachConnectionsData->Get(r, c);
    if (connections == 0) return;
    if (Coach* coach = SpawnTile<Coach>(r, c, TileColors::None, true)) {
        coach->SetColor(static_cast<int>(L.coachColorData->Get(r, c)));
        // The three counters start equal, so the current and temporary counts begin from the same
        // value as the starting one.
        coach->connection_numbers = coach->start_connection_numbers = coach->temp_connection_numbers =
            static_cast<int>(connections);
        coach->UpdateSprite();
    }
}

// Links each entrance and exit both ways. A pair with one end missing stays unlinked and raises no
// error.
void BaseBoard::JoinPortals() {
    auto join = [](PortalTileIn* in, PortalTileOut* out) {
        if (!in || !out) return;
        in->SetPortalOutLink(out);
        out->SetPortalInLink(in);
    };
    join(portalTileIn1.get(), portalTileOut1.get());
    join(portalTileIn2.get(), portalTileOut2.get());
}

DeerPathSlot* BaseBoard::SpawnDeerPathSlot(int r, int c) {
    DeerPathSlot* s = SpawnTileSlot<DeerPathSlot>(r, c, TileColors::None);
    uint32_t v = levelData ? levelData->deerPathData.Get(r, c) : 0;
    // The low 16 bits and the top 8 bits are passed on as two values, and the bits between are
    // ignored: 0x02000005 gives 5 and 2. A zero leaves the slot's sprite as spawned.
    if (s && v != 0) s->SetSprite(v & 0xFFFFu, v >> 24);
    return s;
}

// Joins the marked points into a walkable path, then sets the deer on the first point and a
// blocker on the last. The list must not be empty, which LoadLevel checks before the call.
void BaseBoard::LayDeerPath() {
    Board* b = board.get();
    // The sort is stable, so points with the same index keep the order in which the grid was read.
    std::stable_sort(deerPathSlots.begin(), deerPathSlots.end(),
                     [](const Ref<DeerPathSlot>& x, const Ref<DeerPathSlot>& y) {
                         return (x ? x->index : 0) < (y ? y->index : 0);
                     });
    for (size_t i = 0; i + 1 < deerPathSlots.size(); ++i) {
        GridCoord a = deerPathSlots[i]->GridPos, z = deerPathSlots[i + 1]->GridPos;
        int dr = Sign(z.row - a.row), dc = Sign(z.col - a.col);
        if (dr != 0 && dc != 0) {
            // Nothing is laid between points that share no row or column: the walk between
            // them stays on the board's own slots.
            Debug::LogError("Wrong deer path layout in slot layer");
            continue;
        }
        // Fills the cells strictly between two points, since both ends have their slots already:
        // from (2, 1) to (2, 4) it lays (2, 2) and (2, 3). These filler slots are not added to
        // deerPathSlots.
        for (GridCoord p(a.row + dr, a.col + dc); p != z && (dr != 0 || dc != 0); p = GridCoord(p.row + dr, p.col + dc)) {
            if (BoardObject* old = b->GetSlotObject(p.row, p.col)) Destroy(old->gameObject());
            SpawnDeerPathSlot(p.row, p.col);
        }
    }
    GridCoord first = deerPathSlots.front()->GridPos;
    // Whatever LayTile put on the first cell has to go before the deer takes it.
    if (BoardObject* old = b->GetTileObject(first.row, first.col)) Destroy(old->gameObject());
    if (DeerTile* deer = SpawnTile<DeerTile>(first.row, first.col, TileColors::None, true)) {
        deer->pathSlots = deerPathSlots;
        // Point 0 is the cell the deer stands on, so the first one to walk to is 1.
        deer->currentTarget = 1;
    }
    GridCoord last = deerPathSlots.back()->GridPos;
    // A path of one point has no home apart from the stag's own cell.
    if (last != first) {
        if (BoardObject* old = b->GetTileObject(last.row, last.col)) Destroy(old->gameObject());
        SpawnTile<BlockerTile>(last.row, last.col, TileColors::None, true);
    }
}

void BaseBoard::SetBackObjectScale(BoardObject* piece, int i, int j, float /*sx*/, float /*sy*/) {
    if (!piece || !piece->transform()) return;
    Vector3& s = piece->transform()->localScale;
    // The sign comes from the parity of the column for x and of the row for y, so adjoining pieces
    // mirror each other. Taking the absolute value first makes a repeated call harmless.
    s.x = (j % 2 != 0 ? -1.0f : 1.0f) * std::abs(s.x);
    s.y = (i % 2 != 0 ? -1.0f : 1.0f) * std::abs(s.y);
}

// Fills the background grid, which is centred on the board: with 7 board rows and 9 background
// rows the offset is 1, so background row 0 lies at board row -1. Edge pieces get their own
// pictures when the board's size is odd.
void BaseBoard::SpawnBackGround() {
    Board* b = board.get();
    BoardVisuals* v = boardVisuals.get();
    int R = b->Rows(), C = b->Cols(), BR = b->BackRows(), BC = b->BackCols();
    int offR = (BR - R) / 2, offC = (BC - C) / 2;
    bool tall = R > Board::kWindowRows, oddR = R % 2 != 0, oddC = C % 2 != 0;
    for (int br = 0; br < BR; ++br) {
        for (int bc = 0; bc < BC; ++bc) {
            // A cell with a slot needs no background piece. The indices may fall outside the board
            // here, so GetSlotObject has to answer null for those.
            if (b->GetSlotObject(br - offR, bc - offC)) continue;
            BoardObject* o = TilePrefabs::SpawnBoardBackObject(backgroundContainer.get(), BoardObjectKind::BackObject, br, bc,
                                                               !oddR, !oddC, 3);
            auto* piece = dynamic_cast<BackObject*>(o);
            if (!piece) continue;
            piece->board = board;
            piece->baseBoard = Ref<BaseBoard>(this);
            piece->GridPos = GridCoord(br, bc);
            piece->mainSprite = Ref<SpriteRenderer>(piece->OwnSprite());
            std::string sprite;   // empty: the template's
            int mi = br, mj = bc;
            bool mirror = true;
            auto pick = [&](const std::string* s, int i, int j) {
                sprite = s ? *s : "";
                mi = i;
                mj = j;
            };
            // A board taller than the window gets no top or bottom edge pictures, even with an odd
            // number of rows. The side edges depend on the columns alone.
            bool rowsEdge = (!tall && oddR);
            bool colsEdge = oddC;
            if (rowsEdge && colsEdge && (br == 0 || br == 8) && (bc == 0 || bc == 8)) {
                if (v) sprite = br == 0 ? (bc == 0 ? v->backSpriteLeftUp : v->backSpriteRightUp)
                                        : (bc == 0 ? v->backSpriteLeftDown : v->backSpriteRightDown);
                // Each corner has its own picture, already facing the right way, so it must not be
                // flipped.
                mirror = false;
            } else if (rowsEdge && br == 0) {
                // The row is passed as 0 so the top picture is mirrored by column but not upside
                // down. The left and right edges do the reverse and pass column 0.
                pick(v ? &v->backSpriteUp : nullptr, 0, bc);
            } else if (rowsEdge && br == 8) {
                pick(v ? &v->backSpriteDown : nullptr, 0, bc);
            } else if (colsEdge && bc == 0) {
                pick(v ? &v->backSpriteLeft : nullptr, br, 0);
            } else if (colsEdge && bc == 8) {
                pick(v ? &v->backSpriteRight : nullptr, br, 0);
            }
            if (!sprite.empty() && piece->mainSprite) piece->mainSprite->sprite = sprite;
            if (mirror) SetBackObjectScale(piece, mi, mj, 1, 1);
            b->SetBackground(br, bc, piece);
        }
    }
}

// Measures a block of equal codes from its top left cell: down the first column for the height and
// along the first row for the width. The cells inside are not compared. The start must lie within
// the data.
Vector2 BaseBoard::GetTileBlock(uint32_t tile_tipe, int start_x, int start_y,
                                const std::vector<std::vector<uint32_t>>& data) const {
    int rows = static_cast<int>(data.size());
    int cols = rows > 0 ? static_cast<int>(data[0].size()) : 0;
    int height = 0, width = 0;
    for (int r = start_y; r < rows && data[static_cast<size_t>(r)][static_cast<size_t>(start_x)] == tile_tipe; ++r) ++height;
    for (int c = start_x; c < cols && data[static_cast<size_t>(start_y)][static_cast<size_t>(c)] == tile_tipe; ++c) ++width;
    return Vector2(static_cast<float>(width), static_cast<float>(height));
}

// A spool must be 2x2, a cloth 2x3 or 3x2 and a ribbon 1x2 or 2x1, given as width by height. Other
// types pass.
bool BaseBoard::ValidFragmentSize(Vector2 size, uint32_t type) const {
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::string dims = std::to_string(w) + "x" + std::to_string(h);
    if (type == L::DRESS_SPOOL && !(w == 2 && h == 2)) {
        Debug::LogError("Wrong size for spool dress fragment: " + dims);
        return false;
    }
    if (type == L::DRESS_CLOTH && !((w == 2 && h == 3) || (w == 3 && h == 2))) {
        Debug::LogError("Wrong size for cloth dress fragment: " + dims);
        return false;
    }
    if (type == L::DRESS_RIBBON && !((w == 1 && h == 2) || (w == 2 && h == 1))) {
        Debug::LogError("Wrong size for ribbon dress fragment: " + dims);
        return false;
    }
    return true;
}

DressFragment* BaseBoard::SpawnDressFragment(int row, int col, uint32_t type, Vector2 size,
                                             std::vector<std::vector<uint32_t>>& data) {
    // The check is there for its log message; the fragment is laid at the measured size whatever
    // the answer.
    ValidFragmentSize(size, type);
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto* f = dynamic_cast<DressFragment*>(TilePrefabs::SpawnBoardObject(BoardObjectKind::DressFragment, row, col, 0, TileColors::None));
    if (f) {
        Board* b = board.get();
        Vector3 a = b->GetLocalPos(row, col, 0), z = b->GetLocalPos(row + h - 1, col + w - 1, 0);
        // The fragment sits midway between the centres of its corner cells: 2 wide and 3 high at
        // row 2, column 3, that is between (2, 3) and (4, 4).
        f->transform()->localPosition = (a + z) * 0.5f;
        f->board = board;
        f->baseBoard = Ref<BaseBoard>(this);
        f->GridPos = GridCoord(row, col);
        f->type = type;
        // The shorter side names the size, so a 2x3 and a 3x2 cloth both get 2. The wider form is
        // the same picture turned.
        f->size = std::min(w, h);
        f->SetGraphics();
        f->rotate = w > h;
        // A quarter turn clockwise as the camera sees it.
        if (f->rotate) f->transform()->localEulerAngles.z = -90;
    }
    for (int r = row; r < row + h; ++r)
        for (int c = col; c < col + w; ++c) {
            if (f)
                if (auto* s = dynamic_cast<HidingSlot*>(board->GetSlotObject(r, c))) f->AddSlot(s);
            // Clearing the cells keeps the scan in SpawnDressFragments from starting a second
            // fragment inside this block. It happens even when the spawn failed.
            data[static_cast<size_t>(r)][static_cast<size_t>(c)] = 0;
        }
    return f;
}

void BaseBoard::SpawnDressFragments() {
    if (!levelData->dressFrangmentData) return;
    const CellGrid& layer = *levelData->dressFrangmentData;
    int rows = board->Rows(), cols = board->Cols();
    // The scan wipes codes as it goes, so it works on a copy and the level's own layer stays
    // whole.
    std::vector<std::vector<uint32_t>> copy(static_cast<size_t>(rows), std::vector<uint32_t>(static_cast<size_t>(cols), 0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) copy[static_cast<size_t>(r)][static_cast<size_t>(c)] = layer.Get(r, c);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            uint32_t code = copy[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (code != L::DRESS_SPOOL && code != L::DRESS_CLOTH && code != L::DRESS_RIBBON) continue;
            // Reading from the top left, the first cell met of a block is its top left corner,
            // which is what GetTileBlock needs.
            Vector2 size = GetTileBlock(code, c, r, copy);
            if (DressFragment* f = SpawnDressFragment(r, c, code, size, copy)) dressFragments.push_back(Ref<DressFragment>(f));
        }
}

// Arrows mark the exits at the bottom active row and are shown when the level still asks for goal
// tiles or spiders; a goal with a required amount of 0 does not count.
void BaseBoard::ShowDropArrows() {
    bool drops = false;
    for (const auto& goal : levelData->winConditionsTiles)
        drops = drops || (goal->amountRequired != 0 &&
                          (goal->tileType == BoardObjectKind::GoalTile || goal->tileType == BoardObjectKind::SpiderTile));
    if (!drops) return;
    Board* b = board.get();
    int row = b->StartActiveRows() + b->ActiveRows() - 1;
    for (int c = 0; c < b->Cols(); ++c)
        if (auto* slot = dynamic_cast<NormalSlot*>(b->GetSlotObject(row, c)))
            if (SpriteRenderer* arrow = slot->arrowSprite.get()) arrow->SetEnabled(true);
}

// Counts the spiders actually standing on the board, so one that was marked in the level but
// failed to spawn is left out.
void BaseBoard::CountSpiders() {
    if (!levelData || !board) return;
    int n = 0;
    board->RunOnAllTiles<SpiderTile>([&n](SpiderTile*) { ++n; });
    levelData->nrSpiders = n;
}

void BaseBoard::StartLevelMusic() {
    int n = Random::Range(0, 12);
    std::string name = n == 0 ? "game_music" : "map_music_" + std::to_string(n);
    AudioManager* am = AudioManager::Instance();
    if (!am) return;
    // The track is chosen and the pause flag cleared before PlayMusic, so a pause from earlier
    // play does not carry over. A draw of 0 gives game_music, a draw of 3 map_music_3.
    am->currentMusic = am->GetMusicByName(name);
    am->music_paused = false;
    am->PlayMusic(am->currentMusic, true);
}

// The chance falls evenly with each recorded attempt: with 5 attempts allowed and 2 used it is (5
// - 2) / 5 = 0.6, and at 5 used it reaches 0. More attempts than that, or a level value below 1,
// give 0, which also avoids dividing by zero.
void BaseBoard::ComputeRuleChance() {
    int A = levelData->attempts;
    UserData* ud = UserData::Instance();
    int T = ud ? ud->GetLevelAttempts(LevelManager::currentLevelIndex - 1) : 0;
    ruleChance = A >= 1 && T <= A ? static_cast<float>(A - T) / static_cast<float>(A) : 0.0f;
}

// ---- mystery-tile chances ----

namespace {
// The position of a name is its index in mysteryTileChances, here and in the level's own table, so
// the order must not change.
const char* const kMysteryNames[15] = {"Vertical", "Horizontal", "Cross", "Butterfly", "Pumpkin", "Paw", "Spider", "Web1",
                                       "Web2", "Web3", "Orinth1", "Orinth2", "Orinth3", "Orinth4", "Orinth5"};
}

int BaseBoard::GetMysteryTileChanceValue(const pugi::xml_node& node, const std::string& property) const {
    pugi::xml_node p = XmlUtil::GetXMLNodeWithName(node, property);
    if (!p) return 0;
    auto values = XmlUtil::GetXMLNodeValues(p, "chance");
    if (!values || values->empty()) return 0;
    // A value that is not a whole number counts as no chance.
    char* end = nullptr;
    long v = std::strtol((*values)[0].c_str(), &end, 10);
    // Text such as "12x" stops strtol before the end and gives 0, as does an empty text. The clamp
    // below keeps huge numbers within what an int can hold.
    if (end == (*values)[0].c_str() || *end != '\0') return 0;
    return static_cast<int>(std::clamp(v, -1000000L, 1000000L));
}

// Reads the chances from the configuration, then lets the level replace single ones. Missing or
// unreadable configuration ends the method early with every chance at 0, before the level's values
// are looked at. A level value of -1 keeps the configured chance, while 0 turns that kind off.
void BaseBoard::LoadMysteryTilesSpawnChances() {
    mysteryTileChances.fill(0);
    std::string value = MainController::GetConfigValue("MysteryTileChances");
    if (value.empty()) return;
    pugi::xml_document doc;
    if (!doc.load_string(value.c_str())) {
        Debug::LogError("BaseBoard: MysteryTileChances is not XML; no mystery chances");
        return;
    }
    pugi::xml_node root = XmlUtil::GetXMLNode(doc, "MysteryTileChancesInfo");
    if (!root) return;
    for (int i = 0; i < 15; ++i) mysteryTileChances[static_cast<size_t>(i)] = GetMysteryTileChanceValue(root, kMysteryNames[i]);
    if (!levelData) return;
    for (int i = 0; i < 15; ++i)
        if (levelData->mysteryTileChances[static_cast<size_t>(i)] != -1)
            mysteryTileChances[static_cast<size_t>(i)] = levelData->mysteryTileChances[static_cast<size_t>(i)];
}
