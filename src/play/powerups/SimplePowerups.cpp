/*
 * Holds five power-ups that share one life cycle: activation, ActionStarted, the effect, then
 * Finished(true). ExtraMoves and ExtraTime go through all of it inside OnActivate. The other three
 * wait in UpdatePowerup for a suitable tap, set inputDone so that later frames are ignored, and
 * leave the rest to a coroutine. Tiles and spawned objects are passed to the coroutines as Ref,
 * since either may be destroyed during a wait, and Finished has to be reached on the early exits
 * too.
 */
#include "play/powerups/SimplePowerups.h"
#include "app/audio/AudioList.h"
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/LevelData.h"
#include "board/objects/NormalTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/powerups/PowerupFx.h"

using namespace PowerupFx;

namespace {
}  // namespace

// ---- ExtraMoves, ExtraTime ----

void ExtraMoves::OnActivate() {
    UIPowerup::OnActivate();
    PlaySfx(AudioManager::SoundList->power_up_moves_sfx);
    // Without a board or level data nothing is added, yet the power-up still runs through to
    // Finished.
    if (BaseBoard* b = gameLogic.get(); b && b->levelData) b->levelData->loseConditionMoves.AddAmount(5);
    ActionStarted();
    Finished(true);
}

void ExtraTime::OnActivate() {
    UIPowerup::OnActivate();
    PlaySfx(AudioManager::SoundList->power_up_timer_sfx);
    if (BaseBoard* b = gameLogic.get(); b && b->levelData) b->levelData->loseConditionTime.AddAmount(16.0f);
    ActionStarted();
    Finished(true);
}

// ---- WishMagic ----

void WishMagic::OnActivate() {
    // Cleared on each activation, as UpdatePowerup ignores taps while it is set.
    inputDone = false;
    UIInputManager::DisableScreenRotation(true);
}

void WishMagic::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!t) return;
    // Spiders and mirrors are accepted even when they are not marked as destroyable, because
    // UpdateWand has its own handling for them. A refused tap leaves inputDone false, so the
    // player can tap another tile.
    if (!t->canBeDestroyed && !dynamic_cast<SpiderTile*>(t) && !dynamic_cast<ReflectiveTile*>(t)) return;
    inputDone = true;
    PlaySfx(AudioManager::SoundList->power_up_wishmagictile_sfx);
    GameObject* wand = Spawn(wandPrefab, Pos(t) + Vector3(0, 0, -5));
    ActionStarted();
    StartRoutine(UpdateWand(Ref<GameObject>(wand), Ref<BaseTile>(t)), "UpdateWand");
}

Routine WishMagic::UpdateWand(Ref<GameObject> wand, Ref<BaseTile> tile) {
    co_await Seconds(0.05f);
    if (GameObject* w = wand.get())
        for (Transform* c : w->transform()->children())
            if (auto* ps = c->gameObject()->GetComponentInChildren<ParticleSystem>(true)) {
                // Only the first child that has a particle system is played.
                ps->Play();
                break;
            }
    co_await Seconds(0.65f);
    BaseBoard* board = gameLogic.get();
    // Taken before the strike, to tell afterwards whether the tile scored by itself. If the total
    // was 500 and still reads 500, the tile's score is added below; if it reads 560, it is not.
    const int scoreBefore = board && board->levelData ? board->levelData->totalScore : 0;
    if (BaseTile* t = tile.get(); t && board) {
        // The kinds that react instead of breaking are tested first; only a tile that is none of
        // them reaches BreakTile.
        if (auto* p = dynamic_cast<PumpkinTile*>(t)) {
            p->Puff();
        } else if (auto* c = dynamic_cast<Coach*>(t)) {
            c->SubstractConnections(1);
        } else if (auto* m = dynamic_cast<ReflectiveTile*>(t)) {
            m->Reflect(TileColors::Blue);
        } else {
            // Cut down before the break, so that a blocker with 3 hit points or a trap with a
            // count of 2 meets the single BreakTile call with 1 left.
            if (auto* b = dynamic_cast<BlockerBreakTile*>(t)) b->hitPoints = 1;
            if (auto* tr = dynamic_cast<TrappedTile*>(t)) tr->trapCount = 1;
            if (t->canBeDestroyed || dynamic_cast<SpiderTile*>(t)) board->BreakTile(t, false, false, false, true, false, false);
        }
    }
    // The Ref is read again because the strike may have removed the tile; then there is neither a
    // score text nor a score added here.
    if (BaseTile* t = tile.get(); t && board) {
        board->SpawnTileScoreText(Pos(t), t->tileScore, t->tileScoreColor);
        // A tile the wave broke has scored itself; one it only struck (a mirror, a pumpkin,
        // a coach) is scored here, so no tile counts twice.
        const bool scored = board->levelData && board->levelData->totalScore != scoreBefore;
        if (!scored) board->AddTileScore(t->tileScore);
    }
    Vector3 at = wand ? wand->transform()->position() : Pos(tile.get());
    Ref<GameObject> puff(Spawn(puffPrefab, at));
    PlayFirstParticles(puff.get());
    // The fade takes the same 0.5 s as the wait below, so the wand is removed once it is
    // invisible.
    if (GameObject* w = wand.get()) TweenService::Alpha(w, 0, 0.5f);
    co_await Seconds(0.5f);
    Kill(wand.get());
    co_await Seconds(0.1f);
    Kill(puff.get());
    Finished(true);
}

// ---- Butterfly ----

void Butterfly::OnActivate() {
    UIPowerup::OnActivate();
    UIInputManager::DisableScreenRotation(true);
}

void Butterfly::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!t || !t->canBeDestroyed) return;
    // Other kinds are ignored without setting inputDone, and the power-up goes on waiting for a
    // tap.
    if (!Exactly(t, BoardObjectKind::NormalTile) && !Exactly(t, BoardObjectKind::BlinkingTile) &&
        !Exactly(t, BoardObjectKind::TrappedTile) && !Exactly(t, BoardObjectKind::ColorBombTile))
        return;
    inputDone = true;
    PlaySfx(AudioManager::SoundList->power_up_butterflytile_sfx);
    ActionStarted();
    StartRoutine(SpawnAndDetonateColorBomb(Ref<BaseTile>(t)), "SpawnAndDetonateColorBomb");
}

Routine Butterfly::SpawnAndDetonateColorBomb(Ref<BaseTile> tile) {
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    BaseTile* t = tile.get();
    if (!game || !t) {
        Finished(true);
        co_return;
    }
    // A tapped colour bomb is not replaced by a new one: it is removed, and the routine waits
    // until the whole board has been cleared before it finishes.
    if (dynamic_cast<ColorBombTile*>(t)) {
        Destroy(t->gameObject());
        co_await game->DestroyAllTiles();
        Finished(true);
        co_return;
    }
    // Counts the directions of a line effect on the tile, to be handed on to the bomb: 1 for
    // horizontal or vertical, 2 for both, 0 without such an effect.
    int n = 0;
    if (auto* lde = dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get())) {
        n = (lde->horizontal ? 1 : 0) + (lde->vertical ? 1 : 0);
        lde->ReturnToObjectPool();
        // The effect goes back to its pool and the tile lets go of it before the break, so
        // BreakTile finds no line effect to set off here.
        t->attachedEffect.reset();
    }
    if (auto* tr = dynamic_cast<TrappedTile*>(t)) {
        // Both fields have to be set before BreakTile below, which works on the tile as it stands
        // at that moment.
        tr->spawnTile = false;
        tr->trapCount = 1;
    }
    // Colour and cell are read while the tile is still whole; they become the bomb's target and
    // its place.
    const TileColors color = t->TileColor();
    const GridCoord cell = t->GridPos;
    game->BreakTile(t, true, true, false, true, true, true);
    // The bomb itself is spawned with no colour; the tapped tile's colour goes into targetColor
    // instead.
    ColorBombTile* bomb = game->SpawnTile<ColorBombTile>(cell.row, cell.col, TileColors::None, true);
    Destroy(t->gameObject());
    if (!bomb) {
        Finished(true);
        co_return;
    }
    // Keeps the player from moving the bomb or starting a selection on it before it goes off.
    bomb->canBeMoved = false;
    bomb->canBeFirstSelection = false;
    bomb->targetColor = color;
    if (n > 0) {
        bomb->spawnLineDestroyers = true;
        bomb->lineDestroySize = n;
    }
    // Read before the break, as the bomb may no longer exist afterwards. A travel time of 0.5 s
    // makes the routine wait 0.6 s, so the projectiles have time to arrive before Finished.
    const float travel = bomb->projectileTravelTime;
    game->BreakTile(bomb, false, false, false, false, false, true);
    co_await Seconds(travel + 0.1f);
    Finished(true);
}

// ---- Arrows ----

void Arrows::OnActivate() {
    UIPowerup::OnActivate();
    UIInputManager::DisableScreenRotation(true);
}

void Arrows::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!PlainTile(t)) return;
    // The tapped tile stays selected until its own SpawnLineDestroyer turns this off about 1.5 s
    // later.
    t->Selected(true);
    inputDone = true;
    ActionStarted();
    StartRoutine(UpdateArrows(Ref<BaseTile>(t)), "UpdateArrows");
}

BaseTile* Arrows::GetRandomTile(BaseTile* t1, BaseTile* t2) const {
    BaseBoard* game = gameLogic.get();
    Board* b = game ? game->board.get() : nullptr;
    if (!b || b->ActiveRows() <= 0 || b->Cols() <= 0) return nullptr;
    const int top = b->StartActiveRows(), rows = b->ActiveRows(), cols = b->Cols();
    const int r0 = top + Random::Range(0, rows), c0 = Random::Range(0, cols);
    for (int k = 0; k < rows * cols; ++k) {
        // Wraps round the active cells from a random start. With 3 rows of 4 columns and a start
        // at row offset 2, column 2, k = 2 gives 12 % 12 = 0 and the search goes on from the first
        // active cell. Null comes back only after a full round without a match.
        int idx = ((r0 - top) * cols + c0 + k) % (rows * cols);
        BaseTile* t = b->TileAt(top + idx / cols, idx % cols);
        if (!t || !Exactly(t, BoardObjectKind::NormalTile) || t->attachedEffect || t == t1 || (t2 && t == t2)) continue;
        return t;
    }
    return nullptr;
}

Color Arrows::CrackTint(TileColors c) {
    switch (c) {
        case TileColors::Orange: return Color(0.965f, 0.804f, 0.098f, 1);
        case TileColors::Red: return Color(0.973f, 0.224f, 0.306f, 1);
        case TileColors::Purple: return Color(0.82f, 0.333f, 0.941f, 1);
        case TileColors::Green: return Color(0.082f, 0.82f, 0.035f, 1);
        case TileColors::Blue: return Color(0.243f, 0.694f, 0.988f, 1);
        // Colours without a case of their own, None among them, give white.
        default: return Color(1, 1, 1, 1);
    }
}

Routine Arrows::UpdateArrows(Ref<BaseTile> tile) {
    // Both extra targets are chosen before the first shot, and the second pick is told of the
    // first so that they differ. Either may be null on a sparse board; its shot is then left out,
    // but the waits stay the same.
    BaseTile* t1 = GetRandomTile(tile.get(), nullptr);
    BaseTile* t2 = GetRandomTile(tile.get(), t1);
    Ref<BaseTile> r1(t1), r2(t2);
    StartRoutine(SpawnLineDestroyer(tile), "SpawnLineDestroyer");
    co_await Seconds(0.4f);
    if (r1) StartRoutine(SpawnLineDestroyer(r1), "SpawnLineDestroyer");
    co_await Seconds(0.2f);
    if (r2) StartRoutine(SpawnLineDestroyer(r2), "SpawnLineDestroyer");
    // The shots start at 0, 0.4 and 0.6 s and attach their effect 1.0 s later. The third is
    // therefore done at 1.6 s, just before Finished at 1.65 s.
    co_await Seconds(1.05f);
    Finished(true);
}

Routine Arrows::SpawnLineDestroyer(Ref<BaseTile> tile) {
    if (!tile) co_return;
    const std::vector<AudioClipPtr>& clips = AudioManager::SoundList->arrow_powerup;
    if (!clips.empty()) PlaySfx(clips, static_cast<int>(Random::Range(0.0f, static_cast<float>(clips.size() - 1))));
    Ref<GameObject> arrow(Spawn(arrowPrefab, Pos(tile.get()) + Vector3(4, -8.6f, -15)));
    co_await Seconds(0.3f);
    // If the tile went away while the arrow was flying, only the arrow needs removing, as crack
    // and puff have not been made yet.
    if (!tile) {
        Kill(arrow.get());
        co_return;
    }
    Ref<GameObject> crack(Spawn(crackPrefab, Pos(tile.get()) + Vector3(0, 0, -11)));
    if (GameObject* c = crack.get())
        if (auto* sr = c->GetComponentInChildren<SpriteRenderer>(true)) {
            if (!sr->sharedMaterial) sr->sharedMaterial = Material::Create("Crack");
            sr->sharedMaterial->SetColor("_TintColor ", CrackTint(tile->TileColor()));
            sr->color = CrackTint(tile->TileColor());
        }
    co_await Seconds(0.2f);
    Ref<GameObject> puff(Spawn(puffPrefab, Pos(tile.get()) + Vector3(0, 0, -5.5f)));
    PlayFirstParticles(puff.get());
    co_await Seconds(0.5f);
    Kill(arrow.get());
    Kill(crack.get());
    BaseBoard* game = gameLogic.get();
    // Checked again after the waits: the tile may have gone, or may have gained an effect that
    // must not be overwritten.
    if (BaseTile* t = tile.get(); t && game && !t->attachedEffect) {
        if (LineDestroyEffect* lde = game->SpawnLineDestroyEffect(t->GridPos)) {
            const int r = Random::Range(1, 100);
            // Exactly one direction is set: a roll of 73 gives (true, false), a roll of 20 gives
            // (false, true).
            lde->SetDirections(r >= 50, r < 50);
            t->attachedEffect = Ref<TileEffect>(lde);
        }
    }
    co_await Seconds(0.5f);
    // Undoes the selection made in UpdatePowerup for the tapped tile; the two random tiles get the
    // same call.
    if (BaseTile* t = tile.get()) t->Selected(false);
    Kill(puff.get());
}
