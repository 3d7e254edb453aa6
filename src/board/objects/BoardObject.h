#pragma once
#include "board/level/BoardObjectKind.h"
#include "board/level/GridCoord.h"
#include "board/level/TileColors.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Board;
class BaseBoard;
class SpriteRenderer;

// Base of everything that stands on the board: tiles, slots, tile effects and background
// pieces. The board controller creates them, sets their cell, grids and controller and
// stores them in the grids.
class BoardObject : public Behaviour {
public:
    // Colour of a faded object.
    static inline Color fadeColor{0.7f, 0.7f, 0.7f, 0.6f};

    GridCoord GridPos{-1, -1};
    Ref<Board> board;
    Ref<BaseBoard> baseBoard;
    // Whether the object takes part; mirrored in the scene object's active state.
    bool active = true;

    BoardObject() = default;
    BoardObject(const BoardObject&) = default;

    // The exact class; every concrete class answers its own.
    virtual BoardObjectKind Kind() const { return BoardObjectKind::None; }

    virtual void SetTileColor(TileColors c) { color = c; }
    virtual TileColors TileColor() const { return color; }

    // The object's sprite at once in the fade colour, or back in white.
    virtual void Fade();
    virtual void UnFade();
    virtual void Activate(bool a);
    // Puts the object at a position of the board's local space; objects that carry others
    // (a tile's attached effect) move them along.
    virtual void PlaceLocal(const Vector3& localPos);
    // The board is clearing this object away; a tile hands its attached effect back.
    virtual void OnBoardClear() {}

    // x and y of the cell's position on the board.
    Vector2 ScreenPosition(int row, int col) const;
    Vector2 ScreenPosition() const { return ScreenPosition(GridPos.row, GridPos.col); }

    // The sprite renderer on the object itself (not its children); none when absent.
    SpriteRenderer* OwnSprite() const;

protected:
    TileColors color = TileColors::None;
};

// Every concrete board-object class names its exact class once.
#define BOARD_OBJECT_KIND(Name)                                              \
    static constexpr BoardObjectKind kKind = BoardObjectKind::Name;          \
    BoardObjectKind Kind() const override { return kKind; }
