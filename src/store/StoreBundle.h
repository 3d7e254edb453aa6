#pragma once
#include <array>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "store/PurchaseConsumer.h"

class GameObject;
class StoreButton;
class TextMesh;

// A bundle slot: a title, a buy button and the pictures of the bundle's items with counts.
class StoreBundle : public Behaviour {
public:
    Ref<StoreButton> button;
    Ref<TextMesh> title;
    std::vector<Ref<GameObject>> icons;     // item places; each has "quantity" and "back"
    std::array<std::string, 7> item_icons;
    InAppPurchase::Product product = InAppPurchase::Product::invalid;

    std::string GetItemIcon(PurchaseConsumer::GameItem item) const;
    static bool HasItemBackIcon(PurchaseConsumer::GameItem item);
    void SetIcons(const PurchaseConsumer::Product2GameItems& row);
    void OnDestroy() override { item_icons = {}; }
};
