#pragma once
#include <optional>
#include <string>
#include "board/objects/BoardObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class ShineMask;
class TileEffect;

// A tile: the pieces chains are drawn through, and the obstacles and characters that share
// their cells. Holds the selection and look operations, the per-kind flags (set on the
// templates from one table, see TileFlags) and the state of its own physics: falling with
// acceleration, sliding past fixed obstacles, passing through portals and the landing bounce.
class BaseTile : public BoardObject {
public:
    static constexpr int STATE_FALLING = 0;
    static constexpr int STATE_ACTIVE = 1;

    Ref<TileEffect> attachedEffect;
    int tileScore = 100;
    Color tileScoreColor = Color::white();
    // The butterfly marker: a child "butterfly" with a sprite and an animator, shown while
    // the tile is selected; none for tiles without one.
    Ref<GameObject> selectedButterfly;
    bool instantScore = true;
    // The shine sweep on a child "shine": previews and the move hint; none for tiles without one.
    Ref<ShineMask> shineMask;
    bool teleportingTile = false;
    bool shineEnabled = true;

    float Speed = 0;
    Vector3 TargetPos;
    float InitialSpeed = 5.22f;
    float MaxSpeed = 34.8f;
    float Acceleration = 52.2f;
    float bounceHeight = 0.1f;
    float bounceTime = 0.2f;
    float bounceFirstJumpFactor = 0.35f;

    bool isBeingDestroyed = false;
    bool gravityEnabled = true;
    bool canBeMoved = true;
    bool canBeMatched = true;
    bool canBeDestroyed = true;
    bool canBeFirstSelection = true;
    bool canLineDestroyerPassThrough = true;
    bool diagonalPriority = false;
    bool hasSlided = false;
    bool isSelected = false;
    int state = STATE_ACTIVE;

    // Names of the children that carry the butterfly marker and the shine on a template.
    static constexpr const char* kButterflyChild = "butterfly";
    static constexpr const char* kShineChild = "shine";

    BaseTile() = default;
    BaseTile(const BaseTile&) = default;

    // Creation step.
    void Awake() override;

    int State() const { return state; }
    void State(int s) { state = s; }
    virtual void Selected(bool s);
    virtual bool Selected() const { return isSelected; }

    virtual void UpdateSprite() {}
    virtual bool CheckForFall(bool heavy);
    virtual void UpdatePhysics(bool heavy);
    virtual void UpdateTileVisuals() {}
    virtual void TriggerDestroy(bool silent) = 0;
    virtual void FinalDestruction() = 0;
    virtual void ShowButterfly();
    virtual void HideButterfly();
    virtual void StartPulsing();
    virtual void StopPulsing();
    // Takes the marker off the tile and hands it over; none when the tile has none.
    virtual GameObject* DetachButterfly();

    // ---- what a chain being drawn asks of a tile; the kinds with a rule override these ----
    // The chain's colour while the tile is in it; None once the chain lets it go.
    virtual void OnSelection(TileColors chainColor) {}
    // A countdown shown lowered by the chain's links while it is drawn, and restored.
    virtual void TempSubstractConnections(int n) {}
    virtual void EndTempSubstractConnections() {}
    // The line-destroyer preview's part of that countdown, cleared.
    virtual void EndTempLDEBonus() {}
    // The shine sweep only, without the marker (the move hint, the spider).
    void StartShining();
    void StopShining();

    void Fade() override;
    void UnFade() override;
    void Activate(bool a) override;
    void PlaceLocal(const Vector3& localPos) override;
    void OnBoardClear() override;

    // ---- physics ----
    // targetPos none: the tile's own cell.
    bool CheckForSlide(bool heavy, std::optional<GridCoord> targetPos = std::nullopt);
    bool CanSlideOnNearColumn(int dir, bool heavy, std::optional<GridCoord> targetPos = std::nullopt);
    bool HasBlockerOnNearColumn(int dir) const;
    void UpdateMovement(bool heavy);
    void StartFalling();
    void StartFallingToPos(GridCoord coord, bool clearCurrentPosition, bool occupyPosition);
    void TeleportTo(GridCoord entry, GridCoord exit, GridCoord finalCell);
    // A refill tile comes in from behind the top edge of the cell it is made for: nothing of
    // it is drawn above that edge (over the board's frame) until it comes to rest.
    void HideAboveCellOf(GridCoord cell);
    void ShowWhole();
    void SnapToScreenPosition();
    void TargetGridPos();

    // The cell's local position on the board (z 0).
    Vector3 CellPosition(GridCoord c) const;

protected:
    Routine Pulse();
    Routine Bounce();
    Routine ScaleCoroutine(Vector3 scaleStart, Vector3 scaleEnd, float time);
    void OnTeleportArrived(GridCoord exit, GridCoord finalCell);
    // The cell's tile when it is an entry portal linked to an exit.
    static bool IsLinkedEntry(const BaseTile* t);
};
