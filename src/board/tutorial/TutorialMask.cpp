/*
 * Darkens the screen and leaves openings around chosen objects. Fading in or out stores one alpha
 * and passes it to the dim sprite and to the masks of the holes, while adding and removing holes
 * only edits the list. The drawing follows in each LateUpdate, which fits the dim to the screen
 * and then, if there are openings, replaces it with rectangles laid around them. Holes and pieces
 * are held by references that may have gone null, so they are checked at each use.
 */
#include "board/tutorial/TutorialMask.h"
#include <algorithm>
#include <cmath>
#include "board/tutorial/TutorialMaskHole.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Sets the colour on the materials of the object and its children, inactive ones included. The
// tint stays white, so only the opacity changes.
void TintMask(GameObject* go, float alpha) {
    if (!go) return;
    for (SpriteRenderer* sr : go->GetComponentsInChildren<SpriteRenderer>(true))
        if (Material* m = sr->material()) m->SetColor(Color(1, 1, 1, alpha));
}

// Colours an object that may be switched off: switched on for the change and off again.
void TintMaybeInactive(GameObject* go, float alpha) {
    if (!go) return;
    bool was = go->activeSelf();
    if (!was) go->SetActive(true);
    TintMask(go, alpha);
    if (!was) go->SetActive(false);
}
}  // namespace

void TutorialMask::Awake() {
    isActive = false;
    alpha_ = 0;
    if (GameObject* d = dimMask.get()) {
        TintMask(d, 0);
        d->SetActive(false);
    }
}

void TutorialMask::OnDestroy() {
    RemoveAllHoles();
    isActive = false;
}

// The alpha is also stored because LayPieces gives it to the pieces each frame; at 0 it collects
// no openings and turns the pieces off.
void TutorialMask::SetDimColor(float alpha) {
    alpha_ = alpha;
    if (GameObject* d = dimMask.get()) TintMask(d, alpha);
    for (const auto& h : holes)
        if (TutorialMaskHole* hole = h.get()) TintMaybeInactive(hole->mask.get(), alpha);
}

void TutorialMask::Activate(GameObject* object, bool square, float alpha, float z) {
    // Cleared first because FadeIn returns at once on an active mask. The new hole therefore
    // starts at alpha 0 and gets its real alpha from FadeIn, along with the others.
    isActive = false;
    AddHole(object, square, z, alpha);
    FadeIn(alpha);
}

// The change is immediate, not gradual. Nothing happens while the mask is already active or
// frozen.
void TutorialMask::FadeIn(float alpha) {
    if (isActive || freeze) return;
    if (GameObject* d = dimMask.get()) d->SetActive(true);
    SetDimColor(alpha);
    isActive = true;
}

// The duration is ignored and the alpha drops to 0 at once. The dim object stays active and the
// holes stay in the list, so a later FadeIn shows them again unless they are removed.
void TutorialMask::FadeOut(float) {
    if (!isActive || freeze) return;
    SetDimColor(0);
    isActive = false;
}

// Keeps one hole per object: a repeated call only moves the existing hole and tints it again,
// ignoring the square flag. A z of 0 means "leave the depth alone", so it can't be used to ask for
// depth 0.
void TutorialMask::AddHole(GameObject* object, bool square, float z, float alpha) {
    if (!object) return;
    float maskAlpha = isActive ? alpha : 0;
    for (const auto& ref : holes) {
        TutorialMaskHole* h = ref.get();
        if (!h || h->maskedObject.get() != object) continue;
        if (z != 0) {
            Vector3 p = h->transform()->position();
            h->transform()->SetPosition(Vector3(p.x, p.y, z));
        }
        if (GameObject* m = h->mask.get()) TintMaybeInactive(m, maskAlpha);
        return;
    }
    GameObject* go = holePrefab.empty() ? nullptr : Instantiate(holePrefab, Vector3(0, 0, -1), Vector3(0, 0, 0));
    TutorialMaskHole* h = go ? go->GetComponent<TutorialMaskHole>() : nullptr;
    if (!h) {
        // An instance without the hole component is of no use here and would otherwise stay in the
        // scene.
        if (go) Destroy(go);
        return;
    }
    // The comparison is exact, which works because a float holds 0.75 without rounding; any other
    // alpha gets the 1.55 scale.
    if (alpha != 0.75f) h->hole_scale = 1.55f;
    h->SetMaskedObject(object);
    if (z != 0) {
        Vector3 p = h->transform()->position();
        h->transform()->SetPosition(Vector3(p.x, p.y, z));
    }
    if (square) {
        if (GameObject* m = h->mask.get()) Destroy(m);
        // Cleared so that the tinting below and later SetDimColor calls skip the mask being
        // destroyed.
        h->mask.reset();
        // A square opening (the board's) is a plain cut in the dim, drawn without a rim.
        if (GameObject* cut = h->hole.get())
            if (auto* rim = cut->GetComponent<SpriteRenderer>()) rim->SetEnabled(false);
    }
    if (GameObject* m = h->mask.get()) TintMaybeInactive(m, maskAlpha);
    holes.emplace_back(h);
}

void TutorialMask::RemoveHole(GameObject* object) {
    for (auto it = holes.begin(); it != holes.end(); ++it) {
        TutorialMaskHole* h = it->get();
        if (!h || h->maskedObject.get() != object) continue;
        // The object is fetched before the erase, which invalidates the iterator; the loop must
        // then end, and one match is enough since AddHole allows no duplicates.
        GameObject* go = h->gameObject();
        holes.erase(it);
        Destroy(go);
        return;
    }
}

void TutorialMask::RemoveAllHoles() {
    while (!holes.empty()) {
        Ref<TutorialMaskHole> first = holes.front();
        // Each entry leaves the list before its object is destroyed, and null entries are erased
        // too, so the loop always ends.
        holes.erase(holes.begin());
        if (TutorialMaskHole* h = first.get()) Destroy(h->gameObject());
    }
}

void TutorialMask::ScaleToScreen(bool force) {
    int sw = Screen::width(), sh = Screen::height();
    if (!force && sw == oldScreenWidth && sh == oldScreenHeight) return;
    GameObject* d = dimMask.get();
    Camera* cam = Camera::main();
    if (d && cam && sh > 0) {
        bool was = d->activeSelf();
        if (!was) d->SetActive(true);
        // Back to scale 1 first, so the bounds below measure the unscaled sprite and not the
        // result of the previous fit.
        d->transform()->localScale = Vector3(1, 1, 1);
        if (auto* sr = d->GetComponent<SpriteRenderer>()) {
            Vector3 size = sr->bounds().size();
            float H = 2 * cam->orthographicSize;
            // The view's width follows from its height and the screen's shape: an orthographic
            // size of 5 on 1920 by 1080 gives H = 10 and Wv = 17.78, so a 2 by 2 sprite is scaled
            // by 8.89 and 5.
            float Wv = H / static_cast<float>(sh) * static_cast<float>(sw);
            if (size.x > 1e-5f && size.y > 1e-5f) d->transform()->localScale = Vector3(Wv / size.x, H / size.y, 1);
            Vector3 c = cam->transform()->position();
            Vector3 at = d->transform()->position();
            d->transform()->SetPosition(Vector3(c.x, c.y, at.z));
        }
        if (!was) d->SetActive(false);
    }
    oldScreenWidth = sw;
    oldScreenHeight = sh;
}

// ---- the dim around the openings ----

SpriteRenderer* TutorialMask::Piece(size_t i) {
    // The pool grows on demand and never shrinks. New pieces copy the sprite and sorting of the
    // dim, so they draw in its place, and get their own material to carry the alpha.
    while (pieces_.size() <= i) {
        GameObject* d = dimMask.get();
        auto* own = d ? d->GetComponent<SpriteRenderer>() : nullptr;
        GameObject* go = GameObject::Create("DimPiece", transform());
        auto* sr = go->AddComponent<SpriteRenderer>(own ? own->sprite : std::string());
        if (own) {
            sr->sortingOrder = own->sortingOrder;
            sr->sortingLayerName = own->sortingLayerName;
            sr->sharedMaterial = Material::Create("TutorialDim");
        }
        pieces_.emplace_back(sr);
    }
    return pieces_[i].get();
}

void TutorialMask::LateUpdate() {
    // The fit comes first because LayPieces takes the outer edges of its grid from the dim's
    // bounds.
    ScaleToScreen(false);
    LayPieces();
}

// The dim is one rectangle without openings; with openings it is cut into the rectangles of
// a grid through the openings' edges, leaving out the cells inside an opening.
void TutorialMask::LayPieces() {
    GameObject* d = dimMask.get();
    auto* dim = d ? d->GetComponent<SpriteRenderer>() : nullptr;
    std::vector<std::pair<Vector2, Vector2>> openings;
    if (dim && d->activeInHierarchy() && alpha_ > 0)
        for (const auto& ref : holes) {
            Vector2 lo, hi;
            if (TutorialMaskHole* h = ref.get(); h && h->Opening(lo, hi)) openings.emplace_back(lo, hi);
        }
    size_t used = 0;
    if (!openings.empty()) {
        Bounds b = dim->bounds();
        float x0 = b.min().x, y0 = b.min().y, x1 = b.max().x, y1 = b.max().y;
        std::vector<float> xs{x0, x1}, ys{y0, y1};
        for (auto& [lo, hi] : openings) {
            // Clamping keeps the pieces within the dim: an opening reaching past an edge puts its
            // line on that edge, and the empty strip this makes is skipped below.
            xs.push_back(std::clamp(lo.x, x0, x1));
            xs.push_back(std::clamp(hi.x, x0, x1));
            ys.push_back(std::clamp(lo.y, y0, y1));
            ys.push_back(std::clamp(hi.y, y0, y1));
        }
        // The grid's lines go to whole screen pixels, so neighbouring pieces share their edge
        // exactly once drawn and no seam shows between them.
        if (Camera* cam = Camera::main()) {
            const float z = d->transform()->position().z;
            for (float& x : xs) {
                Vector3 sp = cam->WorldToScreenPoint(Vector3(x, y0, z));
                x = cam->ScreenToWorldPoint(Vector3(std::round(sp.x), sp.y, sp.z)).x;
            }
            for (float& y : ys) {
                Vector3 sp = cam->WorldToScreenPoint(Vector3(x0, y, z));
                y = cam->ScreenToWorldPoint(Vector3(sp.x, std::round(sp.y), sp.z)).y;
            }
        }
        // Neighbouring values now bound the columns and rows. A dim of 0..10 by 0..6 with an
        // opening at 4..6 by 2..3 gives xs 0, 4, 6, 10 and ys 0, 2, 3, 6: nine cells, of which the
        // middle one is left out and eight are drawn.
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        Vector2 spriteSize = SpriteLibrary::Size(dim->sprite);
        float z = d->transform()->position().z;
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            for (size_t j = 0; j + 1 < ys.size(); ++j) {
                float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
                // Coinciding lines, from clamped or aligned openings, give cells with no area.
                if (w < 1e-4f || h < 1e-4f) continue;
                Vector2 c((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
                bool inside = false;
                // The centre is enough to decide: the grid has a line at every opening edge, so no
                // cell straddles one beyond the pixel rounding. Overlapping openings work too, as
                // being inside one of them suffices.
                for (auto& [lo, hi] : openings) inside = inside || (c.x > lo.x && c.x < hi.x && c.y > lo.y && c.y < hi.y);
                if (inside) continue;
                SpriteRenderer* p = Piece(used++);
                if (!p) continue;
                Transform* t = p->transform();
                t->SetPosition(Vector3(c.x, c.y, z));
                // Pieces are children of the mask, so its scale is divided out to keep w and h in
                // world units: w = 4 with a sprite 2 wide under a parent scale of 0.5 needs a
                // local scale of 4.
                Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3(1, 1, 1);
                t->localScale = Vector3(w / spriteSize.x / (parentScale.x != 0 ? parentScale.x : 1),
                                        h / spriteSize.y / (parentScale.y != 0 ? parentScale.y : 1), 1);
                if (Material* m = p->material()) m->SetColor(Color(1, 1, 1, alpha_));
                p->SetEnabled(true);
            }
    }
    // Either the whole dim or the pieces are drawn; both together would cover the openings. Only
    // the renderer is switched, so the activeInHierarchy test above still passes on the next
    // frame.
    if (dim) dim->SetEnabled(openings.empty());
    // Pieces left from a frame that needed more are hidden but kept for reuse.
    for (size_t i = used; i < pieces_.size(); ++i)
        if (SpriteRenderer* p = pieces_[i].get()) p->SetEnabled(false);
}
