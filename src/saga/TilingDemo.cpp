/*
 * Registers a scene in which a TillingEngine redraws a 12 by 12 map while TilingDrift keeps moving
 * its CurrentPosition. The two templates go in under the same names that the engine receives as
 * prefab names, from which it builds its pools in Start. What the engine's Start reads is
 * therefore assigned inside the scene builder.
 */
#include "saga/TilingDemo.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/pool/GameObjectPool.h"
#include "saga/TillingEngine.h"

namespace {
constexpr const char* kContainer = "Demo/TileContainer";
constexpr const char* kDemoTile = "Demo/Tile";

// Walks the view over the map in a slow circle.
class TilingDrift : public Behaviour {
public:
    Ref<TillingEngine> engine;
    COMPONENT_CLONE(TilingDrift)
    void Update() override {
        if (TillingEngine* e = engine.get()) {
            // At 0.15 radians per unit of Time::time a full circle takes about 42 units. Both
            // coordinates stay between 1.5 and 6.5, so part of the view can fall below cell 0,
            // where the engine leaves gaps.
            float t = static_cast<float>(Time::time) * 0.15f;
            e->CurrentPosition = Vector2(4 + 2.5f * std::cos(t), 4 + 2.5f * std::sin(t));
        }
    }
};

}  // namespace

void RegisterTilingDemo() {
    Templates::Register(kContainer, [] { return GameObject::Create("TileContainer"); });
    Templates::Register(kDemoTile, [] {
        GameObject* go = GameObject::Create("Tile");
        go->AddComponent<SpriteRenderer>("Demo/Unset");
        return go;
    });
    SceneManager::Register("tiling-demo", [] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 24;
        // TillingEngine::Start looks this object up by name.
        GameObject::Create("Controller");
        GameObject* go = GameObject::Create("TillingEngine");
        auto* e = go->AddComponent<TillingEngine>();
        // Grass stands first and last, so each wrap of the palette puts two grass cells in
        // succession.
        e->TileSprites = {TileSprite("grass", "Demo/Grass", Tiles::Grass), TileSprite("water", "Demo/Water", Tiles::Water),
                          TileSprite("brick", "Demo/Brick", Tiles::Brick),
                          TileSprite("sandstone", "Demo/Sandstone", Tiles::Sandstone), TileSprite("grass", "Demo/Grass", Tiles::Grass)};
        e->MapSize = Vector2(12, 12);
        e->DefaultImage = "Demo/Unset";
        e->TileContainerPrefab = kContainer;
        e->TilePrefab = kDemoTile;
        e->ViewPortSize = Vector2(5, 8);
        e->CurrentPosition = Vector2(4, 4);
        go->AddComponent<TilingDrift>()->engine = Ref<TillingEngine>(e);
    });
}
