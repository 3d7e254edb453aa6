/*
 * Creates windows from templates found by class name and keeps the stack of open ones. A new
 * window reports itself through OnWindowShown while its template is being instantiated, which
 * pushes it and makes it current. On closing, OnWindowClosed takes it off the stack and makes the
 * new top current. The stack, currentWindow and each window's onTop flag have to change together,
 * and the dim masks and the shared backdrop follow them.
 */
#include "ui/UIManager.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenService.h"
#include "ui/PauseBackdrop.h"
#include "ui/UITree.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "ui/windows/UIWindowBase.h"

void UIManager::Awake() {
    // Banners are put on these render layers by name.
    for (const char* layer : {"DimingMask", "Numbers", "Powers"}) LayerMask::AddLayer(layer);
    LoadTemplates();
}

void UIManager::LoadTemplates() {
    uiPrefabs = Templates::ListFolder(std::string(kTemplateFolder) + "/");
    windowDictionary.clear();
    // A template is named after the class of its window component; a later one of the
    // same name replaces an earlier one.
    for (const std::string& path : uiPrefabs) {
        // The key is the part after the last slash, so "UIPrefabs/Dialogs/LevelPlay" is stored
        // under "LevelPlay"; a path without a slash is its own key.
        size_t slash = path.rfind('/');
        windowDictionary[slash == std::string::npos ? path : path.substr(slash + 1)] = path;
    }
}

bool UIManager::HasTemplateFor(const std::string& className) const {
    return windowDictionary.count(className) > 0 || Templates::Exists(std::string(kTemplateFolder) + "/" + className);
}

UIWindowBase* UIManager::CreateWindowByName(const std::string& className) {
    auto it = windowDictionary.find(className);
    if (it == windowDictionary.end()) {
        // Registered after the manager loaded the folder.
        const std::string path = std::string(kTemplateFolder) + "/" + className;
        // Adds the late template to the dictionary, so the next request finds it there directly.
        if (Templates::Exists(path)) it = windowDictionary.emplace(className, path).first;
    }
    if (it == windowDictionary.end()) {
        Debug::LogError("[UIManager] No window template for class " + className);
        return nullptr;
    }
    GameObject* go = Instantiate(it->second, defaultWindowPos, Vector3{0, 0, 0});
    if (!go) {
        Debug::LogError("[UIManager] Could not create window " + className);
        return nullptr;
    }
    UIWindowBase* window = go->GetComponent<UIWindowBase>();
    if (!window || window->ClassName() != className) {
        Debug::LogError("[UIManager] Template " + it->second + " carries no window of class " + className);
        if (window) {
            // It registered itself while being created: take it out again, unseen.
            RemoveWindow(window);
            // RemoveWindow changes the stack only, so the current window is set here. The window
            // below lost its onTop flag when this one was shown and gets it back on the next line.
            if (currentWindow.get() == window) currentWindow = PopWindow();
            if (currentWindow) currentWindow->onTop = true;
        }
        Destroy(go);
        return nullptr;
    }
    return window;
}

void UIManager::AddCloseAction(UIWindowBase* w, Fn action) {
    // Added after the actions the window already has, whereas CloseCurrentWindow with an action
    // replaces them.
    if (w && action) w->OnWindowClosed.Add(std::move(action));
}

void UIManager::AddDefaultAction(UIWindowBase* w, Fn action) {
    if (!w || !action) return;
    // Only interactive windows have a default button; for other windows the action is dropped.
    if (auto* iw = dynamic_cast<UIInteractiveWindow*>(w)) iw->OnDefaultButton.Add(std::move(action));
}

bool UIManager::HasActiveWindow() const { return static_cast<bool>(currentWindow); }

void UIManager::CloseCurrentWindow() {
    if (UIWindowBase* w = currentWindow.get()) w->Close();
}

void UIManager::CloseCurrentWindow(Fn action) {
    UIWindowBase* w = currentWindow.get();
    if (!w) {
        if (action) action();
        return;
    }
    // Set discards the close actions gathered so far. An empty action leaves them in place, and
    // they run as usual.
    if (action) w->OnWindowClosed.Set(std::move(action));
    CloseCurrentWindow();
}

void UIManager::CloseAllWindows() {
    // A window that a close action opens in the meantime becomes current and is closed in its
    // turn.
    while (!windowsStack.empty() && currentWindow) {
        UIWindowBase* before = currentWindow.get();
        CloseCurrentWindow();
        // A window that is already closed stays current only if something went wrong;
        // never spin on it.
        if (currentWindow.get() == before) break;
    }
}

void UIManager::PlayPanelSound(bool in) {
    if (AudioManager* am = AudioManager::Instance())
        am->PlaySfx(in ? AudioManager::SoundList->panel_in_sfx : AudioManager::SoundList->panel_out_sfx, false, 1);
}

void UIManager::FadeDimMaskOf(UIWindowBase* window, float alpha, float time) {
    auto* iw = dynamic_cast<UIInteractiveWindow*>(window);
    if (!iw) return;
    GameObject* mask = iw->dimMask.get();
    if (mask && mask->activeInHierarchy()) TweenService::Alpha(mask, alpha, time);
}

void UIManager::OnWindowShown(UIWindowBase* window) {
    PlayPanelSound(true);
    if (UIWindowBase* current = currentWindow.get()) {
        current->onTop = false;
        Vector3 p = window->transform()->position();
        // Each new window goes 10 below the current one in z: above a window at -20 it lands at
        // -30. The first window keeps the z it was created with.
        window->transform()->SetPosition({p.x, p.y, current->transform()->position().z - 10});
    }
    // Must come before currentWindow is overwritten, since the window recorded here is the one
    // whose dim mask is faded out below. For the first window it is empty and FadeDimMaskOf does
    // nothing.
    lastWindow = currentWindow;
    PushWindow(window);
    currentWindow = window;
    window->onTop = true;
    FadeDimMaskOf(lastWindow.get(), 0, 0.5f);
    PauseBackdrop::KeepBehind(window->transform());
}

// Fades the mask of the window in lastWindow back in, the reverse of the fade in OnWindowShown.
// The closing window itself is not used.
void UIManager::OnWindowClosing(UIWindowBase*) { FadeDimMaskOf(lastWindow.get(), 0.75f, 0.2f); }

void UIManager::OnWindowClosed(UIWindowBase* window) {
    PlayPanelSound(false);
    // A window below the top may close too: it leaves its place in the stack and the top stays
    // current.
    if (window != currentWindow.get()) Debug::Log("OnWindowClosed received from non-current window");
    RemoveWindow(window);
    currentWindow = PopWindow();
    if (UIWindowBase* w = currentWindow.get()) {
        w->onTop = true;
        PauseBackdrop::KeepBehind(w->transform());
    }
}

void UIManager::PushWindow(UIWindowBase* window) { windowsStack.emplace_back(window); }

// Returns the top of the stack without removing it; taking a window off is the work of
// RemoveWindow.
UIWindowBase* UIManager::PopWindow() const { return windowsStack.empty() ? nullptr : windowsStack.back().get(); }

// Searches the whole stack, as the window need not be on top, and does nothing if it is not there.
// currentWindow is left alone, so the caller has to refresh it afterwards.
void UIManager::RemoveWindow(UIWindowBase* window) {
    auto it = std::find_if(windowsStack.begin(), windowsStack.end(),
                           [window](const Ref<UIWindowBase>& r) { return r.raw() == window && r.get() == window; });
    if (it != windowsStack.end()) windowsStack.erase(it);
}

bool UIManager::TakeBackKey(const UIWindowBase* window) {
    // The frame is remembered for the manager, not per window. If the first window closes on the
    // key, the one that becomes current in the same frame gets false, so one press cannot close
    // both.
    if (window != currentWindow.get() || backKeyFrame_ == Time::frameCount) return false;
    backKeyFrame_ = Time::frameCount;
    return true;
}

void UIManager::SetLayerRecursively(GameObject* go, const std::string& layer) {
    if (!go) return;
    const int value = LayerMask::NameToLayer(layer);
    // A negative number means that no layer has this name; the tree then keeps the layers it had.
    if (value < 0) {
        Debug::LogWarning("[UIManager] Unknown layer " + layer);
        return;
    }
    ForEachInTree(go, [value](GameObject* g) { g->layer = value; });
}
