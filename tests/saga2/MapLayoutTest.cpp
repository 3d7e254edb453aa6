// The map as drawn under its button bar: where the level nodes lie against the bar's buttons,
// and what the bar draws over the map.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>
#include "Saga2Fixture.h"
#include "app/fx/myTween.h"
#include "app/startup/MainController.h"
#include "engine/Clock.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "saga/Deer.h"
#include "saga/EndlessSagaMap.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/Stag.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/SagaMap.h"
#include "saga/Levels.h"
#include "saga/SagaMenu.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"

namespace {
using Stage = UserData::LevelStage;

struct ScreenBox {
    std::string name;
    float x0, y0, x1, y1;
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

bool DrawnUnder(Component* c, GameObject* root) {
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent())
        if (t == root->transform()) return true;
    return false;
}

// The screen box of what the last frame drew (seen, not see-through) of `root`: its own
// pictures, or with `tree` everything under it.
std::optional<ScreenBox> DrawnBox(GameObject* root, const std::string& name, bool tree) {
    std::optional<ScreenBox> box;
    for (const DrawItem& d : Graphics::LastDrawList()) {
        Component* c = d.source.get();
        if (!c || d.color.a < 0.05f || (tree ? !DrawnUnder(c, root) : c->gameObject() != root)) continue;
        ScreenBox r{name, d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.center.x + d.size.x / 2,
                    d.center.y + d.size.y / 2};
        if (box) r = {name, std::min(box->x0, r.x0), std::min(box->y0, r.y0), std::max(box->x1, r.x1), std::max(box->y1, r.y1)};
        box = r;
    }
    return box;
}

// Every bar button as drawn, with the strip's background and the chapter title.
std::vector<ScreenBox> BarBoxes(SagaMenu* bar) {
    std::vector<ScreenBox> out;
    auto add = [&](GameObject* go, bool tree) {
        if (go && go->activeInHierarchy())
            if (auto b = DrawnBox(go, go->name, tree)) out.push_back(*b);
    };
    for (UIButton* b : {static_cast<UIButton*>(bar->buttonOptions.get()), bar->buttonLives.get(), bar->buttonFairyDust.get(),
                        bar->buttonCourage.get(), bar->buttonPromo.get(), bar->buttonDynamicSale.get(),
                        bar->theBallButton.get(), bar->endlessSagaButton.get(), bar->anniversaryButton.get()})
        if (b) add(b->gameObject(), true);
    if (bar->buttonDailySpin) add(bar->buttonDailySpin->transform()->parent()->gameObject(), true);
    for (auto& b : bar->chapterButtons)
        if (b) add(b->gameObject(), true);
    if (bar->chapterButtonsBackGround) add(bar->chapterButtonsBackGround.get(), false);
    if (bar->chapterNumbers) add(bar->chapterNumbers->gameObject(), false);
    return out;
}

class MapLayoutTest : public Saga2Fixture {
protected:
    void Player(int normal, int ball, int chapter) {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = normal;
        ud->lastLevelUnlocked_Ball = ball;
        ud->ballWasUnlocked = ball > 0;
        ud->store_tutorial1 = true;
        ud->tsy_tutorial = true;
        // Today's wheel already spun: it does not open by itself.
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
        PlayerPrefs::SetInt("LastChapterUnlocked", chapter);
        PlayerPrefs::SetInt("LastChapterPlayed", chapter);
    }
    SagaScreen* OpenAt(int w, int h) {
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        SagaScreen* s = OpenMap();
        if (!s) return nullptr;
        EXPECT_TRUE(RunUntil([s] { return !s->isLoading && s->menu; }, 600));
        RunSeconds(2);   // the bar's buttons fade in
        return s;
    }
    void Again() {
        Reboot();
        MapServices::Clear();
        GlobalVars::Reset();
        Locale::LoadLocale("en_US");
    }
    // The level nodes of the shown chapter that the last frame drew on the screen.
    static std::vector<ScreenBox> NodeBoxes(SagaScreenBase* s, int w, int h) {
        std::vector<ScreenBox> out;
        LevelList* list = s->levels ? s->levels->GetLevelList() : nullptr;
        for (int i = 0; list && i < list->IconCount(); ++i) {
            LevelIcon* icon = list->IconAt(i);
            auto b = DrawnBox(icon->gameObject(), "level " + std::to_string(icon->levelNum), true);
            if (b && b->x1 > 0 && b->x0 < w && b->y1 > 0 && b->y0 < h) out.push_back(*b);
        }
        return out;
    }
};

// Portrait shows a whole chapter between the bar's rows. A landscape screen shows only a band of
// the map (the map covers the screen's width), so there the bar stands in side columns and no
// level of the chapter comes under it at any scroll.
TEST_F(MapLayoutTest, NoLevelNodeLiesUnderTheBar) {
    struct Case { const char* name; int normal, ball, chapter; };
    struct Shape { int w, h; };
    for (Shape sh : {Shape{720, 1280}, Shape{1280, 720}, Shape{1024, 768}})
        for (Case c : {Case{"first chapter", 5, 0, 0}, Case{"fourth chapter", 100, 0, 3}, Case{"last normal chapter", 300, 0, 10},
                       Case{"second saga", 310, 1, 11}, Case{"second saga, late", 310, 390, 20}}) {
            const std::string shape = std::to_string(sh.w) + "x" + std::to_string(sh.h);
            SCOPED_TRACE(std::string(c.name) + " at " + shape);
            Player(c.normal, c.ball, c.chapter);
            SagaScreen* s = OpenAt(sh.w, sh.h);
            ASSERT_TRUE(s);
            ASSERT_EQ(s->levels->ActiveChapterNo, c.chapter);
            auto* bar = Engine::FindObjectOfType<SagaMenu>();
            ASSERT_TRUE(bar);
            // For a look by eye: MAP_SHOT_DIR=folder keeps each view as a picture.
            if (const char* dir = std::getenv("MAP_SHOT_DIR"))
                Graphics::SaveScreenshot(std::string(dir) + "/map_" + shape + "_" + std::to_string(c.chapter) + ".png");
            const auto buttons = BarBoxes(bar);
            EXPECT_GT(buttons.size(), 10u);
            auto clear = [&](const std::vector<ScreenBox>& nodes) {
                for (const ScreenBox& b : buttons)
                    for (const ScreenBox& n : nodes) EXPECT_FALSE(b.Overlaps(n)) << n.name << " lies under " << b.name;
            };
            const auto nodes = NodeBoxes(s, sh.w, sh.h);
            if (sh.h > sh.w) {
                // Levels held back for a later release (the shipped "FirstHiddenLevel") show no node.
                int shown = 0;
                for (int i = 0; i < s->levels->GetLevelList()->IconCount(); ++i)
                    shown += s->levels->GetLevelList()->IconAt(i)->isVisible;
                EXPECT_EQ(static_cast<int>(nodes.size()), shown) << "the whole chapter is in view";
                clear(nodes);
                Again();
                continue;
            }
            // The map covers the landscape screen's width, so it only moves up and down.
            const Vector3 at = s->sagaMap->transform()->position();
            s->sagaMap->Reposition(at + Vector3(3, 0, 0));
            EXPECT_NEAR(s->sagaMap->transform()->position().x, at.x, 1e-4f) << "the map moves sideways";
            s->sagaMap->Reposition(at);
            // The bar stands in side columns: every level node of the chapter, wherever the map
            // is scrolled, stays in the band between them.
            LevelList* list = s->levels->GetLevelList();
            for (int i = 0; i < list->IconCount(); ++i) {
                LevelIcon* icon = list->IconAt(i);
                if (!icon->isVisible) continue;   // held back for a later release
                const Vector3 p = icon->transform()->position();
                s->sagaMap->CenterOnPoint({p.x, p.y, 0});
                RunFrames(1);
                auto box = DrawnBox(icon->gameObject(), "level " + std::to_string(icon->levelNum), true);
                ASSERT_TRUE(box) << "level " << icon->levelNum << " is not drawn when scrolled to";
                for (const ScreenBox& b : buttons)
                    EXPECT_TRUE(box->x1 <= b.x0 || box->x0 >= b.x1) << box->name << " can come under " << b.name;
            }
            Again();
        }
}

// A map turned between portrait and landscape while it runs lays its bar out again each way:
// rows across a portrait screen, columns down a landscape one, and back to the same rows.
TEST_F(MapLayoutTest, TheBarFollowsTheScreenTurningBothWays) {
    Player(100, 0, 3);
    SagaScreen* s = OpenAt(720, 1280);
    ASSERT_TRUE(s);
    auto* bar = Engine::FindObjectOfType<SagaMenu>();
    ASSERT_TRUE(bar);
    auto turnTo = [this](int w, int h) {
        ScriptedPointer::Resize(w, h);
        RunSeconds(1);
    };
    const auto portrait = BarBoxes(bar);
    ASSERT_GT(portrait.size(), 10u);
    for (const ScreenBox& b : portrait)
        EXPECT_TRUE(b.y1 <= 0.2f * 1280 || b.y0 >= 0.8f * 1280) << b.name << " stands in the middle of a portrait screen";
    turnTo(1280, 720);
    const auto landscape = BarBoxes(bar);
    ASSERT_EQ(landscape.size(), portrait.size());
    for (const ScreenBox& b : landscape)
        EXPECT_TRUE(b.x1 <= 0.25f * 1280 || b.x0 >= 0.75f * 1280) << b.name << " stands in the middle of a landscape screen";
    for (const ScreenBox& n : NodeBoxes(s, 1280, 720))
        for (const ScreenBox& b : landscape) EXPECT_FALSE(b.Overlaps(n)) << n.name << " lies under " << b.name;
    turnTo(720, 1280);
    const auto again = BarBoxes(bar);
    ASSERT_EQ(again.size(), portrait.size());
    for (size_t i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(again[i].name);
        EXPECT_EQ(again[i].name, portrait[i].name);
        EXPECT_NEAR(again[i].x0, portrait[i].x0, 1);
        EXPECT_NEAR(again[i].y0, portrait[i].y0, 1);
        EXPECT_NEAR(again[i].x1, portrait[i].x1, 1);
        EXPECT_NEAR(again[i].y1, portrait[i].y1, 1);
    }
    for (const ScreenBox& n : NodeBoxes(s, 720, 1280))
        for (const ScreenBox& b : again) EXPECT_FALSE(b.Overlaps(n)) << n.name << " lies under " << b.name;
}

// The endless map's road runs on through any screen, so its bar stands in side columns in every
// shape: the level it opens on is drawn, and no node in view (the road repeats its swing all the
// way up) shares its screen columns with a bar button, so none comes under one at any scroll.
// Levels of one whole swing of the road are scrolled to.
TEST_F(MapLayoutTest, OnTheEndlessMapNoLevelComesUnderTheBar) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}})
        for (int last : {1, 30}) {
            const std::string shape = std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(shape + ", level " + std::to_string(last));
            Player(720, 5, 3);
            UserData* ud = UserData::Instance();
            ud->endlessSagaMapWasUnlocked = true;
            ud->lastLevelUnlocked_EndlessSaga = last;
            ud->LEVELS_STAGE = Stage::EndlessSaga;
            ScriptedPointer::Resize(w, h);
            RunFrames(1);
            SceneManager::LoadScene(GlobalVars::ENDLESS_SCENE);
            RunFrames(2);
            auto* s = Engine::FindObjectOfType<EndlessSagaScreen>();
            ASSERT_TRUE(s);
            ASSERT_TRUE(RunUntil([s] { return !s->IsRoutineRunning("SagaScreenPostStart") && s->menu && !s->isLoading; }, 600));
            RunSeconds(2);
            if (const char* dir = std::getenv("MAP_SHOT_DIR"))
                Graphics::SaveScreenshot(std::string(dir) + "/endless_" + shape + "_" + std::to_string(last) + ".png");
            auto* bar = Engine::FindObjectOfType<SagaMenu>();
            ASSERT_TRUE(bar);
            const auto buttons = BarBoxes(bar);
            LevelList* list = s->levels->GetLevelList();
            ASSERT_GE(list->IconCount(), last);
            LevelIcon* opened = list->IconAt(last - 1);
            auto box = DrawnBox(opened->gameObject(), "level " + std::to_string(last), true);
            ASSERT_TRUE(box) << "the level the map opens on is not drawn";
            for (const ScreenBox& n : NodeBoxes(s, w, h))
                for (const ScreenBox& b : buttons) EXPECT_FALSE(b.Overlaps(n)) << n.name << " lies under " << b.name;
            // One whole swing of the road, each level scrolled to.
            for (int i = last - 1; i < last + 13 && i < list->IconCount(); ++i) {
                LevelIcon* icon = list->IconAt(i);
                const Vector3 p = icon->transform()->position();
                s->endlessSagaMap->CenterOnPoint({p.x, p.y, 0});
                RunFrames(1);
                auto n = DrawnBox(icon->gameObject(), "level " + std::to_string(icon->levelNum), true);
                ASSERT_TRUE(n) << "level " << icon->levelNum << " is not drawn when scrolled to";
                for (const ScreenBox& b : buttons)
                    EXPECT_TRUE(n->x1 <= b.x0 || n->x0 >= b.x1) << n->name << " can come under " << b.name;
            }
            Again();
        }
}

// With every button the bar can show switched on (the offers, the wheel, all three saga
// switches during the event, the developer's unlock button), no two of them share room in the
// side columns and all stay on the screen.
TEST_F(MapLayoutTest, EveryBarButtonHasItsOwnRoomInTheColumns) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(shape);
        MainController::LoadConfigFile();   // the event's dates
        Player(100, 0, 3);
        Clock::UseFake(DateTime::FromParts(2026, 12, 25, 12, 0, 0));
        UserData::Instance()->lastLoginPerDay = Clock::Now().ticks;
        GlobalVars::developerMode = true;
        ASSERT_TRUE(OpenAt(w, h));
        auto* bar = Engine::FindObjectOfType<SagaMenu>();
        ASSERT_TRUE(bar && bar->buttonUnlockNext);
        for (UIButton* b : {bar->buttonPromo.get(), bar->buttonDynamicSale.get(), bar->buttonDailySpin.get(),
                            bar->theBallButton.get(), bar->endlessSagaButton.get(), bar->anniversaryButton.get()}) {
            ASSERT_TRUE(b);
            GameObject* group = b == bar->buttonPromo.get() || b == bar->buttonDynamicSale.get()
                                    ? b->gameObject()
                                    : b->transform()->parent()->gameObject();
            group->SetActive(false);
            myTween::Instance()->ActivateFade(group, true, 0, false);
        }
        if (TextMesh* t = bar->anniversaryTime.get()) t->text = "23:59:59";
        RunSeconds(1);
        if (const char* dir = std::getenv("MAP_SHOT_DIR")) Graphics::SaveScreenshot(std::string(dir) + "/bar_" + shape + ".png");
        std::vector<ScreenBox> buttons;
        for (const ScreenBox& b : BarBoxes(bar))
            if (b.name.rfind("Chapter", 0) != 0 || !std::isdigit(static_cast<unsigned char>(b.name.back())))
                buttons.push_back(b);   // the strip's buttons stand on it
        if (auto unlock = DrawnBox(bar->buttonUnlockNext->gameObject(), "ButtonUnlockNext", true)) buttons.push_back(*unlock);
        std::string names;
        for (const ScreenBox& b : buttons) names += b.name + " ";
        EXPECT_EQ(buttons.size(), 13u) << names;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const ScreenBox& a = buttons[i];
            EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= w && a.y1 <= h) << a.name << " leaves the screen";
            for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(a.Overlaps(buttons[j])) << a.name << " meets " << buttons[j].name;
        }
        Again();
    }
}

TEST_F(MapLayoutTest, TheStripDrawsInFrontOfTheMap) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        Player(100, 0, 3);
        ASSERT_TRUE(OpenAt(w, h));
        auto* bar = Engine::FindObjectOfType<SagaMenu>();
        ASSERT_TRUE(bar && bar->chapterButtonsBackGround);
        const DrawList& list = Graphics::LastDrawList();
        size_t strip = list.size();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].source && list[i].source->gameObject() == bar->chapterButtonsBackGround.get()) strip = i;
        ASSERT_LT(strip, list.size()) << "the strip is not drawn";
        // Nothing of the map comes after it.
        for (size_t i = strip + 1; i < list.size(); ++i)
            if (Component* c = list[i].source.get()) {
                EXPECT_TRUE(DrawnUnder(c, bar->gameObject())) << list[i].objectName;
            }
        Again();
    }
}

// The player goes from chapter to chapter with the strip's buttons, as by hand.
TEST_F(MapLayoutTest, ThePartyButtonIsDrawnOnEveryChapterDuringTheEvent) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        MainController::LoadConfigFile();   // the event's dates
        Player(300, 0, 10);
        Clock::UseFake(DateTime::FromParts(2026, 12, 25, 12, 0, 0));
        UserData::Instance()->lastLoginPerDay = Clock::Now().ticks;
        SagaScreen* s = OpenAt(w, h);
        ASSERT_TRUE(s);
        auto* bar = Engine::FindObjectOfType<SagaMenu>();
        ASSERT_TRUE(bar && bar->anniversaryButton);
        for (int chapter : {0, 2, 3, 4, 10}) {
            SCOPED_TRACE(shape + ", chapter " + std::to_string(chapter + 1));
            if (s->levels->ActiveChapterNo != chapter) {
                auto button = DrawnBox(bar->chapterButtons[chapter]->gameObject(), "chapter button", true);
                ASSERT_TRUE(button);
                ScriptedPointer::Tap({(button->x0 + button->x1) / 2, (button->y0 + button->y1) / 2});
                ASSERT_TRUE(RunUntil([s, chapter] { return s->levels->ActiveChapterNo == chapter && !s->isLoading; }, 300));
                RunSeconds(3);   // the wipe ends and the bar's buttons fade in again
            }
            if (const char* dir = std::getenv("MAP_SHOT_DIR"))
                Graphics::SaveScreenshot(std::string(dir) + "/party_" + shape + "_" + std::to_string(chapter) + ".png");
            auto box = DrawnBox(bar->anniversaryButton->gameObject(), "party", true);
            ASSERT_TRUE(box) << "the party button is not drawn";
            EXPECT_TRUE(box->x0 >= 0 && box->x1 <= w && box->y0 >= 0 && box->y1 <= h) << "the party button is off the screen";
            // Nothing drawn after it covers it.
            bool after = false;
            for (const DrawItem& d : Graphics::LastDrawList()) {
                Component* c = d.source.get();
                if (c && DrawnUnder(c, bar->anniversaryButton->gameObject())) {
                    after = true;
                    continue;
                }
                if (!after || d.color.a < 0.05f) continue;
                ScreenBox r{d.objectName, d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.center.x + d.size.x / 2,
                            d.center.y + d.size.y / 2};
                EXPECT_FALSE(r.Overlaps(*box)) << d.objectName << " covers the party button";
            }
        }
        Again();
    }
}
// The companion tutorial's arrow on the map stands on the level to play and points at it from
// beside it: it covers no level's number, and stays next to the icon it points at.
TEST_F(MapLayoutTest, TheCompanionArrowLeavesTheLevelNumbersInSight) {
    struct Shape { int w, h; };
    for (Shape sh : {Shape{1280, 720}, Shape{720, 1280}, Shape{1024, 768}})
        for (int level : {30, 34, 25}) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(sh.w) + "x" + std::to_string(sh.h));
            Player(level, 0, (level - 1) / 20);
            SagaScreen* s = OpenAt(sh.w, sh.h);
            ASSERT_TRUE(s && s->sagaMap);
            LevelManager::SetCurrentLevel(level, LevelManager::LevelTypes::Normal);
            s->tsy_tutorial = true;
            s->ShowTSYArrow();
            RunFrames(2);
            GameObject* arrow = s->sagaMap->TSYArrow.get();
            ASSERT_TRUE(arrow && arrow->activeSelf());
            if (const char* dir = std::getenv("MAP_SHOT_DIR"))
                Graphics::SaveScreenshot(std::string(dir) + "/companion_arrow_" + std::to_string(level) + "_" +
                                         std::to_string(sh.w) + "x" + std::to_string(sh.h) + ".png");
            auto pointer = DrawnBox(arrow, "arrow", true);
            ASSERT_TRUE(pointer) << "the arrow is drawn";
            LevelList* list = s->levels ? s->levels->GetLevelList() : nullptr;
            ASSERT_TRUE(list);
            LevelIcon* target = nullptr;
            for (int i = 0; i < list->IconCount(); ++i) {
                LevelIcon* icon = list->IconAt(i);
                if (!icon || !icon->levelText) continue;
                if (icon->levelNum == LevelManager::currentLevelIndex) target = icon;
                auto number = DrawnBox(icon->levelText->gameObject(), "number", false);
                if (number) {
                    EXPECT_FALSE(pointer->Overlaps(*number)) << "it covers the number of level " << icon->levelNum;
                }
            }
            ASSERT_TRUE(target) << "the arrow's level is on the map";
            // The arrow itself stands on its level, in front of it; its picture keeps to the side.
            const Vector3 at = target->transform()->position() + Vector3(0, 0, -1);
            EXPECT_LT((arrow->transform()->position() - at).magnitude(), 1e-3f);
            auto face = DrawnBox(target->gameObject(), "icon", false);
            ASSERT_TRUE(face);
            const float cy = (face->y0 + face->y1) / 2, size = face->x1 - face->x0;
            EXPECT_LT(pointer->y0, cy);
            EXPECT_GT(pointer->y1, cy) << "level with the icon";
            EXPECT_LT(std::min(std::abs(pointer->x0 - face->x1), std::abs(face->x0 - pointer->x1)), size / 4)
                << "beside the icon it points at";
            Again();
        }
}
// The map's creatures stand beside the road, clear of every level icon and the stars under it
// (on a tall screen, which shows a whole chapter).
TEST_F(MapLayoutTest, NoCreatureStandsOnALevelIcon) {
    struct Shape { int w, h; };
    for (Shape sh : {Shape{720, 1280}})
        for (int chapter : {0, 1}) {
            SCOPED_TRACE("chapter " + std::to_string(chapter + 1) + " at " + std::to_string(sh.w) + "x" + std::to_string(sh.h));
            Player(chapter * 20 + 10, 0, chapter);
            SagaScreen* s = OpenAt(sh.w, sh.h);
            ASSERT_TRUE(s);
            LevelList* list = s->levels ? s->levels->GetLevelList() : nullptr;
            ASSERT_TRUE(list);
            std::vector<ScreenBox> icons;
            for (int i = 0; i < list->IconCount(); ++i) {
                LevelIcon* icon = list->IconAt(i);
                auto face = icon ? DrawnBox(icon->gameObject(), "level " + std::to_string(icon->levelNum), false) : std::nullopt;
                if (!face) continue;
                // Room for the star plate under the icon, whether or not it has stars yet.
                face->y0 -= (face->y1 - face->y0) * 0.35f;
                icons.push_back(*face);
            }
            ASSERT_GE(icons.size(), 8u);
            int creatures = 0;
            std::vector<GameObject*> standing;
            for (Deer* d : Engine::FindObjectsOfType<Deer>()) standing.push_back(d->gameObject());
            for (Stag* d : Engine::FindObjectsOfType<Stag>()) standing.push_back(d->gameObject());
            for (GameObject* go : standing) {
                    const std::string name = go->name;
                    auto box = DrawnBox(go, name, true);
                    if (!box) continue;
                    ++creatures;
                    for (const ScreenBox& icon : icons)
                        EXPECT_FALSE(box->Overlaps(icon)) << name << " stands on " << icon.name;
                }
            EXPECT_GT(creatures, 0);
            Again();
        }
}
}  // namespace
