/*
 * Scrolls a text container behind a clipped camera area. While the window is on top, pointer
 * events become either a scroll speed or a direct jump, then the speed moves the container within
 * its limits and the bubble is placed from the result. The visible height and the bubble's travel
 * are measured last, so these steps use the previous measurement; Start makes the first one.
 */
#include "ui/messages/UIScrollableText.h"
#include <cmath>
#include "app/input/UIInputManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

void UIScrollableText::Start() {
    UIInteractiveWindow::Start();
    // Only the scroll camera draws the text, so it is clipped to the area.
    const int layer = LayerMask::AddLayer(kTextLayer);
    // The layer test keeps the shift count from being negative. A main camera that is also the
    // scroll camera keeps the layer, or it would stop drawing the text.
    if (Camera* main = Camera::main(); main && layer >= 0 && main != scrollCamera.get()) main->cullingMask &= ~(1 << layer);
    SetCameraViewPort();
}

void UIScrollableText::Update() {
    if (!onTop) return;
    UpdateDrag();
    UpdateScroll();
    UpdateScrollBubble();
    UIInteractiveWindow::Update();
    SetCameraViewPort();
}

TextMesh* UIScrollableText::Text() const {
    return textContainer ? textContainer->GetComponentInChildren<TextMesh>(true) : nullptr;
}

void UIScrollableText::SetText(const std::string& text) {
    if (TextMesh* t = Text()) t->text = text;
}

float UIScrollableText::GetTextHeight() {
    TextMesh* t = Text();
    return t ? t->bounds().size().y : 0.0f;
}

float UIScrollableText::WorldHeight(GameObject* go) {
    if (!go) return 0;
    Renderer* r = go->GetComponent<Renderer>();
    return r ? r->bounds().size().y : 0.0f;
}

// Projects two opposite corners of the area through the main camera to get the scroll camera's
// rectangle. Extents are half sizes, so with e.y = 2 the corners lie at y = -2.84 and 2.84, and
// height becomes 5.68.
void UIScrollableText::SetCameraViewPort() {
    Camera* main = Camera::main();
    Camera* cam = scrollCamera.get();
    Renderer* back = backSprite ? backSprite->GetComponent<Renderer>() : nullptr;
    if (!main || !cam || !back) return;
    const Vector3 e = back->bounds().extents;
    const float cx = cam->transform()->position().x;
    const Vector3 p1 = main->WorldToViewportPoint({(cx - 2 * e.x) * 0.71f, -2 * e.y * 0.71f, 0});
    const Vector3 p2 = main->WorldToViewportPoint({(2 * e.x + cx) * 0.71f, 2 * e.y * 0.71f, 0});
    cam->rect = {p1.x, p1.y, p2.x - p1.x, p2.y - p1.y};
    // Shrinking the size along with the viewport keeps the text at the main camera's scale: half
    // the height shows half the world units.
    cam->orthographicSize = main->orthographicSize * cam->rect.height;
    height = 2 * e.y * 0.71f * 2;
    bar_height = WorldHeight(scrollBar.get()) - WorldHeight(scrollBubble.get());
}

Vector3 UIScrollableText::WorldPoint(UIInputEvent* event) {
    Camera* main = Camera::main();
    return main ? main->ScreenToWorldPoint(event->position) : Vector3{};
}

float UIScrollableText::Top() const { return transform()->position().y + height / 2; }
float UIScrollableText::Bottom() const { return transform()->position().y - height / 2; }

float UIScrollableText::EndY() {
    // A text shorter than the area stays aligned to the top and does not scroll.
    return std::max(Top(), Bottom() + GetTextHeight());
}

void UIScrollableText::SetY(GameObject* go, float y) {
    if (!go) return;
    Vector3 p = go->transform()->position();
    go->transform()->SetPosition({p.x, y, p.z});
}

void UIScrollableText::UpdateDrag() {
    if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
        if (!UpdateBar(down)) lastTouchPos = WorldPoint(down);
        // A press damps a running scroll four times as hard; a counted drag step sets the damping
        // back to 1.
        dragSpeed = 4;
    } else {
        UIInputEvent* drag = UIInputManager::GetDragEvent();
        if (!drag) {
            bubble_grabbed = false;
        } else if (!UpdateBar(drag)) {
            const Vector3 p = WorldPoint(drag);
            const float dy = p.y - lastTouchPos.y;
            // The last point moves on even when the step is too small to count, so tiny steps are
            // dropped rather than added up.
            lastTouchPos = p;
            if (std::fabs(dy) > 0.015f) {
                dragSpeed = 1;
                deltaY = dy + deltaY * 0.3f;
                UIInputManager::ConsumeEvent(drag);
            }
        }
    }
    if (UIInputEvent* click = UIInputManager::GetClickEvent()) UpdateBar(click);
}

// Returns true when the bar or the bubble took the event, which keeps UpdateDrag from also
// scrolling the text with it.
bool UIScrollableText::UpdateBar(UIInputEvent* event) {
    const Vector3 w = WorldPoint(event);
    RaycastHit2D hit = Physics2D::Raycast({w.x, w.y}, {0, 0}, 0);
    GameObject* hitObject = hit ? hit.gameObject() : nullptr;
    if (hitObject && hitObject == scrollBar.get() && event->type == UIInputEvent::POINTER_CLICK_EVENT) {
        JumpToBubble(event);
        click_on_bar = true;
        UIInputManager::ConsumeEvent(event);
        return true;
    }
    if (hitObject && hitObject == scrollBubble.get() && event->type == UIInputEvent::POINTER_DOWN_EVENT) {
        bubble_grabbed = true;
        UIInputManager::ConsumeEvent(event);
        return true;
    }
    if (event->type == UIInputEvent::POINTER_DRAG_EVENT && bubble_grabbed) {
        JumpToBubble(event);
        UIInputManager::ConsumeEvent(event);
        return true;
    }
    bubble_grabbed = false;
    return false;
}

void UIScrollableText::UpdateScroll() {
    GameObject* c = textContainer.get();
    if (!c) return;
    const float top = Top(), bottom = Bottom(), H = GetTextHeight();
    Vector3 p = c->transform()->position();
    const float y = p.y + deltaY;
    float target = y;
    if (H <= height) {
        target = top;
    } else {
        // With bottom = -3 and H = 10, y = 8 would lift the text's end to -2, so the target
        // becomes 7. H exceeds height here, so the two limits cannot both apply.
        if (y - H > bottom) target = bottom + H;
        if (y < top) target = top;
    }
    c->transform()->SetPosition({p.x, target, p.z});
    // At dragSpeed 1 a frame of 0.02 s takes 4 % off the speed, at 4 it takes 16 %. The cap at 1
    // keeps a long frame from reversing the scroll.
    deltaY -= deltaY * std::min(1.0f, std::max(0.0f, 2 * Time::deltaTime * dragSpeed));
}

// Stands back while the bubble is held or the bar was just clicked, since JumpToBubble has already
// placed it. With top 3, end 7 and the container at 4, t is 0.25 and the bubble sits a quarter of
// its travel down.
void UIScrollableText::UpdateScrollBubble() {
    if (!bubble_grabbed && !click_on_bar && textContainer && scrollBubble) {
        const float top = Top(), end = EndY();
        const float y = textContainer->transform()->position().y;
        const float t = end != top ? (y - top) / (end - top) : 0.0f;
        SetY(scrollBubble.get(), transform()->position().y + bar_height / 2 - t * bar_height);
    }
    click_on_bar = false;
}

// The inverse of UpdateScrollBubble: the pointer's height within the bubble's travel gives the
// share scrolled. Halfway down, with Top 3 and EndY 7, the container goes to 5.
void UIScrollableText::JumpToBubble(UIInputEvent* event) {
    const float y0 = transform()->position().y;
    const float b1 = y0 + bar_height / 2, b0 = y0 - bar_height / 2;
    const float f = std::clamp(WorldPoint(event).y, b0, b1);
    SetY(scrollBubble.get(), f);
    if (b1 > b0) SetY(textContainer.get(), Top() + (1 - (f - b0) / (b1 - b0)) * (EndY() - Top()));
}

void UIScrollableText::ScaleToScreen() {
    const int W = Screen::width(), H = Screen::height();
    if (W == oldScreenWidth && H == oldScreenHeight) return;
    FitToScreen(16.5888f, 12.4416f, 11.0592f, 14.7456f);
    oldScreenWidth = W;
    oldScreenHeight = H;
}
