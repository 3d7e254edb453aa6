#pragma once
#include "engine/Object.h"
#include "store/PromoManager.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class TextMesh;
class UITextButton;

// The offer window of one promotion of a content unlock: the companion (Promo), the second
// saga (TheBallSale) or the endless map (EndlessSagaSale). Buying follows the store's two
// roads and closes the window at once, whatever the outcome.
class PromoSaleWindow : public UIInteractiveWindow {
public:
    PromoEntry promo;
    // subtitle2: the second saga's second line, the companion's power-up line.
    Ref<TextMesh> sale, title, subtitle, subtitle2, description, free;
    Ref<UITextButton> buyButton;
    Ref<GameObject> sale1, sale2, saleBanner;

    void Init(const PromoEntry& entry);
    void Start() override;
    void ScaleToScreen() override;
    void BuyProduct();
    // The purchase itself; the message key it showed.
    static const char* BuyProduct(const PromoEntry& entry);

protected:
    virtual void SetTexts() = 0;
    virtual void SetSaleLook(bool money);
};

class Promo : public PromoSaleWindow {
protected:
    void SetTexts() override;
    void SetSaleLook(bool money) override;
};

class TheBallSale : public PromoSaleWindow {
protected:
    void SetTexts() override;
};

class EndlessSagaSale : public PromoSaleWindow {
protected:
    void SetTexts() override;
};
