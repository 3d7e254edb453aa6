/*
 * Scripts mouse, touch and wheel input, runs frames, and checks which interface events come out. A
 * test writes its script first, with NextFrame parting it into successive frames, and RunFrames
 * then plays them. Late in each frame the pump object rebuilds the manager's event list, so a test
 * reads what the last frame run has left there. Consuming an event changes what later getters
 * return within that same frame. The drag block and the rotation lock, by contrast, carry over
 * from one frame to the next.
 */
#include <string>
#include <vector>
#include "app/input/UIInputManager.h"
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "ui/buttons/UIButton.h"
#include "ui/widgets/UIScrollView.h"

namespace {
// The live scene's controller: rebuilds the events in its late step.
class InputPump : public Behaviour {
public:
    void LateUpdate() override { UIInputManager::UpdateInput(); }
};

using E = UIInputEvent;

class UIInputManagerTest : public GameHarness {
protected:
    // With this camera a world x lands on pixel 360 + 128x, so a box two units wide at the origin
    // spans x pixels 232 to 488. The tests that aim at boxes rely on this.
    void SetUp() override {
        GameHarness::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>();   // 128 pixels per unit, world origin at (360, 640)
        GameObject::Create("pump")->AddComponent<InputPump>();
    }
    // Keeps the order of the list, so comparing the result checks order and count as well as the
    // types.
    static std::vector<int> Types() {
        std::vector<int> t;
        for (auto* e : UIInputManager::GetAllEvents()) t.push_back(e->type);
        return t;
    }
    // A collider on the "UI" layer around a world point.
    GameObject* UiBox(const std::string& name, Vector3 at, Vector2 size, Transform* parent = nullptr) {
        // The position is local to the parent, so it is a world point only while the parent sits
        // unscaled at the origin, as the list in the scroll test does.
        GameObject* go = GameObject::Create(name, parent);
        go->layer = LayerMask::NameToLayer("UI");
        go->transform()->localPosition = at;
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // Wants all four flags on, while Locked wants all four off. A mixture fails both, so expecting
    // either one also catches a half-done switch.
    static bool Rotates() {
        return Screen::autorotateToPortrait && Screen::autorotateToPortraitUpsideDown &&
               Screen::autorotateToLandscapeLeft && Screen::autorotateToLandscapeRight;
    }
    static bool Locked() {
        return !Screen::autorotateToPortrait && !Screen::autorotateToPortraitUpsideDown &&
               !Screen::autorotateToLandscapeLeft && !Screen::autorotateToLandscapeRight;
    }
};
}  // namespace

TEST_F(UIInputManagerTest, TapOnATouchScreenGivesTwinEventsMouseCopyFirst) {
    ScriptedPointer::TouchDown(0, {100, 100});
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchUp(0, {110, 100});
    // The two scripted frames are run one at a time, because the second rebuild replaces the downs
    // with the ups and clicks.
    RunFrames(1);
    EXPECT_EQ(Types(), (std::vector<int>{E::POINTER_DOWN_EVENT, E::POINTER_DOWN_EVENT}));
    RunFrames(1);
    EXPECT_EQ(Types(), (std::vector<int>{E::POINTER_UP_EVENT, E::POINTER_CLICK_EVENT, E::POINTER_UP_EVENT,
                                         E::POINTER_CLICK_EVENT}));
    // A click carries the release point, not the press at x 100.
    EXPECT_EQ(UIInputManager::GetClickEvent()->position, Vector3(110, 100, 0));
}

TEST_F(UIInputManagerTest, ConsumingHidesTheTwinExceptForUpEvents) {
    ScriptedPointer::TouchDown(0, {100, 100});
    RunFrames(1);
    E* first = UIInputManager::GetDownEvent();
    ASSERT_NE(first, nullptr);
    UIInputManager::ConsumeEvent(first);
    EXPECT_EQ(UIInputManager::GetDownEvent(), nullptr);   // the touch copy is hidden
    // The consumed event has left the list and its twin is still in it, so it is GetDownEvent that
    // holds the twin back.
    EXPECT_EQ(UIInputManager::GetAllEvents().size(), 1u);
    EXPECT_EQ(first->type, E::POINTER_DOWN_EVENT);        // still readable by its reader

    ScriptedPointer::TouchUp(0);
    RunFrames(1);
    E* up1 = UIInputManager::GetUpEvent();
    UIInputManager::ConsumeEvent(up1);
    // Consuming an up does not hide its twin, so two readers can each get a release; the second
    // consume empties the supply. Clicks behave like downs: consuming one is enough to hide both.
    E* up2 = UIInputManager::GetUpEvent();
    ASSERT_NE(up2, nullptr);
    EXPECT_NE(up1, up2);
    UIInputManager::ConsumeEvent(up2);
    EXPECT_EQ(UIInputManager::GetUpEvent(), nullptr);
    UIInputManager::ConsumeEvent(UIInputManager::GetClickEvent());
    EXPECT_EQ(UIInputManager::GetClickEvent(), nullptr);
    UIInputManager::ConsumeEvent(up1);                    // no longer listed: harmless
}

// The limit is 64 pixels and is itself outside: 63.9 clicks, 64.0 does not. The up event comes in
// either case.
TEST_F(UIInputManagerTest, ClickNeedsReleaseWithinToleranceOfThePress) {
    struct Case { float travel; bool click; };
    for (Case c : {Case{63.9f, true}, Case{64.0f, false}, Case{0, true}}) {
        ScriptedPointer::Press({200, 300});
        ScriptedPointer::NextFrame();
        ScriptedPointer::Release({200 + c.travel, 300});
        RunFrames(2);
        EXPECT_NE(UIInputManager::GetUpEvent(), nullptr) << c.travel;
        EXPECT_EQ(UIInputManager::GetClickEvent() != nullptr, c.click) << c.travel;
    }
}

TEST_F(UIInputManagerTest, WanderingTouchDragsAndStillClicksNearItsStart) {
    ScriptedPointer::TouchDown(0, {100, 100});
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchMove(0, {400, 500});
    RunFrames(2);
    E* drag = UIInputManager::GetDragEvent();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->touchDelta, Vector2(300, 400));
    EXPECT_EQ(Types(), std::vector<int>{E::POINTER_DRAG_EVENT});   // no mouse drag while a touch is listed
    // The finger has been 500 pixels away (300 across, 400 up) but comes back to 30 from its
    // press. The click is judged by where the release lies, not by how far the finger wandered.
    ScriptedPointer::TouchMove(0, {130, 100});
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchUp(0);
    RunFrames(2);
    EXPECT_NE(UIInputManager::GetClickEvent(), nullptr);
}

TEST_F(UIInputManagerTest, HeldMouseDragsEveryFrameEvenWhenStill) {
    ScriptedPointer::Press({10, 10});
    ScriptedPointer::NextFrame();
    ScriptedPointer::MoveTo({15, 30});
    RunFrames(2);
    ASSERT_NE(UIInputManager::GetDragEvent(), nullptr);
    EXPECT_EQ(UIInputManager::GetDragEvent()->touchDelta, Vector2(5, 20));
    // Nothing is scripted for this frame. The held button still gives a drag, with a zero delta
    // instead of the previous (5, 20).
    RunFrames(1);
    ASSERT_NE(UIInputManager::GetDragEvent(), nullptr);
    EXPECT_EQ(UIInputManager::GetDragEvent()->touchDelta, Vector2(0, 0));
}

TEST_F(UIInputManagerTest, PressOnTheInterfaceYieldsNoDragsUntilTheNextPress) {
    UiBox("button", {0, 0, 0}, {2, 2});
    // The first point is the middle of the button, and 300 pixels to its right (x 660) is past the
    // box edge at 488. The drag is therefore refused for where the press began, not for where the
    // pointer is now.
    Vector2 onUi{360, 640}, offUi{360, 100};
    for (bool touch : {false, true}) {
        if (touch) ScriptedPointer::TouchDown(0, onUi);
        else ScriptedPointer::Press(onUi);
        ScriptedPointer::NextFrame();
        if (touch) ScriptedPointer::TouchMove(0, onUi + Vector2(300, 0));
        else ScriptedPointer::MoveTo(onUi + Vector2(300, 0));
        RunFrames(1);
        EXPECT_NE(UIInputManager::GetDownEvent(), nullptr);
        EXPECT_TRUE(UIInputManager::mustIgnoreDrag);
        RunFrames(1);
        EXPECT_EQ(UIInputManager::GetDragEvent(), nullptr) << touch;
        // The release returns to the press point, since 300 pixels away would be no click. A press
        // on the interface blocks drags but not clicks.
        if (touch) ScriptedPointer::TouchUp(0, onUi);
        else ScriptedPointer::Release(onUi);
        RunFrames(1);
        EXPECT_NE(UIInputManager::GetClickEvent(), nullptr);
        RunFrames(1);
    }
    // A press elsewhere drags again.
    ScriptedPointer::Press(offUi);
    ScriptedPointer::NextFrame();
    ScriptedPointer::MoveTo(offUi + Vector2(5, 0));
    RunFrames(2);
    EXPECT_NE(UIInputManager::GetDragEvent(), nullptr);
}

TEST_F(UIInputManagerTest, ScrollListButtonOutsideTheListBoxDoesNotBlockDrags) {
    GameObject* list = GameObject::Create("list");
    list->AddComponent<UIScrollView>();
    list->AddComponent<BoxCollider2D>()->size = {2, 2};   // visible box: x and y in -1..1
    // The button reaches from x -3 to 3 while its list shows only -1 to 1, so it sticks out on
    // both sides.
    GameObject* button = UiBox("item", {0, 0, -1}, {6, 1}, list->transform());
    button->AddComponent<UIButton>();
    struct Case { float worldX; bool ignored; };
    for (Case c : {Case{0, true}, Case{2.5f, false}}) {
        // The event is built by hand and passed straight in, with no frame run. World x 2.5 is
        // pixel 680: on the button's collider but outside the list's box, so it does not count as
        // the interface.
        E e(E::POINTER_DOWN_EVENT, 360 + c.worldX * 128, 640, {0, 0});
        EXPECT_EQ(UIInputManager::MustIgnoreEvent(&e), c.ignored) << c.worldX;
    }
    E nothing(E::POINTER_DOWN_EVENT, 10, 10, {0, 0});
    EXPECT_FALSE(UIInputManager::MustIgnoreEvent(&nothing));
}

TEST_F(UIInputManagerTest, TwoFingersGiveNoTouchDownOrDragAndPinchComesAfterTheWheel) {
    ScriptedPointer::TouchDown(0, {100, 100});
    RunFrames(1);
    // The second finger's landing yields no down event, and the first finger, still held, yields
    // no drag.
    ScriptedPointer::TouchDown(1, {200, 100});   // lands while the first is down
    RunFrames(1);
    EXPECT_EQ(UIInputManager::GetDownEvent(), nullptr);
    EXPECT_EQ(UIInputManager::GetDragEvent(), nullptr);

    ScriptedPointer::TouchMove(0, {90, 100});
    ScriptedPointer::TouchMove(1, {220, 100});
    ScriptedPointer::Scroll(1);
    RunFrames(1);
    auto all = UIInputManager::GetAllEvents();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->type, E::ZOOM_EVENT);
    EXPECT_FLOAT_EQ(all[0]->touchDelta.x, 0.1f);               // the wheel, first
    // The gap grows from 100 to 130 pixels, and 30 x 1/30 x 0.1 = 0.1, the same amount as the
    // wheel's. The position checked below, halfway between x 90 and 220, is what marks the second
    // event as the pinch.
    float amount = (130.0f - 100.0f) * (1.0f / 30.0f) * 0.1f;  // apart by 30 px in one frame
    EXPECT_NEAR(all[1]->touchDelta.x, amount, 1e-5);
    EXPECT_EQ(all[1]->position, Vector3(155, 100, 0));
    RunFrames(1);                                              // both still: no zoom
    EXPECT_EQ(UIInputManager::GetZoomEvent(), nullptr);
}

TEST_F(UIInputManagerTest, CancelledTouchGivesUpWithoutClickAndTurnsRotationBackOn) {
    ScriptedPointer::TouchDown(0, {100, 100});
    RunFrames(1);
    EXPECT_TRUE(Locked());
    ScriptedPointer::TouchCancel(0);
    RunFrames(1);
    // The mouse copy still ends in an up and a click; the touch copy gives just its up.
    EXPECT_EQ(Types(), (std::vector<int>{E::POINTER_UP_EVENT, E::POINTER_CLICK_EVENT, E::POINTER_UP_EVENT}));
    EXPECT_TRUE(Rotates());
}

TEST_F(UIInputManagerTest, BeganSeenInTwoRebuildsGivesOneDown) {
    ScriptedPointer::TouchDown(0, {100, 100});
    RunFrames(1);
    // With the mouse off, the second rebuild has only the touch to go by. The platform still
    // reports it as begun, yet it must not give a second down.
    UIInputManager::useMouse = false;
    UIInputManager::UpdateInput();   // a second rebuild of the same platform state
    EXPECT_EQ(UIInputManager::GetDownEvent(), nullptr);
}

TEST_F(UIInputManagerTest, RotationLockWithAndWithoutForce) {
    ScriptedPointer::TouchDown(0, {100, 100});
    RunFrames(1);
    EXPECT_TRUE(Locked());
    ScriptedPointer::TouchUp(0);
    RunFrames(1);
    EXPECT_TRUE(Rotates());

    // A forced lock sets the flag, and while that is set neither a lifted finger nor an unforced
    // enable turns rotation back on. A forced enable clears the flag and restores all four
    // directions.
    UIInputManager::DisableScreenRotation(true);
    EXPECT_TRUE(UIInputManager::Instance()->PrirotyRotationLock);
    ScriptedPointer::TouchDown(0, {100, 100});
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchUp(0);
    RunFrames(2);
    EXPECT_TRUE(Locked());                       // a lifted finger does not turn rotation on
    UIInputManager::EnableScreenRotation(false);
    EXPECT_TRUE(Locked());
    UIInputManager::EnableScreenRotation(true);
    EXPECT_TRUE(Rotates());
    EXPECT_FALSE(UIInputManager::Instance()->PrirotyRotationLock);
    UIInputManager::DisableScreenRotation(false);
    EXPECT_TRUE(Locked());
}
