/*
 * Turns a product id into goods for the player. A table indexed by product id starts with built-in
 * rows, is overwritten by the XML catalogue, and is then corrected by what PlayerPrefs and
 * UserData say is already used up or owned. Instance alone gives only the built-in rows;
 * LoadProducts must run for the other two steps. AddProductsToGame hands the goods over, and
 * BuyWithDust wraps it with a balance check before and the payment after. A grant also changes the
 * row in memory and writes the PlayerPrefs keys that RestoreStates reads at the next load.
 */
#include "store/PurchaseConsumer.h"
#include <charconv>
#include <memory>
#include <pugixml.hpp>
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "board/look/BoardVisuals.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "play/UIPowerupManager.h"

namespace {
using P = InAppPurchase::Product;
using G = PurchaseConsumer::GameItem;

// Created by the first Instance call and dropped by the engine's reset hook, after which the next
// call builds a fresh table. A pointer kept across a reset is dangling, so fetch the instance anew
// each time.
std::unique_ptr<PurchaseConsumer> g_purchaseConsumer;
// The bool exists only so that its initialiser registers the hook during static initialisation;
// the comma expression makes its value true.
const bool g_purchaseConsumerResetHooked = (Engine::AddResetHook([] { g_purchaseConsumer.reset(); }), true);

// Catalogue spelling against the enum. The two differ in places: "Mouse" means Mibbet and "Moves"
// means Move. Wrenlyn, Pimsy and Teddy have no entry, so the catalogue cannot name them.
struct ItemName { const char* name; G item; };
const ItemName kItemNames[] = {{"Dust", G::Dust},         {"Live", G::Live},   {"Moves", G::Move},
                               {"Time", G::Time},         {"Butterfly", G::Butterfly}, {"Mouse", G::Mibbet},
                               {"Wand", G::Wand},         {"TSY", G::TSY},     {"Ball", G::Ball},
                               {"EndlessMap", G::EndlessMap}};

// Accepts a whole decimal number and nothing else: "60" and "-5" pass, while "", "12a", "+5", " 5"
// and a value beyond int32 fail. With "12a" the 12 is already stored in *out when false comes
// back, so callers must test the result before using the number.
bool ParseConsumerInt(const char* text, int32_t* out) {
    if (!text || !*text) return false;
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && ptr == end;
}

// Content is a lasting unlock, owned or not, unlike the items that are counted and used up. An
// item added here also needs its case in OwnsContent, or it will always count as not owned.
bool IsContent(G item) { return item == G::TSY || item == G::Ball || item == G::EndlessMap; }

bool OwnsContent(G item) {
    const UserData* ud = UserData::Instance();
    switch (item) {
        case G::TSY: return ud->tsy_available;
        case G::Ball: return ud->ballWasUnlocked;
        case G::EndlessMap: return ud->endlessSagaMapWasUnlocked;
        default: return false;
    }
}

// Holds the player data's saves during a grant and writes once at the end.
struct OneSave {
    // The destructor releases the hold on every way out of the scope, early returns included, so a
    // failed grant cannot leave saving switched off.
    OneSave() { UserData::Instance()->HoldSaves(true); }
    ~OneSave() { UserData::Instance()->HoldSaves(false); }
    OneSave(const OneSave&) = delete;
};
}  // namespace

// Only constructs the built-in table; reading the catalogue is left to a separate LoadProducts
// call.
PurchaseConsumer* PurchaseConsumer::Instance() {
    if (!g_purchaseConsumer) g_purchaseConsumer = std::make_unique<PurchaseConsumer>();
    return g_purchaseConsumer.get();
}

// Leaves *out untouched when the name is unknown. The comparison is exact, so case matters.
bool PurchaseConsumer::ItemForName(const std::string& name, GameItem* out) {
    for (const ItemName& n : kItemNames)
        if (name == n.name) {
            *out = n.item;
            return true;
        }
    return false;
}

PurchaseConsumer::PurchaseConsumer() { SetDefaults(); }

void PurchaseConsumer::SetDefaults() {
    // Fills consecutive product ids from first, one item kind each. set(5, G::Move, {1, 3, 6, 12,
    // 12}) gives product 5 one Move, product 6 three, and products 8 and 9 twelve each. The
    // numbers depend on the order of InAppPurchase::Product, so reordering that enum shifts the
    // goods.
    auto set = [this](int first, G item, std::initializer_list<int> counts) {
        int p = first;
        for (int c : counts) product2GameItems[static_cast<size_t>(p++)].itemsCount = {{item, c}};
    };
    // Every row is reset first and stamped with its own index as eProduct. AddProductsToGame
    // compares that stamp with the id it was asked for before it grants anything.
    for (int i = 0; i < InAppPurchase::kProductCount; ++i) {
        product2GameItems[static_cast<size_t>(i)] = Product2GameItems();
        product2GameItems[static_cast<size_t>(i)].eProduct = static_cast<P>(i);
    }
    set(0, G::Live, {5, 16, 27, 55, 55});
    set(5, G::Move, {1, 3, 6, 12, 12});
    set(10, G::Time, {1, 4, 7, 28});
    set(14, G::Butterfly, {1, 4, 8, 16, 16});
    set(19, G::Mibbet, {2, 7, 12, 24, 24});
    set(24, G::Dust, {60, 310, 625, 1320, 1320});
    set(31, G::Wand, {2, 7, 12, 24, 24});
    // Mixed packs are addressed by enumerator rather than by number, one call per product,
    // replacing the row's whole item list.
    auto rows = [this](P p, std::vector<ItemCount> items) { product2GameItems[static_cast<size_t>(p)].itemsCount = std::move(items); };
    rows(P::bundleStarter, {{G::Live, 1}, {G::Move, 2}, {G::Butterfly, 3}});
    rows(P::bundlePro, {{G::Live, 13}, {G::Move, 15}, {G::Butterfly, 12}});
    rows(P::promo, {{G::Live, 1}, {G::Move, 1}, {G::Butterfly, 1}});
    rows(P::TSY, {{G::TSY, 1}, {G::Mibbet, 1}});
    rows(P::promoDummy1, {{G::Live, 10}, {G::Move, 3}, {G::Mibbet, 3}, {G::Dust, 60}});
    rows(P::promoDummy2, {{G::Live, 5}, {G::Move, 1}, {G::Dust, 60}});
    rows(P::promoDummy3, {{G::Live, 2}, {G::Move, 1}, {G::Dust, 30}});
    rows(P::ballPackage, {{G::Ball, 1}});
    rows(P::endlessPackage, {{G::EndlessMap, 1}});
    rows(P::promo2, {{G::Live, 10}, {G::Move, 2}, {G::Butterfly, 1}, {G::Wand, 2}});
}

// Without the catalogue text the built-in rows stay in use. The states are restored after reading
// because their PlayerPrefs keys are built from the names the catalogue supplies.
void PurchaseConsumer::LoadProducts() {
    std::optional<std::string> text = Resources::LoadText(kCatalogue);
    if (!text) {
        Debug::Log(std::string("Cannot load texts for store from file ") + kCatalogue);
        return;
    }
    ReadCatalogue(*text);
    RestoreStates();
}

// Overwrites one row per product element. A product listed twice ends with the values of its last
// entry, except that an attribute missing there may keep the earlier value, as with dust_price and
// hide_in_store.
bool PurchaseConsumer::ReadCatalogue(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        Debug::LogError(std::string("[PurchaseConsumer] ") + kCatalogue + " is not readable XML");
        return false;
    }
    for (pugi::xml_node store : doc.children("store"))
        for (pugi::xml_node tab : store.children("tab"))
            for (pugi::xml_node product : tab.children("product")) {
                const std::string name = product.attribute("name").as_string();
                const P p = InAppPurchase::GetProductForName(name);
                if (p == P::invalid) {
                    Debug::LogWarning("[PurchaseConsumer] unknown product \"" + name + "\" in the catalogue, skipped");
                    continue;
                }
                Product2GameItems& row = product2GameItems[static_cast<size_t>(p)];
                row.name = name;
                // Three outcomes: a number from 0 up is stored, a negative one becomes -1, and a
                // missing or unreadable one keeps the price the row already had. A stored 0 still
                // means not sold for dust, since IsDustPriced asks for more than 0.
                if (pugi::xml_attribute a = product.attribute("dust_price")) {
                    int32_t price = 0;
                    const bool number = ParseConsumerInt(a.value(), &price);
                    if (number && price < 0) {
                        // A negative price would pay the player for buying; not sold for dust.
                        Debug::LogWarning(std::string("[PurchaseConsumer] ") + kCatalogue + ": product " + name +
                                          " has a negative dust_price " + a.value() + "; not sold for fairy dust");
                        row.dust_price = -1;
                    } else if (number) {
                        row.dust_price = price;
                    } else {
                        Debug::LogWarning(std::string("[PurchaseConsumer] ") + kCatalogue + ": product " + name +
                                          " has a dust_price \"" + a.value() + "\" that is no number");
                    }
                }
                // These two flags are written every time, so leaving the attribute out switches
                // them off; only the exact text "true" switches them on.
                row.twoInOne = std::string(product.attribute("two_in_one").as_string()) == "true";
                row.oneTime = std::string(product.attribute("one_time").as_string()) == "true";
                if (pugi::xml_attribute a = product.attribute("hide_in_store")) row.hideInStore = std::string(a.value()) == "yes";
                std::vector<ItemCount> items;
                for (pugi::xml_node item : product.children("item")) {
                    const std::string itemName = item.attribute("name").as_string();
                    ItemCount ic;
                    if (!ItemForName(itemName, &ic.item)) {
                        Debug::LogWarning("[PurchaseConsumer] " + name + ": unknown item \"" + itemName + "\", skipped");
                        continue;
                    }
                    // A missing count reads as an empty string and fails here too. Zero is
                    // accepted; a negative count is refused because the grant would take items
                    // away.
                    if (!ParseConsumerInt(item.attribute("count").as_string(), &ic.count) || ic.count < 0) {
                        Debug::LogWarning("[PurchaseConsumer] " + name + ": item " + itemName + " has no valid count, skipped");
                        continue;
                    }
                    items.push_back(ic);
                }
                // The catalogue list replaces the built-in one as a whole, even when it is empty;
                // the two are never merged.
                row.itemsCount = std::move(items);
            }
    return true;
}

// Expects the names and flags to be in place already. The steps are ordered: available is first
// worked out from the one-time marker, and owned content may then only turn it off.
void PurchaseConsumer::RestoreStates() {
    for (Product2GameItems& row : product2GameItems) {
        // AddProductsToGame stores -1 under the product name once the double bonus has been used,
        // so a negative value keeps the bonus off although the catalogue switches it on at each
        // load.
        if (row.twoInOne && PlayerPrefs::GetInt(row.name, 0) < 0) row.twoInOne = false;
        row.available = !row.oneTime || PlayerPrefs::GetInt(row.name + "one_time", 0) <= 0;
        // Content already owned is never sold again, however it was obtained.
        for (const ItemCount& ic : row.itemsCount)
            if (IsContent(ic.item) && OwnsContent(ic.item)) row.available = false;
    }
}

// The guarded way into the table: an id outside it, P::invalid included, gives null. The getters
// below build on it and turn null into -1, false or an empty string.
const PurchaseConsumer::Product2GameItems* PurchaseConsumer::Row(Product product) const {
    const int v = static_cast<int>(product);
    return InAppPurchase::IsValid(v) ? &product2GameItems[static_cast<size_t>(v)] : nullptr;
}

// -1 stands both for an unknown product and for one not sold for dust. Use IsDustPriced to decide,
// as 0 is not a price either.
int PurchaseConsumer::GetDustPrice(Product product) const {
    const Product2GameItems* row = Row(product);
    return row ? row->dust_price : -1;
}

bool PurchaseConsumer::IsTwoInOne(Product product) const {
    const Product2GameItems* row = Row(product);
    return row && row->twoInOne;
}

// Searches by catalogue name instead of id and answers false for a name no row carries.
bool PurchaseConsumer::IsAvailable(const std::string& name) const {
    for (const Product2GameItems& row : product2GameItems)
        if (row.name == name) return row.available;
    return false;
}

std::string PurchaseConsumer::GetName(Product product) const {
    const Product2GameItems* row = Row(product);
    if (!row) return "";
    if (row->name == "TSY") return Locale::GetString("TSY_PACK");
    if (row->name == "bundleStarter") return Locale::GetString("STORE_DESCRIPTION_BUNDLE_STARTER");
    if (row->name == "bundlePro") return Locale::GetString("STORE_DESCRIPTION_BUNDLE_VARIETY");
    // A text table may name the product; without an entry the catalogue name shows.
    return Locale::GetString(row->name);
}

// Gives n of one item; the caller has already applied any doubling, so ic.count is not read here.
// False means the item could not be given, which for power-ups happens when there is no
// PowerupManager.
bool PurchaseConsumer::GrantItem(const ItemCount& ic, Product product, int n) {
    UserData* ud = UserData::Instance();
    PowerupManager* pm = PowerupManager::Instance();
    Product2GameItems& row = product2GameItems[static_cast<size_t>(product)];
    using T = Powerup::Types;
    auto power = [pm, n](T type) {
        if (pm) pm->AddPowerup(type, n);
        return pm != nullptr;
    };
    switch (ic.item) {
        case G::Dust: ud->AddFairyDust(n); return true;
        case G::Live: ud->AddLives(n, true, true); return true;
        case G::Move: return power(T::AddMoves);
        case G::Time: return power(T::AddTime);
        case G::Butterfly: return power(T::ButterflyTile);
        case G::Mibbet: return power(T::Mibbet);
        case G::Wrenlyn: return power(T::Wrenlowe);
        case G::Pimsy: return power(T::Pimsy);
        case G::Teddy: return power(T::Teddy);
        case G::Wand: return power(T::WishMagicTile);
        // For content n has no effect, since an unlock is either there or not. Clearing available
        // takes the row off sale at once, without waiting for the next RestoreStates.
        case G::TSY:
            ud->SetTSYAvailable(true);
            row.available = false;
            return true;
        case G::Ball: {
            // The unlock setter runs with the matching stage current, and the player's own stage
            // is put back straight after. Leaving out the last step would move the player to
            // another saga; the endless map below does the same.
            const auto stage = ud->LEVELS_STAGE;
            ud->LEVELS_STAGE = UserData::LevelStage::Ball;
            ud->SetBallUnlocked(true);
            ud->LEVELS_STAGE = stage;
            row.available = false;
            return true;
        }
        case G::EndlessMap: {
            const auto stage = ud->LEVELS_STAGE;
            ud->LEVELS_STAGE = UserData::LevelStage::EndlessSaga;
            ud->SetEndlessSagaMapUnlocked(true);
            ud->LEVELS_STAGE = stage;
            row.available = false;
            return true;
        }
    }
    // Reached only by a value outside the enum, since each enumerator returns from its own case.
    Debug::LogError("Cannot consume item of type" + std::to_string(static_cast<int>(ic.item)));
    return false;
}

// Checks the row, gives the items, updates the markers, refreshes the board and then tells the
// listeners. The order matters: the markers are written while the hold on saves is active, and
// listeners hear of the product only after the goods are in place.
bool PurchaseConsumer::AddProductsToGame(Product product) {
    const int v = static_cast<int>(product);
    Debug::Log("product_index = " + std::to_string(v));
    if (!InAppPurchase::IsValid(v) || product2GameItems[static_cast<size_t>(v)].eProduct != product) {
        Debug::LogError("The product2GameItems structure is misaligned!");
        return false;
    }
    Product2GameItems& row = product2GameItems[static_cast<size_t>(v)];
    // All or nothing: an item outside the table fails the grant before anything is given.
    for (const ItemCount& ic : row.itemsCount)
        if (static_cast<int>(ic.item) < 0 || static_cast<int>(ic.item) >= kItemCount) {
            Debug::LogError("Cannot consume item of type" + std::to_string(static_cast<int>(ic.item)));
            return false;
        }
    bool ok = true;
    {
        // The inner block limits this hold to the grant and its markers, so it is released before
        // the board and the listeners run.
        OneSave save;
        for (const ItemCount& ic : row.itemsCount)
            if (!GrantItem(ic, product, row.twoInOne ? ic.count * 2 : ic.count)) {
                ok = false;
                break;
            }
        // Cleared after the loop, because each item in it still needs the flag for doubling: a
        // count of 5 gives 10. The next purchase then gives the plain count.
        row.twoInOne = false;
        // Only this product's markers: the bonus is spent, a one-time product is owned.
        PlayerPrefs::SetInt(row.name, -1);
        if (row.oneTime) {
            PlayerPrefs::SetInt(row.name + "one_time", 1);
            row.available = false;
        }
        // Buying one of the three sale packs ends the running sale and puts the next one 24 levels
        // past the furthest unlocked level: at level 40 it becomes 64.
        if (product == P::promoDummy1 || product == P::promoDummy2 || product == P::promoDummy3) {
            UserData* ud = UserData::Instance();
            ud->SetDynamicSaleActivated(false);
            ud->SetDynamicSaleNextLevel(ud->getMaxLastLevelUnlocked() + 24);
        }
    }
    // If a board is open, its power-up bar is brought up to date now; any missing link in the
    // chain simply skips the refresh.
    if (GameObject* board = GameObject::Find("Board"))
        if (ConnectGame* game = board->GetComponent<ConnectGame>(); game && game->boardVisuals)
            if (UIPowerupManager* bar = game->boardVisuals->CurrentPowerupMenu()) bar->UpdatePowerupCount();
    if (!ok) return false;
    // While purchases are being restored the goods are given silently, and the result is still
    // true.
    if (!GlobalVars::restore) OnProductsAdded.Raise(product);
    return true;
}

// The balance is checked before the grant, so dust contained in the pack cannot help to pay for
// it; having exactly the price is enough. The price is taken last, so a failed grant costs
// nothing. Listeners of OnProductsAdded therefore run before the price has been deducted.
PurchaseConsumer::BuyResult PurchaseConsumer::BuyWithDust(Product product) {
    if (!IsDustPriced(product)) return BuyResult::NotDustPriced;
    const int price = GetDustPrice(product);
    UserData* ud = UserData::Instance();
    if (ud->fairyDust < price) return BuyResult::NotEnoughDust;
    OneSave save;
    if (!AddProductsToGame(product)) return BuyResult::GrantFailed;
    ud->AddFairyDust(-price);
    return BuyResult::Bought;
}
