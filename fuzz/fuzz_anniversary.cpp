// The two configuration values of the anniversary event: "Anniversary" (the moments) and
// "AnniversaryWinInfo" (the prizes). The input holds both, split at its first NUL byte (none:
// the whole input is the first value and the second is the shipped one).
#include <algorithm>
#include "FuzzHarness.h"
#include "saga/AnniversarySagaScreen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    const size_t cut = text.find('\0');
    const std::string anniversary = text.substr(0, cut);
    const std::string win = cut == std::string::npos
                                ? std::string("<prizes><prize name=\"Dust\" count=\"100\" /></prizes>")
                                : text.substr(cut + 1);
    AnniversarySagaScreen::Info info = AnniversarySagaScreen::ParseInfo(anniversary, win);
    // The countdown of every span the moments can give, however far apart they are.
    for (int64_t a : {info.previewTime, info.startTime, info.endTime})
        for (int64_t b : {info.previewTime, info.startTime, info.endTime})
            (void)AnniversarySagaScreen::FormatCountdown({a / 2 - b / 2});
    if (info.prizes)
        for (const auto& p : *info.prizes)
            if (p.count < 0) __builtin_trap();
    FuzzForgetLogs();
    return 0;
}
