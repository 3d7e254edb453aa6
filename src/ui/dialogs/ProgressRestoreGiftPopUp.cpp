/*
 * Thanks the player and pays out a small gift at the press of a button. The registered template
 * builds the window with empty texts; Start then fills them in from Locale and hooks the button to
 * TakeGift, which pays, records the gift in UserData and starts the closing. The private flag
 * given_ ties these steps together, so one window pays at most once.
 */
#include "ui/dialogs/ProgressRestoreGiftPopUp.h"
#include <string>
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

void ProgressRestoreGiftPopUp::Start() {
    UIInteractiveWindow::Start();
    if (TextMesh* t = title.get()) t->text = Locale::GetWrappedString("THANK_YOU_PROMO", 24);
    if (TextMesh* t = subTitle.get()) t->text = Locale::GetWrappedString("FREE_GIFT_PROMO", 24);
    if (UITextButton* b = giftButton.get()) {
        b->SetText(Locale::GetString("MESSAGE_THANKS"));
        Ref<ProgressRestoreGiftPopUp> self(this);
        // The handler tests its Ref before use, so a press does nothing once the Ref no longer
        // yields the window.
        b->OnPress.Add([self] { if (self) self->TakeGift(); });
    }
}

void ProgressRestoreGiftPopUp::TakeGift() {
    if (given_ || IsClosing() || IsClosed()) return;
    // Raised before anything is paid: a second press during the closing transition returns at the
    // check above.
    given_ = true;
    UserData* ud = UserData::Instance();
    ud->AddLives(1, false, true);
    if (PowerupManager* pm = PowerupManager::Instance()) pm->AddPowerup(Powerup::Types::WishMagicTile, 1);
    ud->SetProgressGiftGiven(true);
    StartClosing();
}

void ProgressRestoreGiftPopUp::ScaleToScreen() { ScaleToScreenSmallerWhenWide(); }

void ProgressRestoreGiftPopUp::RegisterTemplate() {
    // Only the builder is stored here; the objects come into being when the lambda runs, and the
    // empty strings are placeholders for Start.
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/ProgressRestoreGiftPopUp", [] {
        GameObject* go = GameObject::Create("ProgressRestoreGiftPopUp");
        auto* w = go->AddComponent<ProgressRestoreGiftPopUp>();
        w->transitionInTime = 0.3f;
        w->transitionOutTime = 0.25f;
        w->autoLocalized = false;
        w->dimMask = AddDimMask(go);
        AddPanel(go, PanelSize::Medium);
        w->title = AddTitle(go, PanelSize::Medium, "");
        AddSprite(go, "Heart", "ui_star", {-1.1f, 1.5f, -0.5f})->transform()->localScale = {1.3f, 1.3f, 1};
        AddSprite(go, "WishMagic", "ui_star", {1.1f, 1.5f, -0.5f})->transform()->localScale = {1.3f, 1.3f, 1};
        w->subTitle = AddText(go, "SubTitle", "", {0, -0.6f, -1});
        w->giftButton = AddTextButton(go, "GiftButton", "green_button", "", {0, -3.1f, -1});
        return go;
    });
}
