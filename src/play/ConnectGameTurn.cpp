// The turn a released chain starts: the move is counted, link slots under the chain break in
// pairs, the chain's tiles break one by one with their position scores, the last cell gets
// the chain's special (or the prince collects the chain), a lasso's interior breaks, and the
// cascade of effects, colour bombs and the per-turn board kinds runs in its fixed order until
// the board is at rest; then the end check, scrolling and a reshuffle of a dead board.
#include <algorithm>
#include <set>
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "board/kinds/BlockerTile.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/EggTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/kinds/PrinceTile.h"
#include "board/level/LevelData.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/look/SelectionSegment.h"
#include "board/objects/LinkSlot.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "play/ConnectGame.h"

namespace {

// A cascade loop that keeps finding work this many times is cut, so a turn always ends.
constexpr int kMaxCascadePasses = 64;

// Compares the stored kind, not the C++ type, so a subclass that reports another kind fails here
// even where dynamic_cast would accept it. A null tile gives false, which lets the kind tests
// below take unchecked pointers.
bool IsExact(const BaseTile* t, BoardObjectKind k) { return t && t->Kind() == k; }

// Tiles a prince carries: exactly these kinds (a subclass does not count).
bool IsPathKind(const BaseTile* t) {
    return IsExact(t, BoardObjectKind::NormalTile) || IsExact(t, BoardObjectKind::BlinkingTile) ||
           IsExact(t, BoardObjectKind::TavvyTile) || IsExact(t, BoardObjectKind::ColorBombTile);
}
// Tiles that leave an egg in their own cell.
bool IsEggKind(const BaseTile* t) {
    // A ColorBombTile is missing here although IsPathKind accepts it: a prince can carry it, but a
    // chain that ends on one spawns no egg.
    return IsExact(t, BoardObjectKind::NormalTile) || IsExact(t, BoardObjectKind::BlinkingTile);
}
// Tiles whose special hatches later on a random plain tile.
bool IsTrappedKind(const BaseTile* t) {
    return IsExact(t, BoardObjectKind::TrappedTile) || IsExact(t, BoardObjectKind::Coach);
}

void PlayTurnSfx(const AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, false, 1);
}

// Top edge of the tile: where the turn's total shows.
Vector3 TopOf(const BaseTile* t) {
    Vector3 p = t->transform()->position();
    float h = 0;
    // Measures the sprite when an enabled renderer exists. Otherwise the height is taken as 1.68
    // times the vertical scale, so at scale 1 the text anchor lies 0.84 above the tile's centre.
    if (auto* sr = t->gameObject()->GetComponent<SpriteRenderer>(); sr && sr->enabled()) h = sr->bounds().size().y;
    else h = 1.68f * t->transform()->lossyScale().y;
    return p + Vector3(0, h / 2, 0);
}

// Drops references whose object is gone. Both cascade loops stop on empty lists, so a stale entry
// left in place would cost them extra passes.
void Prune(std::vector<Ref<TileEffect>>& v) { std::erase_if(v, [](const Ref<TileEffect>& e) { return !e; }); }
void Prune(std::vector<Ref<ColorBombTile>>& v) { std::erase_if(v, [](const Ref<ColorBombTile>& e) { return !e; }); }

}  // namespace

// Records the key as well as showing it. The list is cleared at the start of DestroyTiles, so it
// holds the feedback shown since the latest turn began.
void ConnectGame::ShowTurnFeedback(const std::string& key) {
    turnFeedback.push_back(key);
    SpawnBigFloatingText(key);
}

Routine ConnectGame::Settle() { co_await WaitForStableBoard(); }

// Runs as a routine across many frames, so tiles, eggs and the prince are kept as Ref and resolved
// again after a wait, when they may be gone. The raw board pointer is used only before the first
// wait; later steps ask for the board again. Input stays blocked until just before the closing
// Reshuffle.
Routine ConnectGame::DestroyTiles(bool consume) {
    // ---- opening ----
    userInputBlocked = true;
    isDestroying = true;
    turnFeedback.clear();
    cascadeCount = 0;
    // With consume false the chain still breaks, but the move counter, the drop item wait and the
    // lives stay untouched. The life is taken on the first counted move; the moved flag keeps
    // later moves from taking another.
    if (consume && levelData) {
        levelData->loseConditionMoves.RegisterMove();
        if (drop_item_wait > 0) --drop_item_wait;
        if (!moved) {
            if (UserData* ud = UserData::Instance()) ud->AddLives(-1, false, true);
            moved = true;
        }
    }

    Board* b = board.get();
    // Link slots under the chain, each once, in chain order: they break in pairs.
    std::vector<Ref<LinkSlot>> links;
    for (const auto& ref : selectedTiles) {
        BaseTile* t = ref.get();
        LinkSlot* slot = t && b ? b->SlotAt<LinkSlot>(t->GridPos) : nullptr;
        // A slot can come up twice, since a lasso lists its closing tile a second time. Counting
        // it twice would upset the pairing below.
        if (slot && std::none_of(links.begin(), links.end(), [slot](const Ref<LinkSlot>& l) { return l.get() == slot; }))
            links.emplace_back(slot);
    }
    // Rounds the count down to an even number: of five slots the first four break and the fifth
    // stays.
    for (size_t i = 0; i < links.size() - links.size() % 2; ++i)
        if (LinkSlot* s = links[i].get()) s->Break();

    SetTutorialVisuals(false);
    if (!menu_active) ResumeTimer();
    spread_slots = false;
    // Counts tiles rather than entries. A lasso repeats one tile as its last entry, so eight
    // entries give N = 7. The size must be read here, as the breaking loop empties the list.
    const int N = static_cast<int>(selectedTiles.size()) - (circularSelection ? 1 : 0);
    const bool lasso = circularSelection;
    if (N >= tilesForCrossLineDestroyer)
        if (OrinthavelCharacter* h = Heroine()) h->PlayAnim("applause");

    // The last step of the drawing, in selection order.
    GridCoord lastStep{0, 0};
    if (selectedTiles.size() >= 2) {
        BaseTile* last = selectedTiles.back().get();
        BaseTile* before = selectedTiles[selectedTiles.size() - 2].get();
        // Has to be taken before the reversal below. A step from row 4, column 2 to row 5, column
        // 2 gives (1, 0), and the zero column later makes a vertical line. For a lasso it is the
        // closing step.
        if (last && before) lastStep = GridCoord(last->GridPos.row - before->GridPos.row, last->GridPos.col - before->GridPos.col);
    }
    // Taken from the end after reversing, so the chain breaks in selection order.
    std::reverse(selectedTiles.begin(), selectedTiles.end());

    Prune(effectsToTrigger);
    // A single effect that clears both its row and its column counts as two, so it earns the
    // combine feedback alone.
    int effectCount = static_cast<int>(effectsToTrigger.size());
    if (effectCount == 1)
        if (auto* d = dynamic_cast<LineDestroyEffect*>(effectsToTrigger[0].get()); d && d->horizontal && d->vertical)
            effectCount = 2;

    int colorBombCount = 0;
    Ref<ColorBombTile> chainColorBomb;
    // The list is already reversed, so walking it backwards gives selection order, and
    // chainColorBomb ends up as the last bomb selected.
    for (auto it = selectedTiles.rbegin(); it != selectedTiles.rend(); ++it)
        if (auto* bomb = dynamic_cast<ColorBombTile*>(it->get())) {
            ++colorBombCount;
            chainColorBomb = Ref<ColorBombTile>(bomb);
        }
    // Runs before the chain's own tiles are taken. Entries that are gone by then are skipped by
    // the null check in the breaking loop.
    if (colorBombCount >= 2) co_await DestroyAllTiles();

    if (effectCount > 1) ShowTurnFeedback("FEEDBACK_COMBINE");
    else if (colorBombCount > 0) ShowTurnFeedback("FEEDBACK_BUTTERFLY");

    Ref<EggTile> newEgg, newTrappedEgg;
    Ref<PrinceTile> prince;
    int index = 0;
    int total = 0;
    Vector3 scorePos(0, 0, 0);
    std::set<const Coach*> coachesCounted;

    const int wishMagicMax = levelData ? levelData->wishMagicMax : 0;
    // Colour values start at 1 for the bonus table, so value 3 reads entry 2. Value 0, or one past
    // the table, leaves hasBonusColor false and the total is drawn in white.
    const int colorIndex = static_cast<int>(selectColor) - 1;
    const bool hasBonusColor = colorIndex >= 0 && colorIndex < static_cast<int>(scoreBonusColors.size());
    const Color bonusColor = hasBonusColor ? scoreBonusColors[static_cast<size_t>(colorIndex)] : Color::white();

    auto breakTile = [&](BaseTile* t) {
        // The caller must set tileScore first, because it is added to the total here. scorePos is
        // overwritten each time, so the total appears above the last tile broken or hit this way.
        CheckSpreadableSlot(t);
        BreakTile(t, true, true, false, true, true, true);
        total += t->tileScore;
        scorePos = TopOf(t);
    };
    auto hitTile = [&](BaseTile* t) {
        CheckSpreadableSlot(t);
        // Differs from breakTile only in BreakTile's fourth argument. It serves the opening tile
        // of a lasso, which comes round again as the last entry and may then turn into a special.
        BreakTile(t, true, true, true, true, true, true);
        total += t->tileScore;
        scorePos = TopOf(t);
    };
    // An entry the prince carries instead of it breaking; the prince himself adds his own
    // cell only at a lasso's opening and its repeated last entry.
    auto joinPath = [&](BaseTile* t, bool lassoPoint) {
        PrinceTile* p = prince.get();
        if (!p) return;
        if (t == p) {
            if (lassoPoint) p->AddToPath(t->GridPos);
            return;
        }
        // A carried tile is neither broken nor added to the total here. Kinds outside IsPathKind
        // are left as they are: not carried and not broken.
        if (IsPathKind(t)) {
            p->AddToPath(t->GridPos);
            t->Selected(false);
        }
    };
    auto withBonusColor = [&](BaseTile* t) {
        if (hasBonusColor) t->tileScoreColor = bonusColor;
    };
    // An egg in the tile's cell, made snapped and colourless; spawnColor is set by the caller.
    auto spawnEgg = [&](BaseTile* t) -> EggTile* {
        GridCoord cell = t->GridPos;
        return SpawnTile<EggTile>(cell.row, cell.col, TileColors::None, true);
    };
    // The egg of a trapped kind waits hidden; the tile keeps its cell.
    auto spawnTrappedEgg = [&](BaseTile* t) -> EggTile* {
        EggTile* egg = spawnEgg(t);
        // Spawning the egg in the tile's own cell would displace the tile on the board, so the
        // cell is given back to it. The egg stays inactive until the end of the turn.
        if (Board* bd = board.get()) bd->SetTile(t->GridPos, t);
        if (egg) egg->gameObject()->SetActive(false);
        return egg;
    };

    // ---- breaking the chain ----
    while (!selectedTiles.empty()) {
        // Popping first makes lastEntry true exactly when nothing remains. An entry whose tile is
        // gone is skipped without a delay and without advancing index, so the next living tile
        // takes its score step and segment.
        Ref<BaseTile> ref = selectedTiles.back();
        selectedTiles.pop_back();
        BaseTile* t = ref.get();
        if (!t) continue;
        const bool lastEntry = selectedTiles.empty();

        // Only the first prince met takes over. Tiles before him have broken already; from here on
        // the chain is collected into his path, which is cleared of earlier cells.
        if (auto* p = dynamic_cast<PrinceTile*>(t); p && !prince) {
            prince = Ref<PrinceTile>(p);
            p->ClearPath();
        }
        // The set makes a coach count once even when a lasso lists it twice. He is charged the
        // whole chain length N, not one per entry.
        if (auto* coach = dynamic_cast<Coach*>(t); coach && !coachesCounted.count(coach)) {
            coachesCounted.insert(coach);
            coach->SubstractConnections(N);
        }
        // Past the end of the table the last value repeats: with five values, index 2 takes the
        // third and index 7 takes the fifth. The branches below may replace this score with a
        // special one.
        t->tileScore = scoreValues[static_cast<size_t>(std::min<int>(index, static_cast<int>(scoreValues.size()) - 1))];

        // Applies only when the chain is long enough for a special. In a shorter lasso the opening
        // tile breaks like the others, and its repeat at the end does nothing unless a prince adds
        // the cell to his path.
        if (index == circularSelectionBase && lasso && N >= tilesForLineDestroyer) {
            // The lasso's opening: hit, kept for the special its closing makes.
            if (prince) joinPath(t, true);
            else hitTile(t);
        } else if (!lastEntry) {
            if (prince) joinPath(t, false);
            else breakTile(t);
        } else if (N < tilesForLineDestroyer) {
            if (!lasso) {
                if (prince) joinPath(t, false);
                else breakTile(t);
            } else if (prince) {
                joinPath(t, true);
            }
        } else if (N < tilesForFullLineDestroyer || wishMagicMax < 3) {
            // A line or cross special.
            const bool cross = N >= tilesForCrossLineDestroyer && wishMagicMax >= 2;
            // wishMagicMax limits the reward whatever the length: below 1 there is no special, 1
            // allows a line, 2 a cross and 3 a colour bomb. A chain long enough for a bomb
            // therefore lands in this branch when the limit is 2 and makes a cross, scoring both
            // bonuses.
            const int special = lineDestroyScore + (cross ? crossDestroyScore : 0);
            // Only an unchanged column counts as vertical, so a diagonal step such as (1, 1) gives
            // a horizontal line.
            const bool vertical = lastStep.col == 0;
            const bool normalFamily = dynamic_cast<NormalTile*>(t) != nullptr;
            auto setPrinceFlags = [&](PrinceTile* p) {
                p->vertival_line_destroyer = cross || vertical;
                p->horizontal_line_destroyer = cross || !vertical;
            };
            // Without a permitted special, or when the last tile is not of the NormalTile family,
            // the tile still earns the special score but leaves nothing behind.
            if (wishMagicMax < 1 || !normalFamily) {
                t->tileScore = special;
                if (prince) joinPath(t, lasso);
                else breakTile(t);
            } else if (!IsPathKind(t) && !dynamic_cast<PrinceTile*>(t) && !IsExact(t, BoardObjectKind::TrappedTile) &&
                       !IsExact(t, BoardObjectKind::Coach)) {
                // The remaining NormalTile kinds break plainly and keep the score of their step in
                // the chain.
                breakTile(t);
            } else if (prince && t == prince.get()) {
                setPrinceFlags(prince.get());
                if (lasso) prince->AddToPath(t->GridPos);
            } else if (prince) {
                prince->AddToPath(t->GridPos);
                t->Selected(false);
                t->tileScore = special;
                withBonusColor(t);
                setPrinceFlags(prince.get());
            } else {
                t->Selected(false);
                t->tileScore = special;
                withBonusColor(t);
                EggTile* egg = nullptr;
                if (IsEggKind(t)) {
                    // The egg is made before the tile breaks, while its cell and colour can still
                    // be read. newEgg hatches soon after the chain; newTrappedEgg waits until both
                    // cascade loops have ended.
                    egg = spawnEgg(t);
                    if (egg) {
                        egg->spawnColor = t->TileColor();
                        newEgg = Ref<EggTile>(egg);
                    }
                } else if (IsTrappedKind(t)) {
                    egg = spawnTrappedEgg(t);
                    if (egg) {
                        egg->spawnColor = t->TileColor();
                        newTrappedEgg = Ref<EggTile>(egg);
                    }
                }
                breakTile(t);
                if (egg) {
                    egg->SetDirections(cross || vertical, cross || !vertical);
                    if (cross) ShowTurnFeedback("FEEDBACK_10_TILES");
                }
                PlayTurnSfx(AudioManager::SoundList->line_destroyer_spawn_sfx);
            }
        } else {
            // A colour bomb.
            const int special = lineDestroyScore + crossDestroyScore + butterflyDestroyScore;
            if (prince) {
                if (t == prince.get()) {
                    prince->vertival_line_destroyer = false;
                    prince->horizontal_line_destroyer = false;
                    prince->butterfly = true;
                    if (lasso) prince->AddToPath(t->GridPos);
                } else if (IsPathKind(t)) {
                    prince->AddToPath(t->GridPos);
                    t->Selected(false);
                    t->tileScore = special;
                    withBonusColor(t);
                    if (IsEggKind(t)) {
                        prince->vertival_line_destroyer = false;
                        prince->butterfly = true;
                    }
                }
            } else {
                if (IsEggKind(t)) {
                    if (EggTile* egg = spawnEgg(t)) newEgg = Ref<EggTile>(egg);
                } else if (IsTrappedKind(t)) {
                    if (EggTile* egg = spawnTrappedEgg(t)) newTrappedEgg = Ref<EggTile>(egg);
                }
                t->tileScore = special;
                withBonusColor(t);
                t->Selected(false);
                breakTile(t);
                ShowTurnFeedback("FEEDBACK_15_TILES");
            }
        }

        // An open chain of five tiles has four segments, indices 0 to 3; a lasso of five has a
        // fifth that closes it. The repeated last entry of a lasso has index N and no segment of
        // its own.
        if (index < N - 1 || (lasso && index < N))
            if (index < static_cast<int>(selectionSegments.size()))
                if (SelectionSegment* s = selectionSegments[static_cast<size_t>(index)].get()) s->DelayedDestroy();
        ++index;
        co_await Seconds(tileBreakDelay);
    }

    // ---- end of the chain ----
    if (total > 0) SpawnTileScoreText(scorePos, total, bonusColor);
    selectionSegments.clear();
    UpdateSelectionHighlight();
    if (lasso) {
        co_await Seconds(lassoDelay);
        // Walks a copy, so changes to tilesInsideLast while tiles break cannot disturb the loop.
        // These tiles do not go into the total shown above.
        std::vector<Ref<BaseTile>> inside = tilesInsideLast;
        for (const Ref<BaseTile>& ref : inside) {
            BaseTile* t = ref.get();
            if (!t) continue;
            // The flag is raised just before BreakTile, so being enclosed is what opens a
            // KestrowTile to breaking here.
            if (dynamic_cast<KestrowTile*>(t)) t->canBeDestroyed = true;
            if (levelData && levelData->winConditionLasso && !dynamic_cast<BlockerTile*>(t))
                levelData->winConditionLasso->OnLassoCompleted();
            if (!t->isBeingDestroyed) t->StopPulsing();
            BreakTile(t, true, true, false, true, true, true);
            // An enclosed coach loses one connection, against N for a coach that is part of the
            // chain.
            if (auto* coach = dynamic_cast<Coach*>(t)) coach->SubstractConnections(1);
        }
        co_await Seconds(lassoDelay);
    }
    tilesInsideLast.clear();
    circularSelection = false;
    spread_slots = false;

    // ---- the cascade ----
    co_await TriggerEffects(false);
    // The egg takes its cell again before hatching, since the break and the first round of effects
    // have run since it was spawned there.
    if (EggTile* egg = newEgg.get()) {
        if (Board* bd = board.get()) bd->SetTile(egg->GridPos, egg);
        egg->Hatch();
        co_await WaitForUnlock();
    }
    if (prince) {
        co_await UpdatePrince(prince);
        // A prince carries the bomb instead of breaking it, so it is queued for Loop A if it still
        // exists after his walk. Without a prince nothing is queued here.
        if (ColorBombTile* bomb = chainColorBomb.get()) lateColorBombs.emplace_back(bomb);
    }
    co_await UpdateDeer();
    co_await Settle();
    BreakEffectsUnderDropItems();
    co_await WaitForUnlock();

    // Loop A: effects, stags and colour bombs until nothing is left to go off.
    cascadeCount = 1;
    // The exit test comes last, so one pass always runs. Each round settles the board before the
    // next step, as falling tiles change what lies where. New effects or bombs left in either list
    // cause another pass.
    while (true) {
        co_await TriggerEffects(false);
        co_await UpdateDeer();
        co_await Settle();
        BreakEffectsUnderDropItems();
        co_await WaitForUnlock();
        co_await TriggerColorBombs(false);
        co_await UpdateDeer();
        co_await Settle();
        BreakEffectsUnderDropItems();
        Prune(effectsToTrigger);
        Prune(lateColorBombs);
        if (effectsToTrigger.empty() && lateColorBombs.empty()) break;
        // Gives up after 64 passes with a warning; the turn then carries on with Loop B rather
        // than being abandoned.
        if (cascadeCount >= kMaxCascadePasses) {
            Debug::LogWarning("Turn cascade still busy after " + std::to_string(cascadeCount) + " passes; it stops");
            break;
        }
        ++cascadeCount;
    }
    // cascadeCount starts at 1 for the first pass, so this text needs at least three passes.
    if (cascadeCount > 2) ShowTurnFeedback("FEEDBACK_CASCADE");
    ChangeBlinkTileColors();
    co_await WaitForUnlock();

    // Loop B: pumpkins, effects, stags, colour bombs and spiders.
    for (int pass = 1;; ++pass) {
        // Effects and bombs run again inside this loop because pumpkins and spiders act after Loop
        // A has emptied its lists. Spiders come last, so anything they queue is seen by the exit
        // test and gets another pass. The pass counter is local and leaves cascadeCount alone.
        co_await UpdatePumpkins();
        co_await WaitForUnlock();
        co_await Settle();
        BreakEffectsUnderDropItems();
        co_await TriggerEffects(false);
        co_await UpdateDeer();
        co_await Settle();
        BreakEffectsUnderDropItems();
        co_await TriggerColorBombs(false);
        co_await UpdateDeer();
        co_await Settle();
        BreakEffectsUnderDropItems();
        co_await UpdateSpiders();
        co_await WaitForUnlock();
        co_await Settle();
        Prune(effectsToTrigger);
        Prune(lateColorBombs);
        if (effectsToTrigger.empty() && lateColorBombs.empty()) break;
        if (pass >= kMaxCascadePasses) {
            Debug::LogWarning("Turn board kinds still busy after " + std::to_string(pass) + " passes; they stop");
            break;
        }
    }

    CheckCoachRespawn();

    // The special of a trapped tile hatches on a random plain tile; lost when there is none.
    if (EggTile* egg = newTrappedEgg.get()) {
        BaseTile* pick = GetRandomTile(egg, TileColors::None);
        Board* bd = board.get();
        if (pick && bd) {
            // The cell is read before the plain tile is destroyed, then the egg takes it over. An
            // egg that has a colour adopts that of the replaced tile; one without stays
            // colourless.
            GridCoord cell = pick->GridPos;
            egg->GridPos = cell;
            if (egg->spawnColor != TileColors::None) egg->spawnColor = pick->TileColor();
            Destroy(pick->gameObject());
            egg->gameObject()->SetActive(true);
            egg->SnapToScreenPosition();
            bd->SetTile(cell, egg);
            egg->Hatch();
            co_await WaitForUnlock();
        } else {
            Destroy(egg->gameObject());
        }
    }

    OnDestroySequenceFinished(consume);
    co_await WaitForUnlock();

    UpdateReflectors();
    CalculateScroll();
    if (scroll_down_rows >= 1) {
        co_await Scroll(scroll_down_rows, false);
        // Reset so that the same rows are not scrolled again next turn. The board must settle once
        // more, because the stable wait moves no tiles while scrolling is set.
        scroll_down_rows = 0;
        co_await Settle();
        co_await WaitForUnlock();
    }

    // Input opens before the last routine, which returns at once if a move exists or the end
    // sequence is running.
    userInputBlocked = false;
    UIInputManager::EnableScreenRotation(true);
    co_await Reshuffle();
}
