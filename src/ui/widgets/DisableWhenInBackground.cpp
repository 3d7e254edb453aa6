/*
 * Re-evaluates the scroll view's enabled state every frame: it is on while no window is active or
 * the current window's class is "SagaMenu", otherwise off.
 */
#include "ui/widgets/DisableWhenInBackground.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/widgets/UIScrollView.h"
#include "ui/windows/UIWindowBase.h"

void DisableWhenInBackground::Update() {
    UIScrollView* view = gameObject()->GetComponent<UIScrollView>();
    UIManager* m = UIManager::Instance();
    if (!view || !m) return;
    UIWindowBase* current = m->GetCurrentWindow();
    view->SetEnabled(!m->HasActiveWindow() || (current && current->ClassName() == "SagaMenu"));
}
