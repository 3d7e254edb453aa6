// A screen-check rule of the map: every level node of a map's settled view lies wholly inside
// the window, on the first visit (after its chapter opening and gift panels) and after a
// level, in the three window shapes.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga2/Saga2Fixture.h"
#include "ui/windows/UIWindow.h"

namespace {
struct NodeBox {
    int level;
    float left, bottom, right, top;
};

// The level nodes of the shown chapter that the last frame drew, at least in part, on the screen.
std::vector<NodeBox> NodesInView(SagaScreen* s, int w, int h) {
    std::vector<NodeBox> out;
    LevelList* list = s->levels ? s->levels->GetLevelList() : nullptr;
    for (int i = 0; list && i < list->IconCount(); ++i) {
        LevelIcon* icon = list->IconAt(i);
        if (!icon) continue;
        bool any = false;
        NodeBox b{icon->levelNum, 0, 0, 0, 0};
        for (const DrawItem& d : Graphics::LastDrawList()) {
            Component* c = d.source.get();
            if (!c || d.color.a < 0.05f || (d.kind != DrawKind::Sprite && d.kind != DrawKind::UIImage)) continue;
            if (!c->transform()->IsChildOf(icon->transform())) continue;
            const float l = d.center.x - d.size.x / 2, r = d.center.x + d.size.x / 2;
            const float bo = d.center.y - d.size.y / 2, t = d.center.y + d.size.y / 2;
            if (!any) b = {icon->levelNum, l, bo, r, t};
            b = {icon->levelNum, std::min(b.left, l), std::min(b.bottom, bo), std::max(b.right, r), std::max(b.top, t)};
            any = true;
        }
        if (any && b.right > 0 && b.left < w && b.top > 0 && b.bottom < h) out.push_back(b);
    }
    return out;
}

class MapFirstViewTest : public Saga2Fixture {
protected:
    // Closes every gift panel until the level prompt is up, then closes the prompt.
    bool CloseGiftsAndPrompt() {
        for (int i = 0; i < 2000 && Top() != "LevelPlay"; ++i) {
            const std::string top = Top();
            if (top.rfind("Free", 0) == 0) {
                CloseTop();
                RunUntil([top] { return Top() != top; }, 60);
                continue;
            }
            RunFrames(1);
        }
        if (Top() != "LevelPlay") return false;
        CloseTop();
        return RunUntil([] { return Top() == "SagaMenu"; }, 120);
    }
    void ExpectAllNodesInside(SagaScreen* s, int w, int h, const std::string& when) {
        SCOPED_TRACE(when);
        RunSeconds(2);   // settled: the bar's fades and the map's glide are over
        const std::vector<NodeBox> nodes = NodesInView(s, w, h);
        EXPECT_FALSE(nodes.empty()) << "no level node in view";
        for (const NodeBox& n : nodes)
            EXPECT_TRUE(n.left >= -1 && n.right <= w + 1 && n.bottom >= -1 && n.top <= h + 1)
                << "level " << n.level << " is cut by the window's edge: (" << n.left << "," << n.bottom << ")..(" << n.right
                << "," << n.top << ") in " << w << "x" << h << ", zoom " << s->sagaMap->zoomLevel;
        if (const char* dir = std::getenv("MAP_SHOT_DIR"))
            Graphics::SaveScreenshot(std::string(dir) + "/first_view_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                                     when + ".png");
    }

    // A new player in a window of w x h: the first visit, then level 1 played and won.
    void FirstVisitAndALevel(int w, int h) {
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        // The first visit: the first chapter's opening, the four gifts, the prompt of level 1 closed.
        SagaScreen* s = OpenMap();
        ASSERT_TRUE(s);
        ASSERT_TRUE(CloseGiftsAndPrompt());
        ExpectAllNodesInside(s, w, h, "first_visit");

        // Level 1 played and won: back on the map, the walk to level 2 and its prompt closed.
        s->StartLevel(1);
        ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "mixedScene"; }, 300));
        s = WinAndReturnToMap(1);
        ASSERT_TRUE(s);
        ASSERT_TRUE(RunUntil([] { return Top() == "LevelPlay"; }, 900));
        CloseTop();
        ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 120));
        ExpectAllNodesInside(s, w, h, "after_a_level");
    }
};
}  // namespace

TEST_F(MapFirstViewTest, EveryLevelNodeLiesInsideATallWindow) { FirstVisitAndALevel(720, 1280); }
TEST_F(MapFirstViewTest, EveryLevelNodeLiesInsideAWideWindow) { FirstVisitAndALevel(1280, 720); }
TEST_F(MapFirstViewTest, EveryLevelNodeLiesInsideATabletWindow) { FirstVisitAndALevel(1024, 768); }
