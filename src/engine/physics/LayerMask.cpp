/*
 * Holds one table of 32 layer names, built on first use, where a layer's number is its index and
 * an empty string marks a free slot. Lookups scan it from 0 up; AddLayer fills gaps from 8 on.
 */
#include "engine/physics/LayerMask.h"
#include <array>

namespace {
std::array<std::string, LayerMask::kMaxLayers>& Names() {
    static std::array<std::string, LayerMask::kMaxLayers> names = [] {
        std::array<std::string, LayerMask::kMaxLayers> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Powers";
        n[9] = "DimingMask";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this check an empty name would match the first unnamed slot, 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kMaxLayers; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const auto& n : names) {
        int layer = NameToLayer(n);
        // "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::AddLayer(const std::string& name) {
    if (name.empty()) return -1;
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    auto& names = Names();
    // Slots 8 and 9 are named at start, so the first added name gets 10.
    for (int i = 8; i < kMaxLayers; ++i)
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    return -1;
}
