#pragma once
#include <array>
#include <string>
#include <vector>
#include "board/objects/NormalTile.h"
#include "engine/render/SpriteRenderer.h"

class BaseBoard;

// A tile that changes between two colours, once each turn; the board is held while the change
// animates.
class BlinkingTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(BlinkingTile)
    COMPONENT_CLONE(BlinkingTile)

    static constexpr int kRestFrame = 4;

    std::array<TileColors, 2> blinkColors{TileColors::Red, TileColors::Blue};
    int curColor = 0;
    // The plain look of each colour, by TileColors; the frame lists fall back to it.
    std::array<std::string, 6> colorSprites;
    float animFrameTime = 0.05f;
    std::vector<std::string> orangeFrames, redFrames, purpleFrames, greenFrames, blueFrames;
    // Index colour - 1 holds that colour's frames; the sixth is empty.
    std::array<std::vector<std::string>, 6> colorChangeFrames;
    // Child "cover": shows the coming colour; may be none.
    Ref<SpriteRenderer> coverSprite;

    BlinkingTile() = default;
    BlinkingTile(const BlinkingTile&) = default;

    void Awake() override;
    void setBlinkColors(TileColors colorOne, TileColors colorTwo);
    // Holds the board and changes to the next colour (the level controller, once per turn).
    virtual void blinkColor();

private:
    static Routine ChangeColors(Ref<BlinkingTile> self, Ref<BaseBoard> bb);
    const std::vector<std::string>& Frames(TileColors c) const;
    TileColors NextColor() const;
    void ShowFrame(SpriteRenderer* sr, TileColors c, int frame) const;
};
