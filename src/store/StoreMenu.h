#pragma once
#include <array>
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/Powerup.h"
#include "store/StoreTables.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class StoreBundle;
class StoreButton;
class StoreIcon;
class TextMesh;
class UIDualStateButton;
class UITextButton;
class UIScrollView;

// The tabbed store: the catalogue's products tab by tab, bought through the slots' buy
// buttons; with the tab column, or in single-tab mode over a dimmed screen. Dust bursts fly
// to the opener's dust counter whenever the balance rises while it is on top.
class StoreMenu : public UIInteractiveWindow {
public:
    using Product = InAppPurchase::Product;
    static constexpr int NR_TABS = StoreTables::NR_TABS;
    enum Tab { TAB_BUNDLES, TAB_DUST, TAB_LIVES, TAB_MICE, TAB_WISH_MAGIC, TAB_BUTTERLY, TAB_MOVES, TAB_SUBMENU };
    enum SubmenuButton { BUTTON_MOVES, BUTTON_MICE, BUTTON_BUTTERFLIES, BUTTON_WANDS, BUTTON_HEARTS };

    // --- parts of the template ---
    std::array<Ref<UIDualStateButton>, NR_TABS> tab_buttons;
    std::vector<Ref<StoreButton>> store_buttons;
    std::vector<Ref<StoreIcon>> store_icons;
    Ref<GameObject> icons_root;
    std::vector<Ref<StoreBundle>> store_bundles;
    Ref<GameObject> submenu;
    std::array<Ref<UITextButton>, 5> submenu_buttons;
    Ref<TextMesh> store_text, short_title_text, short_description_text;
    std::array<std::string, 7> productIcons;
    std::array<std::string, 5> dustIcons;
    std::string back_icon;
    Ref<GameObject> upMask, downMask;
    // The bundles' list: its scroll indicators pulse while more bundles lie above or below.
    Ref<UIScrollView> bundleList;
    Ref<GameObject> dustEffect1, dustEffect2, dustEffect3;
    std::string changeEffect;   // template path of the small flash

    // --- state ---
    StoreTables tables;
    int current_tab = 0;
    bool hide_tabs = false;
    bool tutorial = false;
    int must_have_dust = 0;
    Product must_have_product = Product::invalid;
    bool close_on_enough_dust = false;
    Powerup::Types powerupId = Powerup::Types::Count;
    Ref<GameObject> dustCounter;
    int dust = 0;
    float x_tab_position = 0;
    bool showingTimedMessage = false;
    bool dust_added = false;
    bool scroll = false;
    std::vector<Vector3> bundles_pos;
    Vector3 lastTouchPos{0, 0, 0};
    float deltaY = 0;
    float dragSpeed = 1;
    std::array<std::string, NR_TABS> tab_short_titles, tab_short_descriptions;

    void Awake() override;
    void Update() override;
    void Close() override;
    void ScaleToScreen() override;
    void OnDestroy() override;

    void SetTab(int tab);
    void SwitchTab(int tab);
    void HideTabs();
    static int GetPowerUpTab(Powerup::Types type);
    void SetLayer(const std::string& layer);
    void SetTutorial();
    void SetVisible();
    void AddTutorialDust();
    void MoveEffect(Transform* start, Transform* end, bool message);

    bool IsAvailable(Product product) const;
    std::string GetProductIcon(Product product) const;
    std::string GetBackProductIcon(Product product) const;
    std::string GetProductName(Product product) const;
    bool IsTabChanging() const { return changing_; }

private:
    void InitTabs();
    bool SetBundles(const std::vector<Product>& list);
    void SetSubmenu();
    void UpdateScroll();
    // Bundles scrolled out of the panel's band are not drawn and take no taps.
    void ClipBundles();
    void SyncBundleList();
    Routine ChangeTab(int tab);
    Routine BuyStuff(GameObject* icon, std::function<void(Vector3)> act);
    GameObject* FreeEffect() const;
    void FadeParts(float from, float to);
    void SpawnSmallFlash(Vector3 position);
    void OnAddDustEffect(Vector3 position);
    bool changing_ = false;
    int changeTarget_ = 0;
};
