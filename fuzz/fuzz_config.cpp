// The configuration file and the readers of its structured values.
#include "FuzzHarness.h"
#include "app/config/HollidaysManager.h"
#include "app/startup/MainController.h"
#include "store/RewardManager.h"

// Boots the engine before any input, because the configuration and the managers read below are
// shared by the whole process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MainController::LoadConfigText(FuzzText(data, size));
    for (const char* key : {"ActivateWheelLevel", "FirstHiddenLevel", "UnhideDateTime", "AutoShowSpinWheel"})
        MainController::GetConfigValue(key);
    RewardManager* rewards = RewardManager::Instance();
    // The manager outlives each input, so its list and loaded flag are reset here; otherwise
    // rewards from an earlier configuration would still be present.
    rewards->chapterRewards.clear();
    rewards->rewardsFromConfigWereLoaded = false;
    rewards->AppendRewardsFromConfig();
    for (const auto& r : rewards->chapterRewards) rewards->GetChapterStars(r.chapter, r.ball);
    HollidaysManager::Instance()->LoadHollidays();
    HollidaysManager::Instance()->GetFirstActiveHollyday();
    FuzzForgetLogs();
    return 0;
}
