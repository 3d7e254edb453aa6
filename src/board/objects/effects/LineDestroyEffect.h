#pragma once
#include <vector>
#include "board/objects/effects/TileEffect.h"
#include "engine/Routine.h"

class BaseBoard;
class GameObject;
class ParticleSystem;

// The line destroyer: when triggered it sweeps its row, its column or both from its cell,
// one cell every effectDelayEachTile, breaking what it meets over the cell itself and the
// next seven cells each way. A pooled object: the board takes it from its pool and binds it
// to a cell; the last of its lines returns it.
class LineDestroyEffect : public TileEffect {
public:
    BOARD_OBJECT_KIND(LineDestroyEffect)
    COMPONENT_CLONE(LineDestroyEffect)

    // Cells a line covers: its own and the next seven.
    static constexpr int kLineCells = 8;
    // Children of the template showing the directions while the destroyer waits.
    static constexpr const char* kVerticalChild = "vertical";
    static constexpr const char* kHorizontalChild = "horizontal";

    bool horizontal = false;
    bool vertical = false;
    // A cross preview of the chain being drawn (the chain code reads it); both directions
    // set make a cross destroyer.
    bool cross = false;
    float effectDelayEachTile = 0.05f;
    // Direction emitters: 0, 1, 4, 5 show the horizontal sweep, 2, 3, 6, 7 the vertical;
    // children "butterfly0".."butterfly7" of the template when it has them.
    std::vector<Ref<ParticleSystem>> butterflies;
    // 0 and 1 horizontal, 2 and 3 vertical; children "star0".."star3".
    std::vector<Ref<ParticleSystem>> starParticles;
    // Lines of this effect still running.
    int lockCount = 0;
    // Triggered once per life in the pool.
    bool isTriggered = false;

    LineDestroyEffect() = default;
    LineDestroyEffect(const LineDestroyEffect&) = default;

    void Awake() override;

    // Each direction's looks show exactly while its flag is set.
    void InitVisuals();
    void SetDirections(bool v, bool h);
    // One direction at random: 0 horizontal only, 1 vertical only.
    void SetRandomDir();
    // False hides every direction look (the chain being drawn hides its destroyers).
    void SetVisible(bool vis) override;

    void Prepare() override {}
    void Signal() {}
    void StopPreview() override {}
    // Lights the slots the sweep would reach (to the board's edge) and the tiles it would take.
    void Preview() override;
    void Trigger() override;
    void ReturnToObjectPool() override;

    // The trail of a line, from the LineDestroyerEffect pool at the destroyer's x and y with
    // z 0; none without that pool. numtiles has no effect.
    GameObject* SpawnMainDestroyEffect(const Vector3& rotation, int numtiles);

private:
    // One line, hosted by the board so its hold on the board always ends.
    static Routine DestroyLine(Ref<LineDestroyEffect> self, Ref<BaseBoard> bb, int dr, int dc);
    void PreviewWalk(int dr, int dc);
    void ShowDirections(bool v, bool h);
};
