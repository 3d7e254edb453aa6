#pragma once
// Helpers of the roads through the map scene's switches: a returning player set up through a
// relaunch, the bar's buttons as a player sees them, and game time skipped forward.
#include <functional>
#include <string>
#include "RoadFixture.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "saga/SagaMenu.h"

class SagaRoadFixture : public RoadFixture {
protected:
    // A player who has played before: the first launch makes the save, `shape` changes it,
    // and the game is launched again onto the map at rest under its bar.
    SagaScreen* ReturningPlayer(const std::function<void(UserData*)>& shape) {
        if (!LaunchToMap()) return nullptr;
        UserData* ud = UserData::Instance();
        ud->store_tutorial1 = true;
        ud->tsy_tutorial = true;
        // Today's wheel already spun: it does not open by itself.
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
        shape(ud);
        ud->SaveToDisk();
        // The chapter reached was seen before: no chapter opening on the launch.
        if (SagaScreen* first = Engine::FindObjectOfType<SagaScreen>(); first && first->levels) {
            const int chapter = first->levels->GetLastUnlockedChapter();
            PlayerPrefs::SetInt(SagaScreen::LAST_UNLOCKED_CHAPTER, chapter);
            PlayerPrefs::SetInt(SagaScreen::LAST_CHAPTER, chapter);
        }
        for (const std::string* k : {&SagaScreen::FREE_POWERUPS_GIVEN, &SagaScreen::FREE_ALOT_DUST_GIVEN,
                                     &SagaScreen::FREE_THIRD_PANEL_GIVEN, &SagaScreen::FREE_FOURTH_PANEL_GIVEN})
            PlayerPrefs::SetInt(*k, 1);
        PlayerPrefs::Save();
        Relaunch();
        SagaScreen* map = LaunchToMap();
        if (!map) return nullptr;
        EXPECT_TRUE(DismissUntil("SagaMenu", 600) || Top() == "SagaMenu") << Top();
        EXPECT_TRUE(RunUntil([map] { return !map->isLoading; }, 300));
        RunSeconds(1.5);   // the bar's buttons fade in
        return map;
    }

    static SagaMenu* Bar() { return Engine::FindObjectOfType<SagaMenu>(); }

    // Shown and taking taps: active, not faded out, its collider on.
    static bool Usable(UIButton* b) {
        if (!b || !b->gameObject()->activeInHierarchy()) return false;
        auto* box = b->gameObject()->GetComponent<BoxCollider2D>();
        return !box || box->enabled();
    }

    // The highest alpha the last frame drew the object's own picture with (its sprite or its
    // text), or with `tree` anything under it too; -1 when it drew nothing of it.
    static float DrawnAlpha(GameObject* go, bool tree = false) {
        float a = -1;
        if (!go) return a;
        auto under = [go, tree](Transform* t) {
            for (; t; t = tree ? t->parent() : nullptr)
                if (t == go->transform()) return true;
            return false;
        };
        for (const DrawItem& d : Graphics::LastDrawList())
            if (Component* c = d.source.get(); c && under(c->transform())) a = std::max(a, d.color.a);
        return a;
    }
    static bool DrawnOpaque(GameObject* go, bool tree = false) { return DrawnAlpha(go, tree) >= 0.99f; }

    // The chapter strip as the player sees it: its background, every shown chapter button and
    // the chapter title drawn at full alpha.
    static void ExpectStripDrawn(SagaMenu* bar) {
        ASSERT_TRUE(bar && bar->chapterButtonsBackGround && bar->chapterNumbers);
        EXPECT_TRUE(DrawnOpaque(bar->chapterButtonsBackGround.get()))
            << "strip drawn at alpha " << DrawnAlpha(bar->chapterButtonsBackGround.get());
        EXPECT_TRUE(DrawnOpaque(bar->chapterNumbers->gameObject()))
            << "title drawn at alpha " << DrawnAlpha(bar->chapterNumbers->gameObject());
        int shown = 0;
        for (auto& b : bar->chapterButtons) {
            if (!b || !b->gameObject()->activeInHierarchy()) continue;
            ++shown;
            EXPECT_TRUE(DrawnOpaque(b->gameObject()))
                << b->gameObject()->name << " drawn at alpha " << DrawnAlpha(b->gameObject());
        }
        EXPECT_GT(shown, 1);
    }

    // A press on a bar button as a player makes it: the bar must be the top window.
    void PressBar(UIButton* b) {
        ASSERT_TRUE(Usable(b)) << (b ? b->gameObject()->name : std::string("no button"));
        ASSERT_TRUE(DrawnOpaque(b->gameObject(), true)) << b->gameObject()->name << " is not drawn";
        ASSERT_EQ(Top(), "SagaMenu");
        TapOn(b->gameObject());
    }

    static LevelIcon* IconOf(SagaScreenBase* screen, int level) {
        LevelList* list = screen && screen->levels ? screen->levels->GetLevelList() : nullptr;
        if (!list) return nullptr;
        for (int i = 0; i < list->IconCount(); ++i)
            if (list->IconAt(i)->levelNum == level) return list->IconAt(i);
        return nullptr;
    }

    static bool MapShown(SagaScreenBase* s) {
        return s && s->sagaMap && s->sagaMap->gameObject()->activeInHierarchy();
    }

    // Frames while a map wipe runs; -1 when none started within `startWithin` frames.
    int WipeFrames(int startWithin = 30, int maxFrames = 600) {
        if (!RunUntil([] { return MapWipe::Running(); }, startWithin)) return -1;
        int n = 0;
        while (MapWipe::Running() && n < maxFrames) {
            RunFrames(1);
            ++n;
        }
        return n;
    }

    // The player leaves the game alone for a while: game time and the clock move on at once.
    void Idle(double seconds) {
        Time::time += seconds;
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        RunFrames(3);
    }
};
