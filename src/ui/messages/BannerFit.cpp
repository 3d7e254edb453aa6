#include "ui/messages/BannerFit.h"
#include <algorithm>
#include "app/config/HollidaysManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/UITree.h"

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
    const float rx = std::max(0.6f, t.x / (2 * s.x));
    const float ry = std::max(0.6f, t.y / (2 * s.y));
    const float m = std::max(rx, ry);

    for (SpriteRenderer* sr : banner->GetComponentsInChildren<SpriteRenderer>()) {
        Vector3& sc = sr->transform()->localScale;
        sc = {m * f.sprite, m * f.sprite, 1};
    }
    if (!h) {
        if (evolution) {
            evolution->SetActive(true);
            evolution->transform()->localScale = {m * f.evolution, m * f.evolution, 1};
        }
    } else {
        for (GameObject* d : decorators) {
            d->SetActive(true);
            d->transform()->localScale = {m * f.decorator, m * f.decorator, 1};
        }
    }
}
