#include <gtest/gtest.h>
#include <set>
#include "SagaFixture.h"
#include <cstdlib>
#include "app/startup/MainController.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/ChapterLayouts.h"
#include "saga/Levels.h"
#include "saga/MapBackdrop.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "ui/buttons/UIButton.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowBase.h"

class SagaSceneTest : public SagaFixture {
protected:
    // Loads the map scene and lets its start, post-start and overlay removal run.
    SagaScreen* OpenMap() {
        SceneManager::LoadScene("saga");
        RunFrames(1);
        SagaScreen* screen = Engine::FindObjectOfType<SagaScreen>();
        EXPECT_TRUE(screen);
        if (screen) {
            EXPECT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
        }
        return screen;
    }
    static std::string Top() {
        UIWindowBase* w = UIManager::Instance()->GetCurrentWindow();
        return w ? w->ClassName() : std::string();
    }
    // Steps until the opening has ended and the prompt is on top, closing the gift panels
    // that come first.
    bool CloseGiftsUntilPrompt(int maxFrames = 1500) {
        for (int i = 0; i < maxFrames && Top() != "LevelPlay"; ++i) {
            const std::string top = Top();
            if (top.rfind("Free", 0) == 0) {
                if (auto* w = dynamic_cast<UIWindow*>(UIManager::Instance()->GetCurrentWindow())) w->StartClosing();
                RunUntil([top] { return Top() != top; }, 60);
                continue;
            }
            RunFrames(1);
        }
        return Top() == "LevelPlay";
    }
};

TEST_F(SagaSceneTest, ChaptersHoldEveryLevelOnceInOrder) {
    std::set<int> seen;
    int expectedFirst = 1;
    for (int c = 0; c < ChapterLayouts::kChapterCount; ++c) {
        SCOPED_TRACE(c);
        GameObject* chapter = Instantiate(ChapterLayouts::TemplatePath(c));
        ASSERT_TRUE(chapter);
        auto icons = chapter->FindChild("ChapterLevels")->GetComponentsInChildren<LevelIcon>(true);
        EXPECT_EQ(static_cast<int>(icons.size()), c == 0 ? 20 : c <= 10 ? 29 : 40);
        ASSERT_FALSE(icons.empty());
        EXPECT_EQ(icons.front()->levelNum, expectedFirst);
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->levelNum, expectedFirst + static_cast<int>(i));
            seen.insert(icons[i]->levelNum);
        }
        // No two icons overlap, and all stay on the map.
        float closest = 1e9f;
        for (size_t i = 0; i < icons.size(); ++i)
            for (size_t j = i + 1; j < icons.size(); ++j)
                closest = std::min(closest, Vector3::Distance(icons[i]->transform()->localPosition,
                                                              icons[j]->transform()->localPosition));
        // The second saga's forty-level chapters sit closer, still clear of each other (an
        // icon's touch circle is 0.95 across its middle).
        EXPECT_GT(closest, c <= 10 ? 2.3f : 1.9f);
        // Within the band down the map's middle that a landscape screen shows between the bar's
        // side columns.
        for (LevelIcon* icon : icons) {
            EXPECT_LE(std::fabs(icon->transform()->localPosition.x), ChapterLayouts::kPathReach + 0.05f);
            EXPECT_LT(std::fabs(icon->transform()->localPosition.y), SagaMap::mapHeight / 2 - 1);
        }
        EXPECT_TRUE(chapter->FindChild("CameraPath/Node0"));
        expectedFirst += static_cast<int>(icons.size());
        Destroy(chapter);
    }
    EXPECT_EQ(seen.size(), 710u);
    EXPECT_EQ(*seen.rbegin(), 710);
}

TEST_F(SagaSceneTest, LastUnlockedChapterFollowsTheFurthestLevel) {
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    Levels* levels = screen->levels.get();
    struct Case { int normal, ball, chapter; };
    for (Case c : {Case{1, 0, 0}, Case{20, 0, 0}, Case{21, 0, 1}, Case{310, 0, 10}, Case{310, 311, 11},
                   Case{310, 710, 20}}) {
        SetProgress(c.normal, c.ball);
        EXPECT_EQ(levels->GetLastUnlockedChapter(), c.chapter) << c.normal << "/" << c.ball;
    }
}

TEST_F(SagaSceneTest, NewPlayerOpensOnChapterZeroReadyToPlay) {
    GlobalVars::finishedLevel = true;
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed"), 1);
    Levels* levels = screen->levels.get();
    EXPECT_EQ(levels->ActiveChapterNo, 0);
    LevelList* list = levels->GetLevelList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->IconCount(), 20);
    EXPECT_EQ(list->IconAt(0)->Face()->sprite, SagaTemplates::kIconCurrent);
    // The chapter's scenery is drawn over both halves of the background.
    SagaMap* map = screen->sagaMap.get();
    EXPECT_EQ(map->topImage->sprite, ChapterLayouts::BackgroundSprite(0, true));
    EXPECT_GT(map->topImage->GetComponent<MapBackdrop>()->PieceCount(), 20);

    // The opening plays, the gift panels follow, then level 1's prompt opens by itself.
    ASSERT_TRUE(CloseGiftsUntilPrompt());
    EXPECT_FALSE(GlobalVars::unlockNextLevelAnim);   // the opening ended
    EXPECT_FALSE(GlobalVars::finishedLevel);
    EXPECT_EQ(GlobalVars::context, "map1_store");
    UIWindowBase* prompt = UIManager::Instance()->GetCurrentWindow();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(LevelManager::currentLevelIndex, 1);

    // Closed, a tap on level 1 opens its prompt again.
    UIManager::Instance()->CloseAllWindows();
    ASSERT_TRUE(RunUntil([] { return Top().empty(); }, 120));
    Camera* cam = Camera::main();
    Vector3 at = cam->WorldToScreenPoint(list->IconAt(0)->transform()->position());
    ScriptedPointer::Tap({at.x, at.y});
    ASSERT_TRUE(RunUntil([] { return Top() == "LevelPlay"; }, 60));
    prompt = UIManager::Instance()->GetCurrentWindow();
    EXPECT_EQ(LevelManager::currentLevelIndex, 1);

    // Play keeps the zoom and the chapter, and changes to the board.
    map->Zoom(1.6f);
    ASSERT_TRUE(dynamic_cast<UIInteractiveWindow*>(prompt));
    dynamic_cast<UIInteractiveWindow*>(prompt)->OnDefaultButtonPressed();
    EXPECT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "mixedScene"; }, 300));
    EXPECT_EQ(PlayerPrefs::GetString("LastSagaType"), "SagaScreen");
    EXPECT_EQ(PlayerPrefs::GetInt("LastChapterPlayed", -1), 0);
    EXPECT_FLOAT_EQ(GlobalVars::mapZoom, 1.6f);
}

TEST_F(SagaSceneTest, LockedChapterIsShownDimmed) {
    SetProgress(5);
    PlayerPrefs::SetInt("LastChapterUnlocked", 0);
    PlayerPrefs::SetInt("LastChapterPlayed", 3);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->levels->ActiveChapterNo, 3);
    screen->SetEnableSaga(true);
    SagaScreenBase* base = screen;
    base->SagaScreenBase::SetEnableSaga(true);
    SpriteRenderer* top = screen->sagaMap->topImage.get();
    EXPECT_EQ(top->sharedMaterial->GetFloat("_EffectAmount"), 1);
    RunFrames(1);
    EXPECT_LT(top->color.r, 1);
}

TEST_F(SagaSceneTest, DragPansTheMap) {
    SetProgress(40);
    PlayerPrefs::SetInt("LastChapterUnlocked", 1);
    PlayerPrefs::SetInt("LastChapterPlayed", 1);
    // The companion comes free at this level; its tutorial message, seen already, would hold
    // the map to zooming only.
    UserData::Instance()->tsy_tutorial = true;
    // Today's wheel already spun: it does not open by itself.
    UserData::Instance()->lastLoginPerDay = Clock::Now().ticks;
    UserData::Instance()->continousDaysLoggedIn = 1;
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    RunFrames(2);
    ASSERT_TRUE(Top().empty() || Top() == "SagaMenu") << Top();   // only the map's own bar
    SagaMap* map = screen->sagaMap.get();
    map->Zoom(2);
    map->Reposition({0, 0, 0});
    const Vector3 before = map->transform()->position();
    ScriptedPointer::Drag({360, 900}, {360, 500}, 4);
    RunFrames(8);
    EXPECT_LT(map->transform()->position().y, before.y - 1);
}

// Preferences are a file the player can damage or edit: any stored chapter opens a real one.
TEST_F(SagaSceneTest, AStoredChapterOutOfRangeOpensTheNearestChapter) {
    struct Case { const char* stored; int chapter; };
    for (Case c : {Case{"1073741824", 20}, Case{"2147483647", 20}, Case{"-5", 0}, Case{"99", 20}, Case{"1", 1}}) {
        SetProgress(310, 710);
        GlobalVars::Reset();
        ASSERT_TRUE(Storage::WriteAllAtomic("prefs.json", std::string("{\"LastChapterUnlocked\": 20, \"LastChapterPlayed\": ") +
                                                              c.stored + "}"));
        PlayerPrefs::Load();
        SagaScreen* screen = OpenMap();
        ASSERT_TRUE(screen);
        Levels* levels = screen->levels.get();
        EXPECT_EQ(levels->ActiveChapterNo, c.chapter) << c.stored;
        EXPECT_EQ(screen->sagaMap->topImage->sprite, ChapterLayouts::BackgroundSprite(c.chapter, true)) << c.stored;
    }
}

// The shipped release schedule: the second saga's last levels wait for their date. Before it
// the first of them wears the coming-soon badge and ends the playable levels; once it has
// passed the map's check opens them.
TEST_F(SagaSceneTest, TheShippedReleaseDateHoldsBackTheLastLevelsUntilItPasses) {
    struct Case {
        const char* name;
        DateTime now;
        bool hidden;
    };
    constexpr int kNormalLevels = 310;
    for (const Case& c : {Case{"before the date", DateTime::FromParts(2027, 2, 27, 12, 0, 0), true},
                          Case{"after the date", DateTime::FromParts(2027, 3, 2, 12, 0, 0), false}}) {
        SCOPED_TRACE(c.name);
        clockStart = c.now;
        Reboot();
        RegisterGameContent();
        MapServices::Clear();
        GlobalVars::Reset();
        MainController::LoadConfigFile();
        const int first = std::atoi(MainController::GetConfigValue("FirstHiddenLevel").c_str());
        ASSERT_GT(first, kNormalLevels) << "the configuration holds back second-saga levels";
        SetProgress(kNormalLevels, first);   // the first hidden one is next
        PlayerPrefs::SetInt("LastChapterUnlocked", 20);
        PlayerPrefs::SetInt("LastChapterPlayed", 20);
        SagaScreen* screen = OpenMap();
        ASSERT_TRUE(screen);
        RunSeconds(3);   // the check waits 1.5 s before a reveal
        UserData* ud = UserData::Instance();
        EXPECT_EQ(ud->firstHiddenLevel, c.hidden ? first : 0);
        EXPECT_EQ(ud->GetAvailableLevels(), c.hidden ? first - 1 : UserData::MAX_LEVELS);
        LevelList* list = screen->levels->GetLevelList();
        ASSERT_TRUE(list);
        LevelIcon* icon = nullptr;
        for (int i = 0; i < list->IconCount(); ++i)
            if (list->IconAt(i)->levelNum == first) icon = list->IconAt(i);
        ASSERT_TRUE(icon);
        EXPECT_EQ(static_cast<bool>(icon->pumpkinObject), c.hidden) << "the coming-soon badge";
    }
}

// The screen's chapter-button set-up refreshes the bar: a chapter unlocked since the bar was
// built shows unlocked on the strip.
TEST_F(SagaSceneTest, SettingTheChapterButtonsShowsAChapterUnlockedSinceTheBarWasBuilt) {
    SetProgress(15);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 300));
    auto* bar = dynamic_cast<SagaMenu*>(screen->menu.get());
    ASSERT_TRUE(bar && bar->chapterButtons.size() > 1 && bar->chapterButtons[1]);
    SpriteRenderer* second = bar->chapterButtons[1]->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(second);
    ASSERT_GT(bar->chapterIconsLocked.size(), 1u);
    ASSERT_GT(bar->chapterIcons.size(), 1u);
    EXPECT_EQ(second->sprite, bar->chapterIconsLocked[1]);
    UserData::Instance()->lastLevelUnlocked_Base = 25;   // into the second chapter
    screen->SetChapterButtons();
    EXPECT_EQ(second->sprite, bar->chapterIcons[1]);
}
