#pragma once
#include <string>
#include <vector>
#include "board/objects/NormalTile.h"

class BaseBoard;

// The colour bomb: a colourless tile a chain of any colour takes in. Broken, it waits among
// the board's late colour bombs; set off, it shoots an arrow at every tile of its target
// colour within destroyDuration and breaks each as its arrow lands, or, when its chain also
// carried line destroyers, gives each one a destroyer to run instead. Its hue cycles while it
// waits, faster once broken.
class ColorBombTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(ColorBombTile)
    COMPONENT_CLONE(ColorBombTile)

    // Child "select" of the template: shown exactly while selected; may be none.
    Ref<GameObject> selectEffect;
    // Template of the puff left where the bomb ends; empty: none.
    std::string puffPrefab;
    float projectileTravelTime = 0.5f;
    float destroyDuration = 1;
    TileColors targetColor = TileColors::None;
    bool spawnLineDestroyers = false;
    // 1: each new destroyer gets one random direction; 2 or more: crosses.
    int lineDestroySize = 1;
    // Arrow sprite and trail colour per tile colour, index colour - 1.
    std::vector<std::string> projectileColorSprites;
    std::vector<Color> projectileColors;
    float colorSpeedNormal = 0.01f;
    float colorSpeedActivated = 0.05f;
    float colorSpeed = 0.01f;
    // Arrows in flight plus breaks still pending.
    int lockCount = 0;
    float hue = 0;

    ColorBombTile() = default;
    ColorBombTile(const ColorBombTile&) = default;

    void Awake() override;
    using BaseTile::Selected;
    void Selected(bool s) override;
    using NormalTile::Activate;
    // Speeds up the hue cycling (the bomb is among the late colour bombs).
    void Activate();
    void UpdateTileVisuals() override;
    // Once only: holds the board and sets the bomb off at its target colour (a valid colour
    // of the level when it has none).
    void TriggerDestroy(bool silent) override;

    // The targets of a colour: tiles of the active rows, top row first, left to right, of
    // that colour and not selected (none for no colour).
    std::vector<Ref<BaseTile>> Targets(TileColors color) const;

private:
    // The sequences run on the board, which holds the count they must give back.
    static Routine DestructionColorBomb(Ref<ColorBombTile> self, Ref<BaseBoard> bb, TileColors color);
    static Routine DestroyArrowDelayed(Ref<ColorBombTile> self, Ref<GameObject> arrow, float delay);
    static Routine BreakDelayed(Ref<ColorBombTile> self, Ref<BaseBoard> bb, Ref<BaseTile> t, float delay);
    void LaunchArrow(BaseTile* t);
    void Explode();
    // The colour-indexed tables of a colour; none for no colour or a short table.
    const std::string* ArrowSprite(TileColors c) const;
    const Color* ArrowColor(TileColors c) const;
};
