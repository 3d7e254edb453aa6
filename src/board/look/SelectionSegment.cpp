/*
 * Caches the line renderer in Awake and drives it from then on: callers place its two ends and
 * tint it, a mode picks width and flow speed, and Update scrolls the texture offset. The fields
 * with a leading underscore hold the current mode's values, the plain ones the base they come
 * from.
 */
#include "board/look/SelectionSegment.h"
#include "app/fx/ObjectPoolManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"

void SelectionSegment::Awake() {
    lr = Ref<LineRenderer>(GetComponent<LineRenderer>());
    SetModeNormal();
}

void SelectionSegment::ApplyWidth(float w) {
    if (LineRenderer* l = lr.get()) {
        l->startWidth = w;
        l->endWidth = w;
    }
}

void SelectionSegment::SetPoints(const Vector3& start, const Vector3& end) {
    if (LineRenderer* l = lr.get()) l->SetPositions({start, end});
}

void SelectionSegment::SetColor(const std::string& texture) {
    // Kept even without a line renderer. A name the sprite library does not know leaves the
    // earlier tint in place.
    mainTex = texture;
    LineRenderer* l = lr.get();
    if (!l) return;
    if (const SpriteDesc* d = SpriteLibrary::Find(texture)) {
        l->startColor = d->fill;
        l->endColor = d->fill;
    }
}

void SelectionSegment::SetModeNormal() {
    _lineWidth = lineWidth;
    _speedX = speedX;
    _speedY = speedY;
    ApplyWidth(lineWidth);
}

// Worked out from the base values, not the current ones, so repeated calls do not add up: the
// default speedX of 1.6 gives 3.2 here and 0.8 in SetModeThin.
void SelectionSegment::SetModeDouble() {
    _lineWidth = lineWidth * 1.2f;
    _speedX = speedX * 2;
    _speedY = speedY * 2;
    ApplyWidth(_lineWidth);
}

void SelectionSegment::SetModeThin() {
    _lineWidth = lineWidth * 0.5f;
    _speedX = speedX * 0.5f;
    _speedY = speedY * 0.5f;
    ApplyWidth(_lineWidth);
}

void SelectionSegment::Update() {
    offset += Vector2(_speedX, _speedY) * Time::deltaTime;
    if (LineRenderer* l = lr.get())
        if (Material* m = l->material()) m->SetVector("_MainTex_Offset", Vector4(offset.x, offset.y));
}

void SelectionSegment::DelayedDestroy() {
    if (ParticleSystem* p = selectionParticles.get()) p->emissionEnabled = false;
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Destroy(PoolId::SelectionSegment, gameObject());
}
