#include "saga/Deer.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

namespace {
constexpr const char* kParams[] = {"eat", "look_left", "look_right", "idle_head"};
}

void Deer::ClearAll() {
    if (Animator* a = Anim())
        for (const char* p : kParams) a->SetBool(p, false);
}

void Deer::Start() {
    Pokeable::Start();
    ClearAll();
}

void Deer::Update() {
    Pokeable::Update();
    timer += Time::deltaTime;
    if (timer >= change_anim_time) {
        DrawIdleTime();
        timer = 0;
        ClearAll();
        // Shares are percent: "look_right" takes what the other three leave of 100.
        const int r = Random::Range(0, 100);
        const char* choice = "look_right";
        if (r < eat_percent) choice = "eat";
        else if (r < eat_percent + idle_head_percent) choice = "idle_head";
        else if (r < eat_percent + idle_head_percent + look_left_percent) choice = "look_left";
        if (Animator* a = Anim()) a->SetBool(choice, true);
    }
    // A choice acts once: it is cleared as soon as the animation leaves the resting state.
    if (Animator* a = Anim(); a && a->GetCurrentStateName(0) != "idle_base") ClearAll();
}

void Deer::OnTapped() {
    if (Animator* a = Anim()) a->SetBool("eat", true);
}
