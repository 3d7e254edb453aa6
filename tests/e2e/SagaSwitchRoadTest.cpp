// The bar's saga switches as a player uses them: into the second saga under the slipper burst
// and back with its wipe, and over to the endless map and back.
#include <gtest/gtest.h>
#include "SagaRoads.h"
#include "app/text/Locale.h"
#include "effects/WhiteFlash.h"
#include "engine/render/TextMesh.h"
#include "saga/EndlessSagaMap.h"
#include "saga/EndlessSagaScreen.h"

namespace {
using Stage = UserData::LevelStage;

class SagaSwitchRoadTest : public SagaRoadFixture {
protected:
    // Owns the second saga, well into the normal one.
    SagaScreen* SecondSagaOwner() {
        return ReturningPlayer([](UserData* ud) {
            ud->lastLevelUnlocked_Base = 100;
            ud->ballWasUnlocked = true;
        });
    }
    static std::string Label(UIButton* b) {
        TextMesh* t = b ? b->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
        return t ? t->text : std::string();
    }
    static std::string Title(SagaMenu* bar) { return bar && bar->chapterNumbers ? bar->chapterNumbers->text : ""; }
    static std::string ChapterTitle(int shownNumber, bool ball) {
        std::string t = Locale::GetString("SAGA_CHAPTER");
        t.replace(t.find("%1"), 2, std::to_string(shownNumber));
        return ball ? Locale::GetString("BALL") + " " + t : t;
    }
    // Runs until `seconds` of game time have passed since `from`.
    void RunTo(double from, double seconds) {
        RunUntil([=] { return Time::time - from >= seconds - 1e-4; }, 1000);
    }
    // The map brought round (as a drag would) so the icon stands in the middle of the view.
    static void CenterOn(SagaScreen* screen, LevelIcon* icon) {
        Vector3 at = icon->transform()->position();
        Vector3 eye = Camera::main()->transform()->position();
        Transform* map = screen->sagaMap->transform();
        map->SetPosition(map->position() + Vector3(eye.x - at.x, eye.y - at.y, 0));
    }
    // The prompt of a level through a tap on its icon, then closed by the back key.
    bool PromptOpensFor(SagaScreen* screen, int level) {
        LevelIcon* icon = IconOf(screen, level);
        if (!icon) return false;
        CenterOn(screen, icon);
        RunFrames(2);
        TapOn(icon->gameObject());
        const bool open = WaitForWindow("LevelPlay", 60) && LevelManager::currentLevelIndex == level;
        if (open) {
            RunSeconds(1);
            ScriptedPointer::KeyPress(KeyCode::Escape);
            RunUntil([] { return Top() == "SagaMenu"; }, 120);
            RunUntil([screen] { return !screen->isLoading; }, 120);
        }
        return open;
    }
};

TEST_F(SagaSwitchRoadTest, SecondSagaUnderTheSlipperBurstAndBack) {
    SagaScreen* map = SecondSagaOwner();
    ASSERT_NE(map, nullptr);
    SagaMenu* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const int start = map->levels->ActiveChapterNo;
    ASSERT_GE(start, 1);
    ASSERT_LE(start, 10);
    EXPECT_EQ(Title(bar), ChapterTitle(start + 1, false));
    EXPECT_EQ(Label(bar->theBallButton.get()), Locale::GetString("BALL"));

    // The second-saga button: the burst holds the map; the jump happens under its flash.
    const double pressed = Time::time;
    PressBar(bar->theBallButton.get());
    ASSERT_TRUE(map->isDoingShoeAnimation);
    ASSERT_NE(GameObject::Find("splipper"), nullptr);
    EXPECT_FALSE(Usable(bar->theBallButton.get())) << "the switch takes no second press while it runs";
    RunTo(pressed, 4.5);
    EXPECT_EQ(map->levels->ActiveChapterNo, start) << "the map changed before the flash";
    RunTo(pressed, 5.0);
    WhiteFlash* flash = Engine::FindObjectOfType<WhiteFlash>(true);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->gameObject()->activeInHierarchy()) << "the flash is up before the jump";
    RunTo(pressed, 6.2);
    EXPECT_EQ(map->levels->ActiveChapterNo, 11);
    EXPECT_TRUE(flash->gameObject()->activeInHierarchy()) << "the flash covers the jump";
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Ball);
    ASSERT_TRUE(map->isDoingShoeAnimation);
    // Still under the burst: a tap on the second saga's first level opens nothing.
    LevelIcon* first = IconOf(map, UserData::BALL_FIRST_LEVEL);
    ASSERT_NE(first, nullptr);
    CenterOn(map, first);
    RunFrames(2);
    TapOn(first->gameObject());
    RunFrames(6);
    EXPECT_NE(Top(), "LevelPlay") << "the map took a tap during the burst";

    // After the burst: chapter 11 on show, its buttons back, its levels open to taps.
    ASSERT_TRUE(RunUntil([map] { return !map->isDoingShoeAnimation && !map->isLoading; }, 120));
    RunTo(pressed, 12);
    EXPECT_EQ(GameObject::Find("splipper"), nullptr);
    EXPECT_TRUE(MapShown(map));
    EXPECT_EQ(map->levels->ActiveChapterNo, 11);
    EXPECT_EQ(Title(bar), ChapterTitle(1, true));
    ExpectStripDrawn(bar);
    EXPECT_EQ(Label(bar->theBallButton.get()), Locale::GetString("MAIN_STORY"));
    EXPECT_TRUE(Usable(bar->theBallButton.get()));
    EXPECT_TRUE(Usable(bar->endlessSagaButton.get()));
    EXPECT_TRUE(Usable(bar->buttonFairyDust.get()));
    EXPECT_TRUE(PromptOpensFor(map, UserData::BALL_FIRST_LEVEL)) << Top();
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::Normal);

    // The button again: no burst, a wipe over frames back to the normal saga's first chapter
    // (the furthest level of both sagas now lies in the second saga).
    RunSeconds(1);
    PressBar(bar->theBallButton.get());
    EXPECT_FALSE(map->isDoingShoeAnimation);
    EXPECT_EQ(GameObject::Find("splipper"), nullptr);
    EXPECT_GT(WipeFrames(), 30) << "no wipe back to the normal saga";
    ASSERT_TRUE(RunUntil([map] { return !map->isLoading && !MapWipe::Running(); }, 300));
    RunSeconds(1.5);
    EXPECT_EQ(map->levels->ActiveChapterNo, 0);
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Normal);
    EXPECT_EQ(Title(bar), ChapterTitle(1, false));
    ExpectStripDrawn(bar);
    EXPECT_EQ(Label(bar->theBallButton.get()), Locale::GetString("BALL"));
    EXPECT_TRUE(Usable(bar->theBallButton.get()));
    EXPECT_TRUE(PromptOpensFor(map, 1)) << Top();
}

TEST_F(SagaSwitchRoadTest, EndlessMapFromTheBarAndBack) {
    SagaScreen* map = SecondSagaOwner();
    ASSERT_NE(map, nullptr);
    SagaMenu* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const int chapter = map->levels->ActiveChapterNo;
    EXPECT_EQ(Label(bar->endlessSagaButton.get()), Locale::GetString("ENDLESS_MAP"));

    // The endless button: the scene changes to the endless map.
    PressBar(bar->endlessSagaButton.get());
    ASSERT_TRUE(WaitForScene("EndlessSaga", 600)) << Scene();
    EndlessSagaScreen* endless = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            endless = Engine::FindObjectOfType<EndlessSagaScreen>();
            return endless && endless->menu && !endless->isLoading;
        },
        900));
    ASSERT_TRUE(DismissUntil("SagaMenu", 300) || Top() == "SagaMenu") << Top();
    RunSeconds(1.5);
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::EndlessSaga);
    ASSERT_TRUE(endless->endlessSagaMap);
    EXPECT_TRUE(endless->endlessSagaMap->gameObject()->activeInHierarchy());
    bar = Bar();
    ASSERT_NE(bar, nullptr);
    // On the endless map the same button leads back to the story it was left from.
    EXPECT_EQ(Label(bar->endlessSagaButton.get()), Locale::GetString("MAIN_STORY"));
    EXPECT_FALSE(bar->theBallButton->gameObject()->activeInHierarchy());

    PressBar(bar->endlessSagaButton.get());
    ASSERT_TRUE(WaitForScene("saga", 600)) << Scene();
    map = WaitForMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(DismissUntil("SagaMenu", 300) || Top() == "SagaMenu") << Top();
    RunSeconds(1.5);
    bar = Bar();
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Normal);
    EXPECT_EQ(map->levels->ActiveChapterNo, chapter);
    EXPECT_TRUE(MapShown(map));
    EXPECT_EQ(Label(bar->endlessSagaButton.get()), Locale::GetString("ENDLESS_MAP"));
    EXPECT_TRUE(Usable(bar->endlessSagaButton.get()));
    EXPECT_TRUE(Usable(bar->theBallButton.get()));
}

}  // namespace
