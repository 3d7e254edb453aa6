/*
 * Lets a creature react to taps and draws the length of its idle wait. Start draws the first wait
 * between the two limits, and Update passes a tap on the creature's own collider to OnTapped.
 */
#include "saga/Pokeable.h"
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

void Pokeable::Start() {
    animator = Ref<Animator>(GetComponent<Animator>());
    DrawIdleTime();
    timer = 0;
}

void Pokeable::DrawIdleTime() { change_anim_time = Random::Range(min_idle_time, max_idle_time); }

void Pokeable::Update() {
    Collider2D* own = collider.get();
    if (!own) return;
    UIInputEvent* down = UIInputManager::GetDownEvent();
    Camera* cam = Camera::main();
    if (!down || !cam) return;
    Vector3 world = cam->ScreenToWorldPoint(down->position);
    RaycastHit2D hit = Physics2D::Raycast(Vector2(world.x, world.y), Vector2(0, 0));
    if (hit.collider != own) return;
    OnTapped();
    // Consumed only after a hit on this collider, so other taps stay available.
    UIInputManager::ConsumeEvent(down);
}
