/*
 * Plays a stag's idle animation, now and then switching to a second idle by chance, and rears when
 * tapped.
 */
#include "saga/Stag.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

void Stag::Start() {
    Pokeable::Start();
    if (Animator* a = Anim()) a->SetBool("idle_2", false);
}

void Stag::Update() {
    Pokeable::Update();
    timer += Time::deltaTime;
    if (timer >= change_anim_time) {
        DrawIdleTime();
        timer = 0;
        Animator* a = Anim();
        if (a) a->SetBool("idle_2", false);
        // With idle_2_percent at 30, draws of 0 to 29 pick the second idle.
        int r = Random::Range(0, 100);
        if (r < idle_2_percent && a) a->SetBool("idle_2", true);
    }
    if (Animator* a = Anim(); a && a->GetCurrentStateName(0) != "idle_01") a->SetBool("idle_2", false);
}

void Stag::OnTapped() {
    // The state machine clears it at the end of the rear.
    if (Animator* a = Anim()) a->SetBool("poke", true);
}
