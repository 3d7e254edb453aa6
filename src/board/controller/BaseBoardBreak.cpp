// Breaking tiles, the effect queue, scores and goal routing of the board controller.
#include <algorithm>
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/FloatingText.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/text/Locale.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/WheelTile.h"
#include "board/level/LevelData.h"
#include "board/look/BigFloatingText.h"
#include "board/look/BoardVisuals.h"
#include "board/objects/SpreadableSlot.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/objects/effects/TemporarySubstitutionEffect.h"
#include "effects/ButterflyTrail.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Compares by address, so two Refs count as the same entry when they hold the same effect object,
// whatever its state.
bool Contains(const std::vector<Ref<TileEffect>>& list, const TileEffect* e) {
    return std::any_of(list.begin(), list.end(), [e](const Ref<TileEffect>& r) { return r.get() == e; });
}

// The HasInstance test comes first so that a missing audio manager means silence; an empty clip is
// likewise skipped.
void PlaySfx(const AudioClipPtr& clip, bool force) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, force, 1);
}
}  // namespace

// Answers -1 for an empty list, which BreakTile takes as "play nothing", and 0 for a single clip
// without drawing a random number.
int BaseBoard::BreakSoundIndex(int clipCount) {
    if (clipCount <= 0) return -1;
    if (clipCount == 1) return 0;
    return Random::Range(0, clipCount - 1);
}

// Breaks one tile and passes the hit on to its surroundings. With fake set, the attached effect,
// the tile and its butterfly stay as they are, yet neighbours are still hit, the slot still
// spreads and the sound still plays. With destroy unset, the effect is still queued and the
// butterfly still flies off, but the tile itself is not destroyed.
void BaseBoard::BreakTile(BaseTile* t, bool destroyBlockers, bool destroyPaws, bool fake, bool destroy,
                          bool destroyPumpkins, bool destroyReflectiveTile) {
    if (!t) return;
    if (!fake) {
        if (TileEffect* effect = t->attachedEffect.get()) {
            // The effect has to be queued before the tile lets go of it, because the queue takes
            // its own Ref. A substitution effect is not queued by that call and goes back to its
            // pool instead.
            AddEffectToTrigger(effect, t->TileColor());
            if (auto* sub = dynamic_cast<TemporarySubstitutionEffect*>(effect)) sub->ReturnToObjectPool();
            t->attachedEffect.reset();
        }
    }
    GridCoord cell = t->GridPos;
    t->Selected(false);

    BoardObjectKind kind = t->Kind();
    // Tiles of other kinds neither spread a slot nor hit their neighbours. The slot spreads first,
    // while the tile still stands in its cell.
    if (kind == BoardObjectKind::NormalTile || kind == BoardObjectKind::BlinkingTile || kind == BoardObjectKind::MysteryTile) {
        SpreadSpreadableSlot(t);
        TileColors c = t->TileColor();
        // The hit reaches the four cells that share an edge, not the diagonals: a tile at row 3,
        // column 4 hits (2, 4), (4, 4), (3, 3) and (3, 5). The broken tile's colour goes along for
        // the mirrors.
        DestroyNearBlockers(cell.row - 1, cell.col, c, destroyBlockers, destroyPaws, destroyPumpkins, destroyReflectiveTile);
        DestroyNearBlockers(cell.row + 1, cell.col, c, destroyBlockers, destroyPaws, destroyPumpkins, destroyReflectiveTile);
        DestroyNearBlockers(cell.row, cell.col - 1, c, destroyBlockers, destroyPaws, destroyPumpkins, destroyReflectiveTile);
        DestroyNearBlockers(cell.row, cell.col + 1, c, destroyBlockers, destroyPaws, destroyPumpkins, destroyReflectiveTile);
    }
    if (auto* mirror = dynamic_cast<ReflectiveTile*>(t); mirror && destroyReflectiveTile) mirror->Reflect(TileColors::Blue);

    if (auto* bomb = dynamic_cast<ColorBombTile*>(t)) {
        // Detonated by the level controller after the turn's other effects.
        lateColorBombs.push_back(Ref<ColorBombTile>(bomb));
        // A colour bomb leaves here, so the destroy step, the butterfly and the break sound below
        // do not apply to it. The Ref in lateColorBombs keeps it reachable until its turn comes.
        bomb->Activate();
        return;
    }

    if (!fake && destroy) t->TriggerDestroy(false);
    if (!fake) {
        // When destroy is set, TriggerDestroy has already run, so the tile's butterfly and
        // tileScore must still be readable after that call. The butterfly moves to the shared
        // container so that it no longer hangs under the tile.
        if (GameObject* butterfly = t->DetachButterfly()) {
            if (Transform* container = butterflyContainer.get()) butterfly->transform()->SetParent(container, true);
            if (auto* sr = butterfly->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
            DestroyButterfly(butterfly, !destroyBlockers);
            AddTileScore(t->tileScore);
        }
    }
    const auto& clips = AudioManager::SoundList->tile_removed_sfx;
    int pick = BreakSoundIndex(static_cast<int>(clips.size()));
    if (pick >= 0) PlaySfx(clips[static_cast<size_t>(pick)], false);
}

// Applies one hit to the tile at a cell, where each flag opens its own kinds and a kind whose flag
// is unset ignores the hit. Wheels share the breakers flag and are activated, not destroyed. The
// colour matters to mirrors alone.
void BaseBoard::DestroyNearBlockers(int row, int col, TileColors tileColor, bool breakers, bool spreaders, bool pumpkins,
                                    bool destroyReflectiveTile) {
    Board* b = board.get();
    BaseTile* tile = b ? b->TileAt(row, col) : nullptr;
    if (!tile) return;
    if (breakers && dynamic_cast<BlockerBreakTile*>(tile)) tile->TriggerDestroy(false);
    if (spreaders && dynamic_cast<SpreaderTile*>(tile)) tile->TriggerDestroy(false);
    if (pumpkins && dynamic_cast<PumpkinTile*>(tile)) tile->TriggerDestroy(false);
    if (breakers)
        if (auto* wheel = dynamic_cast<WheelTile*>(tile)) wheel->Activate();
    if (destroyReflectiveTile)
        if (auto* mirror = dynamic_cast<ReflectiveTile*>(tile)) mirror->Reflect(tileColor);
}

// Accepts line destroyers and ignores other effects, null included. One that has fired, or that
// waits in tempEffectsToTrigger, is left alone, which keeps effects that hit each other from
// queueing without end.
void BaseBoard::AddEffectToTrigger(TileEffect* t, TileColors color) {
    auto* lde = dynamic_cast<LineDestroyEffect*>(t);
    if (!lde || lde->isTriggered) return;
    if (Contains(tempEffectsToTrigger, t)) return;
    if (color == TileColors::None) Debug::LogError("Line destroyer triggered without color info");
    // Both calls come before the duplicate test below, so an effect already in the queue takes the
    // colour of its latest hit. A None colour is logged above but still queued.
    lde->Prepare();
    lde->SetTileColor(color);
    // A set: an effect is queued once however often its tile is hit.
    std::erase_if(effectsToTrigger, [](const Ref<TileEffect>& r) { return !r; });
    if (!Contains(effectsToTrigger, t)) effectsToTrigger.push_back(Ref<TileEffect>(t));
}

// Sends a freed butterfly to its target on a pooled trail, which then holds it. Without a trail
// the butterfly is destroyed at once, so it cannot be left behind on the board.
void BaseBoard::DestroyButterfly(GameObject* butterfly, bool halfParticleCount) {
    if (!butterfly) return;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    Vector3 from = butterfly->transform()->position();
    GameObject* trailGo = pools && pools->GetPool(PoolId::ButterflyTrail)
                              ? pools->Spawn(PoolId::ButterflyTrail, from, Vector3(0, 0, 0), true)
                              : nullptr;
    ButterflyTrail* trail = trailGo ? trailGo->GetComponent<ButterflyTrail>() : nullptr;
    if (!trail) {
        Destroy(butterfly);
        return;
    }
    trail->transform()->SetPosition(from);
    if (Transform* holder = trail->butterflyContainer.get()) butterfly->transform()->SetParent(holder, true);
    butterfly->transform()->localScale = butterfly->transform()->localScale * 0.5f;
    if (auto* sr = butterfly->GetComponent<SpriteRenderer>()) sr->color = Color::white();
    trail->butterfly = Ref<GameObject>(butterfly);

    BoardVisuals* v = boardVisuals.get();
    // With no target on show the butterfly's own position stands in, so the x and y of the
    // direction below are zero and the trail is not turned.
    Vector3 target = v && v->butterflyTargetCurrentPos ? v->butterflyTargetCurrentPos->position() : from;
    target.z -= 2;
    trail->StartMoving(target, halfParticleCount, true, 1.5f);
    Vector3 dir = target - from;
    // The angle is measured from the x axis and the trail's picture points up, hence the 90
    // degrees taken off: a target straight above gives 90 - 90 = 0, one straight to the right
    // gives 0 - 90 = -90.
    if (dir.x != 0 || dir.y != 0)
        trail->transform()->SetWorldRotationZ(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.0f);
}

void BaseBoard::AddWishMagicScore(int score) {
    if (levelData && levelData->winConditionWishMagic) levelData->winConditionWishMagic->AddScore(score);
}

void BaseBoard::AddSpreadbaleSlotScoreScore(int score) {
    if (levelData && levelData->winConditionSpreadableSlot) levelData->winConditionSpreadableSlot->AddScore(score);
}

void BaseBoard::SpawnTileScoreText(Vector3 tilePos, int score, Color c) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools || !pools->GetPool(PoolId::FloatingText)) return;
    GameObject* go = pools->Spawn(PoolId::FloatingText, Vector3(tilePos.x, tilePos.y, -10), Vector3(0, 0, 0), true);
    if (!go) return;
    go->transform()->localScale = transform()->localScale;
    if (auto* text = go->GetComponent<FloatingText>()) text->StartAnim(std::to_string(score), c);
}

void BaseBoard::SpawnBigFloatingText(const std::string& str) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools || !pools->GetPool(PoolId::BigFloatingText)) return;
    BoardVisuals* v = boardVisuals.get();
    Vector3 at = (v ? v->BoardCenter() : transform()->position()) + Vector3(0, 0, -4);
    // The single copy: while it shows, the next word is dropped.
    GameObject* go = pools->Spawn(PoolId::BigFloatingText, at, Vector3(0, 0, 0), false);
    if (!go) return;
    if (auto* big = go->GetComponent<BigFloatingText>()) {
        big->SetString(Locale::GetString(str, false));
        big->Activate();
    }
    PlaySfx(AudioManager::SoundList->positive_text_appear_sfx, true);
}

// With trapped_only set, tile goals other than the trapped one are passed over. The current deed
// hears of the object in both cases and gets the flag to decide for itself.
void BaseBoard::OnBoardObjectSpawned(BoardObject* t, bool trapped_only) {
    if (!t || !levelData) return;
    for (auto& goal : levelData->winConditionsTiles)
        if (!trapped_only || goal->tileType == BoardObjectKind::TrappedTile) goal->OnTileSpawned(t);
    if (Deed* deed = levelData->CurrentDeed()) deed->OnTileSpawned(t, trapped_only);
}

void BaseBoard::CheckSpreadableSlot(BaseTile* t) {
    if (t) CheckSpreadableSlot(t->GridPos.row, t->GridPos.col);
}

void BaseBoard::CheckSpreadableSlot(int r, int c) {
    Board* b = board.get();
    BoardObject* slot = b ? b->SlotObjectAt(r, c) : nullptr;
    // The flag is raised here and not lowered, so one spreadable slot among the checked cells is
    // enough. SpreadSpreadableSlot does nothing until it is set, so the check must run before the
    // tiles are broken.
    if (slot && slot->Kind() == BoardObjectKind::SpreadableSlot) spread_slots = true;
}

void BaseBoard::SpreadSpreadableSlot(BaseTile* t) {
    Board* b = board.get();
    if (!t || !spread_slots || !b) return;
    int row = t->GridPos.row, col = t->GridPos.col;
    // The old slot is fetched before the new one is spawned on the same cell, since it is still
    // needed for the destroy and the goal report at the end. Slots other than normal ones do not
    // turn.
    BoardObject* old = b->SlotObjectAt(row, col);
    if (!old || old->Kind() != BoardObjectKind::NormalSlot) return;
    SpreadableSlot* spread = SpawnTileSlot<SpreadableSlot>(row, col, TileColors::None);
    if (spread) spread->Spread();
    AddSpreadbaleSlotScoreScore(1);
    Destroy(old->gameObject());
    OnBoardObjectDestroyed(old);
}

// Draws a random column and asks the level's spawner what it would drop there, so the colour is
// one the level can produce. A type beyond tileTranslate, or no level or board, answers None.
TileColors BaseBoard::GetSomeValidColor() {
    int cols = board ? board->Cols() : 0;
    if (!levelData || cols <= 0) return TileColors::None;
    int type = static_cast<int>(levelData->tileSpawner.getNormalTileAt(Random::Range(0, cols)));
    if (type < 0 || type >= static_cast<int>(tileTranslate.size())) return TileColors::None;
    return tileTranslate[static_cast<size_t>(type)];
}

// The effect comes back placed and tied to the board but not attached to a tile; that is left to
// the caller. Null means the pool gave nothing.
TemporarySubstitutionEffect* BaseBoard::SpawnTemporarySubstitutionEffect(int row, int col) {
    // A scene that names no substitution template still gets the pool, from the effect's own.
    GameObject* go = EffectPools::Spawn(PoolId::TemporarySubstitutionEffect, Vector3(0, 0, 0), Vector3(0, 0, 0), this);
    auto* e = go ? go->GetComponent<TemporarySubstitutionEffect>() : nullptr;
    if (!e) return nullptr;
    if (Board* b = board.get()) e->transform()->localPosition = b->GetLocalPos(row, col, 0);
    e->GridPos = GridCoord(row, col);
    e->board = board;
    e->baseBoard = Ref<BaseBoard>(this);
    return e;
}
