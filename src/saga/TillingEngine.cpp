/*
 * Fills a grid of cells once and shows the part around CurrentPosition with pooled sprite objects,
 * rebuilt on every Update. Start sizes _map, writes the default image and then lays the palette
 * over it, and the order matters because each step writes into what the one before left.
 * AddTilesToWorld hands the previous objects back before it spawns new ones from _map.
 */
#include "saga/TillingEngine.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/render/SpriteRenderer.h"

// Defined here, where GameObjectPool is a complete type, as the unique_ptr members need for
// deletion.
TillingEngine::~TillingEngine() = default;

int TillingEngine::Width() const { return MapSize.x > 0 ? static_cast<int>(MapSize.x) : 0; }
int TillingEngine::Height() const { return MapSize.y > 0 ? static_cast<int>(MapSize.y) : 0; }

void TillingEngine::Start() {
    controller = Ref<GameObject>(GameObject::Find("Controller"));
    // Sized only here, while AddTilesToWorld bounds its indices by MapSize, so MapSize must not
    // grow afterwards.
    _map.assign(static_cast<size_t>(Width()), std::vector<TileSprite>(static_cast<size_t>(Height())));
    if (!TileContainerPrefab.empty()) containerPool_ = std::make_unique<GameObjectPool>(TileContainerPrefab);
    if (!TilePrefab.empty()) tilePool_ = std::make_unique<GameObjectPool>(TilePrefab);
    DefaultTiles();
    SetTiles();
}

void TillingEngine::OnDestroy() {
    if (containerPool_) containerPool_->Clear();
    if (tilePool_) tilePool_->Clear();
}

void TillingEngine::Update() { AddTilesToWorld(); }

// The first match wins; the pointer goes into TileSprites and dies when that vector reallocates.
const TileSprite* TillingEngine::FindTile(Tiles tile) const {
    for (const TileSprite& t : TileSprites)
        if (t.TileType == tile) return &t;
    return nullptr;
}

// The last row and column stay empty: they are never shown.
void TillingEngine::DefaultTiles() {
    for (int y = 0; y < Height() - 1; ++y)
        for (int x = 0; x < Width() - 1; ++x)
            _map[static_cast<size_t>(x)][static_cast<size_t>(y)] = TileSprite("unset", DefaultImage, Tiles::Unset);
}

void TillingEngine::SetTiles() {
    // With no palette the cells keep their default image.
    if (TileSprites.empty()) return;
    size_t i = 0;
    for (int y = 0; y < Height() - 1; ++y)
        for (int x = 0; x < Width() - 1; ++x) {
            const TileSprite& p = TileSprites[i];
            _map[static_cast<size_t>(x)][static_cast<size_t>(y)] = TileSprite(p.Name, p.TileImage, p.TileType);
            // With five palette entries and 11 filled columns, row 1 starts at entry 11 % 5 = 1,
            // so the pattern shifts by one each row.
            i = (i + 1) % TileSprites.size();
        }
}

void TillingEngine::AddTilesToWorld() {
    if (tilePool_)
        for (const auto& t : _tiles)
            if (GameObject* go = t.get()) tilePool_->Despawn(go);
    // Emptied before the early returns, so no later call despawns the same objects again.
    _tiles.clear();
    if (containerPool_ && _tileContainer) containerPool_->Despawn(_tileContainer.get());
    _tileContainer.reset();
    if (!containerPool_ || !tilePool_) return;
    GameObject* container = containerPool_->Spawn(Vector3(0, 0, 0), Vector3(0, 0, 0));
    if (!container) return;
    _tileContainer = Ref<GameObject>(container);

    float hx = ViewPortSize.x * 0.5f, hy = ViewPortSize.y * 0.5f;
    // Half-open ranges: a height of 8 gives d from -4 to 3, eight rows.
    for (float d = -hy; d < hy; d += 1) {
        for (float f = -hx; f < hx; f += 1) {
            // The upper limit is the last filled index: 10 for a map of 12.
            if (f + CurrentPosition.x < 0 || d + CurrentPosition.y < 0 || f + CurrentPosition.x > MapSize.x - 2 ||
                d + CurrentPosition.y > MapSize.y - 2)
                continue;
            int cx = static_cast<int>(f) + static_cast<int>(CurrentPosition.x);
            int cy = static_cast<int>(d) + static_cast<int>(CurrentPosition.y);
            if (cx < 0 || cy < 0 || cx >= Width() || cy >= Height()) continue;
            // Placement uses f and d alone, so the lattice stays put while the images step by
            // whole cells as CurrentPosition crosses integers.
            GameObject* tile = tilePool_->Spawn(Vector3(f * kTileSpacing, d * kTileSpacing, 0), Vector3(0, 0, 0));
            if (!tile) continue;
            tile->transform()->SetParent(container->transform(), true);
            if (auto* sr = tile->GetComponent<SpriteRenderer>())
                sr->sprite = _map[static_cast<size_t>(cx)][static_cast<size_t>(cy)].TileImage;
            _tiles.emplace_back(tile);
        }
    }
}
