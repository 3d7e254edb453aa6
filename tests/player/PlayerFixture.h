#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "app/player/Crc32.h"
#include "app/player/UserData.h"
#include "app/startup/MainController.h"
#include "common/GameHarness.h"
#include "engine/Storage.h"
#include "store/RewardManager.h"

// A booted game with a configuration of `chapters` chapter rewards appended, as the intro does
// before it reads the save file, plus helpers to take save images apart.
class PlayerFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Prepare(10);
    }

    // Relaunch: fresh objects, the same data folder, `chapters` chapter rewards configured.
    void Relaunch(int chapters = 10) {
        Reboot();
        Prepare(chapters);
    }

    void Prepare(int chapters) {
        std::string rewards = "<rewards>";
        for (int i = 0; i < chapters; ++i)
            rewards += "<r courage=\"" + std::to_string(10 + i) + "\" dust=\"400\" chapter=\"" + std::to_string(i + 1) +
                       "\" start_level=\"" + std::to_string(i * 10 + 1) + "\" end_level=\"" +
                       std::to_string(i * 10 + 10) + "\" ball=\"false\"/>";
        rewards += "</rewards>";
        MainController::LoadConfigText("<config><android/><general/><extradata><Rewards>" + rewards +
                                       "</Rewards></extradata></config>");
        RewardManager::Instance()->AppendRewardsFromConfig();
    }

    static UserData* User() { return UserData::Instance(); }
    static RewardManager* Rewards() { return RewardManager::Instance(); }

    // A first load of a missing file: defaults, and saves allowed from then on.
    static void StartFresh() { User()->Load(UserData::LOCAL_SAVE_FILE); }

    static std::vector<uint8_t> ReadSave() {
        auto bytes = Storage::ReadAll(UserData::LOCAL_SAVE_FILE);
        return bytes ? *bytes : std::vector<uint8_t>{};
    }
    static void WriteSave(const std::vector<uint8_t>& bytes) { Storage::WriteAllAtomic(UserData::LOCAL_SAVE_FILE, bytes); }

public:
    static int32_t I32At(const std::vector<uint8_t>& b, size_t off) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b.at(off + i)) << (8 * i);
        return static_cast<int32_t>(v);
    }
    static int64_t I64At(const std::vector<uint8_t>& b, size_t off) {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(b.at(off + i)) << (8 * i);
        return static_cast<int64_t>(v);
    }
    static void PutI32(std::vector<uint8_t>& b, size_t off, int32_t value) {
        for (int i = 0; i < 4; ++i) b.at(off + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
    static void AppendI32(std::vector<uint8_t>& b, int32_t value) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
    static void AppendI64(std::vector<uint8_t>& b, int64_t value) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    }
    // Puts the version and a matching checksum on an image.
    static void Seal(std::vector<uint8_t>& b, int32_t version) {
        PutI32(b, 0, version);
        PutI32(b, 4, static_cast<int32_t>(Crc32().ComputeChecksum(b, 8)));
    }
};
