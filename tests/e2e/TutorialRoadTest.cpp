// A new player's first level with its board tutorial: each step's chain drawn where the
// tutorial's hand shows it, a tap where a step asks for one, until the tutorial ends and the
// level is won.
#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "board/level/Board.h"
#include "board/level/LevelData.h"
#include "board/tutorial/TutorialPointer.h"

namespace {

class TutorialRoadTest : public RoadFixture {
protected:
    // The tiles under the hand's path, in its order: the board tile nearest each point.
    static std::vector<BaseTile*> TilesUnderPointer(ConnectGame* game) {
        std::vector<BaseTile*> tiles;
        TutorialPointer* p = game->tutorialPointer.get();
        Transform* parent = p ? p->transform()->parent() : nullptr;
        if (!p || !parent) return tiles;
        for (const Vector3& local : p->path) {
            const Vector3 w = parent->TransformPoint(local);
            BaseTile* best = nullptr;
            float bestD = 1e9f;
            game->board->RunOnAllTiles([&](BaseTile* t) {
                const Vector3 q = t->transform()->position();
                const float d = (q.x - w.x) * (q.x - w.x) + (q.y - w.y) * (q.y - w.y);
                if (d < bestD) bestD = d, best = t;
            });
            if (best && (tiles.empty() || tiles.back() != best)) tiles.push_back(best);
        }
        return tiles;
    }
};

TEST_F(TutorialRoadTest, FirstLevelsTutorialIsFollowedToItsEndAndTheLevelWon) {
    SagaScreen* map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 1));
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    LevelData* data = game->levelData.get();
    ASSERT_GT(data->NumTutorialSteps(), 0) << "level 1 teaches the chain";
    ASSERT_TRUE(game->tutorialActive);

    int chains = 0;
    for (int guard = 0; game->tutorialActive && guard < 12; ++guard) {
        const int stepIndex = data->currentTutorialStep;
        SCOPED_TRACE(stepIndex);
        const TutorialStepData* step = data->CurrentTutorialData();
        ASSERT_NE(step, nullptr);
        ASSERT_TRUE(game->tutorialText) << "each step shows its bubble";
        if (step->GetMaxPath() > 0) {
            // The hand walks the step's cells; the chain drawn where it walks is taken.
            ASSERT_TRUE(RunUntil([&] { return game->tutorialPointer && game->tutorialPointer->Alpha() > 0; }, 120))
                << "the hand never showed";
            std::vector<BaseTile*> chain = TilesUnderPointer(game);
            ASSERT_EQ(static_cast<int>(chain.size()), step->GetMaxPath());
            for (int i = 0; i < step->GetMaxPath(); ++i)
                EXPECT_EQ(chain[i]->GridPos, step->GetPathCoord(i)) << "point " << i;
            const int moves = data->loseConditionMoves.moves;
            AutoPlayer::Stroke s = AutoPlayer::DrawChain(game, chain);
            ScriptedPointer::Release();
            RunFrames(3);
            ASSERT_FALSE(s.refused) << s.refusal.what;
            EXPECT_EQ(data->loseConditionMoves.moves, moves - 1);
            ++chains;
        } else {
            ASSERT_TRUE(step->skipByTap) << "a step without a path is passed with a tap";
            RunSeconds(0.5);
            TapAt(game->board->TileAt(0, 0) ? game->board->TileAt(0, 0)->transform()->position() : Vector3::zero());
        }
        ASSERT_TRUE(RunUntil([&] { return data->currentTutorialStep > stepIndex || !game->tutorialActive; }, 900))
            << "the step did not advance";
        if (game->tutorialActive) { ASSERT_TRUE(AutoPlayer::WaitForTurn(1800)); }
    }
    EXPECT_FALSE(game->tutorialActive) << "the tutorial never ended";
    EXPECT_GT(chains, 0);
    EXPECT_FALSE(game->tutorialPointer);
    EXPECT_FALSE(game->tutorialText);

    // The rest of the level is free play, and it is won.
    AutoPlayer::Options o;
    o.seed = 7;
    AutoPlayer::Result r = bot.PlayToEnd(o);
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked(), 2);
}

}  // namespace
