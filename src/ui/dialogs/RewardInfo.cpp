/*
 * Fills a window with the star progress of one chapter and the reward tied to it. All the work
 * happens once in Start, which needs chapter set beforehand: it asks RewardManager for the reward
 * and the star count, then shows either the objective, the earned text, or only the stars when
 * there is no reward.
 */
#include "ui/dialogs/RewardInfo.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/PowerupShown.h"
#include "store/RewardManager.h"
#include "ui/buttons/UITextButton.h"

namespace {
// The search resumes behind the inserted value, so a value that itself holds "%1" cannot loop
// forever. "%1 of %1" with "12" is replaced at 0, searched again from 2, found at 6, and ends as
// "12 of 12".
std::string Fill(std::string s, const std::string& value) {
    for (size_t p = s.find("%1"); p != std::string::npos; p = s.find("%1", p + value.size())) s.replace(p, 2, value);
    return s;
}
void Set(TextMesh* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void RewardInfo::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* b = continueButton.get()) {
        Ref<RewardInfo> self(this);
        b->OnPress.Add([self] { if (self) self->StartClosing(); });
        b->SetText(Locale::GetString("CONTINUE"));
    }
    if (chapter <= 0) {
        // The opener gives the chapter; without one the first chapter's reward is shown.
        Debug::LogWarning("[RewardInfo] opened without its chapter; showing chapter 1");
        chapter = 1;
    }
    const bool ball = UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Ball;
    RewardManager* rm = RewardManager::Instance();
    RewardManager::Reward* reward = rm->getNextChapterReward(chapter, ball);
    GameObject* picture = gameObject()->FindChild("PowerupSprite");
    if (picture) picture->SetActive(true);
    if (GameObject* c = count_container.get()) c->SetActive(true);
    // Cleared up front because the path without a reward returns before the objective lines are
    // written, and the template's own text would otherwise stay on show.
    Set(textRewardTitle.get(), "");
    Set(textRewardObjective.get(), "");
    Set(textRewardObjective2.get(), "");
    const int stars = rm->GetChapterStars(chapter, ball);
    Set(textRewardTitle.get(), Locale::GetWrappedString("STARS_REWARD_TITLE", 28));
    Set(textRewardProgress.get(), std::to_string(stars));
    if (!reward) {
        // A chapter without a star reward shows only its stars.
        Set(count.get(), "");
        if (GameObject* c = count_container.get()) c->SetActive(false);
        return;
    }
    // The reward wears its own picture, a power-up the board button's.
    if (picture)
        if (SpriteRenderer* sr = picture->GetComponent<SpriteRenderer>()) sr->sprite = PowerupShown::RewardSprite(reward->Item);
    const bool dust = reward->Item == RewardManager::RewardItem::Dust;
    Set(textRewardObjective.get(), Fill(Locale::GetWrappedString(dust ? "CHAPTER_PIN_REWARD" : "STARS_REWARD_OBJECTIVE", 28),
                                        std::to_string(reward->Threshold)));
    const int pay = rm->GetRewardCount(*reward);
    Set(count.get(), std::to_string(pay));
    // Reaching the threshold exactly counts as earned: at 20, a player with 20 stars sees the
    // earned text and one with 19 still sees the objective. The amount is then part of the
    // sentence, so the picture and the separate count are hidden.
    if (stars >= reward->Threshold) {
        Set(textRewardObjective.get(), Fill(Locale::GetWrappedString("FAIRY_DUST_EARNED", 28), std::to_string(pay)));
        Set(textRewardObjective2.get(), Locale::GetWrappedString("FAIRYDUST_ANYTHING", 28));
        if (picture) picture->SetActive(false);
        if (GameObject* c = count_container.get()) c->SetActive(false);
    }
}
