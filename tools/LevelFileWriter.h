/*
 * Holds a level in memory and turns it into XML text, with a seeded random source for the code
 * that designs it. A caller sizes the three board grids of a Level, fills them with cell codes,
 * adds properties and extra layers, then passes it to Write, which returns the whole document as a
 * string and touches no file. Random draws depend only on the seed and the order of calls, so an
 * added or removed draw shifts all later ones.
 */
#pragma once
// Pieces of the level generator: its random source, cell grids and the writer of the
// tile-map XML that the game's level reader takes.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

// Cell codes written by the generator (the level file's vocabulary).
enum Code : uint32_t {
    NONE = 0,
    TILE_ORANGE = 1, TILE_RED = 3, TILE_PURPLE = 4, TILE_GREEN = 5, TILE_BLUE = 6,
    RANDOM_COLOR = 8,
    SLOT_NORMAL = 18, SLOT_BREAKABLE = 19,
    BLOCKER_FIRST = 20,
    LDESTROYV = 25, LDESTROYH = 26,
    // The first cell of a guided chain; the generator's PathStep adds the cell's index, so three
    // cells get 37, 38 and 39.
    PATH_START = 37,
};

// splitmix64: fixed and portable, unlike the standard library's distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The upper bound is never returned: Range(-2, 3) gives -2 to 2. An empty range returns lo
    // without drawing, so the sequence does not advance.
    int Range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo));
    }
    // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result is at
    // least 0 and below 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t s_;
};

struct Grid {
    int rows = 0, cols = 0;
    std::vector<uint32_t> v;
    Grid() = default;
    Grid(int r, int c, uint32_t fill) : rows(r), cols(c), v(static_cast<size_t>(r * c), fill) {}
    // Cells lie row by row: with 8 columns, (2, 3) is index 19. The caller must stay inside the
    // grid; get instead answers 0 outside it, so neighbours can be probed at the edges.
    uint32_t& at(int r, int c) { return v[static_cast<size_t>(r * cols + c)]; }
    uint32_t get(int r, int c) const { return r < 0 || c < 0 || r >= rows || c >= cols ? 0 : v[static_cast<size_t>(r * cols + c)]; }
    int count(uint32_t code) const { return static_cast<int>(std::count(v.begin(), v.end(), code)); }
};

struct Layer {
    std::string name;
    Grid cells;
    std::vector<std::pair<std::string, std::string>> props;
};

struct Level {
    int rows = 8, cols = 8;
    Grid slots, tiles, specials;
    std::vector<std::pair<std::string, std::string>> props;
    std::vector<Layer> extraLayers;   // tutorial steps, then deeds

    // Properties are written in the order they were added, and a repeated name is kept twice.
    void Prop(const std::string& name, const std::string& value) { props.emplace_back(name, value); }
    void Prop(const std::string& name, int value) { props.emplace_back(name, std::to_string(value)); }
};

// ---------------------------------------------------------------------------------------
// Writing

inline void WriteLayer(std::ostringstream& out, const std::string& name, const Grid& g,
                const std::vector<std::pair<std::string, std::string>>& props) {
    out << " <layer name=\"" << name << "\" width=\"" << g.cols << "\" height=\"" << g.rows << "\">\n";
    if (!props.empty()) {
        out << "  <properties>\n";
        for (auto& [k, v] : props) out << "   <property name=\"" << k << "\" value=\"" << v << "\"/>\n";
        out << "  </properties>\n";
    }
    out << "  <data encoding=\"csv\">\n";
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            out << g.get(r, c);
            // A comma follows each value but the layer's last, row ends included: a 2 by 2 grid
            // gives "1,2," then "3,4".
            if (c + 1 < g.cols || r + 1 < g.rows) out << ',';
        }
        out << '\n';
    }
    out << "</data>\n </layer>\n";
}

// The map's size comes from the level while each layer's comes from its own grid, so the caller
// must keep them equal.
inline std::string Write(const Level& L) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" << L.cols << "\" height=\"" << L.rows
        << "\" tilewidth=\"64\" tileheight=\"64\">\n";
    out << " <properties>\n";
    for (auto& [k, v] : L.props) out << "  <property name=\"" << k << "\" value=\"" << v << "\"/>\n";
    out << " </properties>\n";
    WriteLayer(out, "Slots", L.slots, {});
    WriteLayer(out, "Tiles", L.tiles, {});
    WriteLayer(out, "Specials", L.specials, {});
    for (const Layer& l : L.extraLayers) WriteLayer(out, l.name, l.cells, l.props);
    out << "</map>\n";
    return out.str();
}

}  // namespace levelgen
