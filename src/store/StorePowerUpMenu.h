#pragma once
#include <array>
#include <string>
#include <vector>
#include "engine/Object.h"
#include "play/Powerup.h"
#include "store/StoreTables.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class StoreButton;
class StoreIcon;
class TextMesh;
class Transform;

// The small store of one power-up, opened in a level when the player taps a power-up of which
// none is owned: its description and the catalogue's packs of it marked "ingame". It closes
// by itself as soon as one is owned.
class StorePowerUpMenu : public UIInteractiveWindow {
public:
    using Product = InAppPurchase::Product;

    std::vector<Ref<StoreButton>> store_buttons;
    std::vector<Ref<StoreIcon>> store_icons;
    Ref<TextMesh> description_text;
    std::array<std::string, 7> productIcons;
    std::string back_icon;
    Ref<GameObject> dustEffect1, dustEffect2, dustEffect3;

    StoreTables tables;
    Powerup::Types powerupId = Powerup::Types::Count;
    Ref<GameObject> dustCounter;
    bool tutorial = false;
    int must_have_dust = 0;
    // No opener sets one: the awaited dust buys nothing unless a caller names a product.
    Product must_have_product = Product::invalid;

    void Awake() override;
    void Update() override;
    void Close() override;
    void ScaleToScreen() override;
    void OnDestroy() override;

    void SetPowerup(Powerup::Types id);
    static int GetPowerUpTab(Powerup::Types type);
    static std::string GetPowerupDescription(Powerup::Types type);
    bool IsAvailable(Product product) const;
    std::string GetProductIcon(Product product) const;
    std::string GetBackProductIcon(Product product) const;
    void MoveEffect(Transform* start, Transform* end);
    // Products shown by the last SetPowerup, in slot order.
    std::vector<Product> ShownProducts() const;
};
