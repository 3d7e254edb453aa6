/*
 * Shows the player's fairy-dust balance as a whole number and moves the shown value toward it
 * while the bag eases in size. Start takes the balance and the resting scales; Update then
 * compares the balance with `dust` each frame and either jumps to it or adds dustPerStep once per
 * updateInterval. The tutorial parts are built switched off, and are later found again by their
 * child names.
 */
#include "effects/DustContainer.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "app/player/UserData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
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
        // Closes a share of the gap, 12 percent at a frame time of 0.02 s. The clamp keeps a long
        // frame from overshooting.
        s += (targetScale - s) * std::min(1.0f, std::max(0.0f, 6 * dt));
        b->transform()->localScale = {s, s, s};
    }
    // The target itself sinks back to the resting scale at half that rate, so a bump swells first
    // and then settles.
    targetScale += (bag_scale - targetScale) * std::min(1.0f, std::max(0.0f, 3 * dt));

    const float balance = static_cast<float>(UserData::Instance()->fairyDust);
    // Compared with the truncated value because that is the number on show. Clearing dustToAdd
    // here lets the next change work out a new step.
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
        // The step is fixed when a count begins: a rise of 50 gives 5 per step, or about 2 s at
        // 0.2 s each. Smaller changes move by at least 1, so a rise of 3 takes three steps.
        dustToAdd = balance - dust;
        dustPerStep = (balance - dust) / 10;
        if (std::fabs(dustPerStep) < 1) dustPerStep = dustPerStep < 0 ? -1.0f : 1.0f;
    }
    timer += dt;
    if (timer < updateInterval) return;
    dust += dustPerStep;
    // Checked by direction, as a count may go down too. A step past the balance lands on it, and
    // the next frame's comparison ends the count.
    const bool passed = dustPerStep > 0 ? dust > balance : dust < balance;
    if (passed) {
        dust = balance;
        Show(balance);
        return;
    }
    Show(dust);
    timer = 0;
    // Only rises bump the bag. With a resting scale of 1 the target goes to 1.2, and quick repeats
    // stop at 1.5.
    if (dustToAdd > 0) targetScale = std::clamp(targetScale + 0.2f, bag_scale, 1.5f * bag_scale);
}

void DustContainer::BuildTutorialLook(GameObject* widget) {
    if (!widget) return;
    // The arrow sits below the counter and points up at it: the bar keeps room there in its top
    // row and in its side column alike.
    GameObject* arrow = GameObject::Create("Arrow", widget->transform());
    arrow->transform()->localPosition = {0, -1.15f, -0.5f};
    arrow->AddComponent<SpriteRenderer>("SagaMenu/TutorialArrow");
    arrow->layer = widget->layer;
    arrow->SetActive(false);
    // Behind the pill, so the number stays readable.
    GameObject* glow = GameObject::Create("BackGlow", widget->transform());
    glow->transform()->localPosition = {0, 0, 0.05f};
    glow->AddComponent<SpriteRenderer>("SagaMenu/TutorialGlow");
    glow->layer = widget->layer;
    glow->SetActive(false);

    // Built on the first call and shared by all widgets after that. The track names must match the
    // child names above, and the arrow's track starts and ends at its resting height of -1.15.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("DustTutorialPulse", 0.8f, true)
            .Track(AnimProperty::ScaleXY, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}})
            .Track(AnimProperty::PositionY, {{0, -1.15f}, {0.4f, -1.35f}, {0.8f, -1.15f}}, "Arrow")
            .Track(AnimProperty::ScaleXY, {{0, 0.95f}, {0.4f, 1.05f}, {0.8f, 0.95f}}, "BackGlow");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    Animator* anim = widget->AddComponent<Animator>();
    anim->controller = controller;
    anim->SetEnabled(false);
}

void DustContainer::ActivateTutorial() {
    if (GameObject* a = gameObject()->FindChild("Arrow")) a->SetActive(true);
    if (GameObject* g = gameObject()->FindChild("BackGlow")) g->SetActive(true);
    if (Animator* anim = GetComponent<Animator>()) anim->SetEnabled(true);
}

void DustContainer::StopTutorial() {
    // The animator stops first so that it no longer drives the scale, which is then reset in case
    // the pulse was cut off midway.
    if (Animator* anim = GetComponent<Animator>()) anim->SetEnabled(false);
    if (GameObject* a = gameObject()->FindChild("Arrow")) a->SetActive(false);
    if (GameObject* g = gameObject()->FindChild("BackGlow")) g->SetActive(false);
    transform()->localScale = Vector3::one();
}
