#pragma once
#include "board/level/LevelChecker.h"

class LevelData;

// The level checker's rules for the story kinds: coaches, the stag's path, dress fragments
// and spiders.
class StoryKindRules {
public:
    static void Check(const LevelData& level, LevelChecker::Result& result);
    // Whether spiders can come into play: laid on the board, brought by a deed's refill, or
    // made by mystery tiles.
    static bool SpidersCanAppear(const LevelData& level);
};
