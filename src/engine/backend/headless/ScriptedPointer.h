#pragma once
#include <functional>
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Screen.h"

// Scripted platform input for tests and automated runs. Calls queue events for the next
// frame; NextFrame() starts a new batch, so a whole gesture can be queued up front:
//
//   ScriptedPointer::Press({100, 200});
//   ScriptedPointer::NextFrame();
//   ScriptedPointer::MoveTo({160, 200});
//   ScriptedPointer::NextFrame();
//   ScriptedPointer::Release();
//   RunFrames(3);
//
// Each frame's backend applies one batch in its event step (before the frame's updates).
// Tap, Drag and KeyPress span several batches; calls after them go with their last one.
// Positions are screen pixels, origin bottom left, y up.
class ScriptedPointer {
public:
    // Mouse button 0.
    static void Press(Vector2 position);
    static void MoveTo(Vector2 position);
    static void Release();                 // where the pointer is
    static void Release(Vector2 position);
    static void Scroll(float notches);     // one notch reads 0.1 on "Mouse ScrollWheel"
    // Press now, release in the next batch.
    static void Tap(Vector2 position);
    // Press at from, move in `steps` frames to to, release in the frame after.
    static void Drag(Vector2 from, Vector2 to, int steps = 4);

    // Fingers. While Input::simulateMouseWithTouches holds, the first finger also drives
    // mouse button 0, as a touch device reports it.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void KeyPress(KeyCode key);     // down now, up in the next batch

    // The window changes size (a desktop user turning the screen), or the device reports a
    // specific side of the same shape.
    static void Resize(int width, int height);
    static void TurnTo(ScreenOrientation side);
    // Window focus: losing it pauses the application.
    static void Focus(bool focused);

    // Closes the current batch; later calls go to the frame after.
    static void NextFrame();
    static bool HasPending();
    static void Clear();

    // Backends: applies the next batch. Answers false when nothing was queued.
    static bool ApplyNextBatch();
    // Where the script last put the pointer.
    static Vector2 position();

private:
    static void Queue(std::function<void()> fn);
};
