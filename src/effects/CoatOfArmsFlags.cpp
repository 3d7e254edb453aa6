/*
 * Shows waving flags by cloning hidden model cloths, and lets the clones rise out of the scene
 * when switched off. Start hides the models and records their wind, so it has to run before
 * Activate. Switching on clones the models and hands them that wind; switching off raises the
 * wind's y, which sends FlagCloth::Update into its fly-off branch until the delayed destruction.
 * interactiveCloths, clothsAccExternal and newCloths are parallel lists in which one index means
 * one flag.
 */
#include "effects/CoatOfArmsFlags.h"
#include <cmath>
#include "app/screen/ScreenSizeListener.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

void FlagCloth::Update() {
    phase_ += Time::deltaTime;
    // Switching off sets y between 450 and 550, well over this limit, while the winds given in
    // AddTo have y at 0. At 500 the upward speed grows by 500 * 0.01 = 5 units per second each
    // second.
    if (externalAcceleration.y > 100) {
        // Blown away: carried off upward.
        velocity_ = velocity_ + externalAcceleration * (Time::deltaTime * 0.01f);
        transform()->localPosition = transform()->localPosition + velocity_ * Time::deltaTime;
        return;
    }
    // Only the horizontal part counts as wind. For (6, 0, 3) it is about 6.7, so the flag swings 4
    // + 6.7 * 0.2, or about 5.3 degrees, to either side.
    const float wind = std::sqrt(externalAcceleration.x * externalAcceleration.x + externalAcceleration.z * externalAcceleration.z);
    transform()->localEulerAngles = Vector3(0, 0, std::sin(phase_ * 4) * (4 + wind * 0.2f));
}

void CoatOfArmsFlags::Start() {
    PositionFlags();
    clothsAccExternal.clear();
    // A missing cloth still gets a zero entry, so that the later ones keep their index.
    for (const auto& c : interactiveCloths) clothsAccExternal.push_back(c ? c->externalAcceleration : Vector3(0, 0, 0));
    for (const auto& c : interactiveCloths)
        if (c) c->gameObject()->SetActive(false);
    isActivated = false;
    Ref<CoatOfArmsFlags> self(this);
    if (ScreenSizeListener* l = ScreenSizeListener::Instance())
        sizeHandler_ = l->OnScreenSizeChanged.Add([self](int w, int h) {
            if (CoatOfArmsFlags* f = self.get()) f->OnScreenSizeChanged(w, h);
        });
}

void CoatOfArmsFlags::OnDestroy() {
    // The handle stays at -1 when Start found no listener, and then there is nothing to remove.
    if (sizeHandler_ >= 0 && ScreenSizeListener::HasInstance())
        if (ScreenSizeListener* l = ScreenSizeListener::Instance()) l->OnScreenSizeChanged.Remove(sizeHandler_);
}

// Picks one of four placements by environment and orientation. Without level data the environment
// counts as 0, and a square screen counts as landscape.
void CoatOfArmsFlags::PositionFlags() {
    const int env = LevelManager::currentLevelData ? LevelManager::currentLevelData->loadedEnvironmentIndex : 0;
    const bool portrait = Screen::width() < Screen::height();
    Vector3 at;
    float turn;
    if (portrait) {
        at = env == 5 ? Vector3(-66, 93, 226) : Vector3(-35.4f, 11.2f, 276.9f);
        turn = env == 5 ? 339 : 352.53f;
    } else {
        at = env == 5 ? Vector3(-9.6f, 132, 63) : Vector3(-20.8f, 96.7f, 148.2f);
        turn = env == 5 ? 339 : 347.53f;
    }
    transform()->localPosition = at;
    transform()->localEulerAngles = Vector3(0, turn, 0);
}

void CoatOfArmsFlags::Activate(bool activate) {
    // A repeated call with the same state does nothing, so flags already flying are not spawned
    // again.
    if (activate == isActivated) return;
    isActivated = activate;
    if (activate) {
        for (const auto& c : attachedColliders)
            if (c) c->SetActive(true);
        SpawnNewCloths();
        for (size_t i = 0; i < newCloths.size() && i < clothsAccExternal.size(); ++i)
            if (GameObject* go = newCloths[i].get())
                if (auto* cloth = go->GetComponent<FlagCloth>()) cloth->externalAcceleration = clothsAccExternal[i];
        return;
    }
    if (attachedColliders.empty()) return;
    for (const auto& c : attachedColliders)
        if (c) c->SetActive(false);
    for (const auto& slot : newCloths) {
        GameObject* go = slot.get();
        if (!go) break;
        if (auto* cloth = go->GetComponent<FlagCloth>())
            cloth->externalAcceleration.y = 500 * Random::Range(0.9f, 1.1f);
    }
    DestroyNewCloths(false);
}

// Removes the clones of an earlier spawn first, so that no slot loses track of a live one. The
// slot list is sized on the first spawn and reused after that, which is why the loop checks both
// sizes.
void CoatOfArmsFlags::SpawnNewCloths() {
    DestroyNewCloths(true);
    if (!clothsMade_) {
        newCloths.assign(interactiveCloths.size(), Ref<GameObject>());
        clothsMade_ = true;
    }
    for (size_t i = 0; i < interactiveCloths.size() && i < newCloths.size(); ++i) {
        FlagCloth* model = interactiveCloths[i].get();
        if (!model) continue;
        Transform* m = model->transform();
        GameObject* copy = Instantiate(model->gameObject(), m->parent());
        copy->transform()->localPosition = m->localPosition;
        copy->transform()->localEulerAngles = m->localEulerAngles;
        copy->transform()->localScale = m->localScale;
        newCloths[i] = Ref<GameObject>(copy);
        // The models are kept inactive, so the copy is switched on explicitly.
        copy->SetActive(true);
    }
}

// The two-second delay leaves a blown-away flag time to be seen rising. Its slot is emptied at
// once in both cases, so a new activation can fill the slot while the old clone is still on its
// way out.
void CoatOfArmsFlags::DestroyNewCloths(bool immediate) {
    if (!clothsMade_) return;
    for (auto& slot : newCloths) {
        if (GameObject* go = slot.get()) Destroy(go, immediate ? 0.0f : 2.0f);
        slot.reset();
    }
}

void CoatOfArmsFlags::OnScreenSizeChanged(int, int) {
    // The clones go before the move and come back after it, so they are built under the new
    // placement. While switched off, only the placement changes.
    if (isActivated) DestroyNewCloths(true);
    PositionFlags();
    if (isActivated) SpawnNewCloths();
}

// Returns null without an environment. The holder's scale shrinks everything below it: a cloth 40
// units to the side ends up 40 * 0.04 = 1.6 from the middle, and its scale of 25 comes to 1.
CoatOfArmsFlags* CoatOfArmsFlags::AddTo(GameObject* environment) {
    if (!environment) return nullptr;
    GameObject* holder = GameObject::Create("FlagsHolder", environment->transform());
    holder->transform()->localPosition = Vector3(3, 3, 0);
    holder->transform()->localScale = Vector3(0.04f, 0.04f, 0.04f);
    GameObject* flagsGo = GameObject::Create("CoatOfArmsFlags", holder->transform());
    auto* flags = flagsGo->AddComponent<CoatOfArmsFlags>();
    for (int i = 0; i < 2; ++i) {
        GameObject* cloth = GameObject::Create("Flag" + std::to_string(i), flagsGo->transform());
        cloth->transform()->localPosition = Vector3(i == 0 ? -40.0f : 40.0f, 0, 0);
        cloth->transform()->localScale = Vector3(25, 25, 1);
        cloth->AddComponent<SpriteRenderer>("PowerupArt/Flag")->sortingOrder = 3;
        auto* c = cloth->AddComponent<FlagCloth>();
        // The winds blow in opposite directions along x, yet give the same swing, because
        // FlagCloth::Update squares them.
        c->externalAcceleration = Vector3(i == 0 ? 6.0f : -6.0f, 0, 3);
        flags->interactiveCloths.emplace_back(c);
    }
    GameObject* wind = GameObject::Create("WindBreak", flagsGo->transform());
    // Starts switched off to match isActivated; Activate turns it on and off with the flags.
    wind->SetActive(false);
    flags->attachedColliders.emplace_back(wind);
    return flags;
}
