#pragma once
#include <string>
#include "end/EndFixture.h"
#include "engine/PlayerPrefs.h"
#include "play/PowerupManager.h"
#include "store/PurchaseConsumer.h"

// A booted game for the store: the shipped catalogue, or a small one read from text.
class StoreFixture : public EndFixture {
protected:
    using P = InAppPurchase::Product;
    using T = Powerup::Types;

    static PurchaseConsumer* Store() { return PurchaseConsumer::Instance(); }
    static UserData* User() { return UserData::Instance(); }
    static int Count(T type) { return PowerupManager::Instance()->GetPowerupCount(type); }

    // One product line per entry: <product name=.. dust_price=.. two_in_one=..>items</product>.
    static std::string Catalogue(const std::string& products, const std::string& extra = "") {
        return "<store><tab name=\"bundles\" available=\"true\" main=\"true\">" + products + "</tab>" + extra + "</store>";
    }
    static std::string Product(const std::string& name, int price, const std::string& items,
                               const std::string& attrs = "two_in_one=\"false\"") {
        return "<product name=\"" + name + "\" dust_price=\"" + std::to_string(price) + "\" " + attrs + ">" + items +
               "</product>";
    }
    static std::string Item(const std::string& name, int count) {
        return "<item name=\"" + name + "\" count=\"" + std::to_string(count) + "\"/>";
    }
};
