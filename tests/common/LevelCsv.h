#pragma once
#include <sstream>
#include <string>
#include <vector>

// A fixture level layer as CSV: the cells given (spaces or commas between them), then `fill`
// for the rest of the rows x cols grid, one map row per line.
inline std::string LevelCsv(int rows, int cols, const std::string& cells, const char* fill) {
    std::istringstream in(cells);
    std::vector<std::string> v;
    std::string tok;
    while (in >> tok) {
        std::stringstream parts(tok);
        std::string p;
        while (std::getline(parts, p, ','))
            if (!p.empty()) v.push_back(p);
    }
    std::string out;
    for (int i = 0; i < rows * cols; ++i) {
        out += static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : fill;
        out += i + 1 < rows * cols ? "," : "\n";
        if ((i + 1) % cols == 0 && i + 1 < rows * cols) out += "\n";
    }
    return out;
}
