/*
 * Shows one kind of marker at a time and makes it pulse. The setters go through SetFlags, which
 * stores the five flags and has InitVisuals switch the renderers to match; Update then moves,
 * scales and fades the markers while a flag is on. Awake has to find the children before Start can
 * hide them.
 */
#include "board/look/SelectionHint.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Switches the renderer, not the object, so a hidden marker can still be posed and tinted.
void ShowMarker(GameObject* go, bool shown) {
    if (!go) return;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->SetEnabled(shown);
}

void TintMarker(GameObject* go, float alpha) {
    if (!go) return;
    if (auto* sr = go->GetComponent<SpriteRenderer>())
        if (Material* m = sr->material()) m->SetColor(Color(1, 1, 1, alpha));
}

Ref<GameObject> ChildNamed(GameObject* root, const char* name) {
    return Ref<GameObject>(root ? root->FindChild(name) : nullptr);
}
}  // namespace

void SelectionHint::Awake() {
    GameObject* root = gameObject();
    for (size_t i = 0; i < arrowMarkers.size(); ++i) arrowMarkers[i] = ChildNamed(root, kArrowNames[i]);
    circleMarkers = ChildNamed(root, kCircleName);
    heartMarkers = ChildNamed(root, kHeartName);
    coatOfArmsMarkers = ChildNamed(root, kCoatName);
}

void SelectionHint::Start() { SetDisabled(); }

void SelectionHint::SetFlags(bool h, bool v, bool c, bool he, bool co) {
    horizontal = h;
    vertical = v;
    circle = c;
    heart = he;
    coat = co;
    InitVisuals();
}

void SelectionHint::SetDisabled() { SetFlags(false, false, false, false, false); }
// The arguments swap places here: SetFlags takes horizontal first.
void SelectionHint::SetLine(bool v, bool h) { SetFlags(h, v, false, false, false); }
void SelectionHint::SetCircle() { SetFlags(false, false, true, false, false); }
void SelectionHint::SetHeart() { SetFlags(false, false, false, true, false); }
void SelectionHint::SetCoatOfArms() { SetFlags(false, false, false, false, true); }

void SelectionHint::InitVisuals() {
    ShowMarker(arrowMarkers[0].get(), horizontal);
    ShowMarker(arrowMarkers[1].get(), horizontal);
    ShowMarker(arrowMarkers[2].get(), vertical);
    ShowMarker(arrowMarkers[3].get(), vertical);
    ShowMarker(circleMarkers.get(), circle);
    ShowMarker(heartMarkers.get(), heart);
    ShowMarker(coatOfArmsMarkers.get(), coat);
}

void SelectionHint::Update() {
    // With nothing shown the markers keep their last pose and the clock stands still.
    if (!AnyShown()) return;
    t += Time::deltaTime;
    // Swings between 1.5 and 2.5 about every 2.1 seconds; it is the arrows' distance from the
    // centre and, times 0.7, the other markers' scale, 1.05 to 1.75.
    float b = 2 + 0.5f * std::sin(3 * t);
    // Must keep the order of kArrowNames, or an arrow would sit on the wrong side.
    const Vector3 arrowPos[4] = {Vector3(-b, 0, -2.1f), Vector3(b, 0, -2.1f), Vector3(0, -b, -2.1f), Vector3(0, b, -2.1f)};
    for (size_t i = 0; i < arrowMarkers.size(); ++i)
        if (GameObject* a = arrowMarkers[i].get()) a->transform()->localPosition = arrowPos[i];
    Vector3 s(0.7f * b, 0.7f * b, 0.7f * b);
    for (GameObject* m : {circleMarkers.get(), heartMarkers.get(), coatOfArmsMarkers.get()})
        if (m) m->transform()->localScale = s;
    // The negated sine runs against b, so a marker is faintest, 0.6, at its widest and opaque at
    // its narrowest.
    float v = 0.8f + 0.2f * std::sin(-3 * t);
    for (auto& a : arrowMarkers) TintMarker(a.get(), v);
    for (GameObject* m : {circleMarkers.get(), heartMarkers.get(), coatOfArmsMarkers.get()}) TintMarker(m, v);
}
