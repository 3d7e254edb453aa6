// Feeds arbitrary bytes to the store catalogue's readers: the grants' table and the store
// windows' tab tables. Neither may crash or index past its fixed tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include "engine/Debug.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PurchaseConsumer consumer;
    consumer.ReadCatalogue(text);
    for (int v = 0; v < InAppPurchase::kProductCount; ++v) {
        const auto p = static_cast<InAppPurchase::Product>(v);
        // Not sold for dust (-1) or a price the buyer pays, never one that pays the buyer.
        if (consumer.GetDustPrice(p) < -1) __builtin_trap();
        (void)consumer.IsTwoInOne(p);
    }
    StoreTables tables;
    tables.Read(text, false);
    StoreTables ingame;
    ingame.Read(text, true);
    Debug::ClearLines();
    return 0;
}
