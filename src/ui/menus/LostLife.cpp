/*
 * Shows a timed notice that closes itself and then runs the caller's action.
 */
#include "ui/menus/LostLife.h"
#include "app/text/Locale.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"

LostLife* LostLife::ShowLostLife(std::function<void()> action, float duration) {
    LostLife* w = UIManager::Instance()->CreateWindow<LostLife>();
    if (!w) return nullptr;
    if (duration > 0) w->duration = duration;
    w->OnWindowClosed.Add(std::move(action));
    return w;
}

void LostLife::Start() {
    UIWindow::Start();
    // The fade-in is added to the display time: 2 seconds with a 0.3 second transition close after
    // 2.3.
    Invoke([this] { StartClosing(); }, duration + transitionInTime, "StartClosing");
    if (TextMesh* t = messageText.get()) t->text = Locale::GetString("LIFE_LOST");
}
