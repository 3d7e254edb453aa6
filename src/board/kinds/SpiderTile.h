#pragma once
#include <string>
#include <vector>
#include "board/kinds/CountedSprites.h"
#include "board/objects/NormalTile.h"

// The spider: a countdown tile and drop item; its step comes with its own rules.
class SpiderTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(SpiderTile)
    COMPONENT_CLONE(SpiderTile)

    int level = 1;
    int webs = 1;
    bool just_spawned = false;
    std::vector<std::string> sprites;   // one per web count

    void UpdateSprite() override { ShowCountedSprite(OwnSprite(), sprites, webs); }
    void ShowLevel() {}
    void HideButterfly() override {}

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    bool jumped = false;
    // Unless jumped, holds the board and runs the spider's turn.
    virtual void StartSpider() {}
    // ==== end of turn hooks ====
};
