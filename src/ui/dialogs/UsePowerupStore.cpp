/*
 * Decides what a power-up purchase costs and grants, through four replaceable callbacks kept in
 * file-level variables. Each query first looks for its callback and falls back to a default when
 * the slot is empty: no price, one built-in power-up, no store window, a product list that counts
 * as received. A purchase runs through the price lookup, the balance check and the grant, and only
 * then the deduction.
 */
#include "ui/dialogs/UsePowerupStore.h"
#include "engine/Engine.h"
#include "app/player/UserData.h"
#include "play/PowerupManager.h"

namespace {
UsePowerupStore::PriceFn g_price;
UsePowerupStore::GrantFn g_grant;
UsePowerupStore::StoreFn g_store;
std::function<bool()> g_listReceived;
// The comma expression registers the hook during static initialisation and yields true, so the
// constant exists only to run that call once. The hook empties all four slots, which brings back
// the defaults.
const bool g_usePowerupStoreResetHooked = (Engine::AddResetHook([] {
                                    g_price = nullptr;
                                    g_grant = nullptr;
                                    g_store = nullptr;
                                    g_listReceived = nullptr;
                                }),
                                true);
}  // namespace

int UsePowerupStore::GetDustPrice(Product product) { return g_price ? g_price(product) : -1; }

bool UsePowerupStore::AddProductsToGame(Product product) {
    if (g_grant) return g_grant(product);
    PowerupManager* pm = PowerupManager::Instance();
    if (!pm) return false;
    // The power-up manager writes the counts through to the save file.
    pm->AddPowerup(product == Product::timeSmall ? Powerup::Types::AddTime : Powerup::Types::AddMoves, 1);
    return true;
}

bool UsePowerupStore::StoreAvailable() { return static_cast<bool>(g_store); }

bool UsePowerupStore::OpenDustStore(int must_have_dust, GameObject* dustCounter) {
    return g_store && g_store(must_have_dust, dustCounter);
}

void UsePowerupStore::SetCatalogue(PriceFn price, GrantFn grant) {
    g_price = std::move(price);
    g_grant = std::move(grant);
}

void UsePowerupStore::SetDustStore(StoreFn open) { g_store = std::move(open); }

bool UsePowerupStore::BuyWithDust(Product product) {
    const int price = GetDustPrice(product);
    UserData* ud = UserData::Instance();
    // The -1 of an unpriced product and a price of zero both stop here, before anything is
    // granted.
    if (price <= 0 || ud->fairyDust < price) return false;
    // The grant and the payment land in one save; a failed grant takes nothing.
    ud->HoldSaves(true);
    const bool granted = AddProductsToGame(product);
    if (granted) ud->AddFairyDust(-price);
    ud->HoldSaves(false);
    return granted;
}

bool UsePowerupStore::ProductListReceived() { return !g_listReceived || g_listReceived(); }

void UsePowerupStore::SetProductList(std::function<bool()> received) { g_listReceived = std::move(received); }
