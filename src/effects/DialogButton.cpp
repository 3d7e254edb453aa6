/*
 * Sets a button's label and answers a tap by tinting its sprite grey for half a second through a
 * routine.
 */
#include "effects/DialogButton.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

// Does nothing when the child or its TextMesh is missing.
void DialogButton::SetText(const std::string& text) {
    if (GameObject* child = gameObject()->FindChild("Text"))
        if (auto* mesh = child->GetComponent<TextMesh>()) mesh->text = text;
}

void DialogButton::Tint(const Color& c) {
    if (auto* sprite = GetComponent<SpriteRenderer>())
        if (Material* m = sprite->material()) m->SetColor(c);
}

void DialogButton::OnTapped() { StartRoutine(UdpateTappedVisual(), "UdpateTappedVisual"); }

Routine DialogButton::UdpateTappedVisual() {
    Tint(Color(0.5f, 0.5f, 0.5f, 1));
    co_await Seconds(0.5);
    // Goes to plain white, not to the colour before the tap.
    Tint(Color::white());
}
