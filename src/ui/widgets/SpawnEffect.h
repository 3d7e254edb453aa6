/*
 * Offers a prize-reveal animation its steps as methods without arguments, since what they act on
 * is set in the fields.
 */
#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class ParticleSystem;

// The steps of a prize-reveal animation, called by the animation's events.
class SpawnEffect : public Behaviour {
public:
    // A missing spawner skips its step, even when the template is named.
    Ref<Transform> effectSpawner, smallEffectSpawner;
    Ref<GameObject> messageBox;
    Ref<ParticleSystem> flashLight, boxParticles, lightObject;
    // explosionEffect is created at effectSpawner, dustFromBags at smallEffectSpawner.
    std::string explosionEffect, dustFromBags;   // templates

    void ActivateMessage();
    void ActivateBoxParticles();
    void DeactivadeBoxParticles();
    void ActivateFlashLight();
    void LightObjectEnable();
    void Spawning();
    void SmallEffects();
    void PlayWandSound();
    void PlayExplosionSound1();
    void PlayExplosionSound2();
    void DestroyEffect();
};
