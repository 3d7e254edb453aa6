/*
 * Checks what the goal panel shows for a level: the texts, icons and check marks of its slots, how
 * later deeds are faded, where collected objects fly to and how the goals are laid out. A test
 * adds goals to a LevelData, lets Look() build the visuals from it on first use, calls one of the
 * update methods and reads the slots back. The level is shared with the visuals, so a count
 * changed later shows at the next update call.
 */
#include "app/startup/LevelManager.h"
#include "board/kinds/Coach.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hud/HudFixture.h"

namespace {

class GoalPanelTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        level = std::make_shared<LevelData>();
        level->winConditionScore = std::make_unique<WinConditionScore>(1000);
        LevelManager::currentLevelData = level;
    }

    // The goals are held by unique_ptr, so the returned reference stays valid when later goals
    // make the vector grow.
    WinConditionTiles& AddGoal(BoardObjectKind kind, TileColors color, int amount) {
        level->winConditionsTiles.push_back(std::make_unique<WinConditionTiles>(kind, color, amount));
        return *level->winConditionsTiles.back();
    }

    // Builds the visuals once and keeps them; setting look to null makes the next call build new
    // ones for the current level.
    BoardVisuals* Look() {
        if (!look) {
            GameObject* go = Instantiate("BoardVisuals/BoardVisualsGold", Vector3(0, 0, 0), Vector3(0, 0, 0));
            look = go->GetComponent<BoardVisuals>();
            look->InitWithLevelData(level);
        }
        return look;
    }

    std::string Text(int k) { return Look()->goalDisplay[static_cast<size_t>(k)]->text; }
    std::string Icon(int k) { return Look()->goalIcon[static_cast<size_t>(k)]->sprite; }
    std::string Check(int k) { return Look()->goalChek[static_cast<size_t>(k)]->sprite; }
    float CheckScale(int k) { return Look()->goalChek[static_cast<size_t>(k)]->transform()->localScale.x; }

    std::shared_ptr<LevelData> level;
    // Not owned. It stays null until Look() is first called, so tests use it directly only after
    // that.
    BoardVisuals* look = nullptr;
};

}  // namespace

TEST_F(GoalPanelTest, AScoreOnlyLevelShowsTheTargetUntilItIsReached) {
    level->winConditionScore->currentScore = 350;
    Look()->UpdateNormalIconsDisplay();
    // What is shown is the amount still missing, 1000 - 350 = 650, and not the target itself.
    EXPECT_EQ(Text(0), "Target 650");
    EXPECT_EQ(look->goalDisplay[0]->alignment, TextAlignment::Left);
    EXPECT_EQ(look->goalDisplay[0]->anchor, TextAnchor::MiddleLeft);
    EXPECT_EQ(Icon(0), "");
    EXPECT_EQ(Text(1), "");
    EXPECT_EQ(Text(2), "");
    level->winConditionScore->currentScore = 1000;
    look->UpdateNormalIconsDisplay();
    // Reaching the target exactly, 1000 of 1000, already clears the text.
    EXPECT_EQ(Text(0), "");
}

TEST_F(GoalPanelTest, GoalsTakeSlotsInOrderAndAMetGoalPopsItsCheck) {
    WinConditionTiles& red = AddGoal(BoardObjectKind::NormalTile, TileColors::Red, 10);
    AddGoal(BoardObjectKind::BlockerBreakTile, TileColors::None, 4);
    // The lasso goal is not in the tile goal list; it takes the slot after the tile goals, here
    // the third.
    level->winConditionLasso = std::make_unique<WinConditionLasso>(2);
    red.currentAmount = 3;
    Look()->UpdateNormalIconsDisplay();
    EXPECT_EQ(Text(0), "7");
    // The icon list has no entry for a goal without colour, so a colour's index is its enum value
    // less one.
    EXPECT_EQ(Icon(0), look->goalIconColors[static_cast<size_t>(TileColors::Red) - 1]);
    EXPECT_EQ(look->goalDisplay[0]->alignment, TextAlignment::Right);
    EXPECT_EQ(Text(1), "4");
    EXPECT_EQ(Icon(1), look->goalIconBreakBlocker);
    EXPECT_EQ(Text(2), "2");
    EXPECT_EQ(Icon(2), look->goalIconSpider);

    red.currentAmount = 10;
    std::vector<float> scales;
    // No frames run here: each update call moves the check mark on by one step, so the speed of
    // the pop depends on how often the display is updated.
    for (int i = 0; i < 18; ++i) {
        look->UpdateNormalIconsDisplay();
        scales.push_back(CheckScale(0));
    }
    // The mark starts at 0.5 and grows by 0.2 per call up to 1.7, peaks at 1.8, then shrinks by
    // 0.2 to 1.0 at the twelfth call and stays there.
    const std::vector<float> expected{0.5f, 0.7f, 0.9f, 1.1f, 1.3f, 1.5f, 1.7f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.0f,
                                      1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < scales.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4) << i;
    EXPECT_EQ(Check(0), look->goalIconCheck);
    EXPECT_EQ(Text(0), "");
    // The met goal keeps its slot and shows a check instead of a number, so the goals after it do
    // not move up.
    EXPECT_EQ(Text(1), "4");
    EXPECT_EQ(Check(1), "");
}

TEST_F(GoalPanelTest, AGoalAskingForNothingLeavesItsSlotToTheNext) {
    // A goal with amount 0 takes no slot at all, unlike a met one, so the spreader goal behind it
    // lands in slot 0.
    AddGoal(BoardObjectKind::GoalTile, TileColors::None, 0);
    AddGoal(BoardObjectKind::SpreaderTile, TileColors::None, 5);
    Look()->UpdateNormalIconsDisplay();
    EXPECT_EQ(Text(0), "5");
    EXPECT_EQ(Icon(0), look->goalIconSpreader);
    EXPECT_EQ(Icon(1), "");
}

TEST_F(GoalPanelTest, OnlyThreeGoalsShow) {
    AddGoal(BoardObjectKind::NormalTile, TileColors::Red, 1);
    AddGoal(BoardObjectKind::NormalTile, TileColors::Blue, 2);
    AddGoal(BoardObjectKind::NormalTile, TileColors::Green, 3);
    AddGoal(BoardObjectKind::NormalTile, TileColors::Orange, 4);
    // The fifth goal in all. The panel has three slots, so the first three in list order are shown
    // and the rest are left out without disturbing them.
    level->winConditionWishMagic = std::make_unique<WinConditionWishMagic>(3);
    Look()->UpdateNormalIconsDisplay();
    EXPECT_EQ(Text(0), "1");
    EXPECT_EQ(Text(1), "2");
    EXPECT_EQ(Text(2), "3");
    EXPECT_EQ(Icon(2), look->goalIconColors[static_cast<size_t>(TileColors::Green) - 1]);
}

TEST_F(GoalPanelTest, IconsFollowTheGoalKindAndAColourlessTileGoalLooksNeutral) {
    // A pointer to member lets the table name the icon field, whose value is then read from the
    // visuals built below.
    struct Case { BoardObjectKind kind; TileColors color; std::string BoardVisuals::*icon; };
    const Case cases[] = {
        {BoardObjectKind::NormalTile, TileColors::None, &BoardVisuals::goalIconNeutral},
        {BoardObjectKind::NormalTile, TileColors::Total, &BoardVisuals::goalIconNeutral},
        {BoardObjectKind::KestrowTile, TileColors::None, &BoardVisuals::goalIconSpider},
        {BoardObjectKind::SpiderTile, TileColors::None, &BoardVisuals::goalIconSpider},
        {BoardObjectKind::Coach, TileColors::None, &BoardVisuals::goalIconCoach},
        {BoardObjectKind::DressFragment, TileColors::None, &BoardVisuals::goalIconCloth},
        {BoardObjectKind::BreakableSlot, TileColors::None, &BoardVisuals::goalIconBreak},
    };
    BoardVisuals* v = Look();
    for (const Case& c : cases) {
        WinConditionTiles g(c.kind, c.color, 1);
        EXPECT_EQ(v->GoalIconFor(g), v->*c.icon) << BoardObjectKindName(c.kind);
        // Without this, a missing icon would pass unseen, since two empty names compare equal.
        EXPECT_FALSE((v->*c.icon).empty());
    }
    // A kind without an icon keeps what its slot showed.
    WinConditionTiles other(BoardObjectKind::WheelTile, TileColors::None, 1);
    EXPECT_EQ(look->GoalIconFor(other), "");
}

TEST_F(GoalPanelTest, LaterDeedsAreDrawnFaded) {
    for (int i = 0; i < 2; ++i) {
        auto deed = std::make_unique<Deed>();
        deed->winConditionsTile = std::make_unique<WinConditionTiles>(BoardObjectKind::NormalTile, TileColors::Blue, 5 + i);
        level->deeds.push_back(std::move(deed));
    }
    // The first deed is the current one and drawn in full; the one after it gets faded text and a
    // changed icon material.
    Look()->UdateDeedsIconDisplay();
    EXPECT_EQ(Text(0), "5");
    EXPECT_EQ(Text(1), "6");
    EXPECT_EQ(look->goalDisplay[0]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(look->goalDisplay[1]->color, Color(0, 0, 0, 0.3f));
    ASSERT_NE(look->goalIcon[1]->material(), nullptr);
    EXPECT_FLOAT_EQ(look->goalIcon[1]->material()->GetFloat("_Alpha"), 0.6f);
    EXPECT_FLOAT_EQ(look->goalIcon[1]->material()->GetFloat("_EffectAmount"), 1);
    EXPECT_FLOAT_EQ(look->goalIcon[0]->material()->GetFloat("_Alpha"), 1);
    // Moves on to the second deed. The colours are applied by the update call, so the display has
    // to be refreshed before they are read.
    look->ChangeDeed();
    look->UdateDeedsIconDisplay();
    EXPECT_EQ(look->goalDisplay[1]->color, Color(1, 1, 1, 1));
}

TEST_F(GoalPanelTest, FlightTargetsAreSlotZerosIconWhenTheLevelHasSuchAGoal) {
    AddGoal(BoardObjectKind::NormalTile, TileColors::Red, 3);
    Look();
    EXPECT_EQ(look->GetCoachFinalPosition(nullptr), nullptr);
    // Added after the visuals were built and still found, since the goals are looked up in the
    // shared level at each call.
    AddGoal(BoardObjectKind::Coach, TileColors::None, 2);
    // The target is the icon of slot 0 even though the coach goal is the second in the list; the
    // goal only decides whether there is a target.
    EXPECT_EQ(look->GetCoachFinalPosition(nullptr), look->goalIcon[0]->transform());
    EXPECT_EQ(look->GetPumpkinFinalPosition(nullptr), nullptr);
}

// The goals in use, of a level or of its deeds, stand side by side centred on the panel and
// inside it, whatever their number.
TEST_F(GoalPanelTest, TheGoalsInUseStandSideBySideCentredOnThePanel) {
    for (bool deeds : {false, true})
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(std::string(deeds ? "deeds, " : "goals, ") + std::to_string(n));
            level = std::make_shared<LevelData>();
            level->winConditionScore = std::make_unique<WinConditionScore>(1000);
            // Look() keeps its visuals, so without this reset the new level would never reach the
            // panel.
            look = nullptr;
            for (int k = 0; k < n; ++k) {
                if (!deeds) {
                    // Amounts from 21 to 23 give texts of two digits, so the spacing is checked
                    // with more than a single narrow digit.
                    AddGoal(BoardObjectKind::NormalTile, TileColors::Red, 21 + k);
                    continue;
                }
                auto deed = std::make_unique<Deed>();
                deed->winConditionsTile = std::make_unique<WinConditionTiles>(BoardObjectKind::NormalTile, TileColors::Blue, 21 + k);
                level->deeds.push_back(std::move(deed));
            }
            if (deeds) Look()->UdateDeedsIconDisplay();
            else Look()->UpdateNormalIconsDisplay();
            // The panel is found from the icon: two levels up and then by name, so this relies on
            // how the prefab is nested.
            Transform* panelT = look->goalIcon[0]->transform()->parent()->parent()->Find("Panel");
            ASSERT_TRUE(panelT);
            const Bounds panel = panelT->gameObject()->GetComponent<SpriteRenderer>()->bounds();
            // Start values far outside the panel, so the first goal always replaces them and has
            // no earlier goal to run into.
            float left = 1e9f, right = -1e9f, lastRight = -1e9f;
            for (int k = 0; k < n; ++k) {
                const Bounds text = look->goalDisplay[static_cast<size_t>(k)]->bounds();
                const Bounds icon = look->goalIcon[static_cast<size_t>(k)]->bounds();
                // A goal spans its text and its icon together, whichever of the two reaches
                // further on each side.
                const float l = std::min(text.min().x, icon.min().x), r = std::max(text.max().x, icon.max().x);
                EXPECT_GT(l, lastRight) << "goal " << k << " runs into the one before";
                lastRight = r;
                left = std::min(left, l);
                right = std::max(right, r);
            }
            EXPECT_GT(left, panel.min().x);
            EXPECT_LT(right, panel.max().x);
            // The middle of the whole row may be off the panel's centre by a twentieth of its
            // width: 0.2 for a panel 4 wide.
            EXPECT_NEAR((left + right) / 2, panel.center.x, 0.05f * panel.size().x);
        }
}
