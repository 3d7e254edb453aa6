/*
 * Drives the demo scene from pointer events. Update reads the click, down and drag events, and
 * LateUpdate has UIInputManager renew them afterwards, so that order has to stay. The marker is
 * always moved by tweens: Bob repeats itself through completion callbacks, and a click cancels
 * that loop, sends the marker along a path and starts Bob again at the end.
 */
#include "app/demo/DemoController.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/input/UIInputManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "engine/tween/TweenService.h"

namespace {
// The depth is set to 0 so that bursts, hops and trail points share one plane. Without a main
// camera the result is the origin.
Vector3 ToWorld(const Vector3& screen) {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 w = cam->ScreenToWorldPoint(screen);
    return {w.x, w.y, 0};
}
}  // namespace

void DemoController::Start() {
    UIInputManager::Instance();
    AudioManager::Instance();
    Bob();
}

// The marker floats up and down on its own until a click moves it.
void DemoController::Bob() {
    // The marker is looked up again in each callback, since it may be gone by then. Up 0.4 and
    // down 0.4 cancel out, so a full cycle of 1.6 s ends where it began.
    GameObject* m = marker.get();
    if (!m) return;
    TweenService::MoveBy(m, {0, 0.4f, 0}, 0.8f).SetEase(Ease::InOutQuad).OnComplete([this] {
        if (GameObject* g = marker.get())
            TweenService::MoveBy(g, {0, -0.4f, 0}, 0.8f).SetEase(Ease::InOutQuad).OnComplete([this] { Bob(); });
    });
}

void DemoController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();

    if (UIInputEvent* click = UIInputManager::GetClickEvent()) {
        // The position is read before the event is consumed.
        Vector3 at = ToWorld(click->position);
        UIInputManager::ConsumeEvent(click);
        ++clicks;
        if (ParticleSystem* b = burst.get()) {
            b->transform()->SetPosition(at);
            b->Emit(40);
        }
        if (GameObject* m = marker.get()) {
            // Without this the bobbing tween would go on moving the marker during the hop.
            TweenService::Cancel(m);
            Vector3 from = m->transform()->position();
            // The middle point lies 1.5 above the halfway point: from (0, -2.3) to (2, 1.7) it is
            // (1, 1.2).
            Vector3 mid = (from + at) * 0.5f + Vector3{0, 1.5f, 0};
            TweenService::MovePath(m, {from, mid, at}, 0.5f).SetEase(Ease::OutQuad).OnComplete([this] { Bob(); });
            TweenService::RotateZ(m, m->transform()->localEulerAngles.z + 360, 0.5f);
        }
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(AudioManager::SoundList->button_sfx);
        if (UIText* c = counter.get()) c->text = "Clicks: " + std::to_string(clicks);
        if (TextMesh* s = status.get()) s->text = "Nice one!";
    }

    LineRenderer* line = trail.get();
    if (!line) return;
    if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
        // A new press drops the old trail and starts one at the pressed point.
        line->SetPositionCount(0);
        Vector3 w = ToWorld(down->position);
        line->SetPositions({w});
    }
    if (UIInputEvent* drag = UIInputManager::GetDragEvent()) {
        // A pointer held still adds no points, so it does not push the older ones out.
        if (drag->touchDelta.sqrMagnitude() > 0) {
            auto pts = line->positions();
            pts.push_back(ToWorld(drag->position));
            // The trail keeps the newest 64 points; the oldest sits at the front and goes first.
            if (pts.size() > 64) pts.erase(pts.begin());
            line->SetPositions(pts);
        }
    }
}

void DemoController::LateUpdate() { UIInputManager::UpdateInput(); }
