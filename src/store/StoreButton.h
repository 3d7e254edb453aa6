#pragma once
#include <string>
#include "engine/Object.h"
#include "store/InAppPurchase.h"
#include "ui/buttons/UITextButton.h"

class GameObject;
class SpriteRenderer;

// The buy button of a store slot: price, badges, the fairy-dust bag, and the store's one buy
// road: dust-priced products are granted and paid at once, others go to the back end.
class StoreButton : public UITextButton {
public:
    InAppPurchase::Product product = InAppPurchase::Product::invalid;
    Ref<SpriteRenderer> dust_bag;
    Ref<GameObject> fx;

    void SetSale(const std::string& value);
    void SetValue(const std::string& value);
    void SetPopular(bool popular);
    void SetTwoInOne(bool value);
    void SetProduct(InAppPurchase::Product p) { product = p; }
    // A sprite replaces the button's sprite; none tints it with the colour.
    void SetSprite(const std::string& sprite, const Color& c);

    void OnDown() override;
    void OnCancel() override;
    void OnPressed() override;
    void BuyProduct();

private:
    void SetBadge(const char* child, const std::string& text, bool shown);
    void Released();
};
