#include "ui/windows/UIWindowBase.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowClassName.h"

void UIWindowBase::DrawAsWindow(GameObject* go) {
    if (!go) return;
    SortingLayer::Add(kSortingLayer);
    SortingGroup* g = go->GetComponent<SortingGroup>();
    if (!g) g = go->AddComponent<SortingGroup>();
    g->sortingLayerName = kSortingLayer;
    g->SetEnabled(true);
}

void UIWindowBase::Awake() { Show(); }

void UIWindowBase::Show() {
    // A window is drawn whole over the scene and over the windows farther back, its dim
    // included; its parts keep their own orders among themselves.
    DrawAsWindow(gameObject());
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
