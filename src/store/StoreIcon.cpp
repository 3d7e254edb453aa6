/*
 * Sets up a product picture's sprites, quantity, sparkles and scale. SetQuantity reads two_in_one
 * and SetSparks reads both offer flags, so the flags must be set before those calls.
 */
#include "store/StoreIcon.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void StoreIcon::SetSprite(const std::string& sprite) {
    if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}

void StoreIcon::SetBackSprite(const std::string& sprite) {
    if (SpriteRenderer* bg = background.get()) {
        bg->sprite = sprite;
        bg->SetEnabled(!sprite.empty());
    }
}

void StoreIcon::SetQuantity(int quantity) {
    // A two-in-one offer shows the doubled count: 5 becomes 10, which also drops the font from 60
    // to 50.
    const int n = two_in_one ? quantity * 2 : quantity;
    GameObject* q = gameObject()->FindChild("quantity");
    TextMesh* t = q ? q->GetComponent<TextMesh>() : nullptr;
    if (!t) return;
    t->text = std::to_string(n);
    t->fontSize = n > 9 ? 50 : 60;
}

void StoreIcon::SetSparks() {
    if (GameObject* s = gameObject()->FindChild("sparkles")) s->SetActive(sale || two_in_one);
}

void StoreIcon::Place(const char* child, float scale, Vector3 at) {
    if (GameObject* c = gameObject()->FindChild(child)) {
        c->transform()->localScale = {scale, scale, scale};
        c->transform()->localPosition = at;
    }
}

void StoreIcon::SetDustScale() {
    transform()->localScale = {1, 1, 1};
    Place("quantity", 0.7f, {0, -0.6f, -2});
    Place("Circle", 0.3f, {0, -0.7f, -1.5f});
}

void StoreIcon::SetMoneyScale() {
    transform()->localScale = {0.5f, 0.5f, 0.5f};
    // The child scales are double those in SetDustScale because the parent is halved here: 1.4 *
    // 0.5 gives the same overall 0.7.
    Place("quantity", 1.4f, {0, -0.6f, -2});
    Place("Circle", 0.6f, {0, -0.8f, -1.5f});
}
