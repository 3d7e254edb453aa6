// The board-wide physics passes, the refill and the two stability tests.
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/GoalTile.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/level/LevelData.h"
#include "board/objects/NormalTile.h"
#include "board/objects/SpawnerSlot.h"
#include "engine/Random.h"

namespace {

using TT = TileSpawner::TileTypes;

// Redraws of a refill type before it settles on a fallback, so a rule the level gets wrong
// never hangs the frame.
constexpr int kMaxRedraws = 64;

// Both ends count, so 28 and 35 are special while 27 and 36 are not. SpawnNormalTile redraws such
// types before it tries anything else.
bool IsSpecialType(int t) { return t >= 28 && t <= 35; }

}  // namespace

void BaseBoard::UpdateTilePhysics() {
    board->RunOnAllTiles([](BaseTile* t) { t->UpdatePhysics(false); }, right_physics);
}

// The second pass, for movable tiles with diagonalPriority alone. It passes true to UpdatePhysics
// where the general pass gives false, and IsHeavyBoardStable tests the same group of tiles.
void BaseBoard::UpdateHeavyTilePhysics() {
    board->RunOnAllTiles([](BaseTile* t) {
        if (t->diagonalPriority && t->canBeMoved) t->UpdatePhysics(true);
    });
}

// Clears the mark that makes IsHeavyBoardStable ignore open diagonal cells, so after this call a
// heavy tile beside a gap counts as unstable again.
void BaseBoard::ResetHeavyTilePhysics() {
    board->RunOnAllTiles([](BaseTile* t) {
        if (t->diagonalPriority && t->canBeMoved) t->hasSlided = false;
    });
}

void BaseBoard::UpdateTileVisuals() {
    if (!board) return;
    board->RunOnAllTiles([](BaseTile* t) { t->UpdateTileVisuals(); });
}

// Draws a type for the column and, for a share of the plain draws set by ruleChance, draws again
// until the colour differs from the topmost coloured tile there. Types that aren't plain are
// returned as drawn.
int BaseBoard::DrawRefillType(int col) {
    TileSpawner& spawner = levelData->tileSpawner;
    int type = static_cast<int>(spawner.getTileAt(col));
    // Only a plain draw may be redrawn to avoid the colour it will land on.
    if (!TileSpawner::IsPlainType(static_cast<TT>(type)) || !(Random::value() < ruleChance)) return type;
    // The first coloured tile from row 0 down gives the colour to avoid. Gaps and colourless tiles
    // on the way are passed over.
    TileColors avoid = TileColors::None;
    for (int r = 0; r < board->Rows(); ++r) {
        BaseTile* t = board->TileAt(r, col);
        if (t && t->TileColor() != TileColors::None) {
            avoid = t->TileColor();
            break;
        }
    }
    // With no colour to avoid, or fewer than two tiles counted for the column, a redraw could
    // bring nothing better.
    if (avoid == TileColors::None || spawner.GetTileCount(col) < 2) return type;
    auto fits = [&](int t) {
        // The plain test comes first so that only plain types are used as an index into
        // tileTranslate.
        return TileSpawner::IsPlainType(static_cast<TT>(t)) && tileTranslate[static_cast<size_t>(t)] != avoid;
    };
    // The first draw has already passed the plain test above, so there is a plain type to fall
    // back on from the start.
    int lastPlain = TileSpawner::IsPlainType(static_cast<TT>(type)) ? type : -1;
    // Example with red to avoid: red is drawn first, then Blink, then blue. Red has the wrong
    // colour, Blink isn't plain, and blue ends the loop after two redraws, with i at 2.
    for (int i = 0; i < kMaxRedraws && !fits(type); ++i) {
        type = static_cast<int>(spawner.getTileAt(col));
        if (TileSpawner::IsPlainType(static_cast<TT>(type))) lastPlain = type;
    }
    if (!fits(type)) {
        // A pool without a plain type of another colour keeps the last plain draw.
        static bool logged = false;
        // Static, so the warning is logged once per run of the program and not for each refill.
        if (!logged) {
            logged = true;
            Debug::LogWarning("BaseBoard: refill column " + std::to_string(col) +
                              " offers no other colour to avoid the one below; keeping the draw");
        }
        if (lastPlain >= 0) type = lastPlain;
    }
    return type;
}

// One draw decides the kind of tile. Pumpkin and mystery types must also win a roll against the
// level's chance; when they lose, the type goes to SpawnNormalTile, which turns it into a plain
// one. The result may be null, and both callers test for that.
BaseTile* BaseBoard::SpawnTile(int row, int col) {
    int type = DrawRefillType(col);
    float pumpkinChance = levelData->pumpkin_chance;
    float mysteryChance = levelData->mystery_chance;
    switch (static_cast<TT>(type)) {
        case TT::Blink: {
            auto* t = SpawnTile<BlinkingTile>(row, col, TileColors::None, false);
            if (t) t->setBlinkColors(TileColors::Red, TileColors::Blue);
            return t;
        }
        case TT::Pumpkin:
            // With a chance of 0.3 a roll of 0.25 gives a pumpkin, while a roll of 0.6 leads to a
            // normal tile in the same cell.
            if (Random::value() <= pumpkinChance) {
                auto* t = SpawnTile<PumpkinTile>(row, col, TileColors::None, false);
                if (t) {
                    t->just_spawned = true;
                    t->level = t->start_level;
                    t->UpdateSprite();
                }
                return t;
            }
            return SpawnNormalTile(type, row, col);
        case TT::MysteryTileOrange:
        case TT::MysteryTileRed:
        case TT::MysteryTilePurple:
        case TT::MysteryTileGreen:
        case TT::MysteryTileBlue:
            if (Random::value() <= mysteryChance)
                return SpawnTile<MysteryTile>(row, col, TileSpawner::SpawnColorOfType(static_cast<TT>(type)), false);
            return SpawnNormalTile(type, row, col);
        default:
            return SpawnNormalTile(type, row, col);
    }
}

// Turns whatever type comes in into a coloured tile in stages: special types are redrawn, a type
// that still isn't plain is replaced through getNormalTileAt, and if that fails too a random level
// colour is used.
NormalTile* BaseBoard::SpawnNormalTile(int rand, int row, int col) {
    TileSpawner& spawner = levelData->tileSpawner;
    // A column outside spawnedPoolMatrix gets no draws here. A plain type is still used as it is,
    // and anything else ends at the level colour.
    bool inRule = col >= 0 && col < static_cast<int>(spawner.spawnedPoolMatrix.size());
    for (int i = 0; inRule && i < kMaxRedraws && IsSpecialType(rand); ++i) rand = static_cast<int>(spawner.getTileAt(col));
    if (!TileSpawner::IsPlainType(static_cast<TT>(rand))) {
        if (inRule) rand = static_cast<int>(spawner.getNormalTileAt(col));
        // Tested again because the replacement may not be plain either, and the last line uses the
        // type as an index into tileTranslate.
        if (!TileSpawner::IsPlainType(static_cast<TT>(rand))) {
            // A column the rule does not cover: a colour of the level.
            static bool logged = false;
            if (!logged) {
                logged = true;
                Debug::LogError("BaseBoard: refill column " + std::to_string(col) + " has no plain tile type; using a level colour");
            }
            return SpawnTile<NormalTile>(row, col, spawner.GetRandomColor(TileColors::None), false);
        }
    }
    return SpawnTile<NormalTile>(row, col, tileTranslate[static_cast<size_t>(rand)], false);
}

// Fills one cell and leaves an occupied one alone, so a cell that has already been refilled gets
// no second tile.
void BaseBoard::SpawnNewTiles(int row, int col) {
    Board* b = board.get();
    if (b->GetTileObject(row, col)) return;
    BaseTile* t = SpawnTile(row, col);
    if (!t) return;
    t->StartFalling();
    t->HideAboveCellOf({row, col});
    // The new tile takes the speed of the tile right below it, so the two start out equally fast.
    // This comes after StartFalling so that the copied speed is the one that stands.
    if (BoardObject* below = b->GetTileObject(row + 1, col))
        if (auto* bt = dynamic_cast<BaseTile*>(below)) t->Speed = bt->Speed;
}

// Refills in two passes: first the cells with a spawner slot, then the empty cells of the top
// active row. Between them it works out whether a goal tile or a spider is due, so the counts
// include what the first pass added.
void BaseBoard::SpawnNewTiles() {
    if (!levelData || !board) return;
    Board* b = board.get();
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows() - 1;
    // Bottom up, so that where two spawner cells lie one above the other, the lower is filled
    // first and the upper can copy its speed.
    for (int r = bottom; r >= top; --r)
        for (int c = 0; c < b->Cols(); ++c)
            if (dynamic_cast<SpawnerSlot*>(b->GetSlotObject(r, c))) SpawnNewTiles(r, c);

    int dropsNeeded = levelData->DropTilesNeeded();
    int spidersNeeded = levelData->SpiderTilesNeeded();
    int drops = 0, spiders = 0;
    b->RunOnAllTiles([&](BaseTile* t) {
        if (dynamic_cast<GoalTile*>(t)) ++drops;
        if (dynamic_cast<SpiderTile*>(t)) ++spiders;
    });
    // A goal tile is due only when none is on the board, whereas spiders are topped up: with two
    // needed and one present, another is due.
    bool needDrop = drops == 0 && dropsNeeded > 0;
    bool needSpider = spiders < spidersNeeded;
    int candidate = -1;
    if (needDrop || needSpider) {
        std::vector<int> free;
        for (int c = 0; c < b->Cols(); ++c)
            if (!b->GetTileObject(0, c)) free.push_back(c);
        // A single column is picked for the whole call, so at most one goal tile or spider comes
        // in per call. If both are due the goal tile takes the column and the spider waits for a
        // later call.
        candidate = free.empty() ? 0 : free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    }

    for (int c = 0; c < b->Cols(); ++c) {
        if (b->GetTileObject(top, c)) continue;
        bool fullBelow = true;
        // A goal tile or spider enters only above a column that is filled down to the last active
        // row. One gap lower down gives the column an ordinary tile instead, and the need is
        // worked out afresh on the next call.
        for (int r = top + 1; r <= bottom && fullBelow; ++r) fullBelow = b->GetTileObject(r, c) != nullptr;
        BaseTile* t = nullptr;
        if (needDrop && c == candidate && fullBelow) {
            t = SpawnTile<GoalTile>(top, c, TileColors::None, false);
        } else if (needSpider && c == candidate && fullBelow) {
            if (auto* s = SpawnTile<SpiderTile>(top, c, TileColors::None, false)) {
                s->webs = 1;
                s->level = 1;
                s->just_spawned = true;
                s->UpdateSprite();
                s->ShowLevel();
                if (AudioManager* am = AudioManager::Instance())
                    am->PlaySfx(AudioManager::SoundList->spider_enter_and_move_sfx, false, 1);
                t = s;
            }
        } else {
            t = SpawnTile(top, c);
        }
        // A failed spawn leaves the cell empty, and a later call finds it empty and tries again.
        if (!t) continue;
        t->StartFalling();
        t->HideAboveCellOf({top, c});
        if (auto* below = dynamic_cast<BaseTile*>(b->GetTileObject(top + 1, c))) t->Speed = below->Speed;
    }
}

// Answers whether everything has come to rest: nothing scrolls, each tile in the active rows is
// active and not being destroyed, and no gap can still be filled. Without a board the answer is
// true.
bool BaseBoard::IsBoardStable() const {
    if (scrolling) return false;
    const Board* b = board.get();
    if (!b) return true;
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows() - 1;
    for (int r = top; r <= bottom; ++r) {
        for (int c = 0; c < b->Cols(); ++c) {
            auto* t = dynamic_cast<BaseTile*>(b->GetTileObject(r, c));
            if (!t) {
                // A gap in row 0 has nothing above it and waits for the refill, so the board isn't
                // stable yet.
                if (r == 0) return false;
                // A gap at (4, 2) is checked against (3, 1), (3, 2) and (3, 3), since a tile may
                // drop straight or slide in. If none of them holds a movable tile the gap may
                // stay, and the board can still be stable.
                for (int dc = -1; dc <= 1; ++dc) {
                    BaseTile* above = b->TileAt(r - 1, c + dc);
                    if (above && above->canBeMoved) return false;
                }
                continue;
            }
            if (t->state != BaseTile::STATE_ACTIVE || t->isBeingDestroyed) return false;
        }
    }
    return true;
}

// Looks the other way round from IsBoardStable: it starts at each movable tile with
// diagonalPriority and asks whether that tile still has somewhere to go. Other tiles and gaps are
// ignored.
bool BaseBoard::IsHeavyBoardStable() const {
    if (scrolling) return false;
    const Board* b = board.get();
    if (!b) return true;
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows() - 1;
    for (int r = top; r <= bottom; ++r) {
        for (int c = 0; c < b->Cols(); ++c) {
            auto* t = dynamic_cast<BaseTile*>(b->GetTileObject(r, c));
            if (!t || !t->diagonalPriority || !t->canBeMoved) continue;
            if (t->state != BaseTile::STATE_ACTIVE || t->isBeingDestroyed) return false;
            if (b->ValidTilePos(r + 1, c) && !b->TileAt(r + 1, c)) return false;
            // Take a heavy tile at (3, 2) with (4, 2) filled and (4, 1) empty. It makes the board
            // unstable while hasSlided is false; once it has slid, the open diagonal no longer
            // counts, though an empty cell straight below still would.
            if (!t->hasSlided) {
                if (b->ValidTilePos(r + 1, c - 1) && !b->TileAt(r + 1, c - 1)) return false;
                if (b->ValidTilePos(r + 1, c + 1) && !b->TileAt(r + 1, c + 1)) return false;
            }
        }
    }
    return true;
}

// A separate question from IsBoardStable, which doesn't look at teleportingTile. The scan ends at
// the first tile that has it set.
bool BaseBoard::AreTilesTeleporting() const {
    const Board* b = board.get();
    if (!b) return false;
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows() - 1;
    for (int r = top; r <= bottom; ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (auto* t = dynamic_cast<BaseTile*>(b->GetTileObject(r, c)); t && t->teleportingTile) return true;
    return false;
}
