/*
 * Sets a child animator's Left flag from a random roll, if present.
 */
#include "play/PowerUpAnimator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"

void PowerUpAnimator::SetRandom() {
    if (Animator* a = GetComponentInChildren<Animator>(true)) a->SetBool("Left", Random::Range(0, 100) >= 50);
}
