/*
 * Plays out what follows a level lost on its moves when the spin wheel is offered. The shared
 * helper loses the level, closes the continue offer and opens the wheel in its place. One test
 * then pays, spins and checks that the won moves reach the level; the others stop one dust short
 * and close the wheel, which must bring the continue offer back. Dust is written straight into the
 * user data to decide whether unlocking succeeds.
 */
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "app/startup/MainController.h"
#include "engine/render/Graphics.h"
#include "ui/DrawnItems.h"
#include "play/PowerupManager.h"
#include "store/FillPie.h"
#include "store/SpinWheelStage2.h"
#include "store/WheelSpin.h"
#include "ui/dialogs/UsePowerup.h"
#include "ui/buttons/UITextButton.h"
#include "app/startup/GlobalVars.h"
#include "board/look/BoardVisuals.h"
#include "effects/Anchor.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "ui/DrawnItems.h"

namespace {

// The extra-moves wheel opened over a level lost on its moves.
class ExtraMovesWheelTest : public EndFixture {
protected:
    // The mode is a static of SpinWheelStage2 and would otherwise carry over into the next test in
    // this process.
    void TearDown() override {
        SpinWheelStage2::wheelMode = SpinWheelStage2::WheelModeDefault;
        EndFixture::TearDown();
    }
    // Returns null if the board does not start, so callers assert on the result first. The user is
    // left with 20 dust, enough for one unlock.
    SpinWheelStage2* LoseAndOpenWheel() {
        MainController::LoadConfigFile();
        UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 40);
        game = StartBoard();
        if (!game) return nullptr;
        PowerupManager::Instance()->AddPowerup(Powerup::Types::AddMoves, 1);   // so the offer opens
        game->levelData->loseConditionMoves.moves = 0;
        EXPECT_TRUE(WaitForWindow("UsePowerup"));
        ui->CloseCurrentWindow(nullptr);   // the wheel is offered in place of the continue offer
        UserData* ud = UserData::Instance();
        ud->numLevelFails = 5;
        ud->fairyDust = 20;
        SpinWheelStage2::SetWheelMode(SpinWheelStage2::WheelModeFreeSpinForFreeMoves);
        ui->ShowDailySpin(2, nullptr, nullptr);
        RunFrames(3);
        return Top<SpinWheelStage2>();
    }
    ConnectGame* game = nullptr;
};

TEST_F(ExtraMovesWheelTest, AnUnlockedSpinGivesItsMovesAndTheLevelGoesOn) {
    SpinWheelStage2* s = LoseAndOpenWheel();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_isLocked, 1);
    EXPECT_TRUE(s->unlockWheelWithDustButton->gameObject()->activeSelf() || s->timeMessage->activeSelf());
    // Unlocking costs 15: the 20 set by the helper leave 5.
    s->UnlockWheelByDust();
    EXPECT_EQ(UserData::Instance()->fairyDust, 5);
    // The unlock wand waves over the wheel while it opens, then goes.
    GameObject* place = s->gameObject()->FindChild("MagicWand");
    ASSERT_TRUE(place);
    // Reads the last drawn frame, so a wand that exists but has faded to an alpha of 0.05 or less
    // counts as gone.
    auto wandDrawn = [place] {
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.color.a > 0.05f && drawn::Under(d, place)) return true;
        return false;
    };
    RunFrames(2);
    EXPECT_TRUE(wandDrawn());
    RunSeconds(3.5);
    EXPECT_TRUE(wandDrawn()) << "still there as the wheel opens";
    WheelSpin* w = s->wheelSpin.get();
    ASSERT_TRUE(w->canSpin);
    // A spin without a pointer: the drag begins and ends at the same point, and the speed is
    // written in between so that OnEndDrag finds it.
    w->OnBeginDrag({0, 0});
    w->turningSpeed = 800;
    w->OnEndDrag({0, 0});
    ASSERT_GE(w->riggedValue, 1);
    RunSeconds(3);
    EXPECT_FALSE(wandDrawn()) << "gone once the wheel is open";
    EXPECT_EQ(place->transform()->childCount(), 0);
    // riggedValue counts from 1 and children from 0, so a value of 3 names child 2. The assertion
    // above keeps the index from becoming -1.
    FillPie* won = w->transform()->GetChild(w->riggedValue - 1)->gameObject()->GetComponent<FillPie>();
    const std::string name = won->powerupName;
    const int expected = name == "move1" ? 1 : name == "move2" ? 2 : name == "move3" ? 3 : name == "move4" ? 4 : 5;
    // The Ref turns false once the wheel is destroyed, which the raw pointer cannot show.
    Ref<SpinWheelStage2> ref(s);
    ASSERT_TRUE(RunUntil([ref] { return !ref; }, 1500));
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, expected) << name;
    EXPECT_FALSE(game->endSequenceRunning);
    EXPECT_NE(TopWindow(), "UsePowerup");
    EXPECT_EQ(GlobalVars::context, "map1_in_game");
}

TEST_F(ExtraMovesWheelTest, ClosingWithoutAPrizeOpensTheContinueOffer) {
    SpinWheelStage2* s = LoseAndOpenWheel();
    ASSERT_TRUE(s);
    UserData::Instance()->fairyDust = 14;
    s->UnlockWheelByDust();   // one short: a message, nothing taken
    EXPECT_EQ(UserData::Instance()->fairyDust, 14);
    RunSeconds(1);
    s->OnDefaultButtonPressed();
    EXPECT_TRUE(WaitForWindow("UsePowerup", 120)) << TopWindow();
}

// The level's fairy-dust button keeps to its top corner: lowered while the wheel stands open
// over the level, back up once the wheel closes and the continue offer shows it.
TEST_F(ExtraMovesWheelTest, TheLevelsDustButtonKeepsToItsCornerAndMakesRoomForTheWheel) {
    SpinWheelStage2* s = LoseAndOpenWheel();
    ASSERT_TRUE(s);
    UserData::Instance()->fairyDust = 14;
    s->UnlockWheelByDust();
    RunSeconds(1);
    GameObject* dust = game->boardVisuals->buttonFairyDust.get();
    ASSERT_NE(dust, nullptr);
    auto* anchor = dust->GetComponent<Anchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_FLOAT_EQ(anchor->offset.y, -3);
    // Where the bag is drawn, in screen pixels.
    auto bagTop = [dust]() -> float {
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.objectName == "Bag" && d.color.a > 0.5f && drawn::Under(d, dust))
                return d.center.y + d.size.y / 2;
        return -1;
    };
    // Pixels per world unit: orthographicSize is half the view's height, so a size of 5 on a
    // screen 1000 pixels high gives 100. The button's own scale then turns an anchor offset into
    // pixels.
    const float ppu = static_cast<float>(Screen::height()) / (2 * Camera::main()->orthographicSize);
    const float unit = dust->transform()->lossyScale().y * ppu;
    const float lowered = bagTop();
    ASSERT_GT(lowered, 0) << "the bag is not drawn while the wheel is open";
    EXPECT_LT(lowered, Screen::height());

    s->OnDefaultButtonPressed();
    ASSERT_TRUE(WaitForWindow("UsePowerup", 120)) << TopWindow();
    RunFrames(5);
    EXPECT_FLOAT_EQ(anchor->offset.y, -1.5f);
    const float raised = bagTop();
    ASSERT_GT(raised, 0) << "the continue offer does not show the bag";
    // The offset went from -3 to -1.5, so the bag must have risen by 1.5 units, give or take two
    // pixels.
    EXPECT_NEAR(raised - lowered, 1.5f * unit, 2);
    EXPECT_LE(raised, Screen::height());
}

}  // namespace
