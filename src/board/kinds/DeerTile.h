#pragma once
#include <vector>
#include "board/kinds/DeerPathSlot.h"
#include "board/objects/NormalTile.h"

class Animator;

// The stag on its path: in every deer step of the turn it walks toward its next waypoint as
// far as the cells ahead let it: into an empty cell, into its home's blocker, or onto a tile
// carrying an effect, which it sets off. Plain tiles and webs stop it. On its last waypoint it
// leaves the board, which is what the stag goal counts.
class DeerTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(DeerTile)
    COMPONENT_CLONE(DeerTile)

    // The waypoints in index order (the board's own list).
    std::vector<Ref<DeerPathSlot>> pathSlots;
    // Index into pathSlots of the waypoint being walked to.
    int currentTarget = 0;
    // Child "stag": the model, and its animator with the triggers "run" and "idle".
    Ref<Transform> stag;
    Ref<Animator> animator;
    float moveDuration = 0.2f;

    DeerTile() = default;
    DeerTile(const DeerTile&) = default;

    void Awake() override;
    // Faces the second waypoint.
    void Start() override;

    // Holds the board and walks; the hold is let go when the walk stops.
    virtual void StartMoving();

    // Turns the model to look along a horizontal step (dc -1 or +1).
    void FaceColumnStep(int dc);

private:
    static Routine Move(Ref<DeerTile> self, Ref<BaseBoard> bb);
    void Trigger(const char* name);
};
