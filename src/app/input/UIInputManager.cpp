/*
 * Turns the frame's mouse and touch state into a list of pointer events, with one flag per kind.
 * UpdateInput rebuilds the list and must run before the getters are asked; a reader that handles
 * an event passes it to ConsumeEvent, which hides that kind from later readers, with an exception
 * for ups. A press also decides, through MustIgnoreEvent, whether the drags after it are reported.
 * Touches switch screen rotation off and on along the way, unless a forced lock holds it.
 */
#include "app/input/UIInputManager.h"
#include <algorithm>
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/windows/UIWindowBase.h"
#include "ui/widgets/UIScrollView.h"

namespace {
// The comma expression registers the hook while statics are initialised and leaves true as the
// constant's value.
const bool kResetHooked = (Engine::AddResetHook([] { UIInputManager::ResetState(); }), true);
}

void UIInputManager::ResetState() {
    events_.clear();
    consumed_.clear();
    upEvent = downEvent = clickEvent = dragEvent = zoomEvent = false;
    useMouse = useTouch = true;
    first_touch_position = last_touch_position = {-1, -1};
    down = up = false;
    mustIgnoreDrag = false;
    // No frame has the number -1, so the wheel starts out untaken.
    wheelTakenFrame_ = -1;
    CLICK_TOLERANCE = 64;
    DRAG_TOLERANCE = 0;
}

void UIInputManager::Awake() {
    PrirotyRotationLock = false;
    // Desktop reads both sources (only phone platforms without a mouse would drop it).
    useMouse = true;
    useTouch = true;
}

UIInputEvent* UIInputManager::Append(int type, Vector2 at, Vector2 delta) {
    events_.push_back(std::make_unique<UIInputEvent>(type, at.x, at.y, delta));
    return events_.back().get();
}

void UIInputManager::UpdateInput() {
    (void)kResetHooked;
    events_.clear();
    // Consumed events are freed here and not when consumed, so a pointer from a getter holds until
    // the next UpdateInput but must not be kept longer.
    consumed_.clear();
    upEvent = downEvent = clickEvent = dragEvent = zoomEvent = false;

    Vector3 m3 = Input::mousePosition();
    Vector2 mouse{m3.x, m3.y};
    int touches = Input::touchCount();

    if (useMouse) {
        if (Input::GetMouseButtonDown(0)) {
            first_touch_position = last_touch_position = mouse;
            downEvent = true;
            UIInputEvent* e = Append(UIInputEvent::POINTER_DOWN_EVENT, mouse, {0, 0});
            // The answer for the press holds until the next press: one that starts on the
            // interface gives no drags, even if the pointer leaves it.
            mustIgnoreDrag = MustIgnoreEvent(e);
        } else if (Input::GetMouseButtonUp(0)) {
            upEvent = true;
            Append(UIInputEvent::POINTER_UP_EVENT, mouse, {0, 0});
            // Only the two end points count, so a long drag that returns to its start still
            // clicks. With a tolerance of 64, a release 50 pixels away is a click and one exactly
            // 64 away is not.
            if (Vector2::Distance(mouse, first_touch_position) < CLICK_TOLERANCE) {
                clickEvent = true;
                Append(UIInputEvent::POINTER_CLICK_EVENT, mouse, {0, 0});
            }
            last_touch_position = mouse;
        } else if (Input::GetMouseButton(0) && touches == 0 && !mustIgnoreDrag) {
            // This branch needs touches to be 0, so a finger that also acts as the mouse does not
            // drag twice.
            Vector2 delta = mouse - last_touch_position;
            // The last position moves only with a reported drag, so movements below the tolerance
            // add up until they pass it. At a tolerance of 0 a button held still reports a drag of
            // (0, 0) on each update.
            if (delta.magnitude() >= DRAG_TOLERANCE) {
                dragEvent = true;
                Append(UIInputEvent::POINTER_DRAG_EVENT, mouse, delta);
                last_touch_position = mouse;
            }
        }
    }

    if (useTouch) {
        Touch t0 = touches > 0 ? Input::GetTouch(0) : Touch{};
        Vector2 p = t0.position;

        bool began = touches == 1 && t0.phase == TouchPhase::Began;
        if (began && !down) {
            first_touch_position = last_touch_position = p;
            downEvent = true;
            UIInputEvent* e = Append(UIInputEvent::POINTER_DOWN_EVENT, p, {0, 0});
            mustIgnoreDrag = MustIgnoreEvent(e);
            DisableScreenRotation(false);
        }
        // Remembering the phase from the last update gives one press per touch, even if Began is
        // seen on several updates in a row; up does the same for Ended.
        down = began;

        bool ended = touches >= 1 && t0.phase == TouchPhase::Ended;
        if (ended && !up) {
            upEvent = true;
            Append(UIInputEvent::POINTER_UP_EVENT, p, {0, 0});
            if (Vector2::Distance(p, first_touch_position) < CLICK_TOLERANCE) {
                clickEvent = true;
                Append(UIInputEvent::POINTER_CLICK_EVENT, p, {0, 0});
            }
            last_touch_position = p;
            EnableScreenRotation(false);
        }
        up = ended;

        // A resting finger also reports drags, and DRAG_TOLERANCE is not applied to touches.
        if (touches == 1 && (t0.phase == TouchPhase::Moved || t0.phase == TouchPhase::Stationary) && !mustIgnoreDrag) {
            dragEvent = true;
            Append(UIInputEvent::POINTER_DRAG_EVENT, p, t0.deltaPosition);
            last_touch_position = p;
            DisableScreenRotation(false);
        }

        // A cancelled touch gives an up without a click.
        if (touches >= 1 && t0.phase == TouchPhase::Canceled) {
            upEvent = true;
            Append(UIInputEvent::POINTER_UP_EVENT, p, {0, 0});
            last_touch_position = p;
            EnableScreenRotation(false);
        }
    }

    // Zoom: the wheel first, then a pinch.
    if (useMouse) {
        float wheel = Input::GetAxis("Mouse ScrollWheel");
        // A wheel already claimed through TakeWheelScroll this frame gives no zoom.
        if (wheel != 0 && wheelTakenFrame_ != Time::frameCount) {
            zoomEvent = true;
            Append(UIInputEvent::ZOOM_EVENT, mouse, {wheel, wheel});
        }
    }
    if (useTouch && touches == 2) {
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        if (a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved) {
            float now = (a.position - b.position).magnitude();
            // Taking each finger's own movement away gives the earlier distance. Fingers now 200
            // pixels apart and 180 before, at a deltaTime of 0.02, give 20 * 0.02 * 0.1 = 0.04;
            // pinching together gives a negative amount.
            float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
            float amount = (now - before) * Time::deltaTime * 0.1f;
            zoomEvent = true;
            Append(UIInputEvent::ZOOM_EVENT, (a.position + b.position) * 0.5f, {amount, amount});
        }
    }
}

UIInputEvent* UIInputManager::FirstOf(int type, bool flag) {
    // The flag is tested before the list, so a consumed kind stays hidden even if another event of
    // it remains. With both sources active, the mouse's event comes first.
    if (!flag) return nullptr;
    for (auto& e : events_)
        if (e->type == type) return e.get();
    return nullptr;
}

UIInputEvent* UIInputManager::GetDownEvent() { return FirstOf(UIInputEvent::POINTER_DOWN_EVENT, downEvent); }
UIInputEvent* UIInputManager::GetUpEvent() { return FirstOf(UIInputEvent::POINTER_UP_EVENT, upEvent); }
UIInputEvent* UIInputManager::GetClickEvent() { return FirstOf(UIInputEvent::POINTER_CLICK_EVENT, clickEvent); }
UIInputEvent* UIInputManager::GetDragEvent() { return FirstOf(UIInputEvent::POINTER_DRAG_EVENT, dragEvent); }
UIInputEvent* UIInputManager::GetZoomEvent() { return FirstOf(UIInputEvent::ZOOM_EVENT, zoomEvent); }

void UIInputManager::ConsumeEvent(UIInputEvent* e) {
    if (!e) return;
    auto it = std::find_if(events_.begin(), events_.end(), [e](auto& u) { return u.get() == e; });
    if (it != events_.end()) {
        // Moving the event instead of destroying it keeps e valid for the switch below and for the
        // caller.
        consumed_.push_back(std::move(*it));
        events_.erase(it);
    }
    switch (e->type) {
    case UIInputEvent::POINTER_DOWN_EVENT: downEvent = false; break;
    case UIInputEvent::POINTER_UP_EVENT: upEvent = false; break;
    case UIInputEvent::POINTER_CLICK_EVENT: clickEvent = false; break;
    case UIInputEvent::POINTER_DRAG_EVENT: dragEvent = false; break;
    case UIInputEvent::ZOOM_EVENT: zoomEvent = false; break;
    default: break;
    }
    // Another of the same kind left in the list re-opens the up kind only: a consumed up
    // leaves its twin readable, every other kind stays hidden for the frame.
    for (auto& other : events_)
        if (other->type == e->type) { upEvent = true; break; }
}

float UIInputManager::GetWheelScroll() {
    if (!useMouse || wheelTakenFrame_ == Time::frameCount) return 0;
    return Input::mouseScrollDelta().y;
}

// Blocks GetWheelScroll for the rest of the frame. To hold back the zoom event as well, it has to
// be called before UpdateInput, which does not withdraw one already in the list.
void UIInputManager::TakeWheelScroll() { wheelTakenFrame_ = Time::frameCount; }

std::vector<UIInputEvent*> UIInputManager::GetAllEvents() {
    std::vector<UIInputEvent*> out;
    for (auto& e : events_) out.push_back(e.get());
    return out;
}

// Tells whether a press belongs to the interface. With no event, no main camera or nothing hit,
// the answer is false and drags go through.
bool UIInputManager::MustIgnoreEvent(UIInputEvent* e) {
    if (!e) return false;
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 w = cam->ScreenToWorldPoint(e->position);
    Vector2 point{w.x, w.y};
    // The front hit that the top window does not cover.
    UIWindowBase* top = UIManager::HasInstance() ? UIManager::Instance()->GetCurrentWindow() : nullptr;
    GameObject* go = nullptr;
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(point, Vector2{0, 0})) {
        GameObject* g = hit.gameObject();
        if (!g) continue;
        UIWindowBase* owner = g->GetComponentInParent<UIWindowBase>();
        // Hits owned by another window are passed over while a window is on top; objects outside
        // any window still count.
        if (top && owner && owner != top) continue;
        go = g;
        break;
    }
    if (!go || go->layer != LayerMask::NameToLayer("UI")) return false;
    // A button in a scrolling list may reach past the list's visible box, and a press on that
    // hidden part does not count as the interface.
    if (UIButton* b = go->GetComponent<UIButton>()) {
        if (auto* container = b->scrollableContainer.get()) {
            // The list's visible box: the press counts as on the interface only inside it.
            if (auto* box = container->GetComponent<BoxCollider2D>())
                return box->bounds().Contains2D(point);
        }
    }
    return true;
}

void UIInputManager::SetRotation(bool enabled) {
    Screen::autorotateToLandscapeLeft = enabled;
    Screen::autorotateToLandscapeRight = enabled;
    Screen::autorotateToPortrait = enabled;
    Screen::autorotateToPortraitUpsideDown = enabled;
}

void UIInputManager::DisableScreenRotation(bool force) {
    UIInputManager* m = Instance();
    if (!m) return;
    // While a forced lock is held, the unforced calls made by touches change nothing.
    if (!force && m->PrirotyRotationLock) return;
    SetRotation(false);
    if (force) m->PrirotyRotationLock = true;
}

void UIInputManager::EnableScreenRotation(bool force) {
    UIInputManager* m = Instance();
    if (!m) return;
    if (!force && m->PrirotyRotationLock) return;
    SetRotation(true);
    // The lock is a flag, not a count: one forced enable ends it however many forced disables came
    // before.
    if (force) m->PrirotyRotationLock = false;
}
