/*
 * Tests the endless map from its JSON data up to playing a level and coming back. The data tests
 * call the JSON readers alone, while the others load the endless scene, either with small files
 * written for the test, with an empty folder, or with the shipped content. Scene tests share two
 * steps: opening the scene, which sets the level stage first, and waiting for the routine that
 * finishes the screen, after which the level list can be read. The later tests follow the stage,
 * the zoom and the active scene across scene changes.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <set>
#include "Saga2Fixture.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "board/controller/BaseBoard.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/EndlessLevel.h"
#include "saga/EndlessSagaMap.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/JsonHelper.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMenu.h"
#include "ui/buttons/UIButton.h"

using Stage = UserData::LevelStage;

TEST(EndlessMapData, ParametersLastRecordWinsAndUnusableValuesFallBack) {
    // read tells whether the reader must return a value at all. The four numbers are compared only
    // when it does.
    struct Case {
        const char* json;
        bool read;
        float width, height, zoomMin, zoomMax;
    };
    // A default-made record supplies the expected fallback values, so the cases stay right if
    // those defaults change.
    const MapParams d;
    // In the first case the size comes from the second record, 12 by 40. A bad value takes its
    // partner with it: a width of 0 also drops the valid height of 30. An empty array is still
    // readable and gives defaults, while a wrong member name or a bare array gives no value.
    const Case cases[] = {
        {R"({"Items":[{"mapWidth":10,"mapHeight":30,"zoomMin":0.5,"zoomMax":3},{"mapWidth":12,"mapHeight":40}]})", true,
         12, 40, 0.5f, 3},
        // Absent members and an empty array keep the defaults.
        {R"({"Items":[{"zoomLevel":7}]})", true, d.mapWidth, d.mapHeight, d.zoomMin, d.zoomMax},
        {R"({"Items":[]})", true, d.mapWidth, d.mapHeight, d.zoomMin, d.zoomMax},
        // A size of zero or below, or zoom limits the wrong way round, would break the fit.
        {R"({"Items":[{"mapWidth":0,"mapHeight":30}]})", true, d.mapWidth, d.mapHeight, d.zoomMin, d.zoomMax},
        {R"({"Items":[{"zoomMin":2,"zoomMax":1}]})", true, d.mapWidth, d.mapHeight, d.zoomMin, d.zoomMax},
        {R"({"Items":[{"mapWidth":"wide","mapHeight":-3}]})", true, d.mapWidth, d.mapHeight, d.zoomMin, d.zoomMax},
        {"not json", false, 0, 0, 0, 0},
        {R"({"items":[]})", false, 0, 0, 0, 0},
        {R"([1,2])", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto p = JsonHelper::ParamsFromJson(c.json, "test");
        ASSERT_EQ(p.has_value(), c.read);
        // An empty optional must not be dereferenced, and for the unreadable cases there is
        // nothing more to compare.
        if (!p) continue;
        EXPECT_FLOAT_EQ(p->mapWidth, c.width);
        EXPECT_FLOAT_EQ(p->mapHeight, c.height);
        EXPECT_FLOAT_EQ(p->zoomMin, c.zoomMin);
        EXPECT_FLOAT_EQ(p->zoomMax, c.zoomMax);
    }
}

TEST(EndlessMapData, RecordsReadByNameAbsentMembersZero) {
    auto levels = JsonHelper::LevelsFromJson(
        R"({"Items":[{"levelNumText":"7","levelNum":7,"position":{"x":1,"y":2},"scale":{"x":1,"y":1,"z":1},"extra":3},
                     {"levelNum":"eight"}, 5]})",
        "test");
    ASSERT_TRUE(levels);
    // Three entries go in and two come out: the bare 5 is not an object and is left out, while the
    // record with a wrong type for its number is kept.
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[0].levelNum, 7);
    EXPECT_EQ((*levels)[0].levelNumText, "7");
    EXPECT_EQ((*levels)[0].position, Vector3(1, 2, 0));
    // Text where a number belongs reads as 0, the same as an absent member, and an absent scale
    // reads as zero rather than one.
    EXPECT_EQ((*levels)[1].levelNum, 0);
    EXPECT_EQ((*levels)[1].scale, Vector3::zero());
    auto sprites = JsonHelper::SpritesFromJson(R"({"Items":[{"spriteName":"Tree","flipx":true,"orderInLayer":4}]})", "t");
    ASSERT_TRUE(sprites);
    ASSERT_EQ(sprites->size(), 1u);
    EXPECT_TRUE((*sprites)[0].flipx);
    EXPECT_FALSE((*sprites)[0].flipy);
    EXPECT_EQ((*sprites)[0].orderInLayer, 4);
}

class EndlessSagaTest : public Saga2Fixture {
protected:
    // The stage is set before the scene is loaded so that the screen starts in endless mode. The
    // result is null if no such screen was made, and callers assert on it.
    EndlessSagaScreen* OpenEndless() {
        UserData::Instance()->LEVELS_STAGE = Stage::EndlessSaga;
        SceneManager::LoadScene(GlobalVars::ENDLESS_SCENE);
        // Loaded at the end of the first frame, started in the second.
        RunFrames(2);
        return Engine::FindObjectOfType<EndlessSagaScreen>();
    }
    // The routine must have ended and the menu must exist. Tests wait for this before they read
    // the icons or use the bar.
    bool PostStartDone(EndlessSagaScreen* s) {
        return RunUntil([s] { return !s->IsRoutineRunning("SagaScreenPostStart") && s->menu; }, 120);
    }
    static std::vector<EndlessLevel*> Markers() { return Engine::FindObjectsOfType<EndlessLevel>(); }
    // Projects a world position through the main camera to screen coordinates and drops the depth,
    // which gives a point the scripted pointer can tap.
    static Vector2 ScreenOf(Transform* t) {
        Vector3 s = Camera::main()->WorldToScreenPoint(t->position());
        return {s.x, s.y};
    }
};

TEST_F(EndlessSagaTest, FixtureDataLaysItsPiecesAndMarkers) {
    const auto dir = dataDir / "fixture";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk before the scene reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    // Two parameter records: the last one must win with 20 by 60, and its offset of 1.5 must
    // become the height of the levels root.
    write("EndlessSagaMapParams.json", R"({"Items":[{"mapWidth":5,"mapHeight":5},{"mapWidth":20,"mapHeight":60,"chapterLevelsOffset":1.5}]})");
    write("EndlessSaga.json", R"({"Items":[{"spriteName":"Tree","position":{"x":2,"y":3,"z":0},"scale":{"x":1,"y":1,"z":1},"orderInLayer":-60},
                                           {"spriteName":"NoSuchSprite","flipy":true,"scale":{"x":1,"y":1,"z":1}}]})");
    write("EndlessSagaLevels.json", R"({"Items":[{"levelNum":2,"levelNumText":"two","position":{"x":1,"y":-4},"scale":{"x":1,"y":1,"z":1}},
                                                {"levelNum":1,"levelNumText":"one","position":{"x":-1,"y":-8},"scale":{"x":1,"y":1,"z":1}}]})");
    // The content root is shared by the whole process. It is switched just while the scene opens
    // and put back before the first ASSERT, since an early return would otherwise leave later
    // tests reading from this folder.
    const std::string shipped = Resources::ContentRoot();
    Resources::SetContentRoot(dir.string());
    EndlessSagaScreen* screen = OpenEndless();
    Resources::SetContentRoot(shipped);
    ASSERT_TRUE(screen);
    EndlessSagaMap* map = screen->endlessSagaMap.get();
    EXPECT_FLOAT_EQ(map->MapWidth(), 20);
    EXPECT_FLOAT_EQ(map->MapHeight(), 60);
    EXPECT_FLOAT_EQ(screen->_levelsRoot->localPosition.y, 1.5f);
    EXPECT_EQ(screen->BuiltMarkers(), 2);

    Transform* bg = screen->_backgroundRoot.get();
    ASSERT_EQ(bg->childCount(), 2);
    auto* tree = bg->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(tree->gameObject()->name, "Tree");
    EXPECT_EQ(tree->sprite, "EndlessSaga/Tree");
    EXPECT_EQ(tree->sortingOrder, -60);
    EXPECT_EQ(tree->transform()->localPosition, Vector3(2, 3, 0));
    // An unknown sprite name still makes an object, with no sprite but with its flip applied, so
    // the children keep the order and the number of the records.
    auto* missing = bg->GetChild(1)->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(missing->sprite.empty());
    EXPECT_TRUE(missing->flipY);

    ASSERT_TRUE(PostStartDone(screen));
    LevelList* list = screen->levels->GetLevelList();
    ASSERT_EQ(list->IconCount(), 2);
    // The list sorts by level number whatever the data's order.
    EXPECT_EQ(list->IconAt(0)->levelNum, 1);
    EXPECT_EQ(list->IconAt(0)->transform()->localPosition, Vector3(-1, -8, 0));
    // On a first visit level 1 is open and level 2 is locked.
    EXPECT_FALSE(list->IconAt(0)->isLocked);
    EXPECT_TRUE(list->IconAt(1)->isLocked);
}

TEST_F(EndlessSagaTest, MissingDataFilesLeaveAFittedEmptyMap) {
    const auto dir = dataDir / "empty";
    std::filesystem::create_directories(dir);
    const std::string shipped = Resources::ContentRoot();
    Resources::SetContentRoot(dir.string());
    EndlessSagaScreen* screen = OpenEndless();
    Resources::SetContentRoot(shipped);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->BuiltMarkers(), 0);
    // Without parameter data the map must still have a positive size and scale, so that fitting it
    // to the screen works.
    EXPECT_GT(screen->endlessSagaMap->MapHeight(), 0);
    EXPECT_GT(screen->endlessSagaMap->transform()->localScale.x, 0);
    ASSERT_TRUE(PostStartDone(screen));
    EXPECT_EQ(screen->levels->GetLevelList()->IconCount(), 0);
}

TEST_F(EndlessSagaTest, ShippedMapHoldsEveryEndlessLevelOnceInsideTheMap) {
    EndlessSagaScreen* screen = OpenEndless();
    ASSERT_TRUE(screen);
    EndlessSagaMap* map = screen->endlessSagaMap.get();
    std::set<int> numbers;
    for (EndlessLevel* m : Markers()) {
        const int n = m->_levelIcon->levelNum;
        numbers.insert(n);
        const Vector3 p = m->transform()->localPosition;
        // Positions are measured from the centre of the map, so half its size is the edge, and
        // markers keep 0.9 clear of it. On a map 20 wide, x may run from -9.1 to 9.1.
        EXPECT_LE(std::abs(p.x), map->MapWidth() / 2 - 0.9f) << n;
        EXPECT_LE(std::abs(p.y), map->MapHeight() / 2 - 0.9f) << n;
        EXPECT_TRUE(Resources::TextExists(LevelManager::LevelPath(LevelManager::LevelTypes::EndlessSaga, n))) << n;
    }
    // These three checks work together: if there are as many different numbers as MAX_LEVELS, the
    // smallest is 1 and the largest is MAX_LEVELS, then no level in between can be missing.
    EXPECT_EQ(numbers.size(), static_cast<size_t>(UserData::MAX_LEVELS));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), UserData::MAX_LEVELS);

    // First visit: level 1 becomes the furthest, saved, and its opening runs.
    ASSERT_TRUE(PostStartDone(screen));
    UserData* ud = UserData::Instance();
    EXPECT_EQ(ud->lastLevelUnlocked_EndlessSaga, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(EndlessSagaScreen::ENDLESS_LAST_LEVEL, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastNormalSaga", 0), 3);
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::EndlessSaga);
    // The map shows its first level.
    const Vector2 first = ScreenOf(screen->levels->GetLevelList()->IconAt(0)->transform());
    EXPECT_GT(first.x, 0);
    EXPECT_LT(first.x, Screen::width());
    EXPECT_GT(first.y, 0);
    EXPECT_LT(first.y, Screen::height());
}

TEST_F(EndlessSagaTest, TappingALevelPlaysItAndTheBoardComesBackHere) {
    UserData* ud = UserData::Instance();
    ud->endlessSagaMapWasUnlocked = true;
    ud->LEVELS_STAGE = Stage::EndlessSaga;
    ud->lastLevelUnlocked(3);
    EndlessSagaScreen* screen = OpenEndless();
    ASSERT_TRUE(screen && PostStartDone(screen));
    // The opening animation has to finish first, because the test needs an idle map that takes a
    // tap.
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && !GlobalVars::unlockNextLevelAnim; }, 600));
    // The stored zoom is set to 1 while the map goes to 1.5, so finding 1.5 stored later shows
    // that it was written on the way to the board.
    GlobalVars::mapZoom = 1;
    screen->endlessSagaMap->Zoom(1.5f);

    LevelList* list = screen->levels->GetLevelList();
    // The position is worked out after the zoom, which moves the icons on screen. Index 1 in the
    // sorted list is level 2.
    ScriptedPointer::Tap(ScreenOf(list->IconAt(1)->transform()));
    ASSERT_TRUE(RunUntilTop("LevelPlay", 60));
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::EndlessSaga);

    // Cleared here and expected to be 0 still once the board has loaded: starting an endless level
    // must not write this entry.
    PlayerPrefs::SetInt("LastLevelPlayed", 0);
    PressDefault();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::GAME_SCENE; }, 600));
    EXPECT_EQ(PlayerPrefs::GetString(SagaScreenBase::LAST_SAGA_TYPE, ""), "EndlessSagaScreen");
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed", 0), 0);
    EXPECT_FLOAT_EQ(GlobalVars::mapZoom, 1.5f);
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::EndlessSaga);

    // Leaving the board leads back to the endless map, on its zoom.
    BaseBoard* board = nullptr;
    // The scene is active before its board can be found, so the search is repeated, and the
    // assignment inside the condition keeps the pointer for the next step.
    ASSERT_TRUE(RunUntil([&board] { return (board = Engine::FindObjectOfType<BaseBoard>()) != nullptr; }, 300));
    board->ReturnToSagaScreen();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::ENDLESS_SCENE; }, 600));
    // As in OpenEndless, the screen needs two frames before it can be found and has taken over the
    // stored zoom.
    RunFrames(2);
    auto* back = Engine::FindObjectOfType<EndlessSagaScreen>();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->endlessSagaMap->zoomLevel, 1.5f);
}

TEST_F(EndlessSagaTest, TheEndlessSwitchGoesThereAndBackOncePer200Seconds) {
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked(40);
    SagaScreen* normal = OpenMap();
    ASSERT_TRUE(normal);
    // The normal map must have finished its own start before the switch is called.
    ASSERT_TRUE(RunUntil([normal] { return !normal->IsRoutineRunning("SagaScreenPostStart") && normal->menu; }, 120));
    normal->SwitchEndlessSaga();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::ENDLESS_SCENE; }, 600));
    auto* screen = Engine::FindObjectOfType<EndlessSagaScreen>();
    ASSERT_TRUE(screen && PostStartDone(screen));
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::EndlessSaga);

    SagaMenu* bar = dynamic_cast<SagaMenu*>(screen->menu.get());
    ASSERT_TRUE(bar && bar->endlessSagaButton);
    // The stage changes within the press itself, while the scene follows later, which is why the
    // scene is waited for at the end.
    bar->endlessSagaButton->OnPress.Invoke();
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Normal);
    // A second press inside the guard changes nothing.
    ud->LEVELS_STAGE = Stage::EndlessSaga;
    // The stage was put back to endless by hand so that a switch that went through would show as
    // Normal. Staying endless means the call was refused.
    screen->SwitchEndlessSaga();
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::EndlessSaga);
    // Restores what the first press had set, because the change to the normal map is still under
    // way.
    ud->LEVELS_STAGE = Stage::Normal;
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::SAGA_SCENE; }, 600));
}

TEST_F(EndlessSagaTest, ChapterOperationsAreRefusedWithoutChange) {
    EndlessSagaScreen* screen = OpenEndless();
    ASSERT_TRUE(screen && PostStartDone(screen));
    // The icon count and the active scene stand for the whole map here: a chapter change that got
    // through would be expected to alter one of them.
    const int before = screen->levels->GetLevelList()->IconCount();
    screen->OnNextChapter();
    screen->OnPrevChapter();
    screen->OnChapter(4);
    RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GlobalVars::ENDLESS_SCENE);
    EXPECT_EQ(screen->levels->GetLevelList()->IconCount(), before);
}
