// How the board's queued specials go off: the queued tile effects in batches, the late colour
// bombs, the whole-board clear of a double colour-bomb chain, and the close of a turn's
// breaking that lets the end check run.
#include <algorithm>
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/look/SelectionSegment.h"
#include "board/objects/effects/TileEffect.h"
#include "engine/GameObject.h"
#include "play/ConnectGame.h"

namespace {
// After the effects counted 0, 3, 6 ... the batch pauses, spreading a big batch over time.
constexpr int kEffectsPerPause = 3;
constexpr double kEffectPause = 0.1;
constexpr double kClearDelay = 0.02;
}  // namespace

Routine ConnectGame::TriggerEffects(bool glimrise) {
    tempEffectsToTrigger = effectsToTrigger;
    effectsToTrigger.clear();
    std::erase_if(tempEffectsToTrigger, [](const Ref<TileEffect>& e) { return !e; });
    if (tempEffectsToTrigger.empty()) co_return;

    AudioList* sounds = AudioManager::SoundList();
    if (AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr; audio && sounds)
        audio->PlaySfx(glimrise ? sounds->glim_rise_line_destroy_sfx : sounds->line_destroyer_activation_sfx, false, 1);

    // Effects queued while the batch fires wait in effectsToTrigger for the next call.
    std::vector<Ref<TileEffect>> batch = tempEffectsToTrigger;
    int counted = 0;
    for (const Ref<TileEffect>& ref : batch) {
        TileEffect* e = ref.get();
        if (!e) continue;
        e->Trigger();
        if (counted++ % kEffectsPerPause == 0) co_await Seconds(kEffectPause);
    }
    tempEffectsToTrigger.clear();
    co_await WaitForUnlock();
}

Routine ConnectGame::TriggerColorBombs(bool glimrise) {
    if (glimrise)
        if (Board* b = board.get())
            b->RunOnAllTiles<ColorBombTile>([this](ColorBombTile* bomb) {
                if (std::none_of(lateColorBombs.begin(), lateColorBombs.end(),
                                 [bomb](const Ref<ColorBombTile>& r) { return r.get() == bomb; }))
                    lateColorBombs.emplace_back(bomb);
            });
    if (lateColorBombs.empty()) {
        spread_slots = false;
        co_return;
    }
    std::vector<Ref<ColorBombTile>> fired = lateColorBombs;
    for (const Ref<ColorBombTile>& ref : fired) {
        ColorBombTile* bomb = ref.get();
        if (!bomb) continue;
        CheckSpreadableSlot(bomb);
        bomb->TriggerDestroy(false);
    }
    lateColorBombs.clear();
    co_await WaitForUnlock();
    spread_slots = false;
}

Routine ConnectGame::DestroyAllTiles() {
    for (const auto& ref : selectedTiles)
        if (auto* bomb = dynamic_cast<ColorBombTile*>(ref.get())) {
            // The bombs that set the board off go without breaking.
            bomb->isBeingDestroyed = true;
            Destroy(bomb->gameObject());
        }
    selectedTiles.clear();
    for (const auto& ref : selectionSegments)
        if (SelectionSegment* s = ref.get()) s->DelayedDestroy();
    selectionSegments.clear();

    std::vector<Ref<BaseTile>> tiles;
    if (Board* b = board.get())
        b->RunOnAllTiles([&tiles](BaseTile* t) {
            if (!t->IsDestroyPending()) tiles.emplace_back(t);
        });
    for (const Ref<BaseTile>& ref : tiles) {
        BaseTile* t = ref.get();
        if (!t) continue;
        if (t->canBeDestroyed) BreakTile(t, true, true, false, true, true, true);
        if (auto* coach = dynamic_cast<Coach*>(t)) coach->SubstractConnections(coach->connection_numbers);
        co_await Seconds(kClearDelay);
    }
}

void ConnectGame::OnDestroySequenceFinished(bool consumeMove) {
    finalCheck = true;
    isDestroying = false;
    CheckEndGameConditions();
    if (!spreaderDestroyedThisTurn) UpdateSpreaderTiles();
    UpdateTutorialStep();
    if (!tutorialActive) {
        StopRoutine(kHintTimer);
        RestartHintTimer();
    }
}
