/*
 * Runs the burst as one timed routine. SwitchBetweenSagas raises isDoingShoeAnimation on this
 * screen and its partner, then starts the routine, whose local BurstHold lowers the flags and
 * destroys the slipper and flash. The waits form a fixed timeline: the flash comes on at about
 * 4.65 s, the slipper goes at 5.25 s, the flags drop at 7.25 s and the flash goes at 11.25 s. The
 * map's wipe is started with a delay of 5.1 s to fall under the flash, so a change to these waits
 * must be matched there.
 */
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "effects/RotateMe.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenService.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreenBase.h"
#include "saga/SagaTemplates.h"
#include "ui/buttons/UIButton.h"

// The slipper burst of the switch into the second saga: the slipper rises from the bar's
// second-saga button, grows, spins to the middle of the view and bursts into a white flash,
// under which the map jumps to the second saga.

namespace {
// A missing clip or audio manager only silences the step; the burst goes on.
void BurstSfx(const AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, false, 1);
}

// What the burst holds. However the sequence ends (its own end, a stop, its screen going
// with the scene), the map screens are handed back and the slipper and flash destroyed.
struct BurstHold {
    Ref<SagaScreenBase> screen, anniversary;
    Ref<GameObject> slipper, flash;
    bool released = false;

    // Called by the routine and again by the destructor about 4 s later. Without the guard the
    // second call could clear flags that a newer burst had raised.
    void Release() {
        if (released) return;
        released = true;
        if (SagaScreenBase* s = screen.get()) s->isDoingShoeAnimation = false;
        if (SagaScreenBase* a = anniversary.get()) a->isDoingShoeAnimation = false;
    }
    static void Drop(Ref<GameObject>& obj) {
        if (GameObject* go = obj.get()) {
            go->SetActive(false);
            Destroy(go);
        }
        obj.reset();
    }
    // As a local of the coroutine, the hold is destroyed at every co_return and also when a
    // suspended routine is destroyed.
    ~BurstHold() {
        Release();
        Drop(slipper);
        Drop(flash);
    }
};
}  // namespace

SagaScreenBase* SagaScreenBase::BurstPartner() {
    GameObject* go = GameObject::Find(AnniversarySagaScreen::kLogicObject);
    return go ? go->GetComponent<SagaScreenBase>() : nullptr;
}

void SagaScreenBase::SetShoeAnimationFlags(bool on) {
    isDoingShoeAnimation = on;
    if (SagaScreenBase* a = BurstPartner()) a->isDoingShoeAnimation = on;
}

Routine SagaScreenBase::ShoeGlowBurst() {
    // Built before the first check, so that the early exits below also lower the flags raised by
    // the caller.
    BurstHold hold;
    hold.screen = Ref<SagaScreenBase>(this);
    hold.anniversary = Ref<SagaScreenBase>(BurstPartner());
    SagaMenu* bar = Menu();
    UIButton* button = bar ? bar->theBallButton.get() : nullptr;
    if (!button) {
        Debug::LogWarning("ShoeGlowBurst: no second-saga button to rise from; the map is handed back at once");
        co_return;
    }
    hold.slipper = Ref<GameObject>(Instantiate(SagaTemplates::kSlipper));
    hold.flash = Ref<GameObject>(Instantiate(SagaTemplates::kWhiteFlash));
    if (!hold.slipper || !hold.flash) {
        Debug::LogWarning("ShoeGlowBurst: the slipper or flash template is missing; the map is handed back at once");
        co_return;
    }
    GameObject* slipper = hold.slipper.get();
    hold.flash->SetActive(false);
    slipper->SetActive(true);
    myTween* fx = myTween::Instance();
    if (fx) {
        fx->FadeEmissive(slipper, Vector3(0, 0, 0), 0, 0);
        fx->ActivateParticleSystemDirect(slipper, false);
    }
    // Kept as Refs and copied into the tween's callback, which switches the sparkles back on once
    // the slipper has grown.
    std::vector<Ref<GameObject>> sparkles;
    for (ParticleSystem* ps : slipper->GetComponentsInChildren<ParticleSystem>(true)) {
        if (ps->gameObject() == slipper) continue;   // the slipper itself stays in view
        sparkles.emplace_back(ps->gameObject());
        ps->gameObject()->SetActive(false);
    }
    slipper->transform()->SetPosition(button->transform()->position() + Vector3(0, 0.2f, -10));
    slipper->transform()->localScale = {0.001f, 0.001f, 0.001f};
    Ref<RotateMe> spinner(slipper->GetComponentInChildren<RotateMe>(true));
    if (RotateMe* r = spinner.get()) {
        r->SetEnabled(false);
        r->interpolate = true;
    }
    co_await Seconds(0.3);

    // The raw pointer is fetched again after each wait, since the slipper may have been destroyed
    // meanwhile.
    if (!(slipper = hold.slipper.get())) co_return;
    BurstSfx(AudioManager::SoundList->slipper_appear);
    // The 0.75 s growth fits inside the 0.85 s wait, so it is over before the next scale tween
    // starts.
    TweenService::Scale(slipper, {0.65f, 0.65f, 0.65f}, 0.75f).SetEase(Ease::OutBack).OnComplete([sparkles] {
        for (const Ref<GameObject>& s : sparkles)
            if (GameObject* go = s.get()) go->SetActive(true);
    });
    if (fx) fx->ActivateParticleSystem(slipper, true, 0.2f, 0.5f);
    if (SagaMenu* b = Menu()) b->HideButtons();
    co_await Seconds(0.85);

    if (!(slipper = hold.slipper.get())) co_return;
    if (RotateMe* r = spinner.get()) {
        r->SetEnabled(true);
        r->RotationSpeed = -8;
    }
    BurstSfx(AudioManager::SoundList->slipper_spin);
    TweenService::Scale(slipper, {4, 4, 4}, 1.6f).SetEase(Ease::InOutBack);
    // The move takes 1.6 s of the 3.5 s wait, which leaves about 1.9 s of slower turning in the
    // middle before the flash.
    TweenService::Move(slipper, {0, 0, slipper->transform()->position().z}, 1.6f)
        .SetEase(Ease::InOutBack)
        .OnComplete([spinner] {
            if (RotateMe* r = spinner.get()) r->RotationSpeed = -3;
        });
    co_await Seconds(3.5);

    if (!(slipper = hold.slipper.get()) || !hold.flash) co_return;
    hold.flash->transform()->SetPosition({0, 0, -40});
    hold.flash->SetActive(true);
    if (RotateMe* r = spinner.get()) r->RotationSpeed = -8;
    BurstSfx(AudioManager::SoundList->slipper_objective);
    // The slipper is dropped after 0.6 s, while this 0.8 s growth is still running under the
    // flash.
    TweenService::Scale(slipper, {15, 15, 15}, 0.8f).SetEase(Ease::OutBack);
    if (fx) fx->FadeEmissive(slipper, Vector3(1, 1, 1), 0.25f, 0);
    co_await Seconds(0.6);

    if ((slipper = hold.slipper.get()) && fx) fx->FadeEmissive(slipper, Vector3(0, 0, 0), 0, 0);
    BurstHold::Drop(hold.slipper);
    co_await Seconds(2);

    // This screen and its partner are handed back at the same point.
    hold.Release();
    co_await Seconds(4);

    BurstHold::Drop(hold.flash);
    co_await NextFrame();
}
