/*
 * Sizes a banner to its message by comparing the text's bounds with those of the first sprite
 * found, the background plate. One resulting factor, weighted per kind of part, scales the sprites
 * and then either the evolution object or the active holiday's decorations. The text must be set
 * before measuring, and the decorations are fitted last because they need the plate's new size.
 */
#include "ui/messages/BannerFit.h"
#include <algorithm>
#include <cmath>
#include "app/config/HollidaysManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/UITree.h"
#include "ui/templates/HolidayDecorations.h"

namespace {
// A flat, unturned box in the local units of `t`.
Bounds InUnitsOf(const Transform* t, const Bounds& world) {
    const Vector3 scale = t->lossyScale();
    // A flattened axis would mean dividing by zero below, so an empty box is returned. Otherwise a
    // world extent of 3 at scale 1.5 becomes 2 local units.
    if (scale.x == 0 || scale.y == 0) return {};
    Bounds b;
    b.center = t->InverseTransformPoint(world.center);
    b.extents = {std::abs(world.extents.x / scale.x), std::abs(world.extents.y / scale.y), 0};
    return b;
}
}  // namespace

void FitBannerToText(GameObject* banner, TextMesh* messageText, GameObject* evolution, const std::string& text,
                     const BannerFactors& f) {
    if (!banner || !messageText) return;
    messageText->text = text;
    if (f.hideEvolutionFirst && evolution) evolution->SetActive(false);

    const HollidaysManager::Holliday* h = HollidaysManager::Instance()->GetFirstActiveHollyday();
    std::vector<GameObject*> decorators;
    if (h && !h->window_decorator_name.empty()) {
        decorators = FindAllNamed(banner, h->window_decorator_name);
        for (GameObject* d : decorators) d->SetActive(false);   // not part of the measure
    }

    SpriteRenderer* back = banner->GetComponentInChildren<SpriteRenderer>();
    if (!back) return;   // a banner template without a background cannot measure itself
    const Vector3 t = messageText->bounds().size();
    const Vector3 s = back->bounds().size();
    if (s.x <= 0 || s.y <= 0) return;
    // Text 6 wide on a plate 4 wide gives 6 / 8 = 0.75; text 1 high on a plate 2 high gives 0.25,
    // raised to 0.6. The larger, 0.75, is used for both axes, so the parts keep their proportions.
    const float rx = std::max(0.6f, t.x / (2 * s.x));
    const float ry = std::max(0.6f, t.y / (2 * s.y));
    const float m = std::max(rx, ry);

    for (SpriteRenderer* sr : banner->GetComponentsInChildren<SpriteRenderer>()) {
        Vector3& sc = sr->transform()->localScale;
        sc = {m * f.sprite, m * f.sprite, 1};
    }
    // The evolution object is shown only when no holiday is active; during a holiday the
    // decorations are shown instead.
    if (!h) {
        if (evolution) {
            evolution->SetActive(true);
            evolution->transform()->localScale = {m * f.evolution, m * f.evolution, 1};
        }
    } else {
        // Read again after the scaling above, since the earlier size is that of the plate before
        // it was resized.
        const Bounds plate = back->bounds();
        const Bounds words = messageText->bounds();
        for (GameObject* d : decorators) {
            d->SetActive(true);
            // The scale has to be set before the boxes are converted, because InUnitsOf divides by
            // it.
            d->transform()->localScale = {m * f.decorator, m * f.decorator, 1};
            // Its garland and ornaments on the grown plate's rim, clear of the text.
            HolidayDecorations::FitToPlate(d, InUnitsOf(d->transform(), plate), InUnitsOf(d->transform(), words));
        }
    }
}
