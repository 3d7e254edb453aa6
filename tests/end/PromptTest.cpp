/*
 * Checks the two dialogs around a level: the prompt shown before play and the level-complete
 * window after a win. Each test sets up a level and the user flags it depends on, opens the
 * dialog, lets frames run and then reads the window's fields or what was drawn. Button callbacks
 * write into a Log, so a test can tell which action ran and how often. User flags must be set
 * before the dialog opens, except where the test is about a change while it is open. Closing needs
 * time to run before the next dialog is opened.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "app/startup/LevelManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/DrawnFont.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/MousePowerUpDualStateButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelComplete.h"
#include "ui/dialogs/LevelPlay.h"

namespace {

// Notes which callbacks ran, in order. Comparing the whole list also catches an action that ran
// twice or one that should not have run at all.
struct Log {
    std::vector<std::string> entries;
    // The callback holds a pointer to this Log, so the Log must stay in place for as long as a
    // window may still call it.
    std::function<void()> Record(const std::string& what) {
        return [this, what] { entries.push_back(what); };
    }
};

class PromptTest : public EndFixture {
protected:
    void SetUp() override {
        EndFixture::SetUp();
        DialogScene();
    }
    // Without a log both callbacks are null, for tests that only look at the window. The two
    // frames let it lay itself out before its fields are read.
    LevelPlay* Open(Log* log = nullptr) {
        LevelPlay* w = ui->ShowLevelPrompt(log ? log->Record("play") : nullptr, log ? log->Record("close") : nullptr, 0);
        RunFrames(2);
        return w;
    }
    static std::string Text(GameObject* root, const char* child) {
        GameObject* go = root->FindChild(child);
        TextMesh* t = go ? go->GetComponent<TextMesh>() : nullptr;
        return t ? t->text : "<none>";
    }
    static float LocalX(Component* c) { return c->transform()->localPosition.x; }
};

TEST_F(PromptTest, AScoreOnlyLevelShowsItsTargetScoreCentred) {
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "4200"), 3);
    LevelPlay* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(Text(w->gameObject(), "TextTargetScore"), Locale::GetString("MAP_OBJECTIVE_SCORE"));
    EXPECT_EQ(Text(w->gameObject(), "TextLevelName"), Locale::GetString("LEVEL_NAME") + " 3");
    EXPECT_EQ(w->goalDisplay[0]->text, "4200");
    EXPECT_EQ(w->goalIcon[0]->sprite, "");
    // A single goal is centred on the window itself, wherever that stands, so world positions are
    // compared rather than local ones.
    EXPECT_NEAR(w->goalDisplay[0]->transform()->position().x, w->transform()->position().x, 1e-4);
    for (int i : {1, 2}) {
        EXPECT_EQ(w->goalDisplay[i]->text, "");
        EXPECT_EQ(w->goalIcon[i]->sprite, "");
    }
}

TEST_F(PromptTest, TwoGoalsSitAtMinusOneAndOneAndATimeLevelSaysSo) {
    UseLevel(Prop("TimeLimit", "60") + Prop("TargetColors", "Red,10,Blue,5"), 3);
    LevelPlay* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(Text(w->gameObject(), "TextTargetScore"), Locale::GetString("MAP_OBJECTIVE_TARGET_TILES"));
    EXPECT_FLOAT_EQ(LocalX(w->goalIcon[0].get()), -1);
    EXPECT_FLOAT_EQ(LocalX(w->goalIcon[1].get()), 1);
    // The icon list has no entry for the enum value 0, so a colour's picture sits at its value
    // less one.
    EXPECT_EQ(w->goalIcon[0]->sprite, w->goalIconColors[static_cast<int>(TileColors::Red) - 1]);
    EXPECT_EQ(w->goalIcon[2]->sprite, "");
    // The first prompt is closed and given a second to go before the level changes, so the second
    // one opens on its own.
    w->StartClosing();
    RunSeconds(1);
    // Same time limit, but a score to reach instead of colours: the caption has to change to the
    // timed score text.
    UseLevel(Prop("TimeLimit", "60") + Prop("TargetScore", "100"), 3);
    w = Open();
    EXPECT_EQ(Text(w->gameObject(), "TextTargetScore"), Locale::GetString("MAP_OBJECTIVE_SCORE_TIME"));
}

TEST_F(PromptTest, TheCompanionRowFollowsTheLevel) {
    auto level = UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 21);
    level->canSelectCharacters = true;
    LevelPlay* w = Open();
    ASSERT_TRUE(w);
    // Slot 0 is the heroine, 1 the prince and 2 Tessaly. At level 21 the heroine stands alone and
    // so moves to the middle of the row.
    MousePowerUpDualStateButton* heroine = w->_powerupButtonsStage2[0].get();
    EXPECT_TRUE(heroine->gameObject()->activeInHierarchy());
    EXPECT_FALSE(w->_powerupButtonsStage2[1]->gameObject()->activeSelf()) << "no prince before 131";
    EXPECT_FALSE(w->_powerupButtonsStage2[2]->gameObject()->activeSelf()) << "no Tessaly before 22";
    EXPECT_FLOAT_EQ(LocalX(heroine), 0);
    w->StartClosing();
    RunSeconds(1);

    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 131);
    w = Open();
    EXPECT_TRUE(w->_powerupButtonsStage2[1]->gameObject()->activeSelf());
    EXPECT_TRUE(w->_powerupButtonsStage2[2]->gameObject()->activeSelf());
    // Shown and available are separate: at 131 the prince's button is there but cannot be picked.
    EXPECT_TRUE(w->_powerupButtonsStage2[0]->available);
    EXPECT_FALSE(w->_powerupButtonsStage2[1]->available) << "no prince power-up in the heroine's set";
    w->StartClosing();
    RunSeconds(1);

    // Nothing to choose: the row goes and the goals move down.
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100") + Prop("DisabledPowerups", "Mibbet,Pimsy,Wrenlowe,Teddy"), 40);
    w = Open();
    EXPECT_FALSE(w->gameObject()->FindChild("SelectPowerup")->activeSelf());
    // Asked through the hierarchy, because hiding the row leaves a button's own active flag as it
    // was.
    EXPECT_FALSE(w->_powerupButtonsStage2[0]->gameObject()->activeInHierarchy());
}

// Walks the tutorial through its refusals first: Play does nothing, another companion cannot be
// picked, and only then does choosing Tessaly free Play. The window's tsy_tutorial says that the
// tutorial is running, the user's that it has been done.
TEST_F(PromptTest, TheCompanionTutorialHoldsPlayUntilTessalyIsChosenAndOnlyWhereSheCanBe) {
    UserData::Instance()->tsy_available = true;
    Log log;
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 25);
    LevelPlay* w = Open(&log);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->tsy_tutorial);
    EXPECT_TRUE(w->TSYArrow->activeSelf());
    RunSeconds(1);   // the buttons react from 1.8 transition times on
    w->OnDefaultButtonPressed();
    RunSeconds(1);
    EXPECT_TRUE(log.entries.empty()) << "Play waits for Tessaly";
    w->SelectPowerup1();
    EXPECT_NE(w->_powerupButtonsStage2[0]->state, UIDualStateButton::State::Down) << "only Tessaly during the tutorial";
    w->SelectPowerup3();
    EXPECT_EQ(w->_powerupButtonsStage2[2]->state, UIDualStateButton::State::Down);
    EXPECT_FALSE(w->TSYArrow->activeSelf());
    // Choosing her also sets the static override that makes her the level's character.
    EXPECT_EQ(LevelManager::characterOverride, "Tessaly");
    w->OnDefaultButtonPressed();
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"play"});
    EXPECT_TRUE(UserData::Instance()->tsy_tutorial);

    // Where the row is not shown the tutorial does not start, and Play plays.
    UserData::Instance()->tsy_tutorial = false;
    log.entries.clear();
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100") + Prop("DisabledPowerups", "Mibbet,Pimsy,Wrenlowe,Teddy"), 25);
    w = Open(&log);
    // The user's flag was put back to false, so it is the hidden row that keeps the tutorial from
    // starting.
    EXPECT_FALSE(w->tsy_tutorial);
    w->OnDefaultButtonPressed();
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"play"});
}

// Level 61 as shipped: Play before Tessaly is chosen is ignored, her arrow still pointing;
// once she is chosen Play plays and the tutorial is noted as done.
TEST_F(PromptTest, PlayBeforeTheCompanionIsChosenIsIgnored) {
    UserData::Instance()->tsy_available = true;
    ASSERT_TRUE(LevelManager::SetCurrentLevel(61, LevelManager::LevelTypes::Normal));
    Log log;
    LevelPlay* w = Open(&log);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->tsy_tutorial);
    RunSeconds(1);
    // Play is tapped on its button here, while the test above calls the window's handler directly.
    Tap(w->defaultButton.get());
    RunSeconds(1);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(UserData::Instance()->tsy_tutorial);
    EXPECT_TRUE(w->TSYArrow->activeSelf());

    MousePowerUpDualStateButton* tsy = w->_powerupButtonsStage2[2].get();
    Tap(tsy);
    RunFrames(3);
    EXPECT_EQ(tsy->state, UIDualStateButton::State::Down);
    EXPECT_FALSE(w->TSYArrow->activeSelf());
    Tap(w->defaultButton.get());
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"play"});
    EXPECT_TRUE(UserData::Instance()->tsy_tutorial);
}

// The companion tutorial's arrow stands over Tessaly's button and points into it, clear of
// the caption above the row, in the drawn font.
TEST_F(PromptTest, TheArrowPointsAtTessalyClearOfTheWordsAboveHer) {
    UserData::Instance()->tsy_available = true;
    ASSERT_TRUE(LevelManager::SetCurrentLevel(61, LevelManager::LevelTypes::Normal));
    // Created before the prompt and kept to the end of the test, since the caption's box is
    // compared in this font.
    drawn::DrawnFontMeasure measure;
    ASSERT_TRUE(measure.ok());
    LevelPlay* w = Open();
    ASSERT_TRUE(w && w->tsy_tutorial);
    RunSeconds(1);
    const std::vector<drawn::Box> arrows = drawn::Sprites(w->gameObject(), "TSYArrow");
    MousePowerUpDualStateButton* tsy = w->_powerupButtonsStage2[2].get();
    const std::vector<drawn::Box> rings = drawn::Sprites(tsy->gameObject(), "Background");
    // Exactly one arrow and one ring must be drawn before the first of each is taken; an empty
    // list would be read out of range.
    ASSERT_EQ(arrows.size(), 1u);
    ASSERT_EQ(rings.size(), 1u);
    const drawn::Box arrow = arrows[0], button = rings[0];
    EXPECT_NEAR((arrow.left + arrow.right) / 2, (button.left + button.right) / 2, 1.0f);
    EXPECT_GT((arrow.bottom + arrow.top) / 2, (button.bottom + button.top) / 2) << "over her button";
    std::vector<drawn::Box> words;
    // The prompt draws many texts; the caption is the one that belongs to the row's own object.
    for (const drawn::Box& t : drawn::Texts(w->gameObject()))
        if (t.object == "SelectPowerup") words.push_back(t);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_FALSE(arrow.Overlaps(words[0])) << drawn::Describe({arrow, words[0]});
}

TEST_F(PromptTest, PlayRunsOnlyThePlayActionAndTheCloseButtonOnlyTheClose) {
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 5);
    Log log;
    LevelPlay* w = Open(&log);
    // Gives the window time to open far enough for its buttons to react; an earlier tap could be
    // ignored.
    RunFrames(15);
    Tap(w->defaultButton.get());
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"play"});
    log.entries.clear();
    w = Open(&log);
    RunFrames(15);
    Tap(w->closeButton.get());
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"close"});
}

// Shares the prompt tests' dialog scene and helpers under a suite name of its own.
class CompleteTest : public PromptTest {};

TEST_F(CompleteTest, StarsCountTheLastThresholdReached) {
    struct Case {
        int score, a, b, c, stars;
    };
    // A score equal to a threshold reaches it, so 1000 gives one star and 2000 two. The thresholds
    // need not rise: 60 misses the first at 100 but reaches the second at 50, and the last one
    // reached decides, giving two.
    const Case cases[] = {{999, 1000, 2000, 3000, 0}, {1000, 1000, 2000, 3000, 1}, {3500, 1000, 2000, 3000, 3},
                          {60, 100, 50, 200, 2}, {2000, 1000, 2000, 3000, 2}};
    for (const Case& c : cases) {
        const int m[3] = {c.a, c.b, c.c};
        EXPECT_EQ(LevelComplete::NumberOfStars(c.score, m, 3), c.stars) << c.score;
    }
}

TEST_F(CompleteTest, TheStarsGrowAndTheButtonTellsTheMapWhetherToGoOn) {
    auto level = UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 5);
    level->totalScore = 2500;
    Log log;
    LevelComplete* w = ui->ShowLevelCompleteDialog(log.Record("map"));
    RunFrames(2);
    EXPECT_EQ(w->totalStars, 2);
    Transform* stars = w->starContainer.get();
    ASSERT_TRUE(stars);
    // Two frames in, the third star has not begun to grow.
    EXPECT_EQ(stars->GetChild(2)->localScale, (Vector3{0, 0, 0})) << "the stars grow one after the other";
    RunSeconds(4);
    // The unearned third star grows to full size as well; it differs only in its picture, checked
    // below.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars->GetChild(i)->localScale, w->finalScale) << i;
    EXPECT_EQ(stars->GetChild(1)->gameObject()->GetComponent<SpriteRenderer>()->sprite, w->fullStar);
    EXPECT_EQ(stars->GetChild(2)->gameObject()->GetComponent<SpriteRenderer>()->sprite, w->emptyStar);
    Tap(w->closeButton.get());
    RunSeconds(1);
    // Both buttons run the same map callback. This flag is what tells them apart: true after the
    // close button, false after continue.
    EXPECT_TRUE(ui->teaiInchisDinIcs);
    EXPECT_EQ(log.entries, std::vector<std::string>{"map"});

    w = ui->ShowLevelCompleteDialog(log.Record("map"));
    RunFrames(15);
    Tap(w->continueButton.get());
    RunSeconds(1);
    EXPECT_FALSE(ui->teaiInchisDinIcs);
    // The log was not cleared, so the second dialog's call adds to the first one's.
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(CompleteTest, TheFairyDustTutorialKeepsContinueBackUntilOk) {
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 8);
    // With the first store tutorial done and the second not, the dialog at level 8 shows the
    // fairy-dust hint.
    UserData::Instance()->store_tutorial1 = true;
    LevelComplete* w = ui->ShowLevelCompleteDialog(nullptr);
    RunFrames(2);
    // Continue is hidden from the start, not just once the hint appears, so it cannot be tapped in
    // between.
    EXPECT_FALSE(w->continueButton->gameObject()->activeSelf());
    RunSeconds(5);
    ASSERT_TRUE(w->oKButton->gameObject()->activeSelf());
    EXPECT_TRUE(UserData::Instance()->store_tutorial2);
    Tap(w->oKButton.get());
    RunSeconds(1);
    EXPECT_TRUE(w->continueButton->gameObject()->activeSelf());
    EXPECT_FALSE(w->oKButton->gameObject()->activeSelf());
}

// The close button closes the window at any time, while the fairy-dust hint is up too.
TEST_F(CompleteTest, TheCloseButtonClosesTheWindowWhileTheFairyDustHintIsUp) {
    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "100"), 8);
    UserData::Instance()->store_tutorial1 = true;
    Log log;
    // Held by Ref because five seconds pass before it is used; the assertion shows that the window
    // did not close by itself.
    Ref<LevelComplete> w(ui->ShowLevelCompleteDialog(log.Record("map")));
    RunSeconds(5);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->oKButton->gameObject()->activeSelf());
    Tap(w->closeButton.get());
    RunSeconds(1);
    EXPECT_NE(TopWindow(), "LevelComplete");
    EXPECT_EQ(log.entries, std::vector<std::string>{"map"});
}

}  // namespace

namespace {

// Covers a change of the user data while the prompt is already open.
class PromptUnlockTest : public PromptTest {};

TEST_F(PromptUnlockTest, TessalyUnlockedWhileThePromptIsOpenIsAnnouncedAndOffered) {
    // A committed level (without tutorial steps): choosing a companion reads its file again.
    ASSERT_TRUE(LevelManager::SetCurrentLevel(26, LevelManager::LevelTypes::Normal));
    LevelPlay* w = Open();
    ASSERT_TRUE(w);
    MousePowerUpDualStateButton* tsy = w->_powerupButtonsStage2[2].get();
    EXPECT_FALSE(tsy->available);
    EXPECT_TRUE(tsy->buy) << "for sale while locked";
    // Nothing is called on the window: the open prompt has to notice the flag by itself within two
    // frames.
    UserData::Instance()->tsy_available = true;
    RunFrames(2);
    EXPECT_EQ(TopWindow(), "UITimedMessage");
    // The message goes away without a tap and leaves the prompt on top, its button now free to
    // choose instead of for sale.
    RunSeconds(3);
    EXPECT_EQ(TopWindow(), "LevelPlay");
    EXPECT_TRUE(tsy->available);
    EXPECT_FALSE(tsy->buy);
}

}  // namespace
