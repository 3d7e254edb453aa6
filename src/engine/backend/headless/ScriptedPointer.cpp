/*
 * Turns scripted mouse, finger, key and window calls into closures, held in a queue of per-frame
 * batches. Queue appends to the last batch while it is open, and NextFrame closes it.
 * ApplyNextBatch takes one batch from the front and runs its closures in order, and only then do
 * Input, Screen or Engine hear of them. The queue and the positions are shared by the whole
 * process, so a script left unfinished carries over unless Clear is called.
 */
#include "engine/backend/headless/ScriptedPointer.h"
#include <deque>
#include <vector>
#include "engine/Engine.h"

namespace {
using Batch = std::vector<std::function<void()>>;
std::deque<Batch> g_batches;
bool g_openBatch = false;   // the last batch still takes calls
Vector2 g_position{0, 0};
std::vector<std::pair<int, Vector2>> g_fingerPos;

// An id not seen before gets a default position. The reference points into the vector, so adding
// another finger may invalidate it.
Vector2& FingerPos(int id) {
    for (auto& [fid, p] : g_fingerPos)
        if (fid == id) return p;
    g_fingerPos.push_back({id, Vector2{}});
    return g_fingerPos.back().second;
}
}  // namespace

void ScriptedPointer::Queue(std::function<void()> fn) {
    if (!g_openBatch || g_batches.empty()) {
        g_batches.emplace_back();
        g_openBatch = true;
    }
    g_batches.back().push_back(std::move(fn));
}

void ScriptedPointer::NextFrame() {
    // Press, NextFrame, NextFrame, Release makes three batches, the middle one empty.
    if (!g_openBatch) g_batches.emplace_back();   // an empty frame in the script
    g_openBatch = false;
}

bool ScriptedPointer::HasPending() { return !g_batches.empty(); }

void ScriptedPointer::Clear() {
    g_batches.clear();
    g_openBatch = false;
    g_position = {0, 0};
    g_fingerPos.clear();
}

bool ScriptedPointer::ApplyNextBatch() {
    if (g_batches.empty()) return false;
    // Taken out of the queue before it runs, so a closure that queues more or clears the script
    // does not disturb the loop.
    Batch b = std::move(g_batches.front());
    g_batches.pop_front();
    if (g_batches.empty()) g_openBatch = false;
    for (auto& fn : b) fn();
    return true;
}

Vector2 ScriptedPointer::position() { return g_position; }

void ScriptedPointer::Press(Vector2 p) {
    g_position = p;
    Queue([p] { Input::FeedMouseButton(0, true, p); });
}
void ScriptedPointer::MoveTo(Vector2 p) {
    g_position = p;
    Queue([p] { Input::FeedMouseMove(p); });
}
// Uses the position as of queueing, so after MoveTo it is the new place even though that move has
// not run yet.
void ScriptedPointer::Release() { Release(g_position); }
void ScriptedPointer::Release(Vector2 p) {
    g_position = p;
    Queue([p] { Input::FeedMouseButton(0, false, p); });
}
void ScriptedPointer::Scroll(float notches) {
    Queue([notches] { Input::FeedScroll({0, notches}); });
}
void ScriptedPointer::Tap(Vector2 p) {
    Press(p);
    NextFrame();
    Release(p);
}
void ScriptedPointer::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    // With no steps the loop would be skipped and the pointer released without a move.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        NextFrame();
        // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, one per batch.
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    }
    NextFrame();
    Release(to);
}

void ScriptedPointer::TouchDown(int id, Vector2 p) {
    FingerPos(id) = p;
    Queue([id, p] { Input::FeedTouchDown(id, p); });
}
void ScriptedPointer::TouchMove(int id, Vector2 p) {
    FingerPos(id) = p;
    Queue([id, p] { Input::FeedTouchMove(id, p); });
}
void ScriptedPointer::TouchUp(int id) { TouchUp(id, FingerPos(id)); }
void ScriptedPointer::TouchUp(int id, Vector2 p) {
    FingerPos(id) = p;
    Queue([id, p] { Input::FeedTouchUp(id, p, false); });
}
void ScriptedPointer::TouchCancel(int id) {
    Vector2 p = FingerPos(id);
    Queue([id, p] { Input::FeedTouchUp(id, p, true); });
}

void ScriptedPointer::KeyDown(KeyCode k) { Queue([k] { Input::FeedKey(k, true); }); }
void ScriptedPointer::KeyUp(KeyCode k) { Queue([k] { Input::FeedKey(k, false); }); }
void ScriptedPointer::KeyPress(KeyCode k) {
    KeyDown(k);
    NextFrame();
    KeyUp(k);
}

void ScriptedPointer::Resize(int w, int h) { Queue([w, h] { Screen::SetSize(w, h); }); }
void ScriptedPointer::TurnTo(ScreenOrientation side) { Queue([side] { Screen::SetDeviceOrientation(side); }); }
void ScriptedPointer::Focus(bool focused) {
    Queue([focused] { Engine::SendApplicationPause(!focused); });
}
