#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "app/startup/Singleton.h"
#include "store/InAppPurchase.h"

// One promotion of the catalogue's promotions section.
class PromoEntry {
public:
    bool active = false;
    std::string sale_title, sale, sale_limited, sale_up_to, sale_percentage, sale_button;
    int32_t level = 13;
    int32_t tab = 5;
    int32_t percentage = 50;
    int64_t start_time = 0, end_time = 0;
    bool not_dust = false;
    InAppPurchase::Product product = InAppPurchase::Product::invalid;

    // Remembers now as this promotion's last view.
    void SetLastView() const;
    // Sold for money right now: flagged so and inside its date window.
    bool IsDolarsPriced() const;
};

// The promotions and the getters that choose which offer the map advertises.
class PromoManager : public Singleton<PromoManager> {
public:
    std::vector<PromoEntry> promos;

    void RefreshPromos();
    // Reads the promotions of a catalogue text (bad entries are logged and skipped).
    void ReadPromos(const std::string& xml);

    const PromoEntry* GetFirstActivePromo(bool once_a_day) const;
    const PromoEntry* GetTSYPromo() const;
    const PromoEntry* GetBallPromo() const;
    const PromoEntry* GetEndlessSagaPromo() const;
    static int GetTab(const std::string& tab_name);

private:
    const PromoEntry* FirstFor(InAppPurchase::Product product) const;
};
