#pragma once
#include <functional>
#include <type_traits>
#include <vector>
#include "board/level/GridCoord.h"
#include "board/objects/BoardObject.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BaseTile;
class NormalSlot;
class BackObject;

// What stands on the level's cells: tiles, slots and background pieces, indexed [row, col]
// with row 0 the top row, and the active window of rows that is on screen and in play. Every
// accessor checks its bounds: outside the grid reads as none and writes nothing.
class Board : public Behaviour {
public:
    static constexpr float TileSize = 1.68f;
    static constexpr int kWindowRows = 8;

    float TileScrollSteps = 5;
    float InitialScrollDelay = 1;
    float FinalScrollDelay = 0.01f;

    int rows = 0, cols = 0;
    int start_active_rows = 0;
    int active_rows = 0;
    int back_rows = 0, back_cols = 0;

    void Init(int r, int c);
    int Rows() const { return rows; }
    int Cols() const { return cols; }
    int ActiveRows() const { return active_rows; }
    int StartActiveRows() const { return start_active_rows; }
    int BackRows() const { return back_rows; }
    int BackCols() const { return back_cols; }
    // Destroys every tile, slot and background piece and empties the cells.
    void Clear();

    // ---- cells ----
    // The tile grid entry as stored (also an inactive tile); none outside the grid.
    BoardObject* GetTileObject(int row, int col) const;
    BoardObject* GetSlotObject(int row, int col) const;
    BoardObject* GetBackgroundObject(int row, int col) const;
    void SetTile(int row, int col, BoardObject* tile);
    void SetTile(GridCoord c, BoardObject* tile) { SetTile(c.row, c.col, tile); }
    void SetSlot(int row, int col, BoardObject* slot);
    void SetBackground(int row, int col, BoardObject* background);
    // None outside the grid, for an empty cell or an inactive object.
    BoardObject* TileObjectAt(int row, int col) const;
    BoardObject* SlotObjectAt(int row, int col) const;

    // Typed views for the board-object families (defined with those classes).
    template <class T = BaseTile> T* Get(int row, int col) const { return As<T>(GetTileObject(row, col)); }
    template <class T = BaseTile> T* Get(GridCoord c) const { return Get<T>(c.row, c.col); }
    template <class T = BaseTile> T* TileAt(int row, int col) const { return As<T>(TileObjectAt(row, col)); }
    template <class T = BaseTile> T* TileAt(GridCoord c) const { return TileAt<T>(c.row, c.col); }
    template <class T = NormalSlot> T* SlotAt(int row, int col) const { return As<T>(SlotObjectAt(row, col)); }
    template <class T = NormalSlot> T* SlotAt(GridCoord c) const { return SlotAt<T>(c.row, c.col); }
    template <class T = BackObject> T* BackgroundAt(int row, int col) const { return As<T>(GetBackgroundObject(row, col)); }

    // Inside the window rows and the columns.
    bool ValidTilePos(int row, int col) const;
    bool ValidTilePos(GridCoord c) const { return ValidTilePos(c.row, c.col); }

    // ---- geometry ----
    Vector3 GetLocalPos(int row, int col, float z) const;
    Vector3 GetBackLocalPos(int row, int col, float z) const;

    // ---- iteration: window rows from the bottom up, each row left to right (right to left
    // with back); empty cells skipped, inactive tiles visited ----
    void RunOnAllTileObjects(const std::function<void(BoardObject*)>& action, bool back = false) const;
    void RunOnAllSlotObjects(const std::function<void(BoardObject*)>& action) const;
    template <class T = BaseTile>
    void RunOnAllTiles(const std::type_identity_t<std::function<void(T*)>>& action, bool back = false) const {
        if (!action) return;
        RunOnAllTileObjects([&](BoardObject* o) { if (T* t = As<T>(o)) action(t); }, back);
    }
    template <class T = NormalSlot>
    void RunOnAllSlots(const std::type_identity_t<std::function<void(T*)>>& action) const {
        if (!action) return;
        RunOnAllSlotObjects([&](BoardObject* o) { if (T* t = As<T>(o)) action(t); });
    }

    // ---- window and scrolling ----
    void SetActiveRows(int start, int a_rows);
    void SetActiveRow(int row, bool a);
    // Moves every piece by step board units downward (upward for a negative step).
    void Scroll(float step);

private:
    template <class T> static T* As(BoardObject* o) {
        if constexpr (std::is_same_v<T, BoardObject>) return o;
        else return dynamic_cast<T*>(o);
    }
    bool InGrid(int row, int col) const { return row >= 0 && col >= 0 && row < rows && col < cols; }
    bool InBack(int row, int col) const { return row >= 0 && col >= 0 && row < back_rows && col < back_cols; }
    size_t Cell(int row, int col) const { return static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col); }
    size_t BackCell(int row, int col) const { return static_cast<size_t>(row) * static_cast<size_t>(back_cols) + static_cast<size_t>(col); }

    std::vector<Ref<BoardObject>> tiles;
    std::vector<Ref<BoardObject>> slots;
    std::vector<Ref<BoardObject>> backgrounds;
};
