/*
 * Keeps a target alpha for each child item and eases the drawn alpha towards it every frame.
 * ShowItems writes the targets, at once or through delayed routines named after the item's index,
 * and Update does the fading. Initialize has to record the template colours before anything
 * changes them, so Start and ShowItems both call it first.
 */
#include "ui/widgets/FillBar.h"
#include <string>
#include "app/fx/myTween.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

int FillBar::GetItemsCount() const { return transform()->childCount(); }

GameObject* FillBar::Item(int i) const { return transform()->GetChild(i)->gameObject(); }

// A sprite renderer wins over an image. With neither, out stays untouched, which lets Initialize
// fall back to white.
bool FillBar::GetColor(GameObject* item, Color& out) {
    if (auto* sr = item->GetComponent<SpriteRenderer>()) {
        out = sr->color;
        return true;
    }
    if (auto* img = item->GetComponent<UIImage>()) {
        out = img->color;
        return true;
    }
    return false;
}

void FillBar::SetColor(GameObject* item, const Color& c) {
    if (auto* sr = item->GetComponent<SpriteRenderer>())
        sr->color = c;
    else if (auto* img = item->GetComponent<UIImage>())
        img->color = c;
}

void FillBar::SetAlpha(GameObject* item, float alpha) {
    Color c;
    if (GetColor(item, c)) SetColor(item, c.WithAlpha(alpha));
}

// ShowItems may already have run. Its targets survive the Initialize call here, and the items fade
// in from alpha 0.
void FillBar::Start() {
    // The template's colours, before the items are made transparent (recorded later they
    // would all be transparent, and an item shown at once would stay invisible).
    Initialize();
    myTween* fx = myTween::Instance();
    for (int i = 0; i < GetItemsCount(); ++i) {
        GameObject* item = Item(i);
        for (ParticleSystem* ps : item->GetComponentsInChildren<ParticleSystem>(true)) {
            ps->emissionEnabled = false;
            ps->gameObject()->SetActive(true);
        }
        if (fx) fx->ActivateParticleSystem(item, false, 0, 0.5f);
        SetAlpha(item, 0);
    }
    // With the default of -1 nothing is shown. A valid range also resets the targets of the items
    // outside it.
    if (firstVisibleItem >= 0 && firstVisibleItem <= lastVisibleItem)
        ShowItems(firstVisibleItem, lastVisibleItem, !initialAnimation, false);
}

void FillBar::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    const int n = GetItemsCount();
    if (originalColors.empty()) {
        for (int i = 0; i < n; ++i) {
            Color c = Color::white();
            GetColor(Item(i), c);
            originalColors.push_back(c);
        }
    }
    // Zero targets keep the items hidden until ShowItems asks for them.
    if (itemsAlpha.empty()) itemsAlpha.assign(n, 0.0f);
}

void FillBar::ShowItems(int start, int end, bool immediate, bool ignore_other_items) {
    Initialize();
    myTween* fx = myTween::Instance();
    // Children added after Initialize have no target or recorded colour, so they are left out.
    const int n = std::min<int>(GetItemsCount(), static_cast<int>(itemsAlpha.size()));
    const int firstShown = std::max(start, 0);
    for (int i = 0; i < n; ++i) {
        const bool shown = start <= i && i <= end;
        // Skipped before StopRoutine, so a reveal still pending for an ignored item goes on.
        if (!shown && ignore_other_items) continue;
        GameObject* item = Item(i);
        // A reveal still waiting from an earlier call must not undo this one.
        const std::string routine = "ShowItem" + std::to_string(i);
        StopRoutine(routine);
        // Writes colour and target together; with the target left at its old value, Update would
        // fade the item back.
        if (immediate) {
            if (fx) fx->ActivateParticleSystem(item, shown, 0, 0.5f);
            const Color c = originalColors[i];
            const float a = shown ? c.a : 0.0f;
            SetColor(item, c.WithAlpha(a));
            itemsAlpha[i] = a;
        } else if (shown) {
            // Counts from the first real item: with start 2 and showDelay 0.5, item 2 waits 0.5
            // and item 3 waits 1. A negative start counts from item 0.
            const float delay = showDelay * (i - firstShown + 1);
            if (delay == 0) {
                itemsAlpha[i] = 1;
            } else {
                Invoke([this, i] { itemsAlpha[i] = 1; }, delay, routine);
            }
            if (fx) fx->ActivateParticleSystem(item, true, delay, 0.5f);
        } else {
            itemsAlpha[i] = 0;
            if (fx) fx->ActivateParticleSystem(item, false, 0, 0.5f);
        }
    }
}

void FillBar::Update() {
    if (itemsAlpha.empty()) return;
    // At 60 frames a second k is 0.1, a tenth of the remaining gap per frame. The clamp keeps a
    // frame longer than 1/6 second from overshooting the target.
    const float k = std::clamp(6 * Time::deltaTime, 0.0f, 1.0f);
    const int n = std::min<int>(GetItemsCount(), static_cast<int>(itemsAlpha.size()));
    for (int i = 0; i < n; ++i) {
        GameObject* item = Item(i);
        Color c;
        if (!GetColor(item, c)) continue;
        SetColor(item, c.WithAlpha(c.a + (itemsAlpha[i] - c.a) * k));
    }
}

void FillBar::SetSpriteForAllItems(const std::string& sprite) {
    for (int i = 0; i < GetItemsCount(); ++i)
        if (auto* sr = Item(i)->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}
