/*
 * Fills and animates the prize panel from the slice that was won. FadeIn sets the text, plays the
 * sound, places the fireworks and fades in the parts, then copies the slice's pictures to the
 * icons. Last it puts the main icon on the slice and tweens it back to where it stood in the
 * panel.
 */
#include "store/WinMessage.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "store/FillPie.h"
#include "effects/Pulsate.h"

void WinMessage::Start() {
    if (GameObject* i = icon.get())
        if (auto* sr = i->GetComponent<SpriteRenderer>()) sr->color = Color::white();
}

void WinMessage::FadeIn(FillPie* pie) {
    if (!pie) return;
    if (TextMesh* m = message.get()) {
        std::string s = Locale::GetString("DAILY_REWARD_WIN");
        const std::string tag = "<number x item>";
        // Takes out the first occurrence of the placeholder; a text without it is shown as it is.
        if (auto p = s.find(tag); p != std::string::npos) s.erase(p, tag.size());
        m->text = s;
    }
    gameObject()->SetActive(true);
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = 1;
    if (AudioManager* a = AudioManager::Instance(); a && AudioManager::SoundList->wheel_show_prize)
        a->PlaySfx(AudioManager::SoundList->wheel_show_prize, false, 1);
    // The small fireworks go off at the slice.
    Transform* parent = transform()->parent();
    if (GameObject* fw = parent ? parent->gameObject()->FindChild("FireworksSmall") : nullptr) {
        if (GameObject* at = pie->prize.get()) {
            const Vector3 p = at->transform()->position();
            fw->transform()->SetPosition({p.x, p.y, p.z - 10});
        }
        if (auto* ps = fw->GetComponent<ParticleSystem>()) {
            ps->startLifetime = 0.3f;
            ps->Play();
        }
    }
    myTween* tw = myTween::Instance();
    for (auto& part : allComponents) {
        GameObject* o = part.get();
        if (!o) continue;
        if (tw) tw->SpriteAlphaFade(o, 0, 0, 0);
        // A part with a text anywhere in its tree stays active and is faded by alpha, while a part
        // without one is switched off first and brought back through ActivateFade.
        const bool hasText = o->GetComponentInChildren<TextMesh>(true) != nullptr;
        if (!hasText) o->SetActive(false);
        if (tw) {
            if (hasText) tw->SpriteAlphaFade(o, 1, 2, 0.9f);
            else tw->ActivateFade(o, true, 0.9f);
        }
    }
    GameObject* i = icon.get();
    // Without a main icon the panel still has its text, sound, fireworks and fading parts; just
    // the pictures and the flight are left out.
    if (!i) return;
    if (auto* sr = i->GetComponent<SpriteRenderer>(); sr && pie->icon)
        if (auto* from = pie->icon->GetComponent<SpriteRenderer>()) sr->sprite = from->sprite;
    if (GameObject* i2 = icon2.get()) {
        // The second icon shows only if the slice has one that is itself switched on. Otherwise it
        // is hidden, so none is left over from an earlier prize.
        const bool two = pie->icon2 && pie->icon2->activeSelf();
        i2->SetActive(two);
        if (two) {
            if (auto* sr = i2->GetComponent<SpriteRenderer>())
                if (auto* from = pie->icon2->GetComponent<SpriteRenderer>()) sr->sprite = from->sprite;
            i2->transform()->localScale = pie->icon2Scaling;
        }
    }
    Pulsate* pulse = i->GetComponent<Pulsate>();
    if (pulse) pulse->scaling = 1;
    if (tw) {
        tw->SpriteAlphaFade(i, 1, 0.5f, 0);
        if (icon2) tw->SpriteAlphaFade(icon2.get(), 1, 0.5f, 0);
    }
    // The prize image flies from its slice back to its place in the panel.
    const Vector3 home = i->transform()->position();
    // Position and angle are read before the icon is moved, because they are the targets of the
    // tweens below. The icon must therefore be at its place in the panel when FadeIn is called.
    const Vector3 homeEuler = i->transform()->localEulerAngles;
    if (GameObject* from = pie->prize.get()) {
        const Vector3 p = from->transform()->position();
        // Takes x and y from the slice but keeps the icon's own z, so its depth in the panel does
        // not change during the flight.
        i->transform()->SetPosition({p.x, p.y, home.z});
        i->transform()->SetEulerAngles(pie->transform()->eulerAngles());
    }
    i->transform()->localScale = Vector3::one() * 1.3f;
    // The move, the turn and the growth from 1.3 to 2 share one delay, length and ease, so they
    // end together, 0.15 + 1.3 = 1.45 seconds after they are set up.
    TweenService::Move(i, home, 1.3f).SetDelay(0.15f).SetEase(Ease::OutCubic);
    TweenService::RotateZ(i, homeEuler.z, 1.3f).SetDelay(0.15f).SetEase(Ease::OutCubic);
    TweenService::Scale(i, Vector3::one() * 2, 1.3f).SetDelay(0.15f).SetEase(Ease::OutCubic);
    if (pulse) {
        pulse->duration = 0.66f;
        pulse->SetScaling(1.05f, 1.4999999f);
    }
}
