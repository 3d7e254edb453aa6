// Feeds arbitrary bytes to the wheel's stages reader and reads every slice of every stage: once
// as the "SpinWheelStages" value itself, once as a whole configuration file holding it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "app/startup/MainController.h"
#include "engine/Debug.h"
#include "store/WheelStages.h"

namespace {
void ReadEveryWheelSlice(const WheelStages& s) {
    for (int stage = -1; stage <= 13; ++stage)
        for (int slice = 0; slice <= 9; ++slice)
            for (const char* a : {"value", "chance", "icon"}) (void)s.Get(stage, slice, a);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadEveryWheelSlice(WheelStages::Parse(text));
    MainController::LoadConfigText(text);
    ReadEveryWheelSlice(WheelStages::Current());
    MainController::configValues.clear();
    Debug::ClearLines();
    return 0;
}
