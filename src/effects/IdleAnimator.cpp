/*
 * Counts frame time and hands the animator a random index.
 */
#include "effects/IdleAnimator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

void IdleAnimator::Awake() { animator = GetComponent<Animator>(); }

void IdleAnimator::Update() {
    Animator* a = animator.get();
    if (!a) return;
    timer += Time::deltaTime;
    if (timer > 2) {
        a->SetInteger("idleanim", Random::Range(0, idle_anims + 1));
        // Subtracting keeps the overshoot: 2.1 leaves 0.1 for the next round.
        timer -= 2;
    }
}
