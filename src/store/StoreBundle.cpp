/*
 * Fills one bundle slot with pictures and counts for the items in a product's row. SetIcons does
 * the layout: it resets the first two places, fills places in row order with the help of
 * GetItemIcon and HasItemBackIcon, then recentres a short row and hides the places left over.
 * Slots are refilled with other products, so the result must not depend on the previous fill.
 */
#include "store/StoreBundle.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using G = PurchaseConsumer::GameItem;

std::string StoreBundle::GetItemIcon(G item) const {
    switch (item) {
        case G::Live: return item_icons[0];
        case G::Move: return item_icons[1];
        case G::Time: return item_icons[2];
        case G::Butterfly: return item_icons[3];
        case G::Mibbet: case G::Wrenlyn: case G::Pimsy: case G::Teddy: return item_icons[4];
        case G::Wand: return item_icons[5];
        case G::TSY: return item_icons[6];
        default: return "";
    }
}

bool StoreBundle::HasItemBackIcon(G item) { return item == G::Butterfly || item == G::Wand; }

void StoreBundle::SetIcons(const PurchaseConsumer::Product2GameItems& row) {
    auto place = [this](size_t i) { return i < icons.size() ? icons[i].get() : nullptr; };
    // Undoes the shift a one- or two-item row makes below. The third place is not moved here, so
    // it needs no reset.
    if (GameObject* p = place(0)) p->transform()->localPosition = {-2.06f, -1.6f, -0.6f};
    if (GameObject* p = place(1)) p->transform()->localPosition = {-0.06f, -1.6f, -0.6f};
    size_t shown = 0;
    for (size_t j = 0; j < row.itemsCount.size(); ++j) {
        GameObject* p = place(j);
        if (!p) break;
        const auto& ic = row.itemsCount[j];
        p->SetActive(true);
        if (GameObject* q = p->FindChild("quantity"))
            if (TextMesh* t = q->GetComponent<TextMesh>()) t->text = std::to_string(ic.count);
        if (SpriteRenderer* sr = p->GetComponent<SpriteRenderer>()) sr->sprite = GetItemIcon(ic.item);
        if (GameObject* back = p->FindChild("back")) back->SetActive(HasItemBackIcon(ic.item));
        ++shown;
    }
    auto x = [&](size_t i) { return place(i) ? place(i)->transform()->localPosition.x : 0.0f; };
    auto setX = [&](size_t i, float v) {
        if (GameObject* p = place(i)) p->transform()->localPosition.x = v;
    };
    if (shown == 2) {
        // Two items sit midway between the three places: the first goes to (-2.06 + -0.06) / 2 =
        // -1.06. It must move before the second, whose old x it reads.
        setX(0, (x(0) + x(1)) / 2);
        setX(1, (x(1) + x(2)) / 2);
    } else if (shown == 1) {
        setX(0, x(1));
    }
    for (size_t i = row.itemsCount.size(); i < icons.size(); ++i)
        if (GameObject* p = place(i)) p->SetActive(false);
}
