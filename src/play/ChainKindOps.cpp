#include "play/ChainKindOps.h"
#include "app/fx/ObjectPoolManager.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/LineDestroyEffect.h"
#include "board/kinds/PrinceTile.h"
#include "board/look/ShineMask.h"
#include "board/objects/BaseTile.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kShineChild = "shine";
constexpr const char* kShineSprite = "Board/HintShine";

void ShowTree(GameObject* go, bool shown) {
    if (!go) return;
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(shown);
}
}  // namespace

// Each kind's operation is called as soon as the kind offers it; until then the fallback
// keeps what the chain itself shows right.
namespace {
template <class T>
void CallOnSelection(T* prince, TileColors color) {
    if constexpr (requires { prince->OnSelection(color); }) prince->OnSelection(color);
}
template <class T>
void SetTarget(T* bomb, TileColors color) {
    if constexpr (requires { bomb->targetColor = color; }) bomb->targetColor = color;
}
template <class T>
void SetLines(T* bomb, int size) {
    if constexpr (requires { bomb->spawnLineDestroyers = true; bomb->lineDestroySize = size; }) {
        bomb->spawnLineDestroyers = true;
        bomb->lineDestroySize = size;
    }
}
template <class T>
void TempSubstract(T* coach, int n) {
    if constexpr (requires { coach->TempSubstractConnections(n); }) {
        coach->TempSubstractConnections(n);
    } else {
        coach->temp_connection_numbers -= n;
        coach->UpdateSprite();
    }
}
template <class T>
void EndTempSubstract(T* coach) {
    if constexpr (requires { coach->EndTempSubstractConnections(); }) {
        coach->EndTempSubstractConnections();
    } else {
        coach->temp_connection_numbers = coach->connection_numbers;
        coach->UpdateSprite();
    }
}
template <class T>
void EndLDEBonus(T* coach) {
    if constexpr (requires { coach->EndTempLDEBonus(); }) coach->EndTempLDEBonus();
}
template <class T>
void SetVisible(T* d, bool visible) {
    if constexpr (requires { d->SetVisible(visible); }) d->SetVisible(visible);
    else ShowTree(d->gameObject(), visible);
}
template <class T>
void Preview(T* d) {
    if constexpr (requires { d->Preview(); }) d->Preview();
}
template <class T>
void StopPreview(T* d) {
    if constexpr (requires { d->StopPreview(); }) d->StopPreview();
}
template <class T>
bool ReturnOwn(T* d) {
    if constexpr (requires { d->ReturnToObjectPool(); }) {
        d->ReturnToObjectPool();
        return true;
    } else {
        return false;
    }
}
}  // namespace

void ChainKindOps::PrinceOnSelection(BaseTile* prince, TileColors color) {
    if (auto* p = dynamic_cast<PrinceTile*>(prince)) CallOnSelection(p, color);
}

void ChainKindOps::SetBombTarget(ColorBombTile* bomb, TileColors color) {
    if (bomb) SetTarget(bomb, color);
}

void ChainKindOps::SetBombLineDestroyers(ColorBombTile* bomb, int lineDestroySize) {
    if (bomb) SetLines(bomb, lineDestroySize);
}

void ChainKindOps::CoachTempSubstract(Coach* coach, int connections) {
    if (coach) TempSubstract(coach, connections);
}

void ChainKindOps::CoachEndTempSubstract(Coach* coach) {
    if (coach) EndTempSubstract(coach);
}

void ChainKindOps::CoachEndTempLDEBonus(Coach* coach) {
    if (coach) EndLDEBonus(coach);
}

LineDestroyEffect* ChainKindOps::AttachedDestroyer(const BaseTile* t) {
    return t ? dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get()) : nullptr;
}

void ChainKindOps::DestroyerSetVisible(LineDestroyEffect* d, bool visible) {
    if (d) SetVisible(d, visible);
}

void ChainKindOps::DestroyerPreview(LineDestroyEffect* d) {
    if (d) Preview(d);
}

void ChainKindOps::DestroyerStopPreview(LineDestroyEffect* d) {
    if (d) StopPreview(d);
}

void ChainKindOps::DestroyerReturnToPool(LineDestroyEffect* d) {
    if (!d || ReturnOwn(d)) return;
    GameObject* go = d->gameObject();
    // A copy that goes back to the pool shows itself again when it is next taken.
    ShowTree(go, true);
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    ObjectPool* pool = pools ? pools->GetPool(PoolId::LineDestroyer) : nullptr;
    bool pooled = false;
    if (pool)
        for (GameObject* copy : pool->allObjects()) pooled = pooled || copy == go;
    if (pooled) pools->Destroy(PoolId::LineDestroyer, go);
    else Destroy(go);
}

void ChainKindOps::StartShining(BaseTile* t) {
    if (!t) return;
    t->StartShining();
    // A tile whose template carries no shine gets a plain one the first time it shines.
    ShineMask* mask = t->GetComponentInChildren<ShineMask>(true);
    if (!mask) {
        if (!SpriteLibrary::Exists(kShineSprite)) {
            SpriteDesc d;
            d.shape = SpriteShape::Glow;
            d.fill = Color(1, 1, 0.85f, 0.75f);
            d.size = Vector2(1.9f, 1.9f);
            d.sheen = false;
            SpriteLibrary::Register(kShineSprite, d);
        }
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
