#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class SpriteRenderer;
class TutorialMaskHole;

// The dimming overlay of tutorials and power-ups: a full-screen dim surface with openings
// that frame chosen objects. It only draws; it takes no input.
class TutorialMask : public Behaviour {
public:
    Ref<GameObject> dimMask;
    std::string holePrefab;
    // While set, fading in and out does nothing (the overlay is being rebuilt).
    bool freeze = false;
    std::vector<Ref<TutorialMaskHole>> holes;
    bool isActive = false;
    int oldScreenWidth = -1, oldScreenHeight = -1;

    TutorialMask() = default;
    COMPONENT_CLONE(TutorialMask)

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Activate(GameObject* object, bool square, float alpha, float z);
    void InActivate(float alpha) { FadeOut(alpha); }
    void FadeIn(float alpha);
    void FadeOut(float alpha);
    void AddHole(GameObject* object, bool square, float z, float alpha);
    void RemoveHole(GameObject* object);
    void RemoveAllHoles();
    void ScaleToScreen(bool force);

    // The dim's alpha now (0 while faded out).
    float Alpha() const { return alpha_; }

private:
    float alpha_ = 0;
    // The dim drawn around the openings, one rectangle a piece.
    std::vector<Ref<SpriteRenderer>> pieces_;
    void SetDimColor(float alpha);
    void LayPieces();
    SpriteRenderer* Piece(size_t i);
};
