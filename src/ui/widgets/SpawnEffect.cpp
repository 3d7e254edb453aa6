/*
 * Carries out the separate steps of a prize reveal: particle systems are switched, effects created
 * from templates, sounds played and the explosion removed. The steps keep no record of one
 * another, so their order comes entirely from the caller. A step whose reference or template name
 * is empty does nothing.
 */
#include "ui/widgets/SpawnEffect.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {
// Activates the object before playing it, as a particle system on an inactive object would not
// run.
void Switch(ParticleSystem* ps, bool on) {
    if (!ps) return;
    ps->gameObject()->SetActive(on);
    if (on)
        ps->Play();
    else
        ps->Stop();
}

// Silent when there is no audio manager.
void PlayWheelSfx(const AudioClipPtr& clip) {
    if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(clip, false, 1);
}
}  // namespace

void SpawnEffect::ActivateMessage() {
    if (messageBox) messageBox->SetActive(true);
}

void SpawnEffect::ActivateBoxParticles() { Switch(boxParticles.get(), true); }
void SpawnEffect::DeactivadeBoxParticles() { Switch(boxParticles.get(), false); }
void SpawnEffect::ActivateFlashLight() { Switch(flashLight.get(), true); }
void SpawnEffect::LightObjectEnable() { Switch(lightObject.get(), true); }

void SpawnEffect::Spawning() {
    if (explosionEffect.empty() || !effectSpawner) return;
    Instantiate(explosionEffect, effectSpawner->position(), Vector3{0, 0, 0}, transform());
}

void SpawnEffect::SmallEffects() {
    if (dustFromBags.empty() || !smallEffectSpawner) return;
    Instantiate(dustFromBags, smallEffectSpawner->position(), Vector3{0, 0, 0}, transform());
}

void SpawnEffect::PlayWandSound() { PlayWheelSfx(AudioManager::SoundList->wheel_stop_on_prize); }
void SpawnEffect::PlayExplosionSound1() { PlayWheelSfx(AudioManager::SoundList->wheel_prize_explosion); }
void SpawnEffect::PlayExplosionSound2() { PlayWheelSfx(AudioManager::SoundList->wheel_show_prize); }

// Turns the light off first, then removes at most one explosion per call, searching all the
// engine's objects and not just this one's children.
void SpawnEffect::DestroyEffect() {
    Switch(lightObject.get(), false);
    for (auto& g : Engine::AllObjects()) {
        // Passing over objects already due for destruction lets a second call reach the next
        // explosion.
        if (g->tag == "Explosion" && g->activeInHierarchy() && !g->IsDestroyPending()) {
            Destroy(g.get());
            return;
        }
    }
}
