/*
 * Wears a blocker down through TriggerDestroy: while hitPoints remain, a hit plays the layer
 * effect and redraws the sprite, and at zero the tile explodes and goes to FinalDestruction.
 */
#include "board/kinds/BlockerBreakTile.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/ObjectPoolManager.h"
#include "board/look/TileBreakColors.h"
#include "board/objects/effects/EffectPools.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"


void BlockerBreakTile::Awake() {
    NormalTile::Awake();
    // An effect name that is already set is kept.
    if (BreakEffect.empty()) BreakEffect = EffectPools::kBlockerLayerBreak;
}

void BlockerBreakTile::TriggerDestroy(bool silent) {
    // Stops at 0, so the default 3 goes 2, 1, 0 and stays there.
    hitPoints = std::max(hitPoints - 1, 0);
    Vector3 p = transform()->position();
    if (hitPoints > 0) {
        EffectPools::SpawnTimed(BreakEffect, Vector3(p.x, p.y, -2), 1);
        AudioManager::PlaySfxIfRunning(AudioManager::SoundList->orinth_tile_layer_sfx);
        UpdateSprite();
        return;
    }
    // Further hits at zero also get here; the flag keeps the explosion and FinalDestruction from
    // running twice.
    if (isBeingDestroyed) return;
    isBeingDestroyed = true;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (pools && pools->GetPool(PoolId::NormalTileExplosion)) {
        GameObject* fx = pools->Spawn(PoolId::NormalTileExplosion, Vector3(p.x, p.y, -2), Vector3(0, 0, 0), true);
        if (auto* colors = fx ? fx->GetComponent<TileBreakColors>() : nullptr) colors->StartEffect(TileColor());
    }
    AudioManager::PlaySfxIfRunning(AudioManager::SoundList->orinth_tile_remove_sfx);
    FinalDestruction();
}
