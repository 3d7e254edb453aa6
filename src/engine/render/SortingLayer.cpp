/*
 * Keeps the layer names in one list where the index is the draw rank: "Default" has 0, the first
 * layer added 1. Reordering the list would change the rank of existing layers.
 */
#include "engine/render/SortingLayer.h"
#include <algorithm>

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}
bool SortingLayer::Exists(const std::string& name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}
void SortingLayer::Add(const std::string& name) {
    if (!name.empty() && !Exists(name)) Layers().push_back(name);
}
const std::vector<std::string>& SortingLayer::All() { return Layers(); }
