/*
 * Runs the preview and win windows and the prize rows they share. Awake writes the fixed texts,
 * and the owner then passes in the prizes, which each window copies and draws through
 * AnniversaryPrizes::Fill. The preview refreshes its countdown each frame and may switch to the
 * event map when its button is pressed. The win window grants its stored prizes on the way to
 * closing, whichever way the close was asked for.
 */
#include <algorithm>
#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "ui/dialogs/AnniversaryPreview.h"
#include "ui/dialogs/AnniversaryWin.h"

namespace {
// Matches the full locale code, so another region of the same language does not count.
bool WideScript() {
    const std::string& l = Locale::currentLocale;
    return l == "ja_JP" || l == "ko_KR" || l == "zh_CN" || l == "zh_TW";
}

// Lets the windows work with a template that lacks some of the labels.
void SetText(const Ref<TextMesh>& t, const std::string& text) {
    if (TextMesh* m = t.get()) m->text = text;
}

void RestartParticles(GameObject* window) {
    // Without a tween manager the particles are left as they are.
    if (myTween* tw = myTween::Instance()) {
        tw->ActivateParticleSystemDirect(window, false);
        tw->ActivateParticleSystem(window, true, 0.4f, 0.5f);
    }
}

}  // namespace

void AnniversaryPrizes::Fill(Transform* items, const std::vector<Ref<Transform>>& counts, Transform* sprites,
                             const std::vector<Item>& prizes) {
    if (!items) return;
    const int rows = items->childCount();
    // Either list can be the limit: a prize needs both a row and a count holder. With six rows and
    // four holders, only four prizes are shown.
    if (static_cast<int>(prizes.size()) > rows || prizes.size() > counts.size())
        Debug::LogWarning("[AnniversaryPrizes] more prizes than rows: the rest are left out");
    for (int i = 0; i < rows; ++i) {
        GameObject* row = items->GetChild(i)->gameObject();
        const bool used = i < static_cast<int>(prizes.size()) && i < static_cast<int>(counts.size());
        row->SetActive(used);
        // The holder is hidden along with its row, or an old number would stay on screen alone.
        if (i < static_cast<int>(counts.size()) && counts[i]) counts[i]->gameObject()->SetActive(used);
        if (!used) continue;
        const Item& prize = prizes[i];
        SpriteRenderer* secondary = nullptr;
        // Child 2 is the secondary picture, after the glow and the frame. It is cleared first
        // because most prizes have none, and one left from an earlier fill would otherwise remain.
        if (row->transform()->childCount() > 2) {
            secondary = row->transform()->GetChild(2)->gameObject()->GetComponent<SpriteRenderer>();
            if (secondary) secondary->sprite.clear();
        }
        GameObject* picture = nullptr;
        if (sprites)
            for (Transform* c : sprites->children())
                if (c->gameObject()->name == prize.name) {
                    // The first picture of that name wins; with no match the row keeps the sprite
                    // it had, while its count is still written.
                    picture = c->gameObject();
                    break;
                }
        if (picture) {
            auto* from = picture->GetComponent<SpriteRenderer>();
            if (auto* to = row->GetComponent<SpriteRenderer>(); to && from) to->sprite = from->sprite;
            // A picture's first child is its badge. Its scale is copied too, so the "+" of the
            // moves prize appears at half size in the row.
            if (picture->transform()->childCount() > 0 && secondary) {
                Transform* first = picture->transform()->GetChild(0);
                if (auto* r = first->gameObject()->GetComponent<SpriteRenderer>()) secondary->sprite = r->sprite;
                secondary->transform()->localScale = first->localScale;
            }
        }
        if (Transform* holder = counts[i].get())
            if (TextMesh* text = holder->gameObject()->GetComponentInChildren<TextMesh>(true))
                text->text = std::to_string(prize.count);
    }
    // The rows in use spread about the middle at the template's spacing, their counts under them.
    const int used = std::min({rows, static_cast<int>(prizes.size()), static_cast<int>(counts.size())});
    // With no prize there is nothing to place, and the spacing below needs two rows to measure.
    if (used < 1 || rows < 2) return;
    // Measured before the loop, which overwrites the positions it comes from.
    const float step = items->GetChild(1)->localPosition.x - items->GetChild(0)->localPosition.x;
    for (int i = 0; i < used; ++i) {
        // At a step of 1.75, three prizes stand at -1.75, 0 and 1.75, and four at -2.625, -0.875,
        // 0.875 and 2.625.
        const float x = (i - (used - 1) / 2.0f) * step;
        items->GetChild(i)->localPosition.x = x;
        if (Transform* holder = counts[i].get()) holder->localPosition.x = x;
    }
}

// ---------------------------------------------------------------- preview

void AnniversaryPreview::Awake() {
    UIInteractiveWindow::Awake();
    SetText(topMessage, Locale::GetWrappedString("EVENT_NAME", 24));
    SetText(topMessageBis, Locale::GetWrappedString("EVENT_DESCRIPTION_1", 32));
    SetText(bottomMessage, Locale::GetWrappedString("EVENT_DESCRIPTION_2", 32));
    SetText(bottomMessageBis, Locale::GetWrappedString("STARTS_IN", 28));
    SetText(buttonMessage, Locale::GetWrappedString("CONTINUE", 28));
    // Only the two description texts get the wider line spacing.
    if (WideScript())
        for (TextMesh* t : {topMessageBis.get(), bottomMessage.get()})
            if (t) t->lineSpacing = 1.1f;
}

void AnniversaryPreview::Start() {
    UIInteractiveWindow::Start();
    RestartParticles(gameObject());
}

void AnniversaryPreview::Update() {
    UIInteractiveWindow::Update();
    // Until an event screen has been set, the timer label keeps its text.
    if (AnniversarySagaScreen* screen = anniversarySaga.get())
        SetText(timerMessage, AnniversarySagaScreen::FormatCountdown(screen->GetTime()));
}

void AnniversaryPreview::ScaleToScreen() { ScaleToScreenSmallerWhenWide(); }

void AnniversaryPreview::OnDefaultButtonPressed() {
    if (closing_ || IsClosed()) return;
    // Before the event starts the button merely closes the window.
    if (anniversarySagaStarted) {
        AnniversarySagaScreen* event = anniversarySaga.get();
        // Switches only if the event map is not on yet, so pressing the button while it is showing
        // does not switch again. The normal map is switched along with it to keep the two in step.
        if (event && !event->sagaEnabled) {
            event->SwitchAnniversarySaga();
            if (SagaScreenBase* normal = normalSaga.get()) normal->SwitchAnniversarySaga();
        }
    }
    StartClosing();
}

void AnniversaryPreview::SetAnniversarySagaProgress(bool started) {
    anniversarySagaStarted = started;
    // Call this after Awake, which writes the "starts in" text and would replace this one. Passing
    // false changes the flag but not the label.
    if (started) SetText(bottomMessageBis, Locale::GetWrappedString("ENDS_IN", 28));
}

void AnniversaryPreview::SetAnniversaryRewardsInfo(
    const std::optional<std::vector<AnniversarySagaScreen::AnniversaryWinItem>>& list) {
    // No list counts as an empty one, which hides every row.
    anniversaryRewardInfo = list ? *list : std::vector<AnniversarySagaScreen::AnniversaryWinItem>{};
    AnniversaryPrizes::Fill(items.get(), itemsCountContainer, spritesContainer.get(), anniversaryRewardInfo);
}

// ---------------------------------------------------------------- win

void AnniversaryWin::Awake() {
    UIInteractiveWindow::Awake();
    SetText(topMessage, Locale::GetWrappedString("EVENT_NAME", 24));
    SetText(topMessageBis, Locale::GetWrappedString("EVENT_FINAL", 32));
    SetText(buttonMessage, Locale::GetString("CLAIM_REWARD"));
}

void AnniversaryWin::Start() {
    UIInteractiveWindow::Start();
    RestartParticles(gameObject());
}

void AnniversaryWin::ScaleToScreen() { ScaleToScreenSmallerWhenWide(); }

void AnniversaryWin::OnDefaultButtonPressed() { StartClosing(); }

void AnniversaryWin::OnBackButton() { StartClosing(); }

void AnniversaryWin::StartClosing() {
    // Later requests stop here, so the base close also runs once.
    if (closing_ || IsClosed()) return;
    // Granted once per window, however many close requests arrive.
    if (!awarded_) {
        // Set before granting, so a close request arriving during AwardRewards cannot grant a
        // second time.
        awarded_ = true;
        AwardRewards();
    }
    UIInteractiveWindow::StartClosing();
}

void AnniversaryWin::SetAnniversaryRewardsInfo(
    const std::optional<std::vector<AnniversarySagaScreen::AnniversaryWinItem>>& list) {
    anniversaryRewardInfo = list ? *list : std::vector<AnniversarySagaScreen::AnniversaryWinItem>{};
    AnniversaryPrizes::Fill(items.get(), itemsCountContainer, spritesContainer.get(), anniversaryRewardInfo);
}

void AnniversaryWin::AwardRewards() {
    UserData* ud = UserData::Instance();
    PowerupManager* pm = PowerupManager::Instance();
    using T = Powerup::Types;
    for (const auto& prize : anniversaryRewardInfo) {
        // The names are those of the prize pictures. An unknown name grants nothing, and the
        // power-up prizes need a PowerupManager, while dust and lives go straight to the user
        // data.
        if (prize.name == "Dust") ud->AddFairyDust(prize.count);
        else if (prize.name == "Moves" && pm) pm->AddPowerup(T::AddMoves, prize.count);
        else if (prize.name == "Mouse" && pm) pm->AddPowerup(T::Mibbet, prize.count);
        else if (prize.name == "Butterflies" && pm) pm->AddPowerup(T::ButterflyTile, prize.count);
        else if (prize.name == "Wand" && pm) pm->AddPowerup(T::WishMagicTile, prize.count);
        else if (prize.name == "Heart") ud->AddLives(prize.count, true, true);
    }
    // One save after the loop covers all the prizes.
    ud->Save(false);
}
