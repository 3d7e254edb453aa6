// The promotions section of the store catalogue, and the getters that choose the offer the map
// advertises from it, with the last views the preference store keeps.
#include "FuzzHarness.h"
#include "app/player/UserData.h"
#include "engine/PlayerPrefs.h"
#include "store/PromoManager.h"
#include "store/PurchaseConsumer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    // The availability the promotions ask for comes from the same catalogue, over the defaults.
    PurchaseConsumer* store = PurchaseConsumer::Instance();
    store->product2GameItems = PurchaseConsumer().product2GameItems;
    store->ReadCatalogue(text);
    PromoManager* promos = PromoManager::Instance();
    promos->promos.clear();
    promos->ReadPromos(text);
    UserData* ud = UserData::Instance();
    ud->store_tutorial1 = true;
    ud->lastLevelUnlocked_Base = 400;
    for (bool onceADay : {false, true}) (void)promos->GetFirstActivePromo(onceADay);
    (void)promos->GetTSYPromo();
    (void)promos->GetBallPromo();
    (void)promos->GetEndlessSagaPromo();
    // A last view far in the past or the future, as a damaged preference could hold it.
    for (const PromoEntry& e : promos->promos) {
        if (e.sale_title.empty()) continue;
        for (const char* stored : {"-9223372036854775808", "9223372036854775807"}) {
            PlayerPrefs::SetString(e.sale_title, stored);
            (void)promos->GetFirstActivePromo(true);
        }
        (void)e.IsDolarsPriced();
        break;
    }
    PlayerPrefs::DeleteAll();
    FuzzForgetLogs();
    return 0;
}
