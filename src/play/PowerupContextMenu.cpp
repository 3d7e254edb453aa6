/*
 * Builds one button for each selectable power-up except the initial one, flies the buttons from
 * the menu's centre to their places and shrinks them on closing. Populate and PrepareToHide both
 * refuse to start while disableInput is set and set it themselves; the tweens they start hand
 * input back through DisablePopulate when they finish.
 */
#include "play/PowerupContextMenu.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenService.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"

Vector3 PowerupContextMenu::EntryPlace(int i, int n) {
    constexpr float y = -2.8f;
    switch (n) {
        case 1: return Vector3(0, y, 0);
        case 2: return Vector3(i == 0 ? -1.2f : 1.2f, y, 0);
        case 3: {
            // The first of three entries takes the middle, the second the left and the third the
            // right.
            static constexpr float xs[3] = {0, -2.4f, 2.4f};
            return Vector3(xs[i], y, 0);
        }
        // For n = 4 the places are (0 - 1.5) * 2.4 = -3.6, then -1.2, 1.2 and 3.6.
        default:
            // More alternatives than the three places: one row, 2.4 apart, centred.
            return Vector3((static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 2.4f, y, 0);
    }
}

void PowerupContextMenu::Populate(Powerup::Types initial) {
    if (disableInput) return;
    disableInput = true;
    transform()->localScale = Vector3(1, 1, 1);
    PowerupManager* inventory = PowerupManager::Instance();
    std::vector<UIPowerup*> entries;
    for (const Powerup* record : inventory->GetSelectablePowerups()) {
        if (!record || record->Type == initial) continue;
        std::string path = inventory->GetPowerupPrefab(PowerupManager::GetPowerupType(record->Type));
        GameObject* go = path.empty() ? nullptr : Instantiate(path, transform()->position(), Vector3(0, 0, 0));
        UIPowerup* button = go ? go->GetComponent<UIPowerup>() : nullptr;
        if (!button) {
            if (go) Destroy(go);
            continue;
        }
        go->transform()->SetParent(transform(), true);
        go->transform()->localPosition = Vector3(0, 0, 0);
        go->transform()->localScale = Vector3(1, 1, 1);
        for (const char* hidden : {"Circle", "PowerupCount"})
            if (Transform* c = go->transform()->Find(hidden)) c->gameObject()->SetActive(false);
        entries.push_back(button);
    }
    // Counted after the skips above, so entries without a usable template leave no gap in the row.
    int n = static_cast<int>(entries.size());
    Ref<PowerupContextMenu> self(this);
    for (int i = 0; i < n; ++i) {
        UIPowerup* entry = entries[static_cast<size_t>(i)];
        entry->DisableInput(true);
        Ref<UIPowerup> e(entry);
        // The menu or the button can be gone by the time the tween ends, so the callback checks
        // both through their Refs.
        TweenService::MoveLocal(entry->gameObject(), EntryPlace(i, n), 0.5f).OnComplete([self, e] {
            if (PowerupContextMenu* m = self.get()) m->DisablePopulate(e.get(), false);
        });
    }
    // Nothing to fly in: the menu is ready at once.
    if (n == 0) disableInput = false;
    // Scaling the parent shrinks buttons and spacing together: at 0.7 a place 2.4 from the centre
    // ends up 1.68 away.
    transform()->localScale = Vector3(scaling, scaling, scaling);
}

bool PowerupContextMenu::PrepareToHide() {
    if (disableInput) return false;
    disableInput = true;
    hiding = true;
    Ref<PowerupContextMenu> self(this);
    for (Transform* child : transform()->children()) {
        UIPowerup* entry = child->gameObject()->GetComponent<UIPowerup>();
        if (!entry) continue;
        entry->DisableInput(true);
        Ref<UIPowerup> e(entry);
        TweenService::Scale(child->gameObject(), child->localScale * 0.005f, 0.9f).OnComplete([self, e] {
            if (PowerupContextMenu* m = self.get()) m->DisablePopulate(e.get(), false);
        });
    }
    return true;
}

void PowerupContextMenu::DisablePopulate(UIPowerup* button, bool value) {
    if (button) button->DisableInput(value);
    disableInput = value;
}

// Detaching each child is what lowers childCount, so the loop ends whenever Destroy takes effect.
void PowerupContextMenu::DeleteChildren() {
    while (transform()->childCount() > 0) {
        Transform* first = transform()->GetChild(0);
        Destroy(first->gameObject());
        first->SetParent(nullptr, true);
    }
}

Routine PowerupContextMenu::AutoDestroy() {
    // The second wait outlasts the 0.9 second shrink, so the buttons are tiny before the menu
    // goes.
    co_await Seconds(5);
    PrepareToHide();
    co_await Seconds(1);
    Destroy(this);
}
