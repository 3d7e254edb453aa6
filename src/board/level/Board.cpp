/*
 * Keeps three grids of board objects and maps their cells to positions around the centre of the
 * active window. Init sizes the grids and must come before objects are stored, since writes
 * outside the grid are dropped. SetActiveRows picks the rows in play, switches objects on or off
 * and places them by the geometry methods, while Scroll only shifts positions. The lookups and
 * walks read the same grids and window, so a change of window alters which cells the walks visit.
 */
#include "board/level/Board.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void Board::Init(int r, int c) {
    rows = r > 0 ? r : 0;
    cols = c > 0 ? c : 0;
    // Replaces the references without notifying or destroying the old objects; Clear is what does
    // that.
    tiles.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), Ref<BoardObject>());
    slots.assign(tiles.size(), Ref<BoardObject>());
    start_active_rows = 0;
    active_rows = rows > kWindowRows ? kWindowRows : rows;
    // Up to 8 rows the background has 8 or 9 rows, matching the parity of the grid: 7 rows give 9.
    // Taller boards round up to an even count: 9 rows give 10, 12 stay 12.
    if (rows <= kWindowRows) back_rows = rows % 2 == 0 ? 8 : 9;
    else back_rows = rows % 2 == 0 ? rows : rows + 1;
    // Same parity as cols, so background columns line up with tile columns although both are
    // centred separately: with 7 columns, tile column 3 and background column 4 both sit at x 0.
    back_cols = cols % 2 == 0 ? 8 : 9;
    backgrounds.assign(static_cast<size_t>(back_rows) * static_cast<size_t>(back_cols), Ref<BoardObject>());
}

void Board::Clear() {
    for (auto* grid : {&tiles, &slots, &backgrounds})
        for (Ref<BoardObject>& ref : *grid) {
            if (BoardObject* o = ref.get()) {
                // The object is told before it is destroyed, while its cell still refers to it.
                o->OnBoardClear();
                Destroy(o->gameObject());
            }
            ref.reset();
        }
}

BoardObject* Board::GetTileObject(int row, int col) const { return InGrid(row, col) ? tiles[Cell(row, col)].get() : nullptr; }
BoardObject* Board::GetSlotObject(int row, int col) const { return InGrid(row, col) ? slots[Cell(row, col)].get() : nullptr; }
BoardObject* Board::GetBackgroundObject(int row, int col) const {
    return InBack(row, col) ? backgrounds[BackCell(row, col)].get() : nullptr;
}

void Board::SetTile(int row, int col, BoardObject* tile) {
    if (InGrid(row, col)) tiles[Cell(row, col)] = Ref<BoardObject>(tile);
}
void Board::SetSlot(int row, int col, BoardObject* slot) {
    if (InGrid(row, col)) slots[Cell(row, col)] = Ref<BoardObject>(slot);
}
void Board::SetBackground(int row, int col, BoardObject* background) {
    if (InBack(row, col)) backgrounds[BackCell(row, col)] = Ref<BoardObject>(background);
}

BoardObject* Board::TileObjectAt(int row, int col) const {
    BoardObject* o = GetTileObject(row, col);
    return o && o->active ? o : nullptr;
}

BoardObject* Board::SlotObjectAt(int row, int col) const {
    BoardObject* o = GetSlotObject(row, col);
    return o && o->active ? o : nullptr;
}

bool Board::ValidTilePos(int row, int col) const {
    return row >= start_active_rows && row < start_active_rows + active_rows && col >= 0 && col < cols;
}

Vector3 Board::GetLocalPos(int row, int col, float z) const {
    // Real divisions, so boards of odd width or height are centred.
    float x = (static_cast<float>(col) - static_cast<float>(cols) / 2.0f + 0.5f) * TileSize;
    // Rows count from the window's first row and y is negated, so lower rows get smaller y and
    // rows above the window land above it.
    float y = -(static_cast<float>(row - start_active_rows) - static_cast<float>(active_rows) / 2.0f + 0.5f) * TileSize;
    return {x, y, z};
}

Vector3 Board::GetBackLocalPos(int row, int col, float z) const {
    float x = (static_cast<float>(col) - static_cast<float>(back_cols) / 2.0f + 0.5f) * TileSize;
    float y = -(static_cast<float>(row - start_active_rows) - static_cast<float>(active_rows) / 2.0f + 0.5f) * TileSize;
    return {x, y, z};
}

void Board::RunOnAllTileObjects(const std::function<void(BoardObject*)>& action, bool back) const {
    if (!action) return;
    // Cells are read as the walk reaches them, so a tile that the action moves to a row further up
    // is visited again.
    for (int r = start_active_rows + active_rows - 1; r >= start_active_rows; --r) {
        for (int i = 0; i < cols; ++i) {
            int c = back ? cols - 1 - i : i;
            if (BoardObject* o = GetTileObject(r, c)) action(o);
        }
    }
}

void Board::RunOnAllSlotObjects(const std::function<void(BoardObject*)>& action) const {
    if (!action) return;
    for (int r = start_active_rows + active_rows - 1; r >= start_active_rows; --r)
        for (int c = 0; c < cols; ++c)
            if (BoardObject* o = GetSlotObject(r, c)) action(o);
}

namespace {
// Lets a piece be placed again without losing its own depth.
float OwnZ(BoardObject* o) { return o->transform() ? o->transform()->localPosition.z : 0.0f; }
}

void Board::SetActiveRows(int start, int a_rows) {
    // The window stays inside the grid.
    if (a_rows > rows) a_rows = rows;
    if (a_rows < 0) a_rows = 0;
    // The row count is clamped first because this limit depends on it: with 12 rows, a window of 8
    // asked to start at 9 starts at 4.
    if (start > rows - a_rows) start = rows - a_rows;
    if (start < 0) start = 0;
    start_active_rows = start;
    active_rows = a_rows;
    for (int r = 0; r < rows; ++r) {
        bool inWindow = r >= start_active_rows && r < start_active_rows + active_rows;
        for (int c = 0; c < cols; ++c) {
            for (BoardObject* o : {GetTileObject(r, c), GetSlotObject(r, c)}) {
                if (!o) continue;
                o->Activate(inWindow);
                // Rows outside the window are placed too, so they are already in line when a
                // scroll brings them in.
                o->PlaceLocal(GetLocalPos(r, c, OwnZ(o)));
            }
        }
        for (int c = 0; c < back_cols; ++c)
            if (BoardObject* b = GetBackgroundObject(r, c)) {
                b->Activate(inWindow);
                b->PlaceLocal(GetBackLocalPos(r, c, OwnZ(b)));
            }
    }
}

// Switches the objects of one row without touching the window, so ValidTilePos and the walks still
// go by the old rows.
void Board::SetActiveRow(int row, bool a) {
    for (int c = 0; c < cols; ++c)
        for (BoardObject* o : {GetTileObject(row, c), GetSlotObject(row, c)})
            if (o) o->Activate(a);
    for (int c = 0; c < back_cols; ++c)
        if (BoardObject* b = GetBackgroundObject(row, c)) b->Activate(a);
}

// Leaves the cells and the window as they are. A total of 1.68 downward matches, up to rounding,
// the places SetActiveRows gives when the same window starts one row higher.
void Board::Scroll(float step) {
    auto move = [step](BoardObject* o) {
        if (!o || !o->transform()) return;
        Vector3 p = o->transform()->localPosition;
        p.y -= step;
        o->PlaceLocal(p);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            move(GetTileObject(r, c));
            move(GetSlotObject(r, c));
        }
        for (int c = 0; c < back_cols; ++c) move(GetBackgroundObject(r, c));
    }
}
