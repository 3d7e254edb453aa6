// A text table, then look-ups and wrapping of what it holds.
#include "FuzzHarness.h"
#include "app/text/Locale.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Locale::LoadTexts(FuzzText(data, size));
    int n = 0;
    for (const auto& [key, value] : Locale::texts) {
        if (++n > 64) break;
        Locale::GetString(key, true);
        Locale::GetWrappedString(key, 24);
    }
    FuzzForgetLogs();
    return 0;
}
