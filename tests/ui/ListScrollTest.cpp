#include <gtest/gtest.h>
#include <algorithm>
#include "saga/SagaScreen.h"
#include <string>
#include "launch/LaunchFixture.h"
#include "engine/render/Graphics.h"
#include "saga/SagaMap.h"
#include "store/StoreBundle.h"
#include "store/StoreMenu.h"
#include "ui/buttons/UITextButton.h"
#include "ui/DrawnItems.h"
#include "ui/menus/HowToPlay.h"
#include "ui/menus/OptionsMenu1.h"
#include "ui/windows/UIWindow.h"

// Lists scrolled as a desktop player does it: dragging with the mouse and turning the wheel,
// read from where the game draws them.
namespace {

// The first drawn item of the named object below root; kind none when nothing was drawn.
DrawItem DrawnOf(const GameObject* root, const std::string& name) {
    for (const DrawItem& d : Graphics::LastDrawList())
        if ((d.kind == DrawKind::Text || d.kind == DrawKind::Sprite) && d.objectName == name && drawn::Under(d, root)) return d;
    DrawItem none;
    none.kind = DrawKind::Clear;
    return none;
}

class ListScrollTest : public LaunchFixture {
protected:
    // The rules, opened from the options window, which stays open beneath them.
    HowToPlay* OpenRules() {
        RunToTitleMenu();
        TapOn(menu()->buttonOptions->gameObject());
        RunSeconds(1);
        OptionsMenu1* o = window<OptionsMenu1>();
        if (!o) return nullptr;
        o->onHowToPlay();
        RunSeconds(1);
        return window<HowToPlay>();
    }
    SagaMap* OpenMap() {
        RunToTitleMenu();
        TapOn(menu()->buttonPlay->gameObject());
        RunToScene("saga");
        // The first visit opens the chapter with a pan and zoom of its own: it runs first.
        SagaScreen* screen = Engine::FindObjectOfType<SagaScreen>();
        EXPECT_TRUE(RunUntil([&] { return screen && screen->ChapterOpeningRuns(); }, 600));
        EXPECT_TRUE(RunUntil([&] { return screen && !screen->ChapterOpeningRuns(); }, 900));
        RunSeconds(1);
        // The gifts it ends with are put away, one after the other.
        for (int k = 0; k < 6; ++k) {
            auto* gift = dynamic_cast<UIWindow*>(UIManager::Instance()->GetCurrentWindow());
            if (!gift || gift->ClassName() == "SagaMenu") break;
            gift->StartClosing();
            RunSeconds(1.5);
        }
        UIWindowBase* cw = UIManager::Instance()->GetCurrentWindow();
        EXPECT_TRUE(!cw || cw->ClassName() == "SagaMenu") << cw->ClassName();
        SagaMap* map = screen ? screen->sagaMap.get() : nullptr;
        return map;
    }
    static Vector2 ScreenOf(const Vector3& world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A mouse drag of `by` pixels up from `from`, and time for the text to come to rest.
    void DragUp(Vector2 from, float by) {
        ScriptedPointer::Drag(from, {from.x, from.y + by}, 4);
        RunSeconds(3);
    }
    void Wheel(Vector2 at, float notches) {
        ScriptedPointer::MoveTo(at);
        ScriptedPointer::Scroll(notches);
        RunFrames(3);
    }
    // Where the rules' first and last paragraphs are drawn (centre and bottom, pixels).
    static float FirstY(HowToPlay* h) { return DrawnOf(h->gameObject(), "Text0").center.y; }
    static float LastBottom(HowToPlay* h) { return drawn::BoxOf(DrawnOf(h->gameObject(), "Text9")).bottom; }
};

TEST_F(ListScrollTest, EveryDragOfTheRulesScrollsThem) {
    HowToPlay* h = OpenRules();
    ASSERT_NE(h, nullptr);
    // The middle of the text lies over a button of the options window beneath: a press
    // there must not count as one on that button.
    const Vector2 mid = ScreenOf(h->transform()->position());
    const float y0 = FirstY(h);
    DragUp({mid.x, mid.y - 60}, 60);
    const float y1 = FirstY(h);
    DragUp({mid.x, mid.y - 60}, 60);
    const float y2 = FirstY(h);
    // Each drag moves the text its way by at least the drag (the text glides on a little
    // after the release), and the second as far as the first.
    EXPECT_GE(y1 - y0, 60);
    EXPECT_GE(y2 - y1, 60);
    EXPECT_NEAR(y2 - y1, y1 - y0, 0.15f * (y1 - y0));
    // And back down.
    DragUp({mid.x, mid.y + 60}, -60);
    EXPECT_LT(FirstY(h), y2 - 60);
}

TEST_F(ListScrollTest, TheWheelScrollsTheRulesBetweenTheirEnds) {
    HowToPlay* h = OpenRules();
    ASSERT_NE(h, nullptr);
    const Vector2 mid = ScreenOf(h->transform()->position());
    const float start = FirstY(h);
    const Rect area = DrawnOf(h->gameObject(), "Text0").clip;
    // At the start, a turn away from the player moves nothing.
    Wheel(mid, 2);
    EXPECT_NEAR(FirstY(h), start, 0.1f);
    // One notch toward the player moves the text up by a sixth of the visible area.
    Wheel(mid, -1);
    EXPECT_NEAR(FirstY(h) - start, area.height / 6, 2);
    // Outside the text area (on the panel, below it) the wheel scrolls nothing.
    const float before = FirstY(h);
    Wheel({mid.x, area.y - 20}, -1);
    EXPECT_NEAR(FirstY(h), before, 0.1f);
    // Turned on and on it stops with the last paragraph at the area's bottom edge.
    Wheel(mid, -40);
    const float end = FirstY(h);
    EXPECT_NEAR(LastBottom(h), area.y, 2);
    Wheel(mid, -3);
    EXPECT_NEAR(FirstY(h), end, 0.1f);
    // And back to the start.
    Wheel(mid, 40);
    EXPECT_NEAR(FirstY(h), start, 0.5f);
}

TEST_F(ListScrollTest, TheWheelZoomsTheMap) {
    SagaMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const Vector2 at{360, 640};
    const float zoom = map->zoomLevel;
    const float size = DrawnOf(map->gameObject(), "TopImage").size.x;
    ASSERT_GT(size, 0);
    // Toward the player zooms out (the opening zoom above the range comes back into it).
    Wheel(at, -3);
    const float out = std::clamp(zoom - 0.3f, map->zoomMin, map->zoomMax);
    EXPECT_NEAR(map->zoomLevel, out, 1e-3f);
    EXPECT_NEAR(DrawnOf(map->gameObject(), "TopImage").size.x, size * out / zoom, 1);
    Wheel(at, 1);
    EXPECT_NEAR(map->zoomLevel, std::min(out + 0.1f, map->zoomMax), 1e-3f);
}

TEST_F(ListScrollTest, TheWheelScrollsTheStoreBundlesOverTheMap) {
    SagaMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    StoreMenu* w = UIManager::Instance()->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    ASSERT_TRUE(w->scroll);
    // The second bundle is read: the first leaves the shown band as soon as the list moves up.
    GameObject* first = w->store_bundles[0]->gameObject();
    GameObject* second = w->store_bundles[1]->gameObject();
    auto firstY = [&] { return DrawnOf(second, "Back").center.y; };
    const float rest = firstY();
    const float zoom = map->zoomLevel;
    // The pixels of a local unit along the list.
    const float unit = ScreenOf(first->transform()->parent()->TransformPoint({0, 1, 0})).y -
                       ScreenOf(first->transform()->parent()->TransformPoint({0, 0, 0})).y;
    const Vector2 over = ScreenOf(first->transform()->position());

    Wheel(over, -1);
    EXPECT_NEAR(firstY() - rest, 1.4f * unit, 1);
    EXPECT_EQ(map->zoomLevel, zoom) << "the wheel over the list does not zoom the map behind";

    // It stops with the last bundle shown where the second rests, and at the start again.
    Wheel(over, -30);
    size_t last = 0;
    for (size_t k = 0; k < w->store_bundles.size(); ++k)
        if (w->store_bundles[k]->gameObject()->activeSelf()) last = k;
    ASSERT_GE(last, 2u);
    EXPECT_NEAR(w->store_bundles[last]->transform()->localPosition.y, w->bundles_pos[1].y, 1e-3f);
    EXPECT_TRUE(DrawnOf(w->store_bundles[last]->gameObject(), "Back").kind == DrawKind::Sprite);
    Wheel(over, 30);
    EXPECT_NEAR(firstY(), rest, 0.5f);

    // Away from the list the wheel leaves it.
    Wheel({over.x, 1270}, -1);
    EXPECT_NEAR(firstY(), rest, 0.5f);
}


}  // namespace
