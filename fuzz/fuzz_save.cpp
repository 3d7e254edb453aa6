// The save file: the checksum is put right on every input, so mutations reach the fields
// instead of stopping at the checksum test. Read, then written again, the way the game does.
#include <fstream>
#include <vector>
#include "FuzzHarness.h"
#include "app/player/Crc32.h"
#include "app/player/UserData.h"
#include "app/startup/MainController.h"
#include "engine/Storage.h"
#include "store/RewardManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    MainController::LoadConfigFile();
    RewardManager::Instance()->AppendRewardsFromConfig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= 8) {
        const uint32_t crc = Crc32().ComputeChecksum(bytes, 8);
        for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    {
        std::ofstream out(Storage::PathOf(UserData::LOCAL_SAVE_FILE), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    UserData* user = UserData::Instance();
    user->Load(UserData::LOCAL_SAVE_FILE);
    user->UpdateLives();
    user->TimeSinceLastLoginInDays(Clock::Now().ticks);
    user->GetHoursRemainingOfDynamicSale(Clock::Now().ticks);
    for (const auto& r : RewardManager::Instance()->chapterRewards) RewardManager::Instance()->GetChapterStars(r.chapter, r.ball);
    user->BuildSaveImage();
    // The cloud binding reads copies without their checksum.
    UserData::Instance()->LoadFromStream(bytes);
    FuzzForgetLogs();
    return 0;
}
