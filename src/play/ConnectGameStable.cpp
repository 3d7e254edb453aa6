// The stable-board wait, the only place where tiles fall and the board refills, and the
// reshuffle of a board that offers no move.
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/text/Locale.h"
#include "board/kinds/PrinceTile.h"
#include "board/objects/ColorSlot.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "ui/UIManager.h"

namespace {
// Clears the running flag however the wait ends (done, or its routine stopped), so a stopped
// wait can never hold every later one forever.
struct StableWaitFlag {
    Ref<ConnectGame> game;
    ~StableWaitFlag() {
        if (ConnectGame* g = game.get()) g->waitForStableBoardRunning = false;
    }
};
}  // namespace

Routine ConnectGame::WaitForStableBoard() {
    // Someone else steps the board already: this one ends at once and its caller goes on
    // while the first keeps stepping.
    if (waitForStableBoardRunning) co_return;
    waitForStableBoardRunning = true;
    StableWaitFlag flag{Ref<ConnectGame>(this)};

    if (!scrolling) UpdateHeavyTilePhysics();
    co_await EndOfFrame();
    while (!IsHeavyBoardStable()) {
        if (!scrolling) UpdateHeavyTilePhysics();
        co_await EndOfFrame();
    }
    ResetHeavyTilePhysics();
    do {
        if (!scrolling) {
            UpdateTilePhysics();
            SpawnNewTiles();
        }
        co_await EndOfFrame();
    } while (!IsBoardStable());
}

Routine ConnectGame::Reshuffle() {
    if (endSequenceRunning || !noMoreMoves()) co_return;
    if (UIManager* ui = UIManager::Instance()) ui->ShowTimedMessage(Locale::GetString("RESHUFFLE_MESSAGE"), 0.5f, nullptr, "Default");
    co_await Seconds(0.9);
    if (endSequenceRunning) co_return;
    co_await ShuffleTiles();
}

Routine ConnectGame::ShuffleTiles() {
    int tries = 0;
    shuffling = true;
    Board* b = board.get();
    // The level's end sequence never overlaps a reshuffle.
    while (b && !endSequenceRunning && tries < kMaxShuffles && noMoreMoves()) {
        std::vector<Ref<BaseTile>> tiles;
        std::vector<GridCoord> cells;
        tiles.reserve(64);
        cells.reserve(64);
        int top = b->StartActiveRows();
        for (int r = top + b->ActiveRows() - 1; r >= top; --r)
            for (int c = 0; c < b->Cols(); ++c) {
                BaseTile* t = b->TileAt(r, c);
                if (!t || !t->canBeMoved || !t->canBeMatched || dynamic_cast<PrinceTile*>(t)) continue;
                tiles.emplace_back(t);
                cells.emplace_back(r, c);
            }
        // Each draw is swapped with the first cell, as the board has always shuffled.
        for (size_t n = cells.size(); n > 1; --n) {
            size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(n)));
            std::swap(cells[k], cells[0]);
        }

        Vector3 startScale = tiles.empty() || !tiles[0] ? Vector3(1, 1, 1) : tiles[0]->transform()->localScale;
        for (const auto& t : tiles)
            if (t) TweenService::Scale(t->gameObject(), Vector3(0, 0, 0), 0.5f).SetEase(Ease::InQuad);
        AudioList* sounds = AudioManager::SoundList();
        if (AudioManager* audio = AudioManager::Instance(); audio && sounds) audio->PlaySfx(sounds->board_reshuffle, false, 1);
        co_await Seconds(0.51);

        b = board.get();
        if (!b) break;
        for (size_t i = 0; i < tiles.size(); ++i) {
            BaseTile* t = tiles[i].get();
            if (!t) continue;
            t->GridPos = cells[i];
            t->SnapToScreenPosition();
            b->SetTile(cells[i], t);
        }
        for (const auto& t : tiles)
            if (t) TweenService::Scale(t->gameObject(), startScale, 0.5f).SetEase(Ease::OutQuad);
        co_await Seconds(0.51);
        ++tries;
        b = board.get();
    }

    if (b) {
        b->RunOnAllTiles([b](BaseTile* t) {
            if (auto* slot = b->SlotAt<ColorSlot>(t->GridPos); slot && slot->TileColor() == t->TileColor()) slot->Break();
        });
    }
    shuffling = false;
    if (tries >= kMaxShuffles && !endSequenceRunning && noMoreMoves()) LevelLost(false);
}
