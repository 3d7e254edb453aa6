#include "ui/windows/UIWindowBase.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/WindowClassName.h"

void UIWindowBase::Awake() { Show(); }

void UIWindowBase::Show() {
    Locale::SetFonts(gameObject());
    if (UIManager* m = UIManager::Instance()) m->OnWindowShown(this);
}

bool UIWindowBase::BeginClose() {
    if (closed_) return false;
    closed_ = true;
    return true;
}

void UIWindowBase::Close() {
    if (!BeginClose()) return;
    if (UIManager* m = UIManager::Instance()) m->OnWindowClosed(this);
    ActionList action = OnWindowClosed;
    action.Invoke();
    Destroy(gameObject());
}

std::string UIWindowBase::ClassName() const { return ClassNameOf(typeid(*this)); }
