/*
 * Two clocks count up each frame and fire idle triggers at their limits; PlayAnim leaves them
 * running, so a caller holds the idles off with ResetIdleTimer.
 */
#include "board/look/OrinthavelCharacter.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

void OrinthavelCharacter::Start() {
    Animator* a = GetComponent<Animator>();
    if (!a) a = GetComponentInChildren<Animator>(true);
    animator = Ref<Animator>(a);
    tutorialMode = false;
    longIdleTimer = 0;
}

void OrinthavelCharacter::Update() {
    shortIdleTimer += Time::deltaTime;
    longIdleTimer += Time::deltaTime;
    // Tested first and clears both clocks, so no short idle follows at once: with limits 3 and 10,
    // short ones come after about 3, 6 and 9 seconds, a long one after 10.
    if (longIdleTimer > longIdleTime) {
        if (tutorialMode) PlayAnim("thinking");
        else PlayRandomAnim(longIdleAnims);
        shortIdleTimer = 0;
        longIdleTimer = 0;
    } else if (shortIdleTimer > shortIdleTime) {
        PlayRandomAnim(extraIdleAnims);
        shortIdleTimer = 0;
    }
}

void OrinthavelCharacter::PlayAnim(const std::string& trigger) {
    // A trigger asked for before the scene started still reaches the model.
    if (!animator) animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
    if (Animator* a = animator.get()) a->SetTrigger(trigger);
}

void OrinthavelCharacter::PlayRandomAnim(const std::vector<std::string>& triggers) {
    // On an empty list size() - 1 would wrap to a huge index.
    if (triggers.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, triggers.size() - 1);
    PlayAnim(triggers[pick(idleRandom_)]);
}

void OrinthavelCharacter::ResetIdleTimer() {
    shortIdleTimer = 0;
    longIdleTimer = 0;
}
