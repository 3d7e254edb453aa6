/*
 * Keeps a table of board-object templates by class and colour and spawns copies of them on the
 * board. The table is filled once, when the component wakes, by building each template briefly and
 * reading its board object. Spawning then looks up a path, works out the cell's position through
 * the shared board and builds the copy there. SetBoard and SetTileRoot should come before
 * spawning, as without a board each copy lands at the origin.
 */
#include "board/level/TilePrefabs.h"
#include "board/level/Board.h"
#include "board/objects/BoardObject.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

Ref<Board> TilePrefabs::board;
Ref<TilePrefabs> TilePrefabs::instance;

// Relies on Awake running inside AddComponent, since that is what sets the instance returned
// below.
TilePrefabs* TilePrefabs::Instance() {
    if (!instance) {
        GameObject* go = GameObject::Create(kObjectName);
        go->AddComponent<TilePrefabs>();   // Awake registers and fills it
    }
    return instance.get();
}

void TilePrefabs::Awake() {
    instance = Ref<TilePrefabs>(this);
    InitPrefabs();
}

void TilePrefabs::OnDestroy() {
    // Cleared only if it still points here, so a registry that has since taken over stays
    // registered.
    if (instance.get() == this) instance.reset();
    board.reset();
    tileRoot.reset();
    tilePrefabs.clear();
}

void TilePrefabs::InitPrefabs() {
    // Each template is built once under a switched-off holder (so nothing in it wakes) to
    // read the class and colour of its board object.
    GameObject* holder = GameObject::Create("Tile Prefabs probe");
    holder->SetActive(false);
    for (const std::string& path : Templates::ListFolder(kFolder)) {
        GameObject* probe = nullptr;
        {
            Engine::BuildScope scope;
            probe = Instantiate(path, holder->transform());
        }
        if (!probe) continue;
        if (BoardObject* bo = probe->GetComponent<BoardObject>()) {
            int c = static_cast<int>(bo->TileColor());
            // Total (6) and other values outside the array are not filed. If two templates share
            // class and colour, the later one listed wins.
            if (c >= 0 && c < 6) tilePrefabs[bo->Kind()][static_cast<size_t>(c)] = path;
        }
    }
    Destroy(holder);
}

void TilePrefabs::SetBoard(Board* b) { board = Ref<Board>(b); }

void TilePrefabs::SetTileRoot(Transform* root, Vector2 /*spacing*/) { tileRoot = Ref<Transform>(root); }

std::string TilePrefabs::GetBoardObjectPrefab(BoardObjectKind type, TileColors color) const {
    // A class with no templates at all gives "" silently; only a missing colour of a known class
    // is logged here.
    auto it = tilePrefabs.find(type);
    if (it == tilePrefabs.end()) return "";
    int c = static_cast<int>(color);
    const std::string* path = c >= 0 && c < 6 ? &it->second[static_cast<size_t>(c)] : nullptr;
    if (!path || path->empty()) {
        Debug::LogError(std::string("cant find requested prefab for type ") + BoardObjectKindName(type) + " of color " +
                        TileColorName(color));
        return "";
    }
    return *path;
}

BoardObject* TilePrefabs::Spawn(const std::string& path, Transform* parent, const Vector3& localPos) {
    GameObject* go = nullptr;
    {
        // Placed before it wakes, so its creation step sees its cell position.
        Engine::BuildScope scope;
        go = Instantiate(path, Vector3(0, 0, 0), Vector3(0, 0, 0), nullptr);
        if (go) {
            // Parented first, so the scale and position that follow are relative to the parent.
            if (parent) go->transform()->SetParent(parent, false);
            go->transform()->localScale = Vector3(1, 1, 1);
            go->transform()->localPosition = localPos;
        }
    }
    if (!go) return nullptr;
    BoardObject* bo = go->GetComponent<BoardObject>();
    if (!bo) Debug::LogError("Template " + path + " carries no board object");
    return bo;
}

BoardObject* TilePrefabs::SpawnBoardObject(BoardObjectKind boType, int row, int col, float z, TileColors color) {
    TilePrefabs* reg = Instance();
    std::string path = reg->GetBoardObjectPrefab(boType, color);
    // Logs for both kinds of miss, so a missing colour leaves two lines and an unknown class one.
    if (path.empty()) {
        Debug::LogError(std::string("TilePrefabs: no template to spawn ") + BoardObjectKindName(boType) + " of color " +
                        TileColorName(color));
        return nullptr;
    }
    Vector3 pos = board ? board->GetLocalPos(row, col, z) : Vector3(0, 0, z);
    return Spawn(path, reg->tileRoot.get(), pos);
}

BoardObject* TilePrefabs::SpawnBoardBackObject(Transform* backRoot, BoardObjectKind boType, int row, int col,
                                               bool even_rows, bool even_cols, float z) {
    TilePrefabs* reg = Instance();
    // Back objects are looked up as colourless, so their templates must be filed under None.
    std::string path = reg->GetBoardObjectPrefab(boType, TileColors::None);
    if (path.empty()) {
        Debug::LogError(std::string("TilePrefabs: no template to spawn ") + BoardObjectKindName(boType));
        return nullptr;
    }
    // The flags add 1 before the halving, which can tip the shift by a cell. With 10 active rows
    // it is (1 + 10 - 9) / 2 = 1 when even_rows is set and 1 / 2 = 0 when not; with 7 and no flag
    // it is -1, so row 3 becomes row 2.
    int er = even_rows ? 1 : 0;
    int ec = even_cols ? 1 : 0;
    int activeRows = board ? board->ActiveRows() : 0;
    int boardCols = board ? board->Cols() : 0;
    // Integer divisions, truncating toward zero.
    int r = row + (er + activeRows - 9) / 2;
    int c = col + (ec + boardCols - 9) / 2;
    Vector3 pos = board ? board->GetLocalPos(r, c, z) : Vector3(0, 0, z);
    return Spawn(path, backRoot, pos);
}
