/*
 * Runs the parts of a wipe through shader values on the map's two overlay images. After Begin, Arm
 * must copy the old picture before the map changes; Place and Direction set up the overlays,
 * SetTime moves the wipe on, and Unplace and End finish it. WipeOverlay reads the time and
 * direction back from the material and clips the overlays to match.
 */
#include "saga/MapWipe.h"
#include <algorithm>
#include "app/input/UIInputManager.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"

namespace {
// A missing renderer or material is skipped, so callers can pass an unset image.
void SetFloat(SpriteRenderer* r, const char* name, float v) {
    if (Material* m = r ? r->material() : nullptr) m->SetFloat(name, v);
}
float GetFloat(SpriteRenderer* r, const char* name) {
    return r && r->HasMaterial() ? r->sharedMaterial->GetFloat(name) : 0;
}
bool Locked(Levels* l) { return l && l->ActiveChapterNo > l->GetLastUnlockedChapter(); }
}  // namespace

bool MapWipe::Begin(Behaviour* owner) {
    // An owner gone with its scene holds nothing any more.
    if (Running()) return false;
    owner_ = owner;
    return true;
}

void MapWipe::End(Behaviour* owner) {
    if (owner_.get() == owner) owner_.reset();
}

// The claim counts only while the owner runs a routine named exactly "MapWipe"; storing the owner
// in Begin is not enough to refuse others.
bool MapWipe::Running() {
    Behaviour* current = owner_.get();
    return current && current->IsRoutineRunning("MapWipe");
}

void MapWipe::Arm(SagaMap* map) {
    if (!map) return;
    SpriteRenderer* tt = map->transitionTopImage.get();
    SpriteRenderer* tb = map->transitionBottomImage.get();
    if (SpriteRenderer* top = map->topImage.get(); tt && top) {
        tt->sprite = top->sprite;
        SetFloat(tt, "_EffectAmount", GetFloat(top, "_EffectAmount"));
    }
    if (SpriteRenderer* bottom = map->bottomImage.get(); tb && bottom) {
        tb->sprite = bottom->sprite;
        SetFloat(tb, "_EffectAmount", GetFloat(bottom, "_EffectAmount"));
    }
}

void MapWipe::Place(SagaMap* map) {
    // Done before the null check, as in Unplace, so the rotation lock and its release stay paired
    // even without a map.
    UIInputManager::DisableScreenRotation(true);
    if (!map) return;
    SpriteRenderer* tt = map->transitionTopImage.get();
    SpriteRenderer* tb = map->transitionBottomImage.get();
    if (tt) tt->SetEnabled(true);
    if (tb) tb->SetEnabled(true);
    if (Transform* common = tt ? tt->transform()->parent() : nullptr) {
        common->SetPosition(map->transform()->position());
        common->localScale = map->transform()->localScale;
    }
}

// The two factors are always opposites; WipeOverlay looks only at "_a_factor" and takes 1 as
// forward.
void MapWipe::Direction(SagaMap* map, bool forward) {
    if (!map) return;
    for (SpriteRenderer* r : {map->transitionTopImage.get(), map->transitionBottomImage.get()}) {
        SetFloat(r, "_a_factor", forward ? 1.0f : 0.0f);
        SetFloat(r, "_aa_factor", forward ? 0.0f : 1.0f);
    }
}

// Overwrites the dim of the map images, so Arm has to copy the old value first.
void MapWipe::LockedLook(SagaMap* map, Levels* levels) {
    if (!map) return;
    const float effect = Locked(levels) ? 1.0f : 0.0f;
    SetFloat(map->topImage.get(), "_EffectAmount", effect);
    SetFloat(map->bottomImage.get(), "_EffectAmount", effect);
    SetFloat(map->transitionTopImage.get(), "_dx", 0);
    SetFloat(map->transitionBottomImage.get(), "_dx", 0);
    SetFloat(map->transitionTopImage.get(), "_dy", 1);
    SetFloat(map->transitionBottomImage.get(), "_dy", 0);
    HideExtra(levels);
}

void MapWipe::HideExtra(Levels* levels) {
    if (!Locked(levels)) return;
    if (GameObject* extra = GameObject::Find("ExtraStuff")) extra->SetActive(false);
}

void MapWipe::SetTime(SagaMap* map, float time) {
    if (!map) return;
    SetFloat(map->transitionTopImage.get(), "_time", time);
    SetFloat(map->transitionBottomImage.get(), "_time", time);
}

void MapWipe::Unplace(SagaMap* map) {
    if (map) {
        if (SpriteRenderer* r = map->transitionTopImage.get()) r->SetEnabled(false);
        if (SpriteRenderer* r = map->transitionBottomImage.get()) r->SetEnabled(false);
    }
    UIInputManager::EnableScreenRotation(true);
}

void WipeOverlay::LateUpdate() {
    // The first overlay with a material drives the wipe for all of them.
    float time = 0, a = 1;
    bool found = false;
    auto renderers = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    for (SpriteRenderer* r : renderers)
        if (r->HasMaterial()) {
            time = r->sharedMaterial->GetFloat("_time");
            a = r->sharedMaterial->GetFloat("_a_factor");
            found = true;
            break;
        }
    // The time runs to 2, so 0.5 gives p = 0.25. Without any material p stays 0 and nothing is
    // clipped.
    const float p = found ? std::clamp(time / 2, 0.0f, 1.0f) : 0.0f;
    const Vector3 c = transform()->position();
    const Vector3 s = transform()->lossyScale();
    const float w = SagaMap::mapWidth * std::abs(s.x), h = SagaMap::mapHeight * std::abs(s.y);
    // Forward, the old picture leaves upwards: what is left of it is the part above the edge.
    const float left = h * (1 - p);
    // With p = 0.25, three quarters of the height remain: forward the strip starts at c.y - h / 4
    // and reaches the top, backward it starts at the bottom edge.
    const float bottom = a > 0.5f ? c.y + h / 2 - left : c.y - h / 2;
    for (SpriteRenderer* r : renderers) {
        // At p = 0 clipping is off and the overlays show whole.
        r->clipToWorldRect = p > 0;
        r->worldClipRect = {c.x - w / 2, bottom, w, left};
    }
}
