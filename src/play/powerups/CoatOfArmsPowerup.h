#pragma once
#include <string>
#include <vector>
#include "board/level/TileColors.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/UIPowerup.h"

class BaseTile;
class GameObject;

// A chain of nine touching plain or web-covered tiles of any colour, drawn with the finger,
// turns into tiles of its first tile's colour (webs and effects kept); then every colour slot
// under a tile of its colour breaks. A shorter chain does nothing and takes nothing.
class CoatOfArms : public UIPowerup {
public:
    COMPONENT_CLONE(CoatOfArms)
    Ref<BaseTile> startTile, lastTile;
    std::vector<Ref<BaseTile>> selectedTiles;
    std::vector<Ref<GameObject>> coats_of_arms;
    int selectable_tiles = 8;
    float tile_move_time = 0.5f;
    std::string coatPrefab, progressIndicatorPrefab;   // templates
    std::vector<std::string> fake_tile_sprites;       // by colour - 1
    Ref<GameObject> progressIndicator;
    int currentProgress = 0;

    CoatOfArms() = default;
    CoatOfArms(const CoatOfArms& o);
    void OnActivate() override;
    void UpdatePowerup() override;
    void OnDestroy() override;

    void ClearSelection(bool input);
    void FadeUnselectableTiles(int distance);
    void UnfadeAllTiles();
    void InitCoatsOfArms();
    void SetGlow(GameObject* coat, BaseTile* t);
    void ShowProgressIndicator(Vector3 position);
    void UpdateProgressIndicator(Vector3 position);
    void HideProgressIndicator();
    static bool AdjacentTile(const BaseTile* a, const BaseTile* b);
    // Exactly a plain or a web-covered tile.
    static bool ChainTile(const BaseTile* t);
    Routine UpdateCoatOfArms();
    Routine _SwitchTile(int index, float duration);
    void SwitchTile(int index, float duration);
    // The change's pace: duration of tile i of n.
    static float Duration(int i, int n, float T);

private:
    void ShowCoat(int k, BaseTile* t);
    std::string FakeSprite(TileColors c) const;
    bool Full() const { return static_cast<int>(selectedTiles.size()) == selectable_tiles + 1; }
};
