/*
 * Gives board cells a value type that compares by row and column and can serve as a key in
 * unordered containers.
 */
#pragma once
#include <cstdint>
#include <functional>

// A cell of the board, compared by value.
struct GridCoord {
    int row = 0;
    int col = 0;

    constexpr GridCoord() = default;
    constexpr GridCoord(int r, int c) : row(r), col(c) {}

    constexpr bool operator==(const GridCoord& o) const { return row == o.row && col == o.col; }
    constexpr bool operator!=(const GridCoord& o) const { return !(*this == o); }

    // col + row x 65536, wrapping in 32 bits.
    constexpr int32_t GetHashCode() const {
        // Unsigned arithmetic keeps overflow defined; row 2, column 3 gives 3 + 2 x 65536 =
        // 131075.
        return static_cast<int32_t>(static_cast<uint32_t>(col) + static_cast<uint32_t>(row) * 65536u);
    }
};

template <>
struct std::hash<GridCoord> {
    size_t operator()(const GridCoord& c) const noexcept { return static_cast<size_t>(static_cast<uint32_t>(c.GetHashCode())); }
};
