/*
 * Runs the win banner's timeline: Start silences the effects, ActivateParticles starts them when
 * the fade-in ends, and they stop after the duration, when closing is due. StopParticles also
 * gathers the list that ActivateParticles walks, so it has to run first.
 */
#include "ui/messages/UIWinMessage.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "ui/messages/BannerFit.h"

void UIWinMessage::SetText(const std::string& text) {
    FitBannerToText(gameObject(), messageText.get(), evolution.get(), text, kLevelEndBannerFactors);
}

void UIWinMessage::Start() {
    UIWindow::Start();
    StopParticles();
    Invoke([this] { ActivateParticles(); }, transitionInTime, "ActivateParticles");
    Invoke([this] { StopParticles(); }, duration + transitionInTime, "StopParticles");
    Invoke([this] { StartClosing(); }, duration + transitionInTime, "StartClosing");
}

// Searches active objects only, and just once: StopParticles then switches these objects off, so a
// later search would miss them. The flag also spares a banner without particles a repeated search.
void UIWinMessage::CollectParticles() {
    if (particlesCollected_) return;
    particlesCollected_ = true;
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) win_particles.emplace_back(ps);
}

void UIWinMessage::StopParticles() {
    for (Animator* a : gameObject()->GetComponentsInChildren<Animator>(true)) a->SetEnabled(false);
    CollectParticles();
    for (auto& ps : win_particles) {
        if (!ps) continue;
        ps->gameObject()->SetActive(false);
        ps->emissionEnabled = false;
        ps->Stop();
    }
}

void UIWinMessage::ActivateParticles() {
    for (Animator* a : gameObject()->GetComponentsInChildren<Animator>(true)) a->SetEnabled(true);
    for (auto& ps : win_particles) {
        if (!ps) continue;
        ps->gameObject()->SetActive(true);
        ps->emissionEnabled = true;
        ps->Play();
    }
}
