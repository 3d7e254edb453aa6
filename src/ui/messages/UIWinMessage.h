#pragma once
#include <string>
#include <vector>
#include "ui/windows/UIWindow.h"

class GameObject;
class ParticleSystem;
class TextMesh;

// The star-rated celebration banner after the bonus phase; its particles play only between
// the end of its fade-in and the start of its closing.
class UIWinMessage : public UIWindow {
public:
    Ref<TextMesh> messageText;
    float duration = 2.5f;
    std::vector<Ref<ParticleSystem>> win_particles;   // found on first use
    Ref<GameObject> evolution;

    void Start() override;
    void SetText(const std::string& text);
    void StopParticles();
    void ActivateParticles();

private:
    void CollectParticles();
    bool particlesCollected_ = false;
};
