/*
 * Setting off a bomb collects the tiles of one colour, sends an arrow at each in random order and,
 * as the arrows land, breaks those tiles or arms them with line destroyers. TriggerDestroy locks
 * the board and starts DestructionColorBomb, which launches the arrows and starts a delayed break
 * for each. Arrows and breaks both count in lockCount, and the main sequence waits for it to fall
 * to zero before it explodes the bomb, unlocks the board and removes the bomb. The routines hold
 * Refs and read them again after a wait, since a tile or the bomb may be gone by then.
 */
#include "board/kinds/ColorBombTile.h"
#include <cmath>
#include <utility>
#include "app/fx/ObjectPoolManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/Coach.h"
#include "board/level/Board.h"
#include "board/look/TileBreakColors.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr const char* kSelectChild = "select";
constexpr const char* kSubEmitter = "SubEmitter";
constexpr const char* kHue = "_Hue";
}  // namespace

void ColorBombTile::Awake() {
    NormalTile::Awake();
    lockCount = 0;
    colorSpeed = colorSpeedNormal;
    selectEffect.reset();
    if (Transform* t = transform())
        if (Transform* s = t->Find(kSelectChild)) selectEffect = Ref<GameObject>(s->gameObject());
    // Each bomb cycles its own hue.
    if (SpriteRenderer* sr = OwnSprite(); sr && !sr->sharedMaterial) sr->sharedMaterial = Material::Create("ColorBomb");
    // Filled only when empty, so tables set beforehand stay. The order of both tables must follow
    // the colour values, because they are read at colour - 1.
    if (projectileColorSprites.empty())
        projectileColorSprites = {"Board/BombArrowOrange", "Board/BombArrowRed", "Board/BombArrowPurple",
                                  "Board/BombArrowGreen", "Board/BombArrowBlue"};
    if (projectileColors.empty())
        projectileColors = {Color::FromBytes(255, 150, 30), Color::FromBytes(235, 50, 70), Color::FromBytes(165, 85, 225),
                            Color::FromBytes(70, 200, 90), Color::FromBytes(50, 140, 240)};
    if (puffPrefab.empty()) puffPrefab = EffectPools::kColorBombPuff;
}

void ColorBombTile::Selected(bool s) {
    isSelected = s;
    if (GameObject* e = selectEffect.get()) e->SetActive(s);
    UpdateSprite();
}

void ColorBombTile::Activate() { colorSpeed = colorSpeedActivated; }

void ColorBombTile::UpdateTileVisuals() {
    if (SpriteRenderer* sr = OwnSprite(); sr && sr->sharedMaterial) sr->sharedMaterial->SetFloat(kHue, hue);
    // The step is added per call, not per second, so the cycling speed depends on how often this
    // is called.
    hue += colorSpeed;
}

const std::string* ColorBombTile::ArrowSprite(TileColors c) const {
    // Colour value 1 reads entry 0; with the five default entries, value 6 gives index 5 and so
    // null. Callers then keep the arrow's own look.
    int i = static_cast<int>(c) - 1;
    return i >= 0 && i < static_cast<int>(projectileColorSprites.size()) ? &projectileColorSprites[static_cast<size_t>(i)] : nullptr;
}

const Color* ColorBombTile::ArrowColor(TileColors c) const {
    int i = static_cast<int>(c) - 1;
    return i >= 0 && i < static_cast<int>(projectileColors.size()) ? &projectileColors[static_cast<size_t>(i)] : nullptr;
}

void ColorBombTile::TriggerDestroy(bool silent) {
    // A second call would take a second board lock and launch a second volley.
    if (isBeingDestroyed) return;
    BaseBoard* bb = baseBoard.get();
    // The colour is settled before the routine starts, because LaunchArrow and Explode read
    // targetColor and not the routine's parameter.
    if (targetColor == TileColors::None && bb) targetColor = bb->GetSomeValidColor();
    isBeingDestroyed = true;
    if (bb) {
        // Given back by the single Unlock near the end of DestructionColorBomb.
        bb->Lock();
        bb->StartRoutine(DestructionColorBomb(Ref<ColorBombTile>(this), Ref<BaseBoard>(bb), targetColor));
    } else {
        StartRoutine(DestructionColorBomb(Ref<ColorBombTile>(this), Ref<BaseBoard>(), targetColor));
    }
}

std::vector<Ref<BaseTile>> ColorBombTile::Targets(TileColors color) const {
    std::vector<Ref<BaseTile>> out;
    Board* b = board.get();
    if (!b || color == TileColors::None) return out;
    // Rows count from the first active one: a start of 3 with 9 active rows covers rows 3 to 11.
    int top = b->StartActiveRows();
    for (int r = top; r < top + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            BaseTile* t = b->TileAt(r, c);
            if (t && t != this && t->TileColor() == color && !t->Selected()) out.emplace_back(t);
        }
    return out;
}

Routine ColorBombTile::DestructionColorBomb(Ref<ColorBombTile> self, Ref<BaseBoard> bb, TileColors color) {
    if (BaseBoard* host = bb.get()) host->AddWishMagicScore(3);
    // The list is taken once. A tile that changes colour later is still hit; one that is gone or
    // already breaking is skipped in the launch loop.
    std::vector<Ref<BaseTile>> targets = self ? self->Targets(color) : std::vector<Ref<BaseTile>>{};
    // Shuffles from the back: the last of the k open places swaps with a random one from 0 to k -
    // 1. Range must leave out its upper bound, or j could run past the end. Lists of zero or one
    // tile skip the loop.
    for (size_t k = targets.size(); k >= 2; --k) {
        size_t j = static_cast<size_t>(Random::Range(0, static_cast<int>(k)));
        std::swap(targets[j], targets[k - 1]);
    }
    float travel = 0.5f, interval = 0;
    if (ColorBombTile* bomb = self.get()) {
        travel = bomb->projectileTravelTime;
        bomb->transform()->localPosition.z -= 0.1f;
        // With the default times the growth lasts (1 + 0.5) * 2 = 3 seconds, longer than the
        // launches and flights, so the bomb is still swelling when it goes.
        TweenService::Scale(bomb->gameObject(), bomb->transform()->localScale * 1.4f,
                            (bomb->destroyDuration + bomb->projectileTravelTime) * 2);
        // Ten targets with a destroyDuration of 1 launch 0.1 seconds apart. Without targets the
        // interval stays 0, which avoids a division by zero.
        if (!targets.empty()) interval = bomb->destroyDuration / static_cast<float>(targets.size());
    }
    for (const Ref<BaseTile>& ref : targets) {
        ColorBombTile* bomb = self.get();
        BaseTile* t = ref.get();
        if (!bomb) break;
        if (!t || t->isBeingDestroyed) continue;
        bomb->LaunchArrow(t);
        // The break comes one interval after the arrow lands: 0.5 + 0.1 = 0.6 seconds after launch
        // in the ten-target case.
        if (BaseBoard* host = bb.get()) host->StartRoutine(BreakDelayed(self, bb, ref, travel + interval));
        co_await Seconds(interval);
    }
    while (self && self->lockCount > 0) co_await EndOfFrame();

    // Comes before FinalDestruction, because the explosion is placed at the bomb's position.
    if (ColorBombTile* bomb = self.get()) bomb->Explode();
    // Stands outside the bomb checks, so the board is unlocked even if the bomb vanished during
    // the sequence.
    if (BaseBoard* host = bb.get()) host->Unlock();
    if (ColorBombTile* bomb = self.get()) bomb->FinalDestruction();
}

void ColorBombTile::LaunchArrow(BaseTile* t) {
    // Counted even when no arrow could be spawned, since DestroyArrowDelayed is started either way
    // and takes the count back.
    ++lockCount;
    Vector3 from = transform()->position();
    Vector3 to = t->transform()->position();
    GameObject* arrow = EffectPools::Spawn(PoolId::ColorBombArrow, Vector3(from.x, from.y, -2), Vector3(0, 0, 0), baseBoard.get());
    if (arrow) {
        // Its up direction points at the target.
        float dx = to.x - from.x, dy = to.y - from.y;
        // Turns the arrow's up axis to the target: straight right (dx 1, dy 0) gives -90 degrees,
        // straight up gives 0. With no distance there is no direction, so the spawned rotation
        // stays.
        if (dx != 0 || dy != 0) arrow->transform()->SetWorldRotationZ(std::atan2(-dx, dy) * Mathf::Rad2Deg);
        if (const std::string* s = ArrowSprite(targetColor))
            if (auto* sr = arrow->GetComponent<SpriteRenderer>()) sr->sprite = *s;
        if (const Color* c = ArrowColor(targetColor))
            if (Transform* sub = arrow->transform()->Find(kSubEmitter))
                if (auto* ps = sub->gameObject()->GetComponent<ParticleSystem>()) ps->startColor = *c;
        TweenService::Move(arrow, Vector3(to.x, to.y, -2), projectileTravelTime).SetEase(Ease::InCubic);
    }
    Ref<ColorBombTile> self(this);
    // The arrow outlives its flight by 0.3 seconds, 0.8 in all by default, before it goes back to
    // its pool.
    float delay = projectileTravelTime + 0.3f;
    if (BaseBoard* bb = baseBoard.get()) bb->StartRoutine(DestroyArrowDelayed(self, Ref<GameObject>(arrow), delay));
    else StartRoutine(DestroyArrowDelayed(self, Ref<GameObject>(arrow), delay));
}

Routine ColorBombTile::DestroyArrowDelayed(Ref<ColorBombTile> self, Ref<GameObject> arrow, float delay) {
    co_await Seconds(delay);
    // Done before the bomb is looked up, so the arrow returns to its pool even if the bomb is
    // gone.
    if (GameObject* a = arrow.get()) EffectPools::Return(PoolId::ColorBombArrow, a);
    if (ColorBombTile* bomb = self.get()) --bomb->lockCount;
}

Routine ColorBombTile::BreakDelayed(Ref<ColorBombTile> self, Ref<BaseBoard> bb, Ref<BaseTile> target, float delay) {
    // The arrow's own count is not enough: a single target has an interval of 1, so its break is
    // due after 1.5 seconds, while its arrow is given back after 0.8.
    if (ColorBombTile* bomb = self.get()) ++bomb->lockCount;
    co_await Seconds(delay);
    ColorBombTile* bomb = self.get();
    BaseBoard* host = bb.get();
    BaseTile* t = target.get();
    if (bomb && host && t) {
        // A coach ignores TriggerDestroy and goes only by its countdown, so it loses 15
        // connections instead of being broken.
        if (auto* coach = dynamic_cast<Coach*>(t)) {
            coach->SubstractConnections(15);
        } else if (bomb->spawnLineDestroyers) {
            // A line destroyer already on the tile is kept with its directions; an effect of
            // another kind goes back to its pool to make room.
            auto* lde = dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get());
            if (!lde) {
                if (TileEffect* other = t->attachedEffect.get()) other->ReturnToObjectPool();
                t->attachedEffect.reset();
                lde = host->SpawnLineDestroyEffect(t->GridPos);
                if (lde) {
                    if (bomb->lineDestroySize >= 2) lde->SetDirections(true, true);
                    else if (Random::Range(0, 2) == 0) lde->SetDirections(true, false);
                    else lde->SetDirections(false, true);
                }
            }
            if (lde) {
                lde->Signal();
                lde->Prepare();
                t->attachedEffect = Ref<TileEffect>(lde);
                lde->PlaceLocal(t->transform()->localPosition);
                // The tile is not broken here: the destroyer is queued with the tile's colour,
                // after it has been attached and placed.
                host->AddEffectToTrigger(lde, t->TileColor());
            }
        } else {
            host->BreakTile(t, true, true, false, true, false, true);
            host->SpawnTileScoreText(t->transform()->position(), t->tileScore, t->tileScoreColor);
        }
    }
    // Lowered last, so the bomb cannot finish before this break is done.
    if (bomb) --bomb->lockCount;
}

void ColorBombTile::Explode() {
    Vector3 p = transform()->position();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // Without this pool only the puff below is shown.
    if (pools && pools->GetPool(PoolId::NormalTileExplosion)) {
        GameObject* fx = pools->Spawn(PoolId::NormalTileExplosion, Vector3(p.x, p.y, -2), Vector3(0, 0, 0), true);
        if (auto* colors = fx ? fx->GetComponent<TileBreakColors>() : nullptr) colors->StartEffect(targetColor);
    }
    EffectPools::SpawnTimed(puffPrefab, Vector3(p.x, p.y, p.z - 1), 1);
}
