// The named openers of the window manager: windows that code outside a dialog opens with
// some set-up of their own.
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/dialogs/ComingSoonLevels.h"
#include "ui/dialogs/ConfirmMessage.h"
#include "ui/messages/UIGlimriseMessage.h"
#include "ui/messages/UITimedMessage.h"
#include "ui/messages/UIWinMessage.h"

namespace {
// A z of 0 means "keep the depth the window has", so world depth 0 cannot be asked for here. The x
// and y stay as they were.
void ForceZ(UIWindowBase* w, float z) {
    if (!w || z == 0) return;
    Vector3 p = w->transform()->position();
    w->transform()->SetPosition({p.x, p.y, z});
}
}  // namespace

// A duration of 0 or less leaves the one the window was created with; 2.5 replaces it. If the
// window cannot be created the result is null and the action is dropped without being run.
UITimedMessage* UIManager::ShowTimedMessage(const std::string& text, Fn action, const std::string& layer, float force_z,
                                            float duration) {
    Debug::Log("show timed message:" + text);
    UITimedMessage* m = CreateWindow<UITimedMessage>();
    if (!m) return nullptr;
    if (duration > 0) m->duration = duration;
    m->SetText(text);
    AddCloseAction(m, std::move(action));
    SetLayerRecursively(m->gameObject(), layer);
    ForceZ(m, force_z);
    return m;
}

// Told apart from the overload above by its second argument, a number instead of an action. The
// duration is stored exactly as given, 0 included, and the depth is left alone.
UITimedMessage* UIManager::ShowTimedMessage(const std::string& text, float duration, Fn action, const std::string& layer) {
    UITimedMessage* m = CreateWindow<UITimedMessage>();
    if (!m) return nullptr;
    m->duration = duration;
    m->SetText(text);
    AddCloseAction(m, std::move(action));
    SetLayerRecursively(m->gameObject(), layer);
    return m;
}

UIWinMessage* UIManager::ShowWinMessage(const std::string& text, Fn action, const std::string& layer, float force_z) {
    UIWinMessage* m = CreateWindow<UIWinMessage>();
    if (!m) return nullptr;
    m->SetText(text);
    AddCloseAction(m, std::move(action));
    SetLayerRecursively(m->gameObject(), layer);
    ForceZ(m, force_z);
    return m;
}

UIGlimriseMessage* UIManager::ShowRoundMessage(const std::string& text, Fn action, const std::string& layer, float force_z) {
    UIGlimriseMessage* m = CreateWindow<UIGlimriseMessage>();
    if (!m) return nullptr;
    m->SetText(text);
    AddCloseAction(m, std::move(action));
    SetLayerRecursively(m->gameObject(), layer);
    ForceZ(m, force_z);
    return m;
}

ConfirmMessage* UIManager::ShowConfirmationMessage(const std::string& title, const std::string& message, Fn action) {
    ConfirmMessage* w = CreateWindow<ConfirmMessage>();
    if (!w) return nullptr;
    w->SetText(title, message);
    AddCloseAction(w, std::move(action));
    return w;
}

ClocksToMOves* UIManager::ShowClocksToMOves(const std::string& title, const std::string& message, Fn action) {
    ClocksToMOves* w = CreateWindow<ClocksToMOves>();
    if (!w) return nullptr;
    w->SetText(title, message);
    AddCloseAction(w, std::move(action));
    return w;
}

ConfirmMessage* UIManager::ShowIAPConfirmationMessage(const std::string& title, const std::string& message, Fn action) {
    ConfirmMessage* w = CreateWindow<ConfirmMessage>();
    if (!w) return nullptr;
    w->SetText(title, message);
    // Hides the button while the reference still leads to it; after the reset below the window no
    // longer knows of a close button.
    if (UIButton* close = w->closeButton.get()) close->gameObject()->SetActive(false);
    w->closeButton.reset();
    // Recorded as soon as the window is up, not when the player answers. A window that could not
    // be created returned earlier and leaves the flag untouched.
    PlayerPrefs::SetInt("IAPDisclaimerShown", 1);
    AddCloseAction(w, std::move(action));
    return w;
}

namespace {
// The actions are taken by value so that they live in the routine through the wait, long after the
// caller's own copies are gone.
Routine ComingSoonAfter(UIManager* manager, float delay, ActionList::Fn close_action, ActionList::Fn default_action) {
    co_await Seconds(delay);
    manager->ShowInteractiveWindow<ComingSoonLevels>(std::move(close_action), std::move(default_action));
}
}  // namespace

// Returns nothing, because the window does not exist until the delay has passed; a caller that
// needs to act on it has to do so through the two actions.
void UIManager::ShowComingSoonLevelsWindow(float delay, Fn close_action, Fn default_action) {
    StartRoutine(ComingSoonAfter(this, delay, std::move(close_action), std::move(default_action)), "ShowComingSoonLevelsWindow");
}
