/*
 * Prepares the small world the map tests share and gives them helpers to lay a chapter, find an
 * icon and set progress. A test usually calls SetProgress, then MakeChapter, then fills the
 * returned list itself with PopulateLevelList, since MakeChapter leaves the icons unfilled.
 * Services and global flags are cleared in set-up so that one test's state does not reach the
 * next.
 */
#pragma once
#include <string>
#include <vector>
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/Debug.h"
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/MapServices.h"
#include "saga/SagaContent.h"
#include "saga/SagaTemplates.h"
#include "app/startup/GameSetup.h"

// A camera and a hand-made chapter: icons for the given level numbers in a row, 3 units
// apart from the origin (world = screen centre), under "Chapter/ChapterLevels".
class SagaFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        MapServices::Clear();
        GlobalVars::Reset();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    void TearDown() override {
        MapServices::Clear();
        GameHarness::TearDown();
    }

    // Positions follow the order of levelNums, not the level values: with the defaults, the third
    // entry stands at x 6 whatever its number.
    LevelList* MakeChapter(const std::vector<int>& levelNums, Transform* parent = nullptr, float spacing = 3,
                           float firstX = 0) {
        GameObject* chapter = GameObject::Create("Chapter", parent);
        GameObject* go = GameObject::Create("ChapterLevels", chapter->transform());
        auto* list = go->AddComponent<LevelList>();
        list->progressAvatarPrefab = SagaTemplates::kProgressAvatar;
        list->playerAvatarPrefab = SagaTemplates::kPlayerAvatar;
        list->levelIcon = SagaTemplates::kIconOpen;
        list->lockedLevelIcon = SagaTemplates::kIconLocked;
        list->currentlevelIcon = SagaTemplates::kIconCurrent;
        // The index is the number of stars, so entry 0 is empty: a level without stars has no
        // picture.
        list->starIcons = {"", SagaTemplates::StarSprite(1), SagaTemplates::StarSprite(2), SagaTemplates::StarSprite(3)};
        for (size_t i = 0; i < levelNums.size(); ++i) {
            GameObject* icon = SagaTemplates::BuildLevelIcon(go->transform());
            icon->transform()->localPosition = {firstX + spacing * i, 0, 0};
            icon->GetComponent<LevelIcon>()->levelNum = levelNums[i];
        }
        return list;
    }

    // Gives null for a level that was not laid. Tests use the result directly, so they must ask
    // for a number they passed to MakeChapter.
    static LevelIcon* IconOf(LevelList* list, int levelNum) {
        for (int i = 0; i < list->IconCount(); ++i)
            if (list->IconAt(i)->levelNum == levelNum) return list->IconAt(i);
        return nullptr;
    }

    // Both sagas are written on each call, so leaving out the second argument puts the Ball
    // progress back to 0.
    static void SetProgress(int normal, int ball = 0) {
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = normal;
        ud->lastLevelUnlocked_Ball = ball;
        // Past the store tutorial: its walk into the store would hold the map.
        ud->store_tutorial1 = true;
    }
};
