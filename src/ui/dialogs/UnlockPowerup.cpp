/*
 * Presents the reward held in RewardManager's ActiveReward while a level is running. The template
 * stores one sprite name per kind of reward on the component, and Start picks from them by the
 * reward's item, then composes the texts. ActiveReward must be set before the window starts. Start
 * is not just display: for a fairy-dust reward it also credits the player, so running it has a
 * lasting effect.
 */
#include "ui/dialogs/UnlockPowerup.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/UIPowerupTemplates.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/WindowLook.h"

namespace {
void SetMeshText(TextMesh* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void UnlockPowerup::Start() {
    // The level stays in view: no pause backdrop.
    close_overlay = false;
    // All three overlay flags are set ahead of the base Start, so that they already hold when it
    // runs.
    open_overlay = false;
    close_overlay_on_default = false;
    UIInteractiveWindow::Start();
    if (UITextButton* b = continueButton.get()) {
        Ref<UnlockPowerup> self(this);
        b->OnPress.Add([self] { if (self) self->StartClosing(); });
        b->SetText(Locale::GetString("CONTINUE"));
    }
    SetMeshText(textTitle.get(), Locale::GetString("CHALLENGE_REWARD"));
    SetMeshText(textReward.get(), Locale::GetString("CONGRATULATIONS"));
    // The count stays hidden unless the reward is fairy dust, the one case below that switches it
    // on again.
    if (GameObject* c = count_container.get()) c->SetActive(false);

    const RewardManager::Reward* reward = RewardManager::Instance()->ActiveReward;
    // Without a reward the window still has its title, its greeting and a working continue button,
    // so the player can leave it.
    if (!reward) {
        Debug::LogError("UnlockPowerup: no active reward");
        return;
    }
    using I = RewardManager::RewardItem;
    std::string picture;
    switch (reward->Item) {
        case I::MousePowerup: picture = addMouseSprite; break;
        case I::TimePowerup: picture = addTimeSprite; break;
        case I::MovesPowerup: picture = addMovesSprite; break;
        case I::ButterflyPowerup: picture = addButterflySprite; break;
        case I::WandPowerup: picture = addWandsSprite; break;
        case I::SwordPowerup: picture = addSwordSprite; break;
        case I::CoatOfArmsPowerup: picture = addCoatOfArmsSprite; break;
        case I::ArrowsPowerup: picture = addArrowsSprite; break;
        case I::Dust:
            picture = addDustSprite;
            if (GameObject* c = count_container.get()) c->SetActive(true);
            SetMeshText(count.get(), std::to_string(reward->Count));
            // The dust is credited at once, not on closing: a Count of 5 shows "5" and adds 5
            // here. Code that handles the closing must not pay it a second time.
            UserData::Instance()->AddFairyDust(reward->Count);
            break;
        // An unlisted item leaves the picture name empty, so the sprite already on the object is
        // kept, and the texts below are still filled in.
        default: Debug::LogError("Incorrect Powerup Type!"); break;
    }
    if (!picture.empty())
        if (GameObject* p = gameObject()->FindChild("PowerupSprite"))
            if (auto* sr = p->GetComponent<SpriteRenderer>()) sr->sprite = picture;

    SetMeshText(textRewardTop.get(), "");
    SetMeshText(textRewardBot.get(), "");
    Debug::Log("RewardManager Manager Text: " + reward->TopString);
    Debug::Log("RewardManager Manager Text: " + reward->BotString);
    // These two languages get shorter lines, 24 characters instead of 30, and tighter line spacing
    // to make up for the extra lines. Only the top text is treated this way.
    const bool narrow = Locale::currentLocale == "ru_RU" || Locale::currentLocale == "it_IT";
    std::string top = Locale::GetWrappedString(reward->TopString, narrow ? 24 : 30);
    if (narrow)
        if (TextMesh* t = textRewardTop.get()) t->lineSpacing = 0.8f;
    // Wrapping is done before the numbers go in, so line lengths are measured with the
    // two-character markers. With a Threshold of 3 and a Count of 5, "%1" becomes 3 and "%2"
    // becomes 5.
    top = Locale::ReplaceAll(top, "%2", std::to_string(reward->Count));
    top = Locale::ReplaceAll(top, "%1", std::to_string(reward->Threshold));
    SetMeshText(textRewardTop.get(), top);
    // The bottom text gets no numbers: a marker in it would appear as written.
    SetMeshText(textRewardBot.get(), Locale::GetWrappedString(reward->BotString, 30));
}

void UnlockPowerup::RegisterTemplate() {
    using namespace WindowLook;
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/UnlockPowerup", [] {
        GameObject* go = GameObject::Create("UnlockPowerup");
        auto* w = go->AddComponent<UnlockPowerup>();
        w->transitionInTime = 0.3f;
        w->transitionOutTime = 0.25f;
        w->dimMask = AddDimMask(go);
        AddPanel(go, PanelSize::Medium);
        w->textTitle = AddTitle(go, PanelSize::Medium, "");
        // Everything sits on the inner box (y -1.85 to 2.75): the hint below takes up to
        // three lines of 30 characters.
        w->textReward = AddText(go, "Reward", "", {0, 2.3f, -1});
        AddSprite(go, "PowerupSprite", "ui_star", {0, 1.25f, -0.5f});
        // The count has a parent object of its own so that Start can show or hide it by switching
        // that object.
        GameObject* countBox = Child(go, "CountContainer", {1.1f, 1.25f, -1});
        w->count = AddText(countBox, "Count", "", {0, 0, 0});
        // Anchored at its left edge, a longer number grows to the right, away from the picture at
        // x 0.
        w->count->anchor = TextAnchor::MiddleLeft;
        w->count_container = countBox;
        w->textRewardTop = AddText(go, "RewardTop", "", {0, 0.1f, -1}, 0.45f);
        w->textRewardBot = AddText(go, "RewardBot", "", {0, -1.15f, -1}, 0.38f);
        w->continueButton = AddTextButton(go, "ContinueButton", "green_button", "", {0, -3.1f, -1});
        using T = Powerup::Types;
        // Start reads these names from the component, so a new reward item needs a sprite field, a
        // line here and a case in Start's switch.
        w->addMovesSprite = UIPowerupTemplates::IconSprite(T::AddMoves);
        w->addTimeSprite = UIPowerupTemplates::IconSprite(T::AddTime);
        w->addButterflySprite = UIPowerupTemplates::IconSprite(T::ButterflyTile);
        w->addMouseSprite = UIPowerupTemplates::IconSprite(T::Mibbet);
        w->addWandsSprite = UIPowerupTemplates::IconSprite(T::WishMagicTile);
        w->addSwordSprite = UIPowerupTemplates::IconSprite(T::Sword);
        w->addArrowsSprite = UIPowerupTemplates::IconSprite(T::Arrows);
        w->addCoatOfArmsSprite = UIPowerupTemplates::IconSprite(T::CoatOfArms);
        w->addDustSprite = "ui_star";
        return go;
    });
}
