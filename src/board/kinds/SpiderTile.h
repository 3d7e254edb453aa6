#pragma once
#include <string>
#include <vector>
#include "board/objects/NormalTile.h"

class TextMesh;

// The spider: a countdown tile and a drop item. Each spider step of a turn moves it one level
// closer to acting; at its top level it wraps its plain neighbours in webs and jumps onto a
// plain tile of the top active row, and counts down again. Resting on the bottom active row it
// leaves the board and is collected, which is what the spider goal counts.
class SpiderTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(SpiderTile)
    COMPONENT_CLONE(SpiderTile)

    int webs = 2;            // traps of every web it spins
    bool jumped = false;     // jumped in this spider step
    int level = 1;
    int max_level = 5;       // acts on the next step at this level
    int min_level = 1;       // the level after acting
    float moveDuration = 0.1f;   // jump flight per cell of distance
    bool just_spawned = false;   // dropped in: its first step only clears this
    // Looks by level: element 2 for levels 1 and 2, 1 for levels 3 and 4, 0 at level 5.
    std::vector<std::string> sprites;
    std::string puffPrefab;
    // Child "number": steps left before it acts.
    Ref<TextMesh> number;

    SpiderTile() = default;
    SpiderTile(const SpiderTile&) = default;

    void Awake() override;
    void UpdateSprite() override { ShowLevel(); }
    void ShowLevel();
    // Its shine outlives the board's clearing of previews.
    void HideButterfly() override {}
    void StartPulsing() override;
    bool CheckForFall(bool heavy) override;
    // Destroyed whatever canBeDestroyed says (the board clear and the bonus phase reach it).
    void TriggerDestroy(bool silent) override;

    // Unless jumped, holds the board and runs the spider's part of the spider step.
    virtual void StartSpider();
    // The orthogonal neighbours of pos that are plain tiles number at least target_tiles;
    // with avoid_blockers an empty or blocked neighbour refuses at once.
    bool CanSpawnWebs(GridCoord pos, int target_tiles, bool avoid_blockers) const;
    // A plain tile of the top active row, another column first; none when there is none.
    BaseTile* GetJumpPosition(int target_tiles) const;

private:
    static Routine UpdateSpider(Ref<SpiderTile> self, Ref<BaseBoard> bb);
    static Routine UpdateLevel(Ref<SpiderTile> self);
    static Routine SpawnWebs(Ref<SpiderTile> self, Ref<BaseBoard> bb);
    static Routine Jump(Ref<SpiderTile> self, Ref<BaseBoard> bb);
};
