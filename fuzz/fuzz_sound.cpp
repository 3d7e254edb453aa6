// Music and sound descriptions: parsed and rendered, as the clip registry makes them.
#include "FuzzHarness.h"
#include "engine/audio/SoundSynth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SoundSynth::FromDescription("fuzz", FuzzText(data, size));
    FuzzForgetLogs();
    return 0;
}
