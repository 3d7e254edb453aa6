#pragma once
#include <string>
#include <vector>
#include "engine/Object.h"
#include "engine/Routine.h"
#include "store/InAppPurchase.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class TextMesh;
class UITextButton;

// A lives refill for fairy dust, sold outside the store window. Both its buttons buy.
class BuyLifes : public UIInteractiveWindow {
public:
    Ref<TextMesh> livesText;   // the child "BuyMore"
    Ref<UITextButton> yesButton, powerButton, playVideoButton;
    Ref<GameObject> livesIcon;
    int dust_needed = 0;
    InAppPurchase::Product product = InAppPurchase::Product::livesSmall;
    bool store_opened = false;
    Ref<GameObject> dustCounter;   // set by the opener
    bool fetchingProductList = false;

    void Start() override;
    void Update() override;
    // Pays the pack from the fairy dust (a pack without a dust price goes to the store back
    // end); closes at once once bought.
    void BuyLives();
    // The end of a watched video: a free life. No video service exists, so nothing calls it.
    void OnVideoFinished();

private:
    void RefreshLivesText();
    void UpdateVideoDay();
    Routine FetchProductList();
};

// One free life, granted by its button, once.
class ClaimLife : public UIInteractiveWindow {
public:
    Ref<TextMesh> title;

    void Start() override;
    void OnDefaultButtonPressed() override;

private:
    bool claimed_ = false;
};

// A starter pack of 3 or 4 items at a money price, with a countdown to the sale's end.
class DynamicSale : public UIInteractiveWindow {
public:
    Ref<TextMesh> topMessage, topMessageBis, bottomMessage, newPriceText, oldPriceText, saleText;
    Ref<TextMesh> timerMessage;
    std::vector<Ref<GameObject>> itemGroups;   // rows for 3 items (0) and 4 items (1)
    Ref<GameObject> spritesContainer;          // pictures named after the game items
    bool defaultButtonActive = true;
    int activeGroup = -1;

    void Start() override;
    void Update() override;
    void OnDefaultButtonPressed() override;
    void ScaleToScreen() override;

    // The pack on sale: the sale's stage + 37; invalid for a stage outside the table.
    static InAppPurchase::Product SaleProduct();
    // The crossed-out former price of a pack sold for `formatted` (plain amount `plain`).
    static std::string OldPrice(const std::string& formatted, const std::string& plain, int stage);
    // Whole hours, minutes and seconds of the time left, each at least two digits.
    static std::string TimerText(float hours);

private:
    void SetActiveGroup(int group);
    void FillRows(InAppPurchase::Product product);
};

// Asks to confirm buying a product.
class PurchaseItem : public UIInteractiveWindow {
public:
    Ref<TextMesh> titleText, sureText, priceText;

    void SetProduct(InAppPurchase::Product product);
    // The heading key of a product's family; "" for products outside the families.
    static std::string FamilyKey(InAppPurchase::Product product);
};

// Says that the fairy dust is short of a price and offers the store.
class PurchaseDust : public UIInteractiveWindow {
public:
    Ref<TextMesh> titleText, sureText, buttonText;

    void Awake() override;
    void Update() override;
    void SetPrice(int price);
};

// The templates of these windows (with the store's content).
void RegisterPurchaseWindowTemplates();
