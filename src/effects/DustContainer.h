#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class TextMesh;

// The fairy-dust counter under the dust button: follows the player's balance, either at once
// (`sync`) or counting toward it in ten steps while the bag bumps with each rise.
class DustContainer : public Behaviour {
public:
    float dust = 0;
    Ref<TextMesh> text;
    Ref<GameObject> button;
    Ref<GameObject> bag;
    bool sync = true;
    float delay = 4;
    float button_scale = 1;
    float bag_scale = 1;
    float targetScale = 1;
    float timer = 0;
    float updateInterval = 0.2f;
    float dustToAdd = 0;
    float dustPerStep = 0;

    DustContainer() = default;
    DustContainer(const DustContainer&) = default;
    COMPONENT_CLONE(DustContainer)

    void Start() override;
    void Update() override;

    // Adds the tutorial look to the widget's object: an arrow under the counter pointing up at
    // it, a glow behind it and a pulsing animator, all off until ActivateTutorial.
    static void BuildTutorialLook(GameObject* widget);

    void ActivateTutorial();
    void StopTutorial();
    void ResetTargetScale() { targetScale = bag_scale; }

private:
    void Show(float value);
};
