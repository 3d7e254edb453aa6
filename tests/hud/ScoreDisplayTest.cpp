/*
 * Binds a board look to a level built in the test and checks what it shows as the level's numbers
 * change. Most tests take a look from MakeLook, write to the shared level object, call one of the
 * look's methods by hand and then read sprites, texts, colours, scales or positions back from the
 * scene objects. Test and look hold the same level, so a score written after binding is seen by
 * the next update call. Game time advances just where a test sets the frame time or runs seconds
 * itself.
 */
#include "app/startup/LevelManager.h"
#include "board/look/OrinthavelCharacter.h"
#include "effects/ProgressBar.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hud/HudFixture.h"

namespace {

// The look alone, bound to a level built in the test.
class ScoreDisplayTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        level = std::make_shared<LevelData>();
        level->winConditionScore = std::make_unique<WinConditionScore>(1000);
        level->starMilestones = {1000, 2000, 3000};
        // Code that asks LevelManager for the current level gets the very object the look is bound
        // to.
        LevelManager::currentLevelData = level;
    }

    // Binds whatever `level` points at when it is called, so a test that wants another level or
    // limit sets it up first, as LimitBlocksFollowTheLevelsLimit does.
    BoardVisuals* MakeLook() {
        GameObject* go = Instantiate("BoardVisuals/BoardVisualsGold", Vector3(0, 0, 0), Vector3(0, 0, 0));
        BoardVisuals* v = go ? go->GetComponent<BoardVisuals>() : nullptr;
        EXPECT_NE(v, nullptr);
        v->InitWithLevelData(level);
        v->PlaceScoreStars();
        return v;
    }

    // Mark 0 stands at the start of the bar; marks 1 to 3 belong to the three milestones, so mark
    // i goes with starMilestones[i - 1].
    static std::string StarSprite(BoardVisuals* v, int mark) {
        return v->progressStars[static_cast<size_t>(mark)]->GetComponent<SpriteRenderer>()->sprite;
    }

    std::shared_ptr<LevelData> level;
};

}  // namespace

// Each span between milestones is worth 0.33 however many points it covers, and the fill is linear
// inside it: 1500 is one full span plus half of the next, 0.33 + 0.165 = 0.495. Past the last
// milestone the bar still creeps on, 3030 giving 0.9999, until it is capped at 1. With milestones
// 1000, 1000, 3000 the second span is empty and counts as full, so 1500 gives 0.66 + 500/2000 *
// 0.33 = 0.7425.
TEST_F(ScoreDisplayTest, FillTakesAThirdOfTheBarPerMilestone) {
    struct Case { float score; std::array<int, 3> m; float fill; };
    const Case cases[] = {
        {0, {1000, 2000, 3000}, 0},       {500, {1000, 2000, 3000}, 0.165f}, {1000, {1000, 2000, 3000}, 0.33f},
        {1500, {1000, 2000, 3000}, 0.495f}, {2000, {1000, 2000, 3000}, 0.66f}, {3000, {1000, 2000, 3000}, 0.99f},
        {3030, {1000, 2000, 3000}, 0.9999f}, {90000, {1000, 2000, 3000}, 1},
        // Empty spans count as full instead of dividing by zero.
        {0, {0, 2000, 3000}, 0.33f},      {1500, {1000, 1000, 3000}, 0.7425f}, {2500, {1000, 2000, 2000}, 0.99f},
        {1000, {1000, 1000, 1000}, 0.99f},
    };
    for (const Case& c : cases) EXPECT_NEAR(BoardVisuals::ProgressFill(c.score, c.m), c.fill, 1e-4) << c.score;
}

TEST_F(ScoreDisplayTest, StarsLightOnceEachWithTheirClipAndTheHeroinesSurprise) {
    BoardVisuals* v = MakeLook();
    // The look's character is a lone component on a bare object, so no model has to be loaded for
    // it.
    GameObject* model = GameObject::Create("model");
    auto* heroine = model->AddComponent<OrinthavelCharacter>();
    v->orinthavelCharacter = Ref<OrinthavelCharacter>(heroine);
    EXPECT_EQ(StarSprite(v, 0), "");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(StarSprite(v, i), v->EmptyStar);

    level->totalScore = 1000;
    // The result says whether this very call lit a star. The score is the same on the second call,
    // so that one returns false and plays no further clip.
    EXPECT_TRUE(v->UpdateScoreStars());
    EXPECT_FALSE(v->UpdateScoreStars());
    EXPECT_EQ(StarSprite(v, 1), v->FullStar);
    EXPECT_EQ(StarSprite(v, 2), v->EmptyStar);
    EXPECT_EQ(Played("rating_star_sfx"), std::vector<std::string>{"rating_star_sfx_0"});
    // The star count is written into the level itself, where code that knows nothing of the look
    // can read it.
    EXPECT_EQ(level->numStars, 1);

    // A jump past the next two milestones lights both in one call, with the next clips.
    level->totalScore = 3500;
    EXPECT_TRUE(v->UpdateScoreStars());
    // Played lists the clips since the start of the test, so the first clip is still at the front.
    // The clip number is the milestone's index from 0.
    EXPECT_EQ(Played("rating_star_sfx"), (std::vector<std::string>{"rating_star_sfx_0", "rating_star_sfx_1", "rating_star_sfx_2"}));
    EXPECT_EQ(StarSprite(v, 3), v->FullStar);
    EXPECT_EQ(level->numStars, 3);

    // A fresh binding makes every mark unearned again.
    level->totalScore = 0;
    // The score is back at 0 while binding and rises afterwards, so 1200 crosses the first
    // milestone anew and the clips start again from number 0.
    v->InitWithLevelData(level);
    level->totalScore = 1200;
    EXPECT_TRUE(v->UpdateScoreStars());
    EXPECT_EQ(Played("rating_star_sfx").back(), "rating_star_sfx_0");
}

TEST_F(ScoreDisplayTest, StarMarksStandAtThirdsOfTheBar) {
    BoardVisuals* v = MakeLook();
    // The last mark's own position serves as the bar's length, so the test holds for a bar of
    // another width. The check that it exceeds 1 rules out marks left together at zero, where the
    // thirds would match by accident.
    float length = v->progressStars[3]->transform()->localPosition.x;
    EXPECT_GT(length, 1);
    EXPECT_NEAR(v->progressStars[1]->transform()->localPosition.x, length / 3, 1e-3);
    EXPECT_NEAR(v->progressStars[2]->transform()->localPosition.x, 2 * length / 3, 1e-3);
    EXPECT_NEAR(v->progressStars[0]->transform()->localPosition.x, 0, 1e-6);
}

TEST_F(ScoreDisplayTest, TheMovesCounterTurnsRedAtThreeAndMagnifiesForASecond) {
    level->loseConditionMoves.Init(5);
    // Adds a second goal, four red tiles, beside the score goal from SetUp. Both have to be met
    // before the counter calms down at the end of the test.
    level->winConditionsTiles.push_back(std::make_unique<WinConditionTiles>(BoardObjectKind::NormalTile, TileColors::Red, 4));
    BoardVisuals* v = MakeLook();
    TextMesh* counter = v->moveDisplayPortrait.get();
    ASSERT_NE(counter, nullptr);
    const Color brown(0.29f, 0.18f, 0.13f, 1), red(1, 0, 0, 1);
    v->UpdateScoreDisplay();
    EXPECT_EQ(counter->text, "5");
    EXPECT_EQ(counter->color, brown);

    // Four left is still brown, which together with the next step pins the threshold between 4 and
    // 3.
    level->loseConditionMoves.RegisterMove();   // 4 left
    v->UpdateScoreDisplay();
    EXPECT_EQ(counter->color, brown);
    level->loseConditionMoves.RegisterMove();   // 3 left
    // No engine frames run in this test, so the frame time is set by hand and each
    // UpdateScoreDisplay call counts as 0.1 s of the magnified second.
    Time::deltaTime = 0.1f;
    v->UpdateScoreDisplay();
    EXPECT_EQ(counter->text, "3");
    EXPECT_EQ(counter->color, red);
    EXPECT_EQ(counter->transform()->localScale, Vector3(1.5f, 1.5f, 1.5f));
    // Portrait and landscape counters are changed together, whichever layout is on screen, so
    // turning the device finds the other one up to date.
    EXPECT_EQ(v->moveDisplayLandscape->transform()->localScale, Vector3(1.5f, 1.5f, 1.5f));
    // Ten more calls make 1.0 s, enough to end the magnifying. The size is timed but the colour
    // follows the moves left, so red remains.
    for (int i = 0; i < 10; ++i) v->UpdateScoreDisplay();
    EXPECT_EQ(counter->transform()->localScale, Vector3(1, 1, 1));
    EXPECT_EQ(counter->color, red);

    // Goals met: brown and plain at once.
    level->loseConditionMoves.RegisterMove();
    // Two moves are left, below the threshold, yet met goals win: 4 of 4 tiles and 1000 of 1000
    // points. The goal is judged by its own currentScore, not by the level's totalScore that
    // drives the bar.
    level->winConditionsTiles[0]->currentAmount = 4;
    level->winConditionScore->currentScore = 1000;
    v->UpdateScoreDisplay();
    EXPECT_EQ(counter->color, brown);
    EXPECT_EQ(counter->transform()->localScale, Vector3(1, 1, 1));
}

TEST_F(ScoreDisplayTest, LimitBlocksFollowTheLevelsLimit) {
    // A zero in `moves` or `seconds` means that limit is not initialised, so the last case has no
    // limit at all. Seconds are cut to whole numbers, not rounded: 61.7 shows as 61.
    struct Case { const char* name; int moves; float seconds; const char* title; const char* shown; bool block; };
    const Case cases[] = {{"moves", 12, 0, "Moves", "12", true},
                          {"time", 0, 61.7f, "Time", "61", true},
                          {"none", 0, 0, "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level per case keeps one case's limit from lingering in the next. LevelManager
        // still holds the level from SetUp; the look is bound to this one directly.
        level = std::make_shared<LevelData>();
        level->winConditionScore = std::make_unique<WinConditionScore>(1000);
        if (c.moves) level->loseConditionMoves.Init(c.moves);
        if (c.seconds > 0) level->loseConditionTime.Init(c.seconds);
        BoardVisuals* v = MakeLook();
        // Taken before the first update, to show below that a time limit leaves the counter's
        // colour alone. Turning red and growing belong to the moves limit.
        Color before = v->moveDisplayPortrait->color;
        v->UpdateScoreDisplay();
        EXPECT_EQ(v->textLoseConditionPortrait->text, c.title);
        EXPECT_EQ(v->moveDisplayLandscape->text, c.shown);
        // The counter itself is not switched off; its parent is, and that hides the title and
        // number as a block.
        EXPECT_EQ(v->moveDisplayPortrait->transform()->parent()->gameObject()->activeSelf(), c.block);
        // The block's panel beside the counter goes with it.
        Transform* panel = v->moveDisplayPortrait->transform()->parent()->parent()->Find("Panel");
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.block);
        EXPECT_EQ(v->textScoreLandscape->text, "Score");
        if (c.seconds > 0) {
            EXPECT_EQ(v->moveDisplayPortrait->color, before);
            EXPECT_EQ(v->moveDisplayPortrait->transform()->localScale, Vector3(1, 1, 1));
        }
    }
}

TEST_F(ScoreDisplayTest, TheScoreCounterAndTheBarFollowTheScore) {
    BoardVisuals* v = MakeLook();
    level->totalScore = 2000;
    v->UpdateScoreDisplay();
    EXPECT_EQ(v->scoreDisplayPortrait->text, "2000");
    EXPECT_EQ(v->scoreDisplayLandscape->text, "2000");
    // 2000 reaches the second milestone, two spans of 0.33. It is the bar's target that is
    // checked, so no time has to pass for the bar to get there.
    EXPECT_FLOAT_EQ(v->progressBar->targetPercent, 0.66f);
    // Just the direction is checked: with points scored, the current position lies to the right of
    // the starting one.
    EXPECT_GT(v->butterflyTargetCurrentPos->position().x, v->butterflyTarget->position().x);
}

TEST_F(ScoreDisplayTest, GlimriseStartsTheFrameGlitterAndCountsStars) {
    BoardVisuals* v = MakeLook();
    level->totalScore = 2100;
    // Counts the stars by itself, without a call to UpdateScoreStars from the test: 2100 passes
    // 1000 and 2000, hence 2.
    v->OnGlimrise();
    EXPECT_TRUE(v->Glimrise());
    EXPECT_EQ(level->numStars, 2);
    // The glitter is found by its path, so the node names in the board object have to stay as
    // written here.
    auto* glitter = v->boardGO->transform()->Find("BoardFrame/ShinyBoardGlitter")->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_TRUE(glitter->isEmitting());
    // Glimrise stays on until the look is bound to a level again.
    v->InitWithLevelData(level);
    EXPECT_FALSE(v->Glimrise());
}

TEST_F(ScoreDisplayTest, TransitionsRunTheirActionAtOnce) {
    BoardVisuals* v = MakeLook();
    int ran = 0;
    // No frames run between the calls and the check, so the actions must have run inside the
    // calls. A null action is accepted and adds nothing, leaving the count at 2.
    v->StartTransitionOut([&] { ++ran; });
    v->StartTransitionIn([&] { ++ran; });
    v->StartTransitionOut(nullptr);
    EXPECT_EQ(ran, 2);
}

TEST_F(ScoreDisplayTest, HighlightingTheMovesPuffsAndGrowsBothCounters) {
    level->loseConditionMoves.Init(9);
    BoardVisuals* v = MakeLook();
    int puffsBefore = 0;
    // Counted beforehand so that the later check can ask for exactly one more, whatever the scene
    // already held.
    for (auto& g : Engine::AllObjects())
        if (g && g->name == "MovesPuff") ++puffsBefore;
    v->HighLightMoves();
    RunSeconds(0.5);
    EXPECT_NEAR(v->moveDisplayPortrait->transform()->localScale.x, 1.5f, 1e-3);
    EXPECT_NEAR(v->moveDisplayLandscape->transform()->localScale.x, 1.5f, 1e-3);
    int puffs = 0;
    // Objects already marked for destruction can still be in the list, so they are left out of
    // this count.
    for (auto& g : Engine::AllObjects())
        if (g && g->name == "MovesPuff" && !g->IsDestroyPending()) ++puffs;
    EXPECT_EQ(puffs, puffsBefore + 1);
    // Now 1.7 s after the call, when the counter has shrunk back by itself.
    RunSeconds(1.2);
    EXPECT_NEAR(v->moveDisplayPortrait->transform()->localScale.x, 1, 1e-3);
}
