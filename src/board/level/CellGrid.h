#pragma once
#include <cstdint>
#include <vector>

// A layer's cells [row, col], row 0 the top row. Reads outside the grid answer 0 and writes
// there change nothing, so no caller can run past a layer.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int cols) : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0),
        cells_(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0u) {}

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    uint32_t Get(int r, int c) const { return Inside(r, c) ? cells_[Index(r, c)] : 0u; }
    void Set(int r, int c, uint32_t v) { if (Inside(r, c)) cells_[Index(r, c)] = v; }
    uint32_t operator()(int r, int c) const { return Get(r, c); }

    // Cells holding exactly `code`, or any code of the closed range.
    int Count(uint32_t code) const { return Count(code, code); }
    int Count(uint32_t first, uint32_t last) const {
        int n = 0;
        for (uint32_t v : cells_) if (v >= first && v <= last) ++n;
        return n;
    }
    bool AllZero() const {
        for (uint32_t v : cells_) if (v != 0) return false;
        return true;
    }
    const std::vector<uint32_t>& Cells() const { return cells_; }

private:
    size_t Index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c); }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<uint32_t> cells_;
};
