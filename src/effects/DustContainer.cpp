#include "effects/DustContainer.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "app/player/UserData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"

void DustContainer::Show(float value) {
    if (TextMesh* t = text.get()) t->text = std::to_string(static_cast<long long>(std::trunc(value)));
}

void DustContainer::Start() {
    dust = static_cast<float>(UserData::Instance()->fairyDust);
    Show(dust);
    if (GameObject* b = button.get()) button_scale = b->transform()->localScale.x;
    if (GameObject* b = bag.get()) bag_scale = b->transform()->localScale.x;
    targetScale = bag_scale;
}

void DustContainer::Update() {
    const float dt = Time::deltaTime;
    if (GameObject* b = bag.get()) {
        float s = b->transform()->localScale.x;
        s += (targetScale - s) * std::min(1.0f, std::max(0.0f, 6 * dt));
        b->transform()->localScale = {s, s, s};
    }
    targetScale += (bag_scale - targetScale) * std::min(1.0f, std::max(0.0f, 3 * dt));

    const float balance = static_cast<float>(UserData::Instance()->fairyDust);
    if (balance == std::trunc(dust)) {
        dustToAdd = 0;
        timer = 0;
        dust = balance;
        return;
    }
    if (sync) {
        dust = balance;
        Show(dust);
        return;
    }
    if (dustToAdd == 0) {
        dustToAdd = balance - dust;
        dustPerStep = (balance - dust) / 10;
        if (std::fabs(dustPerStep) < 1) dustPerStep = dustPerStep < 0 ? -1.0f : 1.0f;
    }
    timer += dt;
    if (timer < updateInterval) return;
    dust += dustPerStep;
    const bool passed = dustPerStep > 0 ? dust > balance : dust < balance;
    if (passed) {
        dust = balance;
        Show(balance);
        return;
    }
    Show(dust);
    timer = 0;
    if (dustToAdd > 0) targetScale = std::clamp(targetScale + 0.2f, bag_scale, 1.5f * bag_scale);
}

void DustContainer::ActivateTutorial() {
    if (GameObject* a = gameObject()->FindChild("Arrow")) a->SetActive(true);
    if (GameObject* g = gameObject()->FindChild("BackGlow")) g->SetActive(true);
    if (Animator* anim = GetComponent<Animator>()) anim->SetEnabled(true);
}

void DustContainer::StopTutorial() {
    if (Animator* anim = GetComponent<Animator>()) anim->SetEnabled(false);
    if (GameObject* a = gameObject()->FindChild("Arrow")) a->SetActive(false);
    if (GameObject* g = gameObject()->FindChild("BackGlow")) g->SetActive(false);
    transform()->localScale = Vector3::one();
}
