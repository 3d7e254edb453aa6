/*
 * Tests the anniversary event from end to end: reading its dates and prizes from two config
 * strings, the button and countdown on the map's bar, the wipe between the normal and the event
 * map, play on the event map, the win window with its prizes, and the chooser menu. The saga scene
 * holds two screens, kept in normal and event, which hand the display to each other. Clock,
 * progress and last saga type are prepared before a scene loads, since they decide what it opens
 * with; then buttons are pressed and frames run until a condition holds or a frame limit is
 * reached.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "Saga2Fixture.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "board/controller/BaseBoard.h"
#include "engine/Clock.h"
#include "engine/Screen.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/EndlessSagaMap.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/AnniversaryMenu.h"
#include "ui/dialogs/AnniversaryPreview.h"
#include "ui/dialogs/AnniversaryWin.h"
#include "ui/DrawnItems.h"

using Stage = UserData::LevelStage;
using Item = AnniversarySagaScreen::AnniversaryWinItem;

namespace {
// Gives a moment as ticks, so that expected dates compare directly with the parsed times, which
// are ticks too.
int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromParts(y, mo, d, h, mi, s).ticks; }

// Builds one event element with its dates written exactly as given, so that a case can pass a
// malformed one.
std::string Entry(const char* preview, const char* start, const char* end) {
    return std::string("<event preview_time=\"") + preview + "\" start_time=\"" + start + "\" end_time=\"" + end + "\" />";
}
}  // namespace

TEST(AnniversaryInfo, MomentsAndPrizesFromTheTwoValues) {
    const std::string good = Entry("2026-12-01 00:00:00", "2026-12-20 00:00:00", "2027-12-31 23:59:59");
    const std::string prizes = R"(<p><prize name="Dust" count="100"/><prize name="Moves" count="x"/>
        <prize name="Wand" count="-2"/><prize name="Heart" count="5"/><prize name="Cake" count="1"/></p>)";
    // Zero in all three times stands for no event. For the prizes, nullopt means that there is no
    // list, while an empty vector means a list in which no entry was usable.
    struct Case {
        std::string anniversary, win;
        int64_t preview, start, end;
        std::optional<std::vector<Item>> prizes;
    };
    // Of the five prizes, Moves with count x and Wand with count -2 are dropped; the others keep
    // their order.
    const std::vector<Item> kept = {{"Dust", 100}, {"Heart", 5}, {"Cake", 1}};
    const Case cases[] = {
        // Bad counts are skipped, unknown names kept (they grant nothing).
        {"<a>" + good + "</a>", prizes, At(2026, 12, 1), At(2026, 12, 20), At(2027, 12, 31, 23, 59, 59), kept},
        // The last entry wins.
        {"<a>" + good + Entry("2030-01-01 00:00:00", "2030-01-02 10:00:00", "2030-01-03 00:00:00") + "</a>", "",
         At(2030, 1, 1), At(2030, 1, 2, 10), At(2030, 1, 3), std::nullopt},
        // Anything unreadable in the dates means no event, and no prizes read.
        {"<a>" + good + Entry("12/01/2026", "2026-12-20 00:00:00", "2027-01-01 00:00:00") + "</a>", prizes, 0, 0, 0,
         std::nullopt},
        {"<a><event preview_time=\"2026-12-01 00:00:00\" end_time=\"2027-01-01 00:00:00\"/></a>", prizes, 0, 0, 0,
         std::nullopt},
        {"<a>text" + good + "</a>", prizes, 0, 0, 0, std::nullopt},
        {"<a>" + good, prizes, 0, 0, 0, std::nullopt},
        {"<a/>", prizes, 0, 0, 0, std::nullopt},
        {"", prizes, 0, 0, 0, std::nullopt},
        // A prize root without children leaves the list absent; an empty list stays a list.
        {"<a>" + good + "</a>", "<p/>", At(2026, 12, 1), At(2026, 12, 20), At(2027, 12, 31, 23, 59, 59), std::nullopt},
        {"<a>" + good + "</a>", "<p><prize name=\"Dust\"/></p>", At(2026, 12, 1), At(2026, 12, 20),
         At(2027, 12, 31, 23, 59, 59), std::vector<Item>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anniversary + " | " + c.win);
        AnniversarySagaScreen::Info info = AnniversarySagaScreen::ParseInfo(c.anniversary, c.win);
        EXPECT_EQ(info.previewTime, c.preview);
        EXPECT_EQ(info.startTime, c.start);
        EXPECT_EQ(info.endTime, c.end);
        EXPECT_EQ(info.prizes, c.prizes);
    }
}

TEST(AnniversaryInfo, CountdownShowsWholeHoursMinutesAndSeconds) {
    const int64_t s = TimeSpan::TicksPerSecond;
    struct Case { int64_t ticks; const char* text; };
    // Hours are not folded into days, so 123 h reads 123:00:00. A part of a second is cut and not
    // rounded: 52:07:09 plus one second less a tick still reads 52:07:09. A negative span reads as
    // zero.
    for (Case c : {Case{123 * 3600 * s, "123:00:00"}, Case{(3 * 3600 + 5 * 60 + 9) * s, "03:05:09"},
                   Case{(52 * 3600 + 7 * 60 + 9) * s + s - 1, "52:07:09"}, Case{0, "00:00:00"}, Case{-5 * s, "00:00:00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnniversarySagaScreen::FormatCountdown({c.ticks}), c.text);
    }
}

class AnniversaryTest : public Saga2Fixture {
protected:
    void SetUp() override {
        Saga2Fixture::SetUp();
        // The event's dates and prizes are taken from configValues, so the config is loaded before
        // a scene opens. A test that wants other values overwrites them after SetUp.
        MainController::LoadConfigFile();
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->Load(UserData::LOCAL_SAVE_FILE);   // a first run: saved from now on
        ud->tsy_tutorial = true;
        ud->lastLevelUnlocked_Base = 30;
        ud->store_tutorial1 = true;
        PlayerPrefs::SetInt("LastChapterUnlocked", 1);
        PlayerPrefs::SetInt("LastChapterPlayed", 1);
    }
    SagaScreen* normal = nullptr;
    AnniversarySagaScreen* event = nullptr;

    // Loads the normal saga scene with either map shown, chosen by the last saga type, and looks
    // up both screens. It returns false when a screen is missing or the start has not settled
    // within 300 frames, so callers wrap it in ASSERT_TRUE; after a failure normal or event may be
    // null.
    bool OpenScene(bool onEvent) {
        PlayerPrefs::SetString(SagaScreenBase::LAST_SAGA_TYPE, onEvent ? "AnniversarySagaScreen" : "");
        SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
        RunFrames(2);
        normal = Engine::FindObjectOfType<SagaScreen>();
        event = AnniversarySagaScreen::InScene();
        if (!normal || !event) return false;
        AnniversarySagaScreen* e = event;
        SagaScreen* n = normal;
        // Settled means that the event screen has stopped loading, its start routine has ended and
        // the normal screen has its bar. The normal screen's own isLoading is not part of this, so
        // a test that depends on it waits for it separately.
        if (!RunUntil([e, n] { return !e->isLoading && !e->IsRoutineRunning("SagaScreenPostStart") && n->menu; }, 300))
            return false;
        RunFrames(2);
        return true;
    }
    SagaMenu* Bar() const { return normal ? normal->Menu() : nullptr; }
    // The scripted pointer works in screen pixels, so an icon's world position goes through the
    // main camera first.
    static Vector2 ScreenOf(Transform* t) {
        Vector3 s = Camera::main()->WorldToScreenPoint(t->position());
        return {s.x, s.y};
    }
    // Both switch guards open again, as after 200 s.
    void ForgetGuards() {
        normal->t = -1;
        event->t = -1;
    }
    // Asks for both the enabled flag and an active map object, since the flag alone would not
    // reveal a map that was left hidden.
    bool Shows(SagaScreenBase* s) const {
        return s->sagaEnabled && s->sagaMap->gameObject()->activeInHierarchy();
    }
};

TEST_F(AnniversaryTest, TheButtonFollowsTheEventsMoments) {
    // The clock is faked before the scene opens and later moved under the open scene. After each
    // move a few frames are run, so that the bar can catch up with the new moment.
    Clock::UseFake(DateTime::FromParts(2026, 11, 30, 12, 0, 0));
    ASSERT_TRUE(OpenScene(false));
    SagaMenu* bar = Bar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(event->startTime, At(2026, 12, 20));
    // The button is judged by its collider: one that is missing or disabled cannot receive a tap.
    auto touchable = [bar] {
        auto* box = bar->anniversaryButton->gameObject()->GetComponent<BoxCollider2D>();
        return box && box->enabled();
    };
    // Before the announcement: hidden, no countdown.
    RunFrames(3);
    EXPECT_FALSE(touchable());
    EXPECT_EQ(bar->anniversaryTime->text, "");

    // Announced: the countdown runs to the start and the button opens the preview, whose
    // button only closes it.
    Clock::UseFake(DateTime::FromParts(2026, 12, 14, 20, 54, 51));
    RunFrames(2);
    // From 14 December 20:54:51 to the start on 20 December is 5 days, 3 hours, 5 minutes and 9
    // seconds, and 5 * 24 + 3 gives the 123 hours.
    EXPECT_EQ(bar->anniversaryTime->text, "123:05:09");
    bar->anniversaryButton->OnPress.Invoke();
    ASSERT_EQ(Top(), "AnniversaryPreview");
    auto* preview = dynamic_cast<AnniversaryPreview*>(Windows()->GetCurrentWindow());
    EXPECT_EQ(preview->bottomMessageBis->text, Locale::GetWrappedString("STARTS_IN", 28));
    RunFrames(2);
    EXPECT_EQ(preview->timerMessage->text, "123:05:09");
    PressDefault();
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 120));
    RunFrames(5);
    EXPECT_TRUE(Shows(normal));
    EXPECT_FALSE(event->isLoading);

    // At the start moment the countdown already counts to the end.
    Clock::UseFake(DateTime::FromParts(2026, 12, 20, 0, 0, 0));
    RunFrames(2);
    EXPECT_EQ(AnniversarySagaScreen::FormatCountdown(event->GetTime()), bar->anniversaryTime->text);
    // From the start to the end is 376 days and 23:59:59, which the countdown writes with 376 * 24
    // + 23 = 9047 hours.
    EXPECT_EQ(event->GetTime().ticks, At(2027, 12, 31, 23, 59, 59) - At(2026, 12, 20));
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversarySagaScreen::EVENT_EXPIRED_CHECK, 0), 0);

    // Ended: hidden, the expiry noted once.
    Clock::UseFake(DateTime::FromParts(2028, 1, 1, 0, 0, 0));
    RunFrames(2);
    EXPECT_FALSE(touchable());
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversarySagaScreen::EVENT_EXPIRED_CHECK, 0), 1);
}

TEST_F(AnniversaryTest, AnUnreadableDateMeansNoEvent) {
    // SetUp has already loaded the config, so this replaces the event's entry before the scene
    // opens. One bad date voids all three, which is why endTime is 0 although the end date itself
    // is well formed.
    MainController::configValues["Anniversary"] =
        "<a>" + Entry("2026-12-01 00:00:00", "tomorrow", "2027-12-31 23:59:59") + "</a>";
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    ASSERT_TRUE(OpenScene(false));
    EXPECT_EQ(event->endTime, 0);
    RunFrames(3);
    EXPECT_EQ(Bar()->anniversaryTime->text, "");
    // An end of 0 lies before the faked date, so the expiry is noted just as it is after an event
    // that ran out.
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversarySagaScreen::EVENT_EXPIRED_CHECK, 0), 1);
}

TEST_F(AnniversaryTest, ThePreviewWipesToTheEventMapAndTheSwitchWipesBack) {
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    ASSERT_TRUE(OpenScene(false));
    UserData* ud = UserData::Instance();
    // The first visit set the event's progress and saved it, though its map is not shown.
    EXPECT_EQ(ud->lastLevelUnlocked_Anniversary, 1);
    EXPECT_FALSE(Shows(event));
    EXPECT_TRUE(Shows(normal));

    Bar()->anniversaryButton->OnPress.Invoke();
    ASSERT_EQ(Top(), "AnniversaryPreview");
    EXPECT_EQ(dynamic_cast<AnniversaryPreview*>(Windows()->GetCurrentWindow())->bottomMessageBis->text,
              Locale::GetWrappedString("ENDS_IN", 28));
    PressDefault();
    // The stage changes with the press itself, before any frame of the wipe has run; the maps
    // follow later.
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Anniversary);
    ASSERT_TRUE(MapWipe::Running());
    // The wipe is drawn with the normal map's overlays over the event's background.
    ASSERT_TRUE(RunUntil([this] { return normal->sagaMap->transitionTopImage->enabled(); }, 120));
    RunFrames(5);
    EXPECT_EQ(normal->sagaMap->topImage->sprite, "Map/Anniversary_Top");
    // The wipe keeps its progress in the material's _time, and a value strictly between 0 and 2
    // shows that it was caught part way.
    const float time = normal->sagaMap->transitionTopImage->sharedMaterial->GetFloat("_time");
    EXPECT_GT(time, 0);
    EXPECT_LT(time, 2);
    // A second wipe is refused while one is running, and the refusal does not disturb the first,
    // which the next wait sees through to its end.
    EXPECT_FALSE(MapWipe::Begin(event));
    ASSERT_TRUE(RunUntil([this] { return Shows(event) && !normal->isLoading; }, 300));
    EXPECT_FALSE(Shows(normal));
    EXPECT_FALSE(MapWipe::Running());
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Anniversary);
    EXPECT_EQ(event->levels->GetLevelList()->IconCount(), 5);

    // Back through the bar's switch (the countdown's action replaces it only while a
    // preview can open; here the screens are switched directly).
    ForgetGuards();
    // Each call toggles its own screen, so a direct switch needs both. Without ForgetGuards the
    // 200 second guard, started on the way in, would make them do nothing.
    event->SwitchAnniversarySaga();
    normal->SwitchAnniversarySaga();
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Normal);
    ASSERT_TRUE(RunUntil([this] { return Shows(normal) && !event->isLoading && !MapWipe::Running(); }, 300));
    EXPECT_FALSE(Shows(event));
    // The way in put the event's picture into topImage, so the way back has to restore the normal
    // map's own one.
    EXPECT_EQ(normal->sagaMap->topImage->sprite, normal->sagaMap->originalTopSprite);
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Normal);
}

TEST_F(AnniversaryTest, ALevelPlayedOnTheEventMapComesBackToIt) {
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Anniversary = 2;
    // Last played here: at start the display is handed over at once (no bar yet).
    PlayerPrefs::SetString(SagaScreenBase::LAST_SAGA_TYPE, "AnniversarySagaScreen");
    SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
    RunFrames(2);
    event = AnniversarySagaScreen::InScene();
    normal = Engine::FindObjectOfType<SagaScreen>();
    ASSERT_TRUE(event && normal);
    EXPECT_TRUE(event->sagaEnabled);
    EXPECT_FALSE(normal->sagaEnabled);
    EXPECT_FALSE(MapWipe::Running());
    // The bar, the loading flag and the unlock walk are waited for together, so that the tap
    // further down meets a map at rest.
    ASSERT_TRUE(RunUntil([this] { return normal->menu && !event->isLoading && !GlobalVars::unlockNextLevelAnim; }, 600));
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Anniversary);

    LevelList* list = event->levels->GetLevelList();
    ASSERT_EQ(list->IconCount(), 5);
    // Icons are counted from 0 and levels from 1: with level 2 as the highest unlocked, IconAt(1)
    // is level 2 and open, and IconAt(2) is level 3 and locked.
    EXPECT_FALSE(list->IconAt(1)->isLocked);
    EXPECT_TRUE(list->IconAt(2)->isLocked);
    ScriptedPointer::Tap(ScreenOf(list->IconAt(1)->transform()));
    ASSERT_TRUE(RunUntilTop("LevelPlay", 60));
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
    CloseTop();
    ASSERT_TRUE(RunUntil([this] { return Top() == "SagaMenu" && !event->isLoading; }, 120));

    // As after a won level: the walk to the new level, then its prompt by itself; the
    // normal map's chapter and level are left as they were.
    PlayerPrefs::SetInt("LastLevelPlayed", 30);
    ud->lastLevelUnlocked_Anniversary = 3;
    // Progress and flag are raised before the list is populated again and the walk started, so
    // that both already describe level 3 as the newly opened one.
    GlobalVars::unlockNextLevelAnim = true;
    list->PopulateLevelList(true);
    list->UnlockLevel();
    // No frame has run since UnlockLevel, so this shows that the level is stored when the walk
    // starts and not when it ends.
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversarySagaScreen::LAST_LEVEL, 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LastChapterPlayed", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed", 0), 30);
    ASSERT_TRUE(RunUntilTop("LevelPlay", 600));
    EXPECT_EQ(LevelManager::currentLevelIndex, 3);
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::Anniversary);
    PressDefault();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::GAME_SCENE; }, 600));
    EXPECT_EQ(PlayerPrefs::GetString(SagaScreenBase::LAST_SAGA_TYPE, ""), "AnniversarySagaScreen");
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversarySagaScreen::LAST_LEVEL, 0), 3);
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Anniversary);

    BaseBoard* board = nullptr;
    // The board need not exist yet when the scene's name changes, so the condition keeps looking,
    // and stores the board once it is found.
    ASSERT_TRUE(RunUntil([&board] { return (board = Engine::FindObjectOfType<BaseBoard>()) != nullptr; }, 300));
    board->ReturnToSagaScreen();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::SAGA_SCENE; }, 600));
    RunFrames(2);
    // Two scene loads lie behind this point, so the pointers in event and normal belong to a scene
    // that is gone. Both screens are looked up afresh.
    auto* back = AnniversarySagaScreen::InScene();
    auto* main = Engine::FindObjectOfType<SagaScreen>();
    ASSERT_TRUE(back && main);
    EXPECT_TRUE(back->sagaEnabled);
    EXPECT_FALSE(main->sagaEnabled);
    EXPECT_TRUE(back->sagaMap->gameObject()->activeInHierarchy());
}

TEST_F(AnniversaryTest, AllFiveWonGrantsThePrizesOnceAndReturnsToTheNormalMap) {
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    UserData* ud = UserData::Instance();
    // Progress of 6 is one past the last of the five levels and so stands for all of them won.
    ud->lastLevelUnlocked_Anniversary = 6;
    ud->levelAnniversaryStars[0] = 3;
    ud->Save(false);
    struct Road { const char* name; bool back; };
    // The same win is closed once by the button and once by the back key, as both must grant the
    // prizes and lead back to the normal map.
    for (Road road : {Road{"button", false}, Road{"back key", true}}) {
        SCOPED_TRACE(road.name);
        // The instance is asked for again because the pass before ended in a reboot. Progress goes
        // back to 6, since closing the window had reset it to 1.
        ud = UserData::Instance();
        ud->lastLevelUnlocked_Anniversary = 6;
        // The counts are taken before the scene opens, so that the checks below measure what the
        // window added and not what the player already had.
        PowerupManager* pm = PowerupManager::Instance();
        const int dust = ud->fairyDust, moves = pm->GetPowerupCount(Powerup::Types::AddMoves),
                  butterflies = pm->GetPowerupCount(Powerup::Types::ButterflyTile);
        ASSERT_TRUE(OpenScene(true));
        ASSERT_TRUE(RunUntilTop("AnniversaryWin", 120));
        auto* win = dynamic_cast<AnniversaryWin*>(Windows()->GetCurrentWindow());
        ASSERT_TRUE(win);
        EXPECT_TRUE(event->isLoading);
        // Rows: the prize's own picture, its count; the moves prize carries its badge.
        auto row = [win](int i) { return win->items->GetChild(i)->gameObject(); };
        EXPECT_EQ(row(0)->GetComponent<SpriteRenderer>()->sprite, "Anniversary/Dust");
        EXPECT_EQ(win->itemsCountContainer[0]->gameObject()->GetComponentInChildren<TextMesh>()->text, "100");
        EXPECT_EQ(row(1)->transform()->GetChild(2)->gameObject()->GetComponent<SpriteRenderer>()->sprite,
                  "Anniversary/Badge");
        EXPECT_EQ(row(3)->GetComponent<SpriteRenderer>()->sprite, "Anniversary/Heart");
        // The prizes take rows 0 to 3, and the spare fifth row is switched off.
        EXPECT_FALSE(row(4)->activeSelf());

        if (road.back) win->OnBackButton();
        else PressDefault();
        // A second request while it fades grants nothing more.
        win->StartClosing();
        win->OnDefaultButtonPressed();
        // No frame has run since the window was told to close, so the prizes are granted at the
        // request itself, not after the fade.
        EXPECT_EQ(ud->fairyDust, dust + 100);
        EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::AddMoves), moves + 3);
        EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::ButterflyTile), butterflies + 2);

        ASSERT_TRUE(RunUntil([this] { return Shows(normal) && !MapWipe::Running() && !event->isLoading; }, 600));
        EXPECT_FALSE(Shows(event));
        EXPECT_EQ(ud->lastLevelUnlocked_Anniversary, 1);
        EXPECT_EQ(ud->levelAnniversaryStars[0], 0);
        EXPECT_NE(ud->LEVELS_STAGE, Stage::Anniversary);
        // The reset was written: a relaunch sees it.
        Reboot();
        // The session is built up again after the reboot: content, locale, globals and config come
        // first, and then the save is loaded from the file.
        RegisterGameContent();
        Locale::LoadLocale("en_US");
        GlobalVars::Reset();
        MainController::LoadConfigFile();
        ud = UserData::Instance();
        ASSERT_TRUE(ud->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_EQ(ud->lastLevelUnlocked_Anniversary, 1);
        EXPECT_EQ(ud->fairyDust, dust + 100);
        // Puts the clock back inside the event, so that the next pass finds it running.
        Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    }
}

TEST_F(AnniversaryTest, WinWindowWithoutPrizesShowsNoRows) {
    MainController::configValues["AnniversaryWinInfo"] = std::string();
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    UserData::Instance()->lastLevelUnlocked_Anniversary = 6;
    ASSERT_TRUE(OpenScene(true));
    ASSERT_TRUE(RunUntilTop("AnniversaryWin", 120));
    auto* win = dynamic_cast<AnniversaryWin*>(Windows()->GetCurrentWindow());
    // Goes over the children of items, however many there are, so that a single row left switched
    // on would be caught.
    for (int i = 0; i < win->items->childCount(); ++i) EXPECT_FALSE(win->items->GetChild(i)->gameObject()->activeSelf());
    PressDefault();
    ASSERT_TRUE(RunUntil([this] { return Shows(normal) && !MapWipe::Running(); }, 600));
}

TEST_F(AnniversaryTest, InTheEndlessSceneTheWinHandsBackToTheEndlessMap) {
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    UserData* ud = UserData::Instance();
    ud->LEVELS_STAGE = Stage::EndlessSaga;
    // The last saga type names the event map here on purpose: in the normal scene it would hand
    // the display to the event, and the endless scene must ignore it.
    PlayerPrefs::SetString(SagaScreenBase::LAST_SAGA_TYPE, "AnniversarySagaScreen");
    SceneManager::LoadScene(GlobalVars::ENDLESS_SCENE);
    RunFrames(2);
    auto* endless = Engine::FindObjectOfType<EndlessSagaScreen>();
    event = AnniversarySagaScreen::InScene();
    ASSERT_TRUE(endless && event);
    // The endless scene always opens on its own map.
    EXPECT_FALSE(event->sagaEnabled);
    EXPECT_TRUE(endless->sagaEnabled);
    ASSERT_TRUE(RunUntil([endless] { return endless->menu && !endless->IsRoutineRunning("SagaScreenPostStart"); }, 300));
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::EndlessSaga);

    // Into the event map through the preview, then all won and closed.
    event->SwitchAnniversarySaga();
    endless->SwitchAnniversarySaga();
    // Waits for both flags to have swapped and for the wipe to end, since the flags alone do not
    // say that the maps have finished changing.
    ASSERT_TRUE(RunUntil([this, endless] { return event->sagaEnabled && !endless->sagaEnabled && !MapWipe::Running(); }, 300));
    EXPECT_FALSE(endless->endlessSagaMap->gameObject()->activeInHierarchy());
    ud->lastLevelUnlocked_Anniversary = 6;
    event->t = endless->t = -1;
    // The qualified name reaches the base's own t, which plain endless->t would miss if the
    // derived class declares a t of its own. The guards are reopened so that closing the win
    // window can switch the maps again at once.
    endless->SagaScreenBase::t = -1;
    // Progress was raised after the scene had started, so the window is asked for directly and not
    // left to the screen's start.
    event->ShowWinWindow(0);
    ASSERT_TRUE(RunUntilTop("AnniversaryWin", 60));
    PressDefault();
    ASSERT_TRUE(RunUntil([this, endless] { return endless->sagaEnabled && !event->sagaEnabled && !MapWipe::Running(); }, 600));
    EXPECT_TRUE(endless->endlessSagaMap->gameObject()->activeInHierarchy());
    // The event hands back to the map of the scene it ran in, so the stage becomes EndlessSaga
    // again and not Normal.
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::EndlessSaga);
}

TEST_F(AnniversaryTest, TheChooserResumesOnlyWhileARunIsUnderWay) {
    ASSERT_TRUE(OpenScene(false));
    struct Case { int started, stored, expected; };
    // A started run with 2 stored resumes at 2. A run that is not started ignores the stored 2 and
    // begins at 0. A stored 99 is held to 4, the last of the five levels.
    for (Case c : {Case{1, 2, 2}, Case{0, 2, 0}, Case{1, 99, 4}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(AnniversaryMenu::ANNIVERSARY_STARTED, c.started);
        PlayerPrefs::SetInt(AnniversaryMenu::CURRENT_LEVEL, c.stored);
        normal->ShowAnniversary();
        ASSERT_EQ(Top(), "AnniversaryMenu");
        EXPECT_TRUE(normal->isLoading);
        RunFrames(2);
        auto* menu = dynamic_cast<AnniversaryMenu*>(Windows()->GetCurrentWindow());
        EXPECT_EQ(menu->currentLevel, c.expected);
        // The menu counts levels from 0 and LevelManager from 1, so the stored 99 becomes 4 in the
        // menu and 5 here, and none of the five icons is locked.
        EXPECT_EQ(LevelManager::currentLevelIndex, c.expected + 1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(menu->levelIcons[i]->isLocked, i > c.expected) << i;
        CloseTop();
        ASSERT_TRUE(RunUntil([this] { return Top() == "SagaMenu" && !normal->isLoading; }, 120));
        // Closing the menu without playing ends the run, so the next opening would start over from
        // the first level.
        EXPECT_EQ(PlayerPrefs::GetInt(AnniversaryMenu::ANNIVERSARY_STARTED, -1), 0);
    }
    // Its button starts the level and keeps the run marked.
    normal->ShowAnniversary();
    RunFrames(2);
    PressDefault();
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversaryMenu::ANNIVERSARY_STARTED, -1), 1);
    // The last case left 99 stored, but closing its menu had cleared the started mark. The menu
    // therefore opened at 0, and that is what the button stores.
    EXPECT_EQ(PlayerPrefs::GetInt(AnniversaryMenu::CURRENT_LEVEL, -1), 0);
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::GAME_SCENE; }, 600));
}

TEST_F(AnniversaryTest, TheFailQuestionTakesNoInput) {
    ASSERT_TRUE(OpenScene(false));
    ASSERT_TRUE(Windows()->ShowWindow<AnniversaryFailQuestion>());
    RunFrames(2);
    ScriptedPointer::KeyPress(KeyCode::Escape);
    RunFrames(5);
    // Escape must leave the question standing; five frames give a wrongly accepted key time to
    // close it.
    EXPECT_EQ(Top(), "AnniversaryFailQuestion");
    // Another window can still open over the question, and closing it uncovers the question again
    // instead of the bar.
    normal->ShowAnniversaryPopup();
    ASSERT_EQ(Top(), "AnniversaryPopUp");
    PressDefault();
    ASSERT_TRUE(RunUntil([this] { return Top() == "AnniversaryFailQuestion" && !normal->isLoading; }, 120));
}

// Behind a window only the shown map zooms: the hidden screen of the scene leaves the wheel's
// zoom to it, whichever of the two is shown.
TEST_F(AnniversaryTest, BehindAWindowTheWheelZoomsOnlyTheShownMap) {
    Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
    UserData::Instance()->lastLevelUnlocked_Anniversary = 2;   // no first-level walk to wait for
    for (bool onEvent : {false, true}) {
        SCOPED_TRACE(onEvent ? "event map shown" : "normal map shown");
        ASSERT_TRUE(OpenScene(onEvent));
        SagaScreenBase* n = normal;
        SagaScreenBase* e = event;
        ASSERT_TRUE(RunUntil([n, e] { return !GlobalVars::unlockNextLevelAnim && !n->isLoading && !e->isLoading && Top() == "SagaMenu"; }, 600));
        // The two screens have different class types, so one side of the conditional is cast to
        // the shared base and the other then converts to it.
        SagaScreenBase* shown = onEvent ? static_cast<SagaScreenBase*>(event) : normal;
        SagaScreenBase* hidden = onEvent ? static_cast<SagaScreenBase*>(normal) : event;
        ASSERT_TRUE(Shows(shown));
        ASSERT_FALSE(Shows(hidden));
        ASSERT_TRUE(Windows()->ShowConfirmationMessage("title", "message", nullptr));
        ASSERT_TRUE(RunUntilTop("ConfirmMessage", 60));
        RunFrames(2);
        // Neither screen may be loading at this point, or a map that stays still could owe it to
        // that and not to being hidden.
        ASSERT_FALSE(shown->isLoading);
        ASSERT_FALSE(hidden->isLoading);
        SagaMap* map = shown->sagaMap.get();
        SagaMap* other = hidden->sagaMap.get();
        // Both maps start from their minimum, so a zoom inwards shows as a rise above it, on the
        // shown map as well as on the hidden one.
        map->Zoom(map->zoomMin);
        other->Zoom(other->zoomMin);
        ScriptedPointer::MoveTo({Screen::width() / 2.0f, Screen::height() / 2.0f});
        ScriptedPointer::Scroll(3);
        RunFrames(3);
        EXPECT_GT(map->zoomLevel, map->zoomMin);
        EXPECT_FLOAT_EQ(other->zoomLevel, other->zoomMin);
        EXPECT_EQ(Top(), "ConfirmMessage");
        Windows()->CloseAllWindows();
        RunFrames(2);
    }
}

// The event's map reached from the normal map and from the endless map, as drawn in every window
// shape: each switch of the bar is labelled for its own way, no two alike, and the chapter
// strip's background comes and goes with the bar's show.
TEST_F(AnniversaryTest, OnTheEventMapTheBarsSwitchesNameDifferentWays) {
    // Three shapes and two ways in make six passes inside one test body. SetUp runs just once for
    // them, so a pass ends by preparing the session for the next.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}})
        for (bool fromEndless : {false, true}) {
            const std::string shape = std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(shape + (fromEndless ? ", from the endless map" : ", from the second saga"));
            Clock::UseFake(DateTime::FromParts(2026, 12, 24, 0, 0, 0));
            ScriptedPointer::Resize(w, h);
            RunFrames(1);
            UserData* ud = UserData::Instance();
            ud->lastLevelUnlocked_Base = 310;
            ud->lastLevelUnlocked_Ball = 3;
            // The second saga and the endless saga are both opened, so that the bar has further
            // switches whose labels could clash with the event's.
            ud->ballWasUnlocked = true;
            ud->endlessSagaMapWasUnlocked = true;
            ud->lastLevelUnlocked_EndlessSaga = 2;
            // Takes the current moment from the faked clock, so the clock has to be set before
            // this line.
            ud->lastLoginPerDay = Clock::Now().ticks;
            ud->continousDaysLoggedIn = 1;
            PlayerPrefs::SetInt("LastChapterUnlocked", 11);
            PlayerPrefs::SetInt("LastChapterPlayed", 11);
            PlayerPrefs::SetInt("SagaBeforeEndless", 1);
            PlayerPrefs::SetInt("LastNormalSaga", 1);
            SagaScreenBase* from = nullptr;
            if (fromEndless) {
                ud->LEVELS_STAGE = Stage::EndlessSaga;
                PlayerPrefs::SetString(SagaScreenBase::LAST_SAGA_TYPE, "");
                SceneManager::LoadScene(GlobalVars::ENDLESS_SCENE);
                RunFrames(2);
                auto* endless = Engine::FindObjectOfType<EndlessSagaScreen>();
                event = AnniversarySagaScreen::InScene();
                ASSERT_TRUE(endless && event);
                ASSERT_TRUE(RunUntil([endless] { return endless->menu && !endless->IsRoutineRunning("SagaScreenPostStart"); }, 300));
                from = endless;
            } else {
                ASSERT_TRUE(OpenScene(false));
                from = normal;
            }
            RunSeconds(2);
            auto* bar = Engine::FindObjectOfType<SagaMenu>();
            ASSERT_TRUE(bar);
            bar->anniversaryButton->OnPress.Invoke();
            ASSERT_EQ(Top(), "AnniversaryPreview");
            PressDefault();
            ASSERT_TRUE(RunUntil([this, from] { return event->sagaEnabled && !from->sagaEnabled && !MapWipe::Running(); }, 300));
            RunSeconds(3);
            // A picture is saved only when MAP_SHOT_DIR is set, one for each pass under a name
            // such as party_map_1280x720_endless.png. No check depends on it.
            if (const char* dir = std::getenv("MAP_SHOT_DIR"))
                Graphics::SaveScreenshot(std::string(dir) + "/party_map_" + shape + (fromEndless ? "_endless" : "") + ".png");
            std::vector<std::string> labels;
            // The labels are taken from the texts as drawn, and the object name Label leaves out
            // other texts on the same button.
            for (UIButton* b : {bar->theBallButton.get(), bar->endlessSagaButton.get(), bar->anniversaryButton.get()})
                for (const drawn::Box& t : drawn::Texts(b->gameObject()))
                    if (t.object == "Label") labels.push_back(t.text);
            // The pairwise comparison below would pass on a list with no label or just one, so the
            // number is checked first.
            EXPECT_GE(labels.size(), 2u) << "the way back is not drawn";
            for (size_t i = 0; i < labels.size(); ++i)
                for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_NE(labels[i], labels[j]) << "two switches read the same";
            // The strip's background follows the bar's show alone, even with a single chapter
            // button left: in with the strip, out without it.
            for (size_t i = 1; i < bar->chapterButtons.size(); ++i) bar->chapterButtons[i]->gameObject()->SetActive(false);
            ASSERT_EQ(bar->GetActiveChapterButtons(), 1);
            // The second argument decides the strip: false brings it in and true takes it out.
            // Both calls are given time to settle before the drawn sprites are read.
            bar->ShowButtons(false, false);
            RunSeconds(1);
            EXPECT_FALSE(drawn::Sprites(bar->gameObject(), "ChapterButtonsBackGround").empty()) << "the strip is not shown";
            bar->ShowButtons(false, true);
            RunSeconds(2);
            EXPECT_TRUE(drawn::Sprites(bar->gameObject(), "ChapterButtonsBackGround").empty()) << "the strip stays";
            // Repeats what the fixture prepared once. Without it the next pass would start from
            // this pass's scene, services and globals.
            Reboot();
            MapServices::Clear();
            GlobalVars::Reset();
            Locale::LoadLocale("en_US");
            MainController::LoadConfigFile();
            GiftsGiven();
            UserData::Instance()->tsy_tutorial = true;
            UserData::Instance()->store_tutorial1 = true;
        }
}

// Old progress carried into the second saga: the story's map, shown beside the event's, still
// plays its one-time switch to the second saga, and the flag is spent after it.
TEST_F(AnniversaryTest, TheStoryMapStillSwitchesToTheSecondSagaOnce) {
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Base = 320;
    ud->lastLevelUnlocked_Ball = 320;
    ud->ballWasUnlocked = true;
    // The stage starts as Normal, so finding Ball at the end shows that the switch really took
    // place.
    ud->LEVELS_STAGE = Stage::Normal;
    GlobalVars::force_ball_anim = true;
    PlayerPrefs::SetString(SagaScreenBase::LAST_SAGA_TYPE, "");
    // The scene is loaded by hand, because OpenScene waits for the start to settle and could run
    // past the burst that this test has to catch.
    SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
    RunFrames(2);
    normal = Engine::FindObjectOfType<SagaScreen>();
    event = AnniversarySagaScreen::InScene();
    ASSERT_TRUE(normal && event);
    SagaScreen* n = normal;
    ASSERT_TRUE(RunUntil([n] { return n->isDoingShoeAnimation; }, 300)) << "the switch's burst never starts";
    // The flag is already down when the burst is first seen, and it is read again at the end to
    // show that nothing has raised it meanwhile.
    EXPECT_FALSE(GlobalVars::force_ball_anim);
    ASSERT_TRUE(RunUntil([n] { return !n->isDoingShoeAnimation && !MapWipe::Running() && !n->isLoading; }, 900));
    EXPECT_EQ(ud->LEVELS_STAGE, Stage::Ball);
    EXPECT_TRUE(Shows(normal));
    EXPECT_FALSE(GlobalVars::force_ball_anim);
}
