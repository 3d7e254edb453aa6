// The former price of the starter-pack sale, made from the store back end's price texts.
#include "FuzzHarness.h"
#include "store/PurchaseWindows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // First byte: the sale stage; then the formatted price, a newline and the plain price.
    if (size == 0) return 0;
    const int stage = static_cast<int>(data[0] % 8) - 2;
    const std::string rest = FuzzText(data + 1, size - 1);
    const size_t cut = rest.find('\n');
    const std::string formatted = rest.substr(0, cut);
    const std::string plain = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    DynamicSale::OldPrice(formatted, plain, stage);
    DynamicSale::TimerText(static_cast<float>(size) * 1.5f - 300);
    FuzzForgetLogs();
    return 0;
}
