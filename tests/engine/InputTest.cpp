/*
 * Feeds scripted pointer, touch, key, window and focus events into the engine and checks what game
 * code reads from them frame by frame. Events are queued first and take effect when RunFrames
 * reaches them; NextFrame puts a frame boundary into the queue. Down and up flags hold for a
 * single frame, while held state, pointer position and screen size last until something changes
 * them.
 */
#include <vector>
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/backend/headless/ScriptedPointer.h"

namespace {
class InputTest : public GameHarness {};
}  // namespace

TEST_F(InputTest, PressAndReleaseInOneFrameAreSpreadOverTwoFrames) {
    // Both events are queued before a frame runs. Were they handled together, the button would
    // never be seen as held.
    ScriptedPointer::Press({100, 200});
    ScriptedPointer::Release({100, 200});
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The pointer stays where it was released.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
}

TEST_F(InputTest, TouchPhasesDeltasAndTheFirstFingerAsMouseButton) {
    ScriptedPointer::TouchDown(0, {50, 60});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // With no event queued the finger is still listed, but as resting and with no movement.
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // A second finger is a touch only; the mouse follows the first.
    ScriptedPointer::TouchMove(0, {80, 20});
    ScriptedPointer::TouchDown(1, {300, 300});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Movement since the frame before: 80 - 50 = 30 and 20 - 60 = -40.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -40));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(80, 20, 0));

    ScriptedPointer::TouchUp(0);
    RunFrames(1);
    // A lifted finger stays listed for one frame so that its end can be seen, and is gone in the
    // next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes a position in the list, not a finger id: with finger 0 gone, finger 1 moves
    // to index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));   // the second finger does not take the mouse over
}

TEST_F(InputTest, CancelledTouchAndTouchWithoutMouseSimulation) {
    // With this off, a touch is still reported as a touch but no longer acts as the mouse button.
    Input::simulateMouseWithTouches = false;
    ScriptedPointer::TouchDown(3, {10, 10});
    // Without this boundary the finger would go down and be cancelled with no frame marked between
    // them.
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchCancel(3);
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysWheelAndAcceleration) {
    // Pressed and not released in this test, so the key is still held in the second frame while
    // its down flag is over.
    ScriptedPointer::KeyDown(KeyCode::Alpha3);
    ScriptedPointer::Scroll(2);
    ScriptedPointer::KeyPress(KeyCode::Escape);   // spans two frames: queue it last
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    // Each scroll unit counts 0.1 on this axis, so 2 gives 0.2. The value belongs to one frame and
    // falls back to 0 in the next.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha3));
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha3));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, 0));
}

TEST_F(InputTest, ResizeTurnsTheScreenAndABootStartsFresh) {
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    ScriptedPointer::Resize(1280, 720);
    RunFrames(1);
    EXPECT_EQ(Screen::width(), 1280);
    // Wider than tall turns the screen to landscape, the left one unless told otherwise. The size
    // cannot tell the two landscapes apart, so TurnTo chooses the other.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    ScriptedPointer::TurnTo(ScreenOrientation::LandscapeRight);
    RunFrames(1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    // A square screen is not wider than tall: portrait.
    ScriptedPointer::Resize(800, 800);
    RunFrames(1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);

    // Queued but not yet read by a frame: the reboot must drop it, along with the changed screen
    // size.
    ScriptedPointer::Press({1, 1});
    Reboot();
    RunFrames(1);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

namespace {
// Keeps each pause notice in the order received, so a test can check the number of calls as well
// as their values.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};
}  // namespace

TEST_F(InputTest, LosingAndRegainingFocusPausesAndResumes) {
    auto* probe = GameObject::Create("probe")->AddComponent<PauseProbe>();
    ScriptedPointer::Focus(false);
    // Puts losing and regaining focus in separate frames, so the unfocused state can be checked in
    // between.
    ScriptedPointer::NextFrame();
    ScriptedPointer::Focus(true);
    RunFrames(1);
    EXPECT_FALSE(Application::isFocused);
    RunFrames(1);
    // The exact list also shows that no further notice was sent, for instance when the object
    // started.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Application::isFocused);
}
