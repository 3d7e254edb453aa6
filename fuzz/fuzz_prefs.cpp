// The preferences file, read by the map as it opens (the stored chapter, level and saga).
#include <fstream>
#include "FuzzHarness.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Storage::PathOf("prefs.json"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlayerPrefs::Load();
    GlobalVars::Reset();
    UserData::Instance()->lastLevelUnlocked_Base = 30;
    SceneManager::LoadScene("saga");
    for (int i = 0; i < 3; ++i) Engine::Step();
    FuzzForgetLogs();
    return 0;
}
