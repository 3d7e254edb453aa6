// Feeds arbitrary bytes to the endless map's data readers: any text must give records or a
// refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include "saga/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)JsonHelper::ParamsFromJson(text, "fuzz");
    (void)JsonHelper::SpritesFromJson(text, "fuzz");
    (void)JsonHelper::LevelsFromJson(text, "fuzz");
    return 0;
}
