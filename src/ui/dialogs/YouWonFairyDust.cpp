/*
 * Shows the notice for won fairy dust and leads the player from it into the store. The template
 * builder creates the window with empty texts, and Start fills them in from the text table.
 * Pressing the button opens the store with a callback; when that callback runs, the notice closes
 * and a message box takes its place. The storeOpen_ flag spans the time between the press and the
 * callback.
 */
#include "ui/dialogs/YouWonFairyDust.h"
#include <string>
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/PowerupShown.h"
#include "store/RewardManager.h"
#include "store/StoreMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

void YouWonFairyDust::Start() {
    UIInteractiveWindow::Start();
    if (TextMesh* t = topMessage.get()) t->text = Locale::GetWrappedString("YOU_EARNED_DUST", 24);
    if (TextMesh* t = bottomMessage.get()) t->text = Locale::GetWrappedString("USE_DUST_IN_STORE", 24);
    if (UIButton* b = defaultButton.get())
        if (TextMesh* t = b->gameObject()->GetComponentInChildren<TextMesh>(true)) t->text = Locale::GetString("REFILL_STORE");
}

void YouWonFairyDust::OnDefaultButtonPressed() {
    // A second press while the store is open, or while this window is closing, must not open
    // another store.
    if (storeOpen_ || IsClosing() || IsClosed()) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The callback can outlive this window, so it holds a Ref and tests it before use, not a bare
    // this.
    Ref<YouWonFairyDust> self(this);
    // The flag is set only if a store window came back; after a failed opening the button can be
    // pressed again.
    storeOpen_ = ui->ShowStoreMenu([self] { if (self) self->OnStoreClosed(); }, StoreMenu::TAB_BUNDLES, false, 0, true,
                                   false) != nullptr;
}

void YouWonFairyDust::OnStoreClosed() {
    storeOpen_ = false;
    // Closes at once (no fade), so that the message box is the window on top.
    Close();
    UIManager* ui = UIManager::Instance();
    MessageBoxOK* box = ui ? ui->ShowWindow<MessageBoxOK>(nullptr) : nullptr;
    if (!box) return;
    box->SetTitle(std::string());
    box->EnableCloseButton(false);
    box->SetButtonText(Locale::GetString("BUTTON_OK"));
    box->SetMessage(Locale::GetWrappedString("COME_BACK_TOMORROW", 24));
}

void YouWonFairyDust::RegisterTemplate() {
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/YouWonFairyDust", [] {
        GameObject* go = GameObject::Create("YouWonFairyDust");
        auto* w = go->AddComponent<YouWonFairyDust>();
        w->transitionInTime = 0.3f;
        w->transitionOutTime = 0.25f;
        w->autoLocalized = false;
        w->dimMask = AddDimMask(go);
        AddPanel(go, PanelSize::Medium);
        w->topMessage = AddText(go, "TopMessage", "", {0, 2.2f, -1}, kTitleEm, kInk, kTitleFont);
        SpriteRenderer* bag =
            AddSprite(go, "DustBag", PowerupShown::RewardSprite(RewardManager::RewardItem::Dust), {0, 0.6f, -0.5f});
        bag->transform()->localScale = {1.5f, 1.5f, 1};
        w->bottomMessage = AddText(go, "BottomMessage", "", {0, -1.3f, -1});
        // The label stays empty here because Start writes it to the TextMesh found under the
        // button.
        w->defaultButton = AddTextButton(go, "StoreButton", "green_button", "", {0, -3.1f, -1});
        return go;
    });
}
