// The holiday themes value of the configuration.
#include "FuzzHarness.h"
#include "app/config/HollidaysManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

// The manager is shared between inputs; the bytes go straight to the themes reader, with no
// configuration file around them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HollidaysManager* h = HollidaysManager::Instance();
    h->LoadHollidaysText(FuzzText(data, size));
    h->GetFirstActiveHollyday();
    FuzzForgetLogs();
    return 0;
}
