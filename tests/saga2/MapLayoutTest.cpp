// The map as drawn under its button bar: where the level nodes lie against the bar's buttons,
// and what the bar draws over the map.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>
#include "Saga2Fixture.h"
#include "engine/Clock.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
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

TEST_F(MapLayoutTest, InPortraitNoLevelNodeLiesUnderTheBar) {
    struct Case { const char* name; int normal, ball, chapter; };
    for (Case c : {Case{"first chapter", 5, 0, 0}, Case{"fourth chapter", 100, 0, 3}, Case{"last normal chapter", 300, 0, 10},
                   Case{"second saga", 310, 5, 11}, Case{"second saga, late", 310, 390, 20}}) {
        SCOPED_TRACE(c.name);
        Player(c.normal, c.ball, c.chapter);
        SagaScreen* s = OpenAt(720, 1280);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->levels->ActiveChapterNo, c.chapter);
        auto* bar = Engine::FindObjectOfType<SagaMenu>();
        ASSERT_TRUE(bar);
        // For a look by eye: MAP_SHOT_DIR=folder keeps each view as a picture.
        if (const char* dir = std::getenv("MAP_SHOT_DIR"))
            Graphics::SaveScreenshot(std::string(dir) + "/map_portrait_" + std::to_string(c.chapter) + ".png");
        const auto nodes = NodeBoxes(s, 720, 1280);
        // Levels held back for a later release (the shipped "FirstHiddenLevel") show no node.
        int shown = 0;
        for (int i = 0; i < s->levels->GetLevelList()->IconCount(); ++i) shown += s->levels->GetLevelList()->IconAt(i)->isVisible;
        EXPECT_EQ(static_cast<int>(nodes.size()), shown) << "the whole chapter is in view";
        const auto buttons = BarBoxes(bar);
        EXPECT_GT(buttons.size(), 10u);
        for (const ScreenBox& b : buttons)
            for (const ScreenBox& n : nodes)
                EXPECT_FALSE(b.Overlaps(n)) << n.name << " lies under " << b.name;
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

TEST_F(MapLayoutTest, ThePartyButtonIsDrawnOnEveryChapterDuringTheEvent) {
    for (int chapter : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(chapter);
        Player(300, 0, chapter);
        Clock::UseFake(DateTime::FromParts(2026, 12, 25, 12, 0, 0));
        UserData::Instance()->lastLoginPerDay = Clock::Now().ticks;
        ASSERT_TRUE(OpenAt(720, 1280));
        auto* bar = Engine::FindObjectOfType<SagaMenu>();
        ASSERT_TRUE(bar && bar->anniversaryButton);
        auto box = DrawnBox(bar->anniversaryButton->gameObject(), "party", true);
        ASSERT_TRUE(box) << "the party button is not drawn";
        // Nothing drawn after it covers it.
        const DrawList& list = Graphics::LastDrawList();
        bool after = false;
        for (const DrawItem& d : list) {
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
        Again();
    }
}
}  // namespace
