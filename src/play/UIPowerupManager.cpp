/*
 * Fills the slots of one power-up bar with buttons and keeps the list that other code looks them
 * up in. Awake sizes the list and hands the inventory's visible records to SetVisiblePowerups,
 * which turns each usable record into a template path and lets MakeButton build it under its slot.
 * List index and slot number run together, so index 0 is "Powerup1".
 */
#include "play/UIPowerupManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"

void UIPowerupManager::Awake() {
    // A negative count is raised to 0 first, as the cast to size_t would turn it into a huge size.
    uiPowerups.assign(static_cast<size_t>(std::max(powerupsNo, 0)), Ref<UIPowerup>());
    SetVisiblePowerups(PowerupManager::Instance()->GetVisiblePowerups());
}

Transform* UIPowerupManager::Slot(int index) const {
    return transform()->Find(std::string(kContainer) + "/Powerup" + std::to_string(index + 1));
}

// Null when the path is empty, the slot is missing or the template carries no UIPowerup; in the
// last case the useless instance is destroyed again.
UIPowerup* UIPowerupManager::MakeButton(const std::string& templatePath, Transform* slot) {
    if (templatePath.empty() || !slot) return nullptr;
    GameObject* go = Instantiate(templatePath, Vector3(0, 0, 0), Vector3(0, 0, 0));
    UIPowerup* button = go ? go->GetComponent<UIPowerup>() : nullptr;
    if (!button) {
        if (go) Destroy(go);
        Debug::LogError("UIPowerupManager: " + templatePath + " makes no power-up button");
        return nullptr;
    }
    button->UpdateCount();
    go->transform()->SetParent(slot, true);
    // Position and scale are set after parenting, so the button sits on its slot at scale 1
    // whatever it was built with.
    go->transform()->SetPosition(slot->position());
    go->transform()->localScale = Vector3(1, 1, 1);
    return button;
}

void UIPowerupManager::SetVisiblePowerups(const std::vector<Powerup*>& list) {
    if (!transform()->Find(kContainer)) return;
    powerupsNo = static_cast<int>(list.size());
    // A longer list than the bar was made for keeps its places; they have no slot to show in.
    if (uiPowerups.size() < list.size()) uiPowerups.resize(list.size());
    PowerupManager* inventory = PowerupManager::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        const Powerup* record = list[i];
        if (!record) continue;
        std::string path = inventory->GetPowerupPrefab(PowerupManager::GetPowerupType(record->Type));
        Transform* slot = Slot(static_cast<int>(i));
        // In a bar with three slots a fourth record looks for "Powerup4", finds none, and its list
        // entry stays as it was.
        if (!slot) continue;
        if (UIPowerup* button = MakeButton(path, slot)) uiPowerups[i] = Ref<UIPowerup>(button);
    }
}

UIPowerup* UIPowerupManager::GetUiPowerUp(Powerup::Types type) const {
    for (const auto& p : uiPowerups)
        if (UIPowerup* b = p.get(); b && b->powerupId == type) return b;
    return nullptr;
}

UIPowerup* UIPowerupManager::GetUiPowerUp(int index) const {
    if (index < 0 || index >= static_cast<int>(uiPowerups.size())) return nullptr;
    return uiPowerups[static_cast<size_t>(index)].get();
}

UIPowerup* UIPowerupManager::SetUiPowerUp(const std::string& templatePath, int index) {
    Transform* slot = Slot(index);
    if (!slot || index < 0) return nullptr;
    // The new button is built before the old one is destroyed, so a bad template leaves the
    // present button in place.
    UIPowerup* button = MakeButton(templatePath, slot);
    if (!button) return nullptr;
    if (static_cast<size_t>(index) >= uiPowerups.size()) uiPowerups.resize(static_cast<size_t>(index) + 1);
    if (UIPowerup* old = uiPowerups[static_cast<size_t>(index)].get()) Destroy(old->gameObject());
    uiPowerups[static_cast<size_t>(index)] = Ref<UIPowerup>(button);
    return button;
}

// Changes the list entry alone: the given button is not moved under the slot.
void UIPowerupManager::ForceUiPowerUp(UIPowerup* p, int index) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= uiPowerups.size()) uiPowerups.resize(static_cast<size_t>(index) + 1);
    uiPowerups[static_cast<size_t>(index)] = Ref<UIPowerup>(p);
}

void UIPowerupManager::UpdatePowerupCount() {
    for (int i = 0; i < powerupsNo && i < static_cast<int>(uiPowerups.size()); ++i)
        if (UIPowerup* b = uiPowerups[static_cast<size_t>(i)].get()) b->UpdateCount();
}

// Places the third slot by the screen's proportions, measured from the world origin.
// orthographicSize is half the view height: with size 5 on a 1200 by 600 screen, h is 10 and w is
// 20, so the slot goes to x = 10 - 6.67 = 3.33 and y = 5 - 1 = 4.
void UIPowerupManager::SetMousePosition() {
    Camera* cam = Camera::main();
    Transform* slot = transform()->Find(std::string(kContainer) + "/Powerup3");
    if (!cam || !slot || Screen::height() <= 0) return;
    float h = 2 * cam->orthographicSize;
    float w = h * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    slot->SetPosition(Vector3(w / 2 - w / 3, h / 2 - h / 10, slot->position().z));
}
