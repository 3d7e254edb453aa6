/*
 * Lays out, scrolls and measures the contents of a scrolling text window. Everything works in
 * world units and takes heights from renderer bounds, treating an element's position as its
 * vertical middle. Stacking therefore depends on the window's scale at that moment, and it swaps
 * in the fitted scale while it runs.
 */
#include "ui/menus/ScrollLayout.h"
#include <algorithm>
#include "app/input/UIInputManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/messages/UIScrollableText.h"

namespace {
// Without a renderer the height is 0, yet Stack still leaves a gap before such an element; only a
// null one is passed over entirely.
float HeightOf(GameObject* go) {
    Renderer* r = go->GetComponent<Renderer>();
    return r ? r->bounds().extents.y * 2 : 0;
}

void SetWorldY(GameObject* go, float y) {
    Vector3 p = go->transform()->position();
    p.y = y;
    go->transform()->SetPosition(p);
}
}  // namespace

void ScrollLayout::Stack(UIScrollableText* window, const std::vector<Ref<GameObject>>& elements, float firstShift,
                         bool tightTexts) {
    if (elements.empty() || !elements[0]) return;
    Transform* wt = window->transform();
    Vector3 current = wt->localScale;
    wt->localScale = Vector3(window->x_scale, window->y_scale, 1);

    GameObject* first = elements[0].get();
    first->transform()->localPosition.y -= firstShift;
    // The cursor is the bottom edge of what has been placed so far. With it at 2, an element 4
    // high starts at 1, gets its middle at -1 and leaves the cursor at -3.
    float cursor = first->transform()->position().y - HeightOf(first) / 2;
    for (size_t k = 1; k < elements.size(); ++k) {
        GameObject* e = elements[k].get();
        if (!e) continue;
        float h = HeightOf(e);
        cursor -= 1.0f;
        SetWorldY(e, cursor - h / 2);
        cursor -= h;
        // Giving back one unit cancels the gap the next element will subtract, so that one starts
        // right at this text's bottom edge.
        if (tightTexts)
            if (auto* tm = e->GetComponent<TextMesh>(); tm && tm->lineSpacing < 0) cursor += 1.0f;
    }
    wt->localScale = current;
}

void ScrollLayout::Wheel(UIScrollableText* window) {
    // A notch moves a sixth of the visible area: a few lines, as desktop lists scroll.
    constexpr float kAreaPerNotch = 1.0f / 6;
    GameObject* c = window->textContainer.get();
    Camera* main = Camera::main();
    if (!window->onTop || !c || !main) return;
    const float notches = UIInputManager::GetWheelScroll();
    if (notches == 0) return;
    // The still box over the visible text, else the panel that defines the area.
    Bounds area;
    Transform* view = c->transform()->parent();
    if (auto* box = view ? view->gameObject()->GetComponent<BoxCollider2D>() : nullptr) area = box->bounds();
    else if (Renderer* r = window->backSprite ? window->backSprite->GetComponent<Renderer>() : nullptr) area = r->bounds();
    else return;
    const Vector3 p = main->ScreenToWorldPoint(Input::mousePosition());
    // The turn is taken only once the pointer is known to be over the area; otherwise it is left
    // unconsumed.
    if (!area.Contains2D({p.x, p.y})) return;
    UIInputManager::TakeWheelScroll();
    // Away from the player shows the text's start, which lies below the container's top.
    SetWorldY(c, c->transform()->position().y - notches * window->height * kAreaPerNotch);
    window->deltaY = 0;
}

float ScrollLayout::ContentHeight(GameObject* container) {
    if (!container) return 0;
    float y0 = container->transform()->position().y;
    // Both edges start at the container's own y, so an empty container measures 0 and space above
    // the first item counts. From 4.5, an item centred at 2.8 with extent 0.3 reaches down to 2.5,
    // giving 2.
    float top = y0, bottom = y0;
    auto take = [&](Renderer* r) {
        float h = r->bounds().extents.y;
        float y = r->transform()->position().y;
        top = std::max(top, y + h);
        bottom = std::min(bottom, y - h);
    };
    for (TextMesh* t : container->GetComponentsInChildren<TextMesh>(false)) take(t);
    for (SpriteRenderer* s : container->GetComponentsInChildren<SpriteRenderer>(false)) take(s);
    return top - bottom;
}
