// libFuzzer harness for the look-file reader: any bytes must log and register what is sound,
// never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include "engine/Debug.h"
#include "engine/render/SpriteLooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetQuiet(true), true);
    (void)quiet;
    Debug::ClearLines();
    SpriteLooks::Read(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
