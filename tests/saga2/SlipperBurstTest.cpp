#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include "effects/WhiteFlash.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "ui/buttons/UIButton.h"

namespace {
// Stands in for the scene's anniversary screen: only its flags matter here.
class AnniversaryStub : public SagaScreenBase {
public:
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnDestroy() override {}
};
}  // namespace

class SlipperBurstTest : public Saga2Fixture {
protected:
    SagaScreen* IdleMap() {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = 100;
        ud->ballWasUnlocked = true;
        ud->store_tutorial1 = true;
        PlayerPrefs::SetInt("LastChapterUnlocked", 3);
        PlayerPrefs::SetInt("LastChapterPlayed", 3);
        SagaScreen* screen = OpenMap();
        if (!screen) return nullptr;
        EXPECT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
        // The daily wheel opens by itself at this level; the switch is pressed on the bare map.
        screen->autoShowSpinWheel = false;
        if (Top() == "SpinWheelStage2") CloseTop();
        EXPECT_TRUE(RunUntil([screen] { return Top() != "SpinWheelStage2" && !screen->isLoading; }, 120));
        RunFrames(2);
        return screen;
    }
    // A persistent stand-in for the anniversary screen, found by its object name (the
    // scene's own one, which dies with the scene, is renamed out of the way).
    static AnniversaryStub* AddAnniversary() {
        if (GameObject* real = GameObject::Find("AnniversarySagaScreenLogic")) real->name = "AnniversaryScreenSetAside";
        GameObject* go = GameObject::Create("AnniversarySagaScreenLogic");
        DontDestroyOnLoad(go);
        return go->AddComponent<AnniversaryStub>();
    }
    // Runs until `seconds` of game time have passed since the switch.
    void RunTo(double seconds) {
        RunUntil([this, seconds] { return Time::time - switchedAt >= seconds - 1e-4; }, 1000);
    }
    double switchedAt = 0;
    // When the sound first started after the switch (-1: never).
    double PlayedAt(const std::string& clip) const {
        for (const auto& e : Audio::Recorded())
            if (e.kind == AudioEvent::Kind::Play && e.clip.rfind(clip, 0) == 0 && e.time >= switchedAt)
                return e.time - switchedAt;
        return -1;
    }
    static WhiteFlash* Flash() { return Engine::FindObjectOfType<WhiteFlash>(true); }
    static GameObject* Slipper() { return GameObject::Find("splipper"); }
    void TapFirstIcon(SagaScreen* screen) {
        LevelIcon* icon = screen->levels->GetLevelList()->IconAt(0);
        Vector3 at = Camera::main()->WorldToScreenPoint(icon->transform()->position());
        ScriptedPointer::Tap({at.x, at.y});
        RunFrames(6);
    }
};

TEST_F(SlipperBurstTest, TheBurstHoldsTheMapWhileTheSecondSagaAppearsUnderItsFlash) {
    SagaScreen* screen = IdleMap();
    ASSERT_TRUE(screen);
    AnniversaryStub* anniversary = AddAnniversary();
    SagaMenu* bar = screen->Menu();
    ASSERT_TRUE(bar && bar->theBallButton);
    switchedAt = Time::time;
    screen->SwitchSaga();
    EXPECT_TRUE(screen->isDoingShoeAnimation);
    EXPECT_TRUE(anniversary->isDoingShoeAnimation);
    ASSERT_TRUE(Slipper());
    ASSERT_TRUE(Flash());
    EXPECT_FALSE(Flash()->gameObject()->activeSelf());

    RunTo(4.9);   // the slipper has grown in the middle; the flash is up, the map not yet changed
    EXPECT_EQ(screen->levels->ActiveChapterNo, 3);
    EXPECT_TRUE(Flash()->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Slipper());
    EXPECT_GT(Slipper()->transform()->localScale.x, 4);
    // Its glass is lit white: the shoe is drawn with white light added.
    bool lit = false;
    for (const DrawItem& d : Graphics::BuildFrame(720, 1280))
        if (d.objectName == "Shoe") lit = d.additive.r > 0.95f && d.additive.b > 0.95f;
    EXPECT_TRUE(lit);
    struct Sound { const char* clip; double at; };
    for (Sound c : {Sound{"slipper_appear", 0.3}, Sound{"slipper_spin", 1.15}, Sound{"slipper_objective", 4.65}})
        EXPECT_NEAR(PlayedAt(c.clip), c.at, 0.05) << c.clip;

    RunTo(5.9);   // 5.9 s: the map jumped under the flash; the slipper is gone
    EXPECT_EQ(screen->levels->ActiveChapterNo, 11);
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, UserData::LevelStage::Ball);
    EXPECT_FALSE(Slipper());
    EXPECT_FALSE(screen->isLoading);   // the wipe is over; only the burst holds the map

    // 6.5 s: taps, chapter buttons and the second-saga button change nothing.
    // The first icon is brought to the middle of the view, clear of the bar.
    Vector3 icon = screen->levels->GetLevelList()->IconAt(0)->transform()->position();
    Vector3 eye = Camera::main()->transform()->position();
    Transform* map = screen->sagaMap->transform();
    map->SetPosition(map->position() + Vector3(eye.x - icon.x, eye.y - icon.y, 0));
    RunTo(6.5);
    EXPECT_EQ(Top(), "SagaMenu");
    TapFirstIcon(screen);
    EXPECT_NE(Top(), "LevelPlay");
    ASSERT_GT(bar->chapterButtons.size(), 2u);
    bar->chapterButtons[2]->OnPress.Invoke();
    bar->theBallButton->OnPress.Invoke();
    RunFrames(3);
    EXPECT_EQ(screen->levels->ActiveChapterNo, 11);
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, UserData::LevelStage::Ball);
    EXPECT_TRUE(screen->isDoingShoeAnimation);
    EXPECT_FALSE(screen->isLoading);

    // After 7.25 s the map is handed back on both screens; the flash stays until 11.25 s.
    RunTo(7.4);
    EXPECT_FALSE(screen->isDoingShoeAnimation);
    EXPECT_FALSE(anniversary->isDoingShoeAnimation);
    ASSERT_TRUE(Flash());
    RunTo(11.1);
    ASSERT_TRUE(Flash());
    RunTo(11.4);
    EXPECT_FALSE(Flash());
    // Handed back, the map takes taps again.
    TapFirstIcon(screen);
    EXPECT_TRUE(RunUntilTop("LevelPlay", 60));
    EXPECT_EQ(LevelManager::currentLevelIndex, UserData::BALL_FIRST_LEVEL);
}

TEST_F(SlipperBurstTest, LeavingTheMapMidBurstHandsBackTheOtherScreenAndLeavesNothing) {
    SagaScreen* screen = IdleMap();
    ASSERT_TRUE(screen);
    AnniversaryStub* anniversary = AddAnniversary();
    Ref<AnniversaryStub> kept(anniversary);
    screen->SwitchSaga();
    RunSeconds(4.8);
    ASSERT_TRUE(Flash() && Slipper());
    ASSERT_TRUE(anniversary->isDoingShoeAnimation);
    SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
    RunFrames(3);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isDoingShoeAnimation);
    EXPECT_FALSE(Flash());
    EXPECT_FALSE(Slipper());
    SagaScreen* fresh = Engine::FindObjectOfType<SagaScreen>();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->isDoingShoeAnimation);
}

TEST_F(SlipperBurstTest, ABurstStoppedOrWithoutItsButtonStillSwitchesAndLetsGo) {
    struct Case { const char* name; bool removeButton; };
    for (Case c : {Case{"stopped mid-burst", false}, Case{"no second-saga button", true}}) {
        SCOPED_TRACE(c.name);
        SagaScreen* screen = IdleMap();
        ASSERT_TRUE(screen);
        UserData::Instance()->LEVELS_STAGE = UserData::LevelStage::Normal;
        if (c.removeButton) screen->Menu()->theBallButton.reset();
        screen->SwitchSaga();
        if (!c.removeButton) {
            RunSeconds(2);
            ASSERT_TRUE(screen->isDoingShoeAnimation);
            screen->StopRoutine("ShoeGlowBurst");
            RunFrames(1);
        }
        EXPECT_FALSE(screen->isDoingShoeAnimation);
        EXPECT_FALSE(Slipper());
        RunFrames(1);
        EXPECT_FALSE(Flash());
        ASSERT_TRUE(RunUntil([screen] { return screen->levels->ActiveChapterNo == 11 && !screen->isLoading; }, 300));
    }
}
