#pragma once
#include <map>
#include <string>
#include <vector>
#include "app/startup/Singleton.h"
#include "engine/Math.h"
#include "ui/ActionList.h"
#include "ui/WindowClassName.h"

class GameObject;
class UIWindowBase;
class UITimedMessage;
class UIWinMessage;
class UIGlimriseMessage;
class ConfirmMessage;
class ClocksToMOves;
class ComingSoonLevels;
class LevelPlay;       // level-flow openers, below
class LevelComplete;
class StoreMenu;       // store openers, below
class DustTutorialWindow;
class StorePowerUpMenu;
class PromoEntry;
class PurchaseItem;
class PurchaseDust;
class SpinWheelStage2;

// The window manager: creates windows by class from their templates, keeps the stack of
// open windows and the top (current) one, and tells the rest of the game whether a window
// is open. Persistent; its delayed openers run on its own object, so they survive a scene
// change.
class UIManager : public Singleton<UIManager> {
public:
    using Fn = ActionList::Fn;
    static constexpr const char* kTemplateFolder = "UIPrefabs/Dialogs";

    std::string lastButtonPressed;
    // Set while the map must not open the next level's prompt by itself.
    bool teaiInchisDinIcs = false;
    Ref<UIWindowBase> lastWindow;
    Ref<UIWindowBase> currentWindow;
    std::vector<Ref<UIWindowBase>> windowsStack;
    std::vector<std::string> uiPrefabs;                   // template paths found in the folder
    std::map<std::string, std::string> windowDictionary;  // window class name -> template path
    Vector3 defaultWindowPos{0, 0, -20};

    UIManager() = default;
    UIManager(const UIManager&) = delete;

    void Awake() override;

    const std::string& LastButtonPressed() const { return lastButtonPressed; }
    void SetLastButtonPressed(const std::string& name) { lastButtonPressed = name; }

    // --- creating ---
    // Copies the template of T at defaultWindowPos; the window is registered, current and on
    // top when this returns. None (logged) when T has no template.
    template <class T>
    T* CreateWindow() {
        return dynamic_cast<T*>(CreateWindowByName(ClassNameOf<T>()));
    }
    template <class T>
    T* ShowWindow(Fn closeAction = nullptr) {
        T* w = CreateWindow<T>();
        if (w) AddCloseAction(w, std::move(closeAction));
        return w;
    }
    template <class T>
    T* ShowInteractiveWindow(Fn closeAction, Fn defaultAction) {
        T* w = CreateWindow<T>();
        if (w) {
            AddCloseAction(w, std::move(closeAction));
            AddDefaultAction(w, std::move(defaultAction));
        }
        return w;
    }
    // The untyped core of CreateWindow: the window component of the class's template.
    UIWindowBase* CreateWindowByName(const std::string& className);
    bool HasTemplateFor(const std::string& className) const;

    // --- queries and closing ---
    bool HasActiveWindow() const;
    UIWindowBase* GetCurrentWindow() const { return currentWindow.get(); }
    // Closes the top window at once (no fade), running its action.
    void CloseCurrentWindow();
    // Without a current window the action runs at once; otherwise it replaces the window's
    // close action first.
    void CloseCurrentWindow(Fn action);
    // Top first, each with its own action.
    void CloseAllWindows();

    // --- registration (the window classes call these) ---
    void OnWindowShown(UIWindowBase* window);
    void OnWindowClosing(UIWindowBase* window);
    void OnWindowClosed(UIWindowBase* window);
    void PushWindow(UIWindowBase* window);
    UIWindowBase* PopWindow() const;
    void RemoveWindow(UIWindowBase* window);
    // The back key goes to one window a frame, the current one: true for the first request
    // of the frame from the current window.
    bool TakeBackKey(const UIWindowBase* window);

    // --- named openers ---
    UITimedMessage* ShowTimedMessage(const std::string& text, Fn action, const std::string& layer, float force_z,
                                     float duration);
    UITimedMessage* ShowTimedMessage(const std::string& text, float duration, Fn action, const std::string& layer);
    UIWinMessage* ShowWinMessage(const std::string& text, Fn action, const std::string& layer, float force_z);
    UIGlimriseMessage* ShowRoundMessage(const std::string& text, Fn action, const std::string& layer, float force_z);
    ConfirmMessage* ShowConfirmationMessage(const std::string& title, const std::string& message, Fn action);
    ClocksToMOves* ShowClocksToMOves(const std::string& title, const std::string& message, Fn action);
    ConfirmMessage* ShowIAPConfirmationMessage(const std::string& title, const std::string& message, Fn action);
    // After delay seconds (on the manager, so across a scene change).
    void ShowComingSoonLevelsWindow(float delay, Fn close_action, Fn default_action);

    // ---- level-flow openers (defined in ui/dialogs/LevelFlowOpeners.cpp) ----
    // The level prompt of the level already made current; currentLevel is not read.
    LevelPlay* ShowLevelPrompt(Fn playAction, Fn closeAction, int currentLevel);
    LevelComplete* ShowLevelCompleteDialog(Fn closeAction);
    // ---- end of level-flow openers ----
    // The daily wheel, only for stage 2 (defined with the wheel's template).
    SpinWheelStage2* ShowDailySpin(int stage, Fn close_action, Fn default_action);

    // ---- store openers (defined in store/StoreOpeners.cpp) ----
    // Each asks the back end for its product list when it has none and reloads the catalogue
    // before the window is created.
    StoreMenu* ShowStoreMenu(Fn closeAction, int tab, bool force_close_overlay, int must_have_dust,
                             bool close_on_enough_dust, bool hide_tabs);
    StoreMenu* ShowStoreMenuTutorial(Fn closeAction, int tab, bool force_close_overlay, int must_have_dust,
                                     bool close_on_enough_dust, bool hide_tabs);
    // The store on the tab of a power-up type (powerupId: a Powerup::Types value).
    StoreMenu* ShowStoreMenuForPowerup(Fn closeAction, int powerupId, bool force_close_overlay, int must_have_dust,
                                       bool close_on_enough_dust, bool hide_tabs);
    // The small store of one power-up (powerupId: a Powerup::Types value), as a count-0 tap
    // on a power-up button opens it.
    StorePowerUpMenu* ShowPowerUpStoreMenu(Fn closeAction, int powerupId, bool force_close_overlay);
    // The offer window of a promotion's product; none for any other product.
    UIWindowBase* ShowPromo(const PromoEntry& promo, Fn closeAction, Fn defaultAction);
    // Asks to confirm buying a product (an InAppPurchase::Product value).
    PurchaseItem* ShowPurchaseItemWindow(int product, Fn closeAction, Fn defaultAction, bool force_close);
    // Says that the fairy dust is short of the price.
    PurchaseDust* ShowPurchaseDustWindow(int price, Fn closeAction, Fn defaultAction);
    // ---- end of store openers ----
    // The window of the map's fairy-dust tutorial (defined with the window).
    DustTutorialWindow* ShowDustTutorialWindow(Fn closeAction, Fn defaultAction);

    // Puts an object and its whole tree (inactive parts included) on the named layer.
    static void SetLayerRecursively(GameObject* go, const std::string& layer);

private:
    void LoadTemplates();
    static void AddCloseAction(UIWindowBase* w, Fn action);
    static void AddDefaultAction(UIWindowBase* w, Fn action);
    static void PlayPanelSound(bool in);
    static void FadeDimMaskOf(UIWindowBase* window, float alpha, float time);

    int backKeyFrame_ = -1;
};
