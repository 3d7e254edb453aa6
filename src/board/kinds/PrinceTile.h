#pragma once
#include <array>
#include <string>
#include <vector>
#include "board/objects/NormalTile.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseBoard;
class GameObject;
class SpriteRenderer;

// The prince: drawn into a chain he takes its colour, and instead of the tiles after him
// breaking he walks along them, breaking each one he steps on. Reaching the heroine tile, he
// meets her and the level is won; a special the chain earned fires where his walk ends.
class PrinceTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(PrinceTile)
    COMPONENT_CLONE(PrinceTile)

    std::vector<GridCoord> pathCoords;
    int currentTarget = 0;
    float moveDuration = 0.2f;
    int start_row = 0;
    // Rows gained downward by the last walk; the level controller scrolls by them.
    int rows_moved = 0;
    // Back sprite per chain colour, element colour - 1.
    std::array<std::string, 5> backColors;
    Ref<SpriteRenderer> backColor;
    Ref<SpriteRenderer> glowColor;
    std::string winSprite;
    Ref<SpriteRenderer> Win;
    std::string puffPrefab;
    Ref<GameObject> glow;
    bool pulsing = false;
    bool finished = false;
    // The special he fires at the end of his walk.
    bool vertival_line_destroyer = false;
    bool horizontal_line_destroyer = false;
    bool butterfly = false;

    PrinceTile() = default;
    PrinceTile(const PrinceTile&) = default;

    void Awake() override;
    void Fade() override;
    void UnFade() override;
    void UpdateSprite() override;
    void UpdateTileVisuals() override;

    // The chain's colour while he is in it; None gives him his own look back.
    void OnSelection(TileColors chainColor) override;
    virtual void ClearPath();
    virtual void AddToPath(GridCoord cell);
    // Holds the board and walks the path the chain gave him; without a path he fires what the
    // chain earned where he stands.
    virtual void StartMoving();

    // Glow tint of a chain colour.
    static Color GlowTint(TileColors c);

private:
    static Routine Move(Ref<PrinceTile> self, Ref<BaseBoard> bb);
    static Routine MeetHeroine(Ref<PrinceTile> self, Ref<BaseBoard> bb, Ref<BaseTile> heroine);
    void FireSpecials();
    void ClearNearBlockers(GridCoord around, TileColors color);
};
