/*
 * Finds the line destroyer attached to a tile and switches a tile's shine on and off. Starting
 * builds a shine child when the tile has none and leaves it attached, so a later start can reuse
 * it; stopping only looks for one and never creates it. A null tile is accepted throughout.
 */
#include "play/ChainKindOps.h"
#include "board/kinds/LineDestroyEffect.h"
#include "board/look/ShineMask.h"
#include "board/objects/BaseTile.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kShineChild = "shine";
constexpr const char* kShineSprite = "Board/HintShine";
}  // namespace

LineDestroyEffect* ChainKindOps::AttachedDestroyer(const BaseTile* t) {
    // Null covers both a tile with no attached effect and one whose effect is of another kind.
    return t ? dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get()) : nullptr;
}

void ChainKindOps::StartShining(BaseTile* t) {
    if (!t) return;
    t->StartShining();
    // A tile whose template carries no shine gets the plain one the first time it shines.
    ShineMask* mask = t->GetComponentInChildren<ShineMask>(true);
    if (!mask) {
        GameObject* shine = GameObject::Create(kShineChild, t->transform());
        shine->transform()->localPosition = Vector3(0, 0, -0.15f);
        auto* sr = shine->AddComponent<SpriteRenderer>(kShineSprite);
        sr->sharedMaterial = Material::Create("Shine");
        sr->sharedMaterial->SetVector(ShineMask::kOffsetProperty, Vector4(0, 0));
        mask = shine->AddComponent<ShineMask>();
    }
    mask->StartShine();
}

void ChainKindOps::StopShining(BaseTile* t) {
    if (!t) return;
    t->StopShining();
    if (ShineMask* mask = t->GetComponentInChildren<ShineMask>(true)) mask->StopShine();
}
