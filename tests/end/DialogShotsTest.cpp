// Pictures of the level-flow dialogs for a look by eye: written only when END_SHOTS_DIR
// names a folder.
#include <cstdlib>
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "engine/render/Graphics.h"
#include "ui/dialogs/LevelComplete.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/dialogs/LevelFailedAnniversary.h"
#include "ui/dialogs/LevelPlay.h"
#include "ui/dialogs/UsePowerUpTutorial.h"
#include "ui/dialogs/UsePowerup.h"

namespace {

class DialogShotsTest : public EndFixture {};

// Sixteen pictures come out of this, eight dialogs in two shapes, and each starts from its own
// Reboot and Boot. The only expectation is that the picture was saved, so a dialog that looks
// wrong still passes.
TEST_F(DialogShotsTest, EveryDialogInBothShapes) {
    const char* dir = std::getenv("END_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set END_SHOTS_DIR to write the pictures";
    struct Shape {
        const char* name;
        int w, h;
    };
    for (Shape shape : {Shape{"portrait", 720, 1280}, Shape{"landscape", 1280, 720}}) {
        for (int d = 0; d < 8; ++d) {
            Reboot();
            Boot();
            // The new size gets two frames before the camera and the dialog are made, so both
            // start out in the final shape.
            ScriptedPointer::Resize(shape.w, shape.h);
            RunFrames(2);
            DialogScene();
            PowerupManager* pm = PowerupManager::Instance();
            // AddPowerup takes a change, not a total: with 1 owned this adds 2 and the count ends
            // at 3.
            pm->AddPowerup(Powerup::Types::AddMoves, 3 - pm->GetPowerupCount(Powerup::Types::AddMoves));
            auto level = UseLevel(Prop("NumMoves", "20") + Prop("TargetColors", "Red,10,Blue,5") + Prop("StarMilestone1", "1000") +
                                      Prop("StarMilestone2", "2000") + Prop("StarMilestone3", "3000"),
                                  131);
            // The returned level is the same object LevelManager holds, so the dialogs see this
            // score. 2300 lies past the second milestone (2000) and short of the third (3000).
            level->totalScore = 2300;
            std::string name;
            switch (d) {
                case 0: ui->ShowLevelPrompt(nullptr, nullptr, 131); name = "LevelPlay"; break;
                case 1: ui->ShowLevelCompleteDialog(nullptr); name = "LevelComplete"; break;
                case 2: ui->ShowWindow<LevelFailed>(); name = "LevelFailed"; break;
                case 3: ui->ShowInteractiveWindow<LevelFailedAnniversary>(nullptr, nullptr); name = "LevelFailedAnniversary"; break;
                case 4: ui->ShowInteractiveWindow<UsePowerup>(nullptr, nullptr); name = "UsePowerup"; break;
                case 5: ui->ShowInteractiveWindow<UsePowerUpTutorial>(nullptr, nullptr); name = "UsePowerUpTutorial"; break;
                case 6:
                    // The dialog of case 1 again, with the second store tutorial still to come.
                    // Its own name keeps this picture from overwriting the one of case 1.
                    UserData::Instance()->store_tutorial1 = true;
                    UserData::Instance()->store_tutorial2 = false;
                    ui->ShowLevelCompleteDialog(nullptr);
                    name = "LevelComplete-dust";
                    break;
                case 7:
                    // No companion to choose: the row goes, the goals move down.
                    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "4200") +
                                 Prop("DisabledPowerups", "Mibbet,Pimsy,Wrenlowe,Teddy"), 12);
                    // UseLevel has just replaced the current level, so the 2300 points set on the
                    // earlier object do not show here. The index has to match the 12 given to
                    // UseLevel.
                    ui->ShowLevelPrompt(nullptr, nullptr, 12);
                    name = "LevelPlay-score";
                    break;
            }
            RunSeconds(4);
            // The shape is part of the name, as in LevelPlay-portrait.png; without it the second
            // shape would overwrite the first.
            EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/" + name + "-" + shape.name + ".png"));
        }
    }
}

TEST_F(DialogShotsTest, TheEndOfALevelOnTheBoard) {
    const char* dir = std::getenv("END_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set END_SHOTS_DIR to write the pictures";
    ASSERT_TRUE(LevelManager::SetCurrentLevel(12, LevelManager::LevelTypes::Normal));
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    // The wait below tests this Ref before reading through it, because the board may go away while
    // frames run.
    Ref<ConnectGame> g(game);
    // Spare moves feed the bonus phase: from 12, the wait below ends once three are spent and 9
    // are left.
    g->levelData->loseConditionMoves.moves = 12;
    // With the tile goals gone, the score goal set on the next line is enough for the board's own
    // check to call the win.
    g->levelData->winConditionsTiles.clear();
    g->levelData->winConditionScore->currentScore = g->levelData->winConditionScore->targetScore;
    RunSeconds(0.6);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-win-banner.png"));
    // The first arrows of the bonus phase.
    ASSERT_TRUE(RunUntil([&] { return g && g->levelData->loseConditionMoves.moves <= 9; }, 600));
    RunFrames(3);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-bonus.png"));
    RunSeconds(1.2);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-bonus-2.png"));
    // The rest of the bonus phase runs first, hence a limit well above the default 600 frames.
    ASSERT_TRUE(WaitForWindow("UIWinMessage", 3000));
    RunSeconds(1);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-win-message.png"));
    ASSERT_TRUE(WaitForWindow("LevelComplete", 600));
    RunSeconds(3);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-level-complete.png"));
}

TEST_F(DialogShotsTest, ALossOnTheBoard) {
    const char* dir = std::getenv("END_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set END_SHOTS_DIR to write the pictures";
    PowerupManager::Instance()->AddPowerup(Powerup::Types::AddMoves, 1);   // so the offer opens
    // Level 40 is late enough for a first loss to bring the offer rather than the tutorial.
    ASSERT_TRUE(LevelManager::SetCurrentLevel(40, LevelManager::LevelTypes::Normal));
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    // No move left and the goals unmet: the board finds the loss itself, so the banner and the
    // offer follow in their usual order.
    game->levelData->loseConditionMoves.moves = 0;
    RunSeconds(0.7);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-lose-banner.png"));
    ASSERT_TRUE(WaitForWindow("UsePowerup"));
    RunSeconds(1);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/Board-offer.png"));
}

}  // namespace
