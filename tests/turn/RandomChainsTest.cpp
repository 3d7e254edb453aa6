// Random legal chains over committed levels: every turn ends with the board's hold counter
// back at 0 and the board at rest.
#include <random>
#include "app/startup/LevelManager.h"
#include "board/kinds/PrinceTile.h"
#include "turn/TurnFixture.h"

namespace {

// Chains are grown by asking the game's own selection rules at each step, so a turn that goes
// wrong points to its resolution and not to a chain the board would refuse.
class RandomChainsTest : public TurnFixture {
protected:
    // A chain of 3 to 12 tiles that the board accepts, from a random start; empty when the
    // walk finds none within a few tries.
    std::vector<At> RandomChain(std::mt19937& rng) {
        ConnectGame* g = game.get();
        Board& b = B();
        int top = b.StartActiveRows(), rows = b.ActiveRows(), cols = b.Cols();
        for (int attempt = 0; attempt < 40; ++attempt) {
            // Rows are drawn from the active window only: with top 2 and 8 active rows, r runs
            // from 2 to 9.
            int r = top + static_cast<int>(rng() % static_cast<unsigned>(rows));
            int c = static_cast<int>(rng() % static_cast<unsigned>(cols));
            BaseTile* start = b.TileAt(r, c);
            // The start's colour decides what may follow, so a tile without one can't begin a
            // chain.
            if (!start || !start->canBeFirstSelection || !start->canBeMatched || start->TileColor() == TileColors::None ||
                dynamic_cast<PrinceTile*>(start) || !g->TileCanBeSelected(start))
                continue;
            std::vector<At> chain{{r, c}};
            std::vector<BaseTile*> used{start};
            // The remainder is 0 to 9, so the wanted length is 3 to 12.
            size_t want = 3 + rng() % 10;
            while (chain.size() < want) {
                BaseTile* last = used.back();
                std::vector<BaseTile*> next;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        // The offsets include 0, 0 and cells past the edge: the last tile itself
                        // is dropped as already used, and a null answer is skipped.
                        BaseTile* t = b.TileAt(last->GridPos.row + dr, last->GridPos.col + dc);
                        if (!t || std::find(used.begin(), used.end(), t) != used.end()) continue;
                        if (g->ValidAdjacentTile(t, last, start->TileColor(), false) && g->TileCanBeSelected(t) &&
                            !dynamic_cast<PrinceTile*>(t))
                            next.push_back(t);
                    }
                if (next.empty()) break;
                BaseTile* t = next[rng() % next.size()];
                used.push_back(t);
                chain.push_back({t->GridPos.row, t->GridPos.col});
            }
            // A walk that gets stuck early still counts if it is long enough: wanting 9 and
            // stopping at 5 returns 5 tiles, while stopping at 2 tries a new start.
            if (chain.size() >= 3) return chain;
        }
        return {};
    }

    // The level never ends here: the goals are out of reach and the limits far away.
    void KeepPlaying() {
        LevelData& L = *game->levelData;
        for (auto& goal : L.winConditionsTiles) goal->amountRequired = 1 << 20;
        if (L.winConditionScore) L.winConditionScore->targetScore = 1 << 30;
        if (L.winConditionLasso) L.winConditionLasso->amountRequired = 1 << 20;
        if (L.loseConditionMoves.Active()) L.loseConditionMoves.moves = 99;
        if (L.loseConditionTime.Active()) L.loseConditionTime.time = 999;
    }
};

}  // namespace

TEST_F(RandomChainsTest, EveryTurnEndsUnlockedAndAtRest) {
    // Levels where each kind first appears, and a few others.
    const int sample[] = {4, 12, 25, 40, 50, 60, 70, 80, 100, 110, 120, 140, 170, 250, 400, 650};
    const int chainsPerLevel = 5;
    // With a fixed seed this generator gives the same numbers on every platform, and plain
    // remainders keep the draws the same too, unlike the library's distributions.
    std::mt19937 rng(2024);
    int turns = 0;
    for (int index : sample) {
        SCOPED_TRACE("level " + std::to_string(index));
        ASSERT_TRUE(LevelManager::SetCurrentLevel(index, LevelManager::LevelTypes::Normal));
        ConnectGame* g = LoadScene();
        ASSERT_TRUE(g);
        ASSERT_TRUE(Playable());
        g->tutorialActive = false;
        for (int k = 0; k < chainsPerLevel; ++k) {
            KeepPlaying();
            std::vector<At> chain = RandomChain(rng);
            if (chain.empty()) break;
            Play(chain);
            // The checks below only mean something once the turn is over, so a turn that never
            // ends stops the test here.
            ASSERT_TRUE(RunUntil([g] { return !g->IsRoutineRunning("DestroyTiles"); }, 3000)) << "turn " << k;
            EXPECT_EQ(g->lockCount, 0) << "turn " << k;
            EXPECT_TRUE(g->IsBoardStable()) << "turn " << k;
            EXPECT_FALSE(g->userInputBlocked) << "turn " << k;
            EXPECT_TRUE(g->effectsToTrigger.empty()) << "turn " << k;
            EXPECT_TRUE(g->lateColorBombs.empty()) << "turn " << k;
            ++turns;
        }
    }
    // 16 levels with 5 chains each give at most 80 turns. Levels that run out of chains are left
    // early, and this fails if more than 20 turns are lost that way.
    EXPECT_GE(turns, 60);
}
