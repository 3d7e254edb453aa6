// A text table, then look-ups and wrapping of what it holds.
#include "FuzzHarness.h"
#include "app/text/Locale.h"
#include "ui/buttons/StylizedButton.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Locale::texts.clear();
    Locale::LoadTexts(FuzzText(data, size), "fuzz.xml");
    int n = 0;
    for (const auto& [key, value] : Locale::texts) {
        if (++n > 64) break;
        Locale::GetString(key, true);
        Locale::GetWrappedString(key, 24);
        // Labels turn a text into small capitals, reading a leading size tag.
        float fontSize = 40;
        StylizedButton::SmallCaps(Locale::GetString(key), fontSize);
    }
    FuzzForgetLogs();
    return 0;
}
