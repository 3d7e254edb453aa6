// Feeds arbitrary bytes to the wheel's stages reader and reads every slice of every stage.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "store/WheelStages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WheelStages s = WheelStages::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int stage = -1; stage <= 13; ++stage)
        for (int slice = 0; slice <= 9; ++slice)
            for (const char* a : {"value", "chance", "icon"}) (void)s.Get(stage, slice, a);
    return 0;
}
