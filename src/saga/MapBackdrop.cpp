/*
 * Keeps a set of scenery objects in step with the ground renderer by comparing states each frame.
 * Refresh rebuilds the pieces when the sprite name changes, copies the renderer's visibility to
 * their holder and applies the dimming when it switches. The pieces' undimmed colours are kept in
 * child order, and ApplyDim depends on that order.
 */
#include "saga/MapBackdrop.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/MapScenery.h"

void MapBackdrop::Start() { Refresh(); }

void MapBackdrop::LateUpdate() { Refresh(); }

int MapBackdrop::PieceCount() const {
    GameObject* h = holder_.get();
    return h ? h->transform()->childCount() : 0;
}

void MapBackdrop::Refresh() {
    SpriteRenderer* ground = GetComponent<SpriteRenderer>();
    if (!ground) return;
    // The built_ flag forces the first build even if the ground's sprite name equals the initial
    // shown_.
    if (!built_ || ground->sprite != shown_) Rebuild(ground->sprite);
    if (GameObject* h = holder_.get()) {
        bool visible = ground->enabled();
        if (h->activeSelf() != visible) h->SetActive(visible);
    }
    float effect = ground->HasMaterial() ? ground->sharedMaterial->GetFloat("_EffectAmount") : 0;
    // Dimming is either on or off: an amount of 0.7 gives 1, while 0.5 gives 0.
    float dim = effect > 0.5f ? 1.0f : 0.0f;
    if (dim != dim_) ApplyDim(dim);
}

void MapBackdrop::Rebuild(const std::string& sprite) {
    built_ = true;
    shown_ = sprite;
    if (GameObject* old = holder_.get()) {
        // Hidden at once so that old and new scenery are not drawn together until the old one is
        // destroyed.
        old->SetActive(false);
        Destroy(old);
    }
    baseColors_.clear();
    GameObject* h = GameObject::Create("Scenery", transform());
    holder_ = h;
    SpriteRenderer* ground = GetComponent<SpriteRenderer>();
    for (const SceneryPiece& p : MapScenery::PiecesFor(sprite)) {
        GameObject* g = GameObject::Create("Piece", h->transform());
        g->transform()->localPosition = p.position;
        g->transform()->localScale = {p.scale.x, p.scale.y, 1};
        g->transform()->localEulerAngles = {0, 0, p.rotation};
        auto* r = g->AddComponent<SpriteRenderer>(p.sprite);
        r->color = p.color;
        r->sortingOrder = p.order;
        if (ground) r->sortingLayerName = ground->sortingLayerName;
        baseColors_.push_back(p.color);
    }
    // New pieces start in full colour, and Refresh calls ApplyDim just on a change, so the current
    // dimming must be applied again here.
    float keep = dim_;
    dim_ = -1;
    ApplyDim(keep < 0 ? 0 : keep);
}

void MapBackdrop::ApplyDim(float dim) {
    dim_ = dim;
    // A dim of 1 gives the factor 0.55 and a dim of 0 gives 1.
    const float f = 1 - (1 - kDimmed) * dim;
    if (SpriteRenderer* ground = GetComponent<SpriteRenderer>()) ground->color = Color(f, f, f, ground->color.a);
    GameObject* h = holder_.get();
    if (!h) return;
    int i = 0;
    for (Transform* child : h->transform()->children()) {
        if (i >= static_cast<int>(baseColors_.size())) break;
        if (auto* r = child->gameObject()->GetComponent<SpriteRenderer>()) {
            // Scaling starts from the stored colour, not the current one, so repeated dimming
            // never darkens further and undimming restores the original exactly. Alpha is left
            // alone.
            const Color& c = baseColors_[i];
            r->color = Color(c.r * f, c.g * f, c.b * f, c.a);
        }
        // Advances even for a child without a renderer, so colours stay matched to their pieces.
        ++i;
    }
}
