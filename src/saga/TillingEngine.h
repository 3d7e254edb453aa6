/*
 * Declares a map of cells and the component that shows a window of it. The size, palette and
 * prefab names must be set before Start, which builds _map and the pools from them. Afterwards
 * Update reads _map around CurrentPosition, which may go on changing, and replaces the objects
 * held in _tiles and _tileContainer.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class GameObjectPool;

enum class Tiles { Unset = 0, Grass = 1, Water = 2, Brick = 3, Sandstone = 4 };

// One cell of the tiling engine's map.
struct TileSprite {
    std::string Name = "Unset";
    std::string TileImage;
    Tiles TileType = Tiles::Unset;
    Vector3 position, rotation, scale;

    TileSprite() = default;
    TileSprite(std::string name, std::string image, Tiles tile, Vector3 = {}, Vector3 = {}, Vector3 = {})
        : Name(std::move(name)), TileImage(std::move(image)), TileType(tile) {}
};

// A grid of tile images laid out every frame around the current position, from pooled
// sprite objects.
class TillingEngine : public Behaviour {
public:
    // World units between neighbouring tiles; ViewPortSize and CurrentPosition count in cells.
    static constexpr float kTileSpacing = 10.24f;

    std::vector<TileSprite> TileSprites;
    Vector2 MapSize;
    std::string DefaultImage;
    std::string TileContainerPrefab;
    std::string TilePrefab;
    Vector2 CurrentPosition;
    Vector2 ViewPortSize;
    // [x][y]
    std::vector<std::vector<TileSprite>> _map;
    Ref<GameObject> controller;
    Ref<GameObject> _tileContainer;
    std::vector<Ref<GameObject>> _tiles;

    TillingEngine() = default;
    TillingEngine(const TillingEngine&) = delete;
    TillingEngine& operator=(const TillingEngine&) = delete;
    ~TillingEngine() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const TileSprite* FindTile(Tiles tile) const;
    void DefaultTiles();
    void SetTiles();
    void AddTilesToWorld();

private:
    int Width() const;
    int Height() const;
    // Each stays null when its prefab name is empty; AddTilesToWorld needs both and otherwise lays
    // no tiles.
    std::unique_ptr<GameObjectPool> containerPool_, tilePool_;
};

// A behaviour with nothing to do.
class Spawnpool : public Behaviour {
public:
    COMPONENT_CLONE(Spawnpool)
};
