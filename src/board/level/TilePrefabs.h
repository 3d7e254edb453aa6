#pragma once
#include <array>
#include <map>
#include <string>
#include "board/level/BoardObjectKind.h"
#include "board/level/TileColors.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Board;
class BoardObject;
class Transform;

// The registry of board-object templates: every template under "BoardObjects", filed by the
// exact class and colour of its board object, and the spawning of copies at a cell.
class TilePrefabs : public Behaviour {
public:
    static constexpr const char* kFolder = "BoardObjects";
    static constexpr const char* kObjectName = "Tile Prefabs";

    // The registry; made (a new "Tile Prefabs" object) on first use or after the last is gone.
    static TilePrefabs* Instance();
    static Ref<Board> board;
    Ref<Transform> tileRoot;
    // Template paths by class, indexed by TileColors (None 0 .. Blue 5); "" where none.
    std::map<BoardObjectKind, std::array<std::string, 6>> tilePrefabs;

    void Awake() override;
    void OnDestroy() override;

    void InitPrefabs();
    static void SetBoard(Board* b);
    void SetTileRoot(Transform* root, Vector2 spacing);
    // The template path, "" when none (with an error line when the class has no such colour).
    std::string GetBoardObjectPrefab(BoardObjectKind type, TileColors color) const;

    // A copy of the template under tileRoot at the cell's board position; none (logged) when no
    // template exists. The caller enters it into the grids.
    static BoardObject* SpawnBoardObject(BoardObjectKind boType, int row, int col, float z, TileColors color);
    static BoardObject* SpawnBoardBackObject(Transform* backRoot, BoardObjectKind boType, int row, int col,
                                             bool even_rows, bool even_cols, float z);

private:
    static BoardObject* Spawn(const std::string& path, Transform* parent, const Vector3& localPos);
    static Ref<TilePrefabs> instance;
};
