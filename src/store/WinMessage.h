#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class FillPie;
class GameObject;
class TextMesh;

// The wheel's prize panel: the won prize's image flies in from its slice and the panel's
// parts fade in around it.
class WinMessage : public Behaviour {
public:
    std::vector<Ref<GameObject>> allComponents;
    Ref<GameObject> icon;
    Ref<GameObject> icon2;
    Ref<TextMesh> message;

    WinMessage() = default;
    WinMessage(const WinMessage&) = delete;

    void Start() override;
    void FadeIn(FillPie* pie);
    void FadeOut() {}
};
