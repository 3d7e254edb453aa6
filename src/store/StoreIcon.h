/*
 * Keeps two offer flags beside the picture's drawing methods; setting a flag redraws nothing, so
 * the quantity and sparkles must be set afterwards.
 */
#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class SpriteRenderer;

// The picture of one store product with its quantity and sparkles.
class StoreIcon : public Behaviour {
public:
    bool sale = false;
    bool two_in_one = false;
    Ref<SpriteRenderer> background;

    void SetSprite(const std::string& sprite);
    void SetBackSprite(const std::string& sprite);
    // Non-empty text counts as a sale; the text itself is not kept.
    void SetSale(const std::string& value) { sale = !value.empty(); }
    void SetTwoInOne(bool flag) { two_in_one = flag; }
    void SetQuantity(int quantity);
    void SetSparks();
    void SetDustScale();
    void SetMoneyScale();

private:
    void Place(const char* child, float scale, Vector3 at);
};
