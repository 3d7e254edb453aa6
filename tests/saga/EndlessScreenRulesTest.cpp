// The endless map screen's switches, its unlock road, its hidden-level check and its
// next-level prompt, on the real scene "EndlessSaga".
#include <gtest/gtest.h>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "saga2/Saga2Fixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/SagaScreenBase.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapServices.h"
#include "saga/SagaMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/developer/DeveloperTemplates.h"
#include "ui/developer/UnlockLevel.h"

namespace {
using EndlessStage = UserData::LevelStage;
}  // namespace

class EndlessScreenRulesTest : public Saga2Fixture {
protected:
    void SetUp() override {
        Saga2Fixture::SetUp();
        MainController::LoadConfigFile();
    }
    // The endless map opened on its furthest level, its start-up done and nothing held.
    EndlessSagaScreen* OpenEndless(int furthest) {
        UserData* ud = UserData::Instance();
        ud->store_tutorial1 = true;
        ud->LEVELS_STAGE = EndlessStage::EndlessSaga;
        ud->lastLevelUnlocked(furthest);
        SceneManager::LoadScene(GlobalVars::ENDLESS_SCENE);
        RunFrames(2);
        auto* s = Engine::FindObjectOfType<EndlessSagaScreen>();
        if (!s) return nullptr;
        Ref<EndlessSagaScreen> ref(s);
        RunUntil([ref] { return !ref || (!ref->IsRoutineRunning("SagaScreenPostStart") && ref->menu && !ref->isLoading); },
                 300);
        RunSeconds(1);
        return ref.get();
    }
    static LevelList* List(EndlessSagaScreen* s) { return s->levels ? s->levels->GetLevelList() : nullptr; }
};

// The second-saga switch and the endless switch share one 200 s guard: the first call goes
// through, any within 200 s of game time of it is ignored, and both record their time.
TEST_F(EndlessScreenRulesTest, BothSwitchesShareTheTwoHundredSecondGuard) {
    EndlessSagaScreen* s = OpenEndless(5);
    ASSERT_TRUE(s);
    UserData* ud = UserData::Instance();
    EXPECT_FLOAT_EQ(s->t, -1);
    s->SwitchSaga();
    // The switch runs as on the normal map; this map has no chapters to wipe to, so the wipe
    // is refused and the map stays usable.
    EXPECT_EQ(ud->LEVELS_STAGE, EndlessStage::Normal);
    EXPECT_FALSE(s->isLoading);
    EXPECT_FLOAT_EQ(s->t, static_cast<float>(Time::time));
    const float first = s->t;

    ud->LEVELS_STAGE = EndlessStage::EndlessSaga;
    RunSeconds(2);
    s->SwitchSaga();
    s->SwitchEndlessSaga();
    EXPECT_EQ(ud->LEVELS_STAGE, EndlessStage::EndlessSaga) << "both ignored inside the guard";
    EXPECT_FLOAT_EQ(s->t, first);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GlobalVars::ENDLESS_SCENE);

    // 200 s on (the guard's clock is game time): the endless switch leaves for the normal map.
    s->t = static_cast<float>(Time::time) - EndlessSagaScreen::kSwitchGuard;
    s->SwitchEndlessSaga();
    EXPECT_EQ(ud->LEVELS_STAGE, EndlessStage::Normal);
    EXPECT_FLOAT_EQ(s->t, static_cast<float>(Time::time));
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::SAGA_SCENE; }, 600));
}

// The unlock window's action refreshes the list and runs the hidden-level check; the window
// does not open while an unlock animation is due.
TEST_F(EndlessScreenRulesTest, UnlockNextOpensTheUnlockWindowWhoseActionRefreshesTheMap) {
    EndlessSagaScreen* s = OpenEndless(3);
    ASSERT_TRUE(s && List(s));
    GlobalVars::unlockNextLevelAnim = true;
    s->OnUnlockNext();
    RunFrames(2);
    EXPECT_NE(Top(), "UnlockLevel");
    GlobalVars::unlockNextLevelAnim = false;

    s->OnUnlockNext();
    RunFrames(2);
    EXPECT_NE(Top(), "UnlockLevel") << "a game without the testers' windows has no unlock window";
    RegisterDeveloperTemplates();
    s->OnUnlockNext();
    RunFrames(2);
    auto* w = dynamic_cast<UnlockLevel*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_TRUE(w) << Top();
    RunSeconds(1);
    // The check records a configured first hidden level: the sign that it ran.
    MainController::SetConfigValue("FirstHiddenLevel", "12");
    UserData::Instance()->SetFirstHiddenLevel(0);
    w->EnterNumber(6);
    w->defaultButton->OnPress.Invoke();
    ASSERT_TRUE(RunUntil([] { return UserData::Instance()->firstHiddenLevel == 12; }, 300)) << "the hidden-level check ran";
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked(), 6);
    LevelIcon* six = nullptr;
    for (int i = 0; i < List(s)->IconCount(); ++i)
        if (List(s)->IconAt(i)->levelNum == 6) six = List(s)->IconAt(i);
    ASSERT_TRUE(six);
    EXPECT_FALSE(six->IsLocked()) << "the list was filled again from the new progress";
}

// Levels held back behind a release date: once the date is past, the check reveals them on
// this map; with the date still ahead a configured first hidden level is only recorded.
TEST_F(EndlessScreenRulesTest, TheHiddenLevelCheckRevealsTheHeldLevelsOnceTheirDateIsPast) {
    EndlessSagaScreen* s = OpenEndless(4);
    ASSERT_TRUE(s && List(s));
    UserData* ud = UserData::Instance();

    MainController::SetConfigValue("UnhideDateTime", "1/1/2099 00:00:00");
    MainController::SetConfigValue("FirstHiddenLevel", "9");
    s->CheckHiddenLevels();
    RunSeconds(2);
    EXPECT_EQ(ud->firstHiddenLevel, 9);
    EXPECT_FALSE(s->mustShowPumpkinExplosion);

    MainController::SetConfigValue("UnhideDateTime", "1/1/2001 00:00:00");
    const int last = List(s)->GetLastLevelIndex();
    const int held = last - 3;
    ud->SetFirstHiddenLevel(held);
    s->CheckHiddenLevels();
    RunSeconds(1.6);
    EXPECT_TRUE(s->mustShowPumpkinExplosion);
    EXPECT_EQ(ud->firstHiddenLevel, 0);
    EXPECT_EQ(s->previousFirstHiddenLevel, held);
    EXPECT_TRUE(s->isLoading) << "the map is held while the icons come back";
    Ref<EndlessSagaScreen> ref(s);
    ASSERT_TRUE(RunUntil([ref] { return !ref->IsRoutineRunning("UnhideLevels"); }, 600));
    RunSeconds(1);
    EXPECT_FALSE(s->isLoading);
    for (int i = List(s)->IconCount() - 4; i < List(s)->IconCount(); ++i) {
        LevelIcon* icon = List(s)->IconAt(i);
        SCOPED_TRACE(icon->levelNum);
        EXPECT_GT(icon->transform()->localScale.x, 0.9f) << "revealed at full size";
        if (SpriteRenderer* face = icon->Face()) {
            EXPECT_GT(face->color.a, 0.9f);
        }
    }
}

// After a won level the next prompt opens directly; a held prompt stays held on every return
// (the flag is cleared only by a prompt that opens).
TEST_F(EndlessScreenRulesTest, TheNextLevelPromptKeepsAHeldPromptHeld) {
    EndlessSagaScreen* s = OpenEndless(4);
    ASSERT_TRUE(s);
    UIManager* ui = UIManager::Instance();
    ui->teaiInchisDinIcs = true;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        s->OnNextLevelTransition();
        RunFrames(2);
        EXPECT_NE(Top(), "LevelPlay");
        EXPECT_FALSE(s->isLoading);
        EXPECT_TRUE(ui->teaiInchisDinIcs) << "still held for the next return";
    }

    ui->teaiInchisDinIcs = false;
    s->OnNextLevelTransition();
    RunFrames(2);
    EXPECT_TRUE(s->isLoading);
    EXPECT_EQ(Top(), "LevelPlay") << "the prompt for level 4 is up";
}

// The switch into the second saga from this map runs this screen's own slipper burst: it
// holds this screen and the scene's anniversary screen and hands both back at one moment.
TEST_F(EndlessScreenRulesTest, TheSlipperBurstHoldsBothScreensAndHandsThemBackTogether) {
    EndlessSagaScreen* s = OpenEndless(5);
    ASSERT_TRUE(s);
    GameObject* logic = GameObject::Find("AnniversarySagaScreenLogic");
    SagaScreenBase* anniversary = logic ? logic->GetComponent<SagaScreenBase>() : nullptr;
    ASSERT_TRUE(anniversary);
    UserData::Instance()->LEVELS_STAGE = EndlessStage::Normal;
    s->SwitchSaga();
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, EndlessStage::Ball);
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked_Ball, UserData::BALL_FIRST_LEVEL);
    EXPECT_TRUE(s->isDoingShoeAnimation && anniversary->isDoingShoeAnimation);
    ASSERT_TRUE(s->IsRoutineRunning("ShoeGlowBurst"));
    Ref<EndlessSagaScreen> ref(s);
    Ref<SagaScreenBase> other(anniversary);
    bool together = true;
    ASSERT_TRUE(RunUntil([ref, other, &together] {
        together = together && ref->isDoingShoeAnimation == other->isDoingShoeAnimation;
        return !ref->isDoingShoeAnimation;
    }, 900));
    EXPECT_TRUE(together) << "handed back in the same frame";
    EXPECT_FALSE(anniversary->isDoingShoeAnimation);
    EXPECT_FALSE(s->isLoading) << "no chapter to wipe to on this map: the map stays usable";
    ASSERT_TRUE(RunUntil([ref] { return !ref->IsRoutineRunning("ShoeGlowBurst"); }, 600));
}
