#pragma once
#include <initializer_list>
#include <string>

// Named object layers (0..31). The built-in names sit where the game expects them
// ("Default" 0, "Ignore Raycast" 2, "UI" 5); the game's own layers ("Powers",
// "DimingMask") follow from 8. More names may be added at start-up.
class LayerMask {
public:
    static constexpr int kMaxLayers = 32;
    static constexpr int kAllLayers = ~0;
    // Every layer but "Ignore Raycast": what a ray cast sees when no mask is given.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    int value = kAllLayers;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The layer number of a name; -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The name of a layer number; empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names are left out.
    static int GetMask(std::initializer_list<std::string> names);
    // Gives a name to the first free layer from 8 on and answers its number (the existing
    // number when the name is already known; -1 when all layers are taken).
    static int AddLayer(const std::string& name);

    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kMaxLayers && (mask & (1 << layer)) != 0;
    }
};
