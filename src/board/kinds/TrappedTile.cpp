/*
 * Takes webs off a tile one hit at a time and retires the tile after the last one. Awake finds or
 * makes the two renderers that TriggerDestroy drives: one shows the webs still on, the other plays
 * the web coming off. trapCount is the shared state: it picks the sprite for both and decides when
 * the tile is finished.
 */
#include "board/kinds/TrappedTile.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenService.h"

void TrappedTile::Awake() {
    NormalTile::Awake();
    trapMask.reset();
    trapRemoveMask.reset();
    Transform* t = transform();
    if (!t) return;
    if (Transform* w = t->Find("web")) trapMask = Ref<SpriteRenderer>(w->gameObject()->GetComponent<SpriteRenderer>());
    Transform* r = t->Find("webRemove");
    if (!r) {
        GameObject* go = GameObject::Create("webRemove", t);
        go->transform()->localPosition = Vector3(0, 0, -0.12f);
        go->AddComponent<SpriteRenderer>();
        r = go->transform();
    }
    trapRemoveMask = Ref<SpriteRenderer>(r->gameObject()->GetComponent<SpriteRenderer>());
    if (SpriteRenderer* sr = trapRemoveMask.get()) sr->SetEnabled(false);
}

void TrappedTile::TriggerDestroy(bool silent) {
    // Hits landing while the last web is still animating find the count at 0, so the tile is not
    // spawned, scored or reported twice.
    if (trapCount <= 0) return;
    if (SpriteRenderer* off = trapRemoveMask.get()) {
        const std::vector<std::string>& s = trapRemoveSprites.empty() ? trapSprites : trapRemoveSprites;
        ShowCountedSprite(off, s, trapCount);
        off->SetEnabled(true);
        // The previous hit left this renderer rotated and faded out, so colour and angle return to
        // their start before the new tweens run.
        off->color = Color::white();
        if (off->sharedMaterial) off->sharedMaterial->SetColor("_Color", Color::white());
        off->transform()->localEulerAngles = Vector3(0, 0, 0);
        TweenService::RotateZ(off->gameObject(), 180, removeAnimTime);
        TweenService::Alpha(off->gameObject(), 1, 0, removeAnimTime);
    }
    // Lowered only after the outgoing web was drawn: from 3, the web coming off uses count 3 and
    // the remaining one count 2.
    --trapCount;
    if (AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(AudioManager::SoundList->tarnished_tile_layer_sfx, false, 1);
    if (trapCount > 0) {
        ShowCountedSprite(trapMask.get(), trapSprites, trapCount);
        return;
    }
    if (SpriteRenderer* web = trapMask.get()) web->SetEnabled(false);
    BaseBoard* bb = baseBoard.get();
    if (spawnTile && bb) bb->SpawnTile<NormalTile>(GridPos.row, GridPos.col, TileColor(), true);
    if (bb) {
        if (instantScore) bb->AddTileScore(tileScore);
        bb->OnBoardObjectDestroyed(this);
        bb->StartRoutine(DelayedDestroy(Ref<TrappedTile>(this), removeAnimTime));
    } else {
        StartRoutine(DelayedDestroy(Ref<TrappedTile>(this), removeAnimTime));
    }
}

Routine TrappedTile::DelayedDestroy(Ref<TrappedTile> self, float time) {
    co_await Seconds(time);
    // The tile may have been destroyed during the wait, so the reference is resolved again.
    if (TrappedTile* t = self.get()) t->FinalDestruction();
}

void TrappedTile::FinalDestruction() {
    if (gameObject()) Destroy(gameObject());
}
