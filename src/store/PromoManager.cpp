/*
 * Reads promotions from the catalogue XML into a list and picks the one to advertise.
 * RefreshPromos empties the list and loads the text, and ReadPromos checks each entry, translates
 * its texts and decides whether it is active at that moment. The getters then scan in catalogue
 * order and return pointers into the list, which the next refresh invalidates, so a caller that
 * keeps a promotion must copy it. View moments live in PlayerPrefs, written by SetLastView and
 * read back by GetFirstActivePromo.
 */
#include "store/PromoManager.h"
#include <charconv>
#include <pugixml.hpp>
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "store/PurchaseConsumer.h"

namespace {
using P = InAppPurchase::Product;

// Succeeds only when the whole text is one number in range; null or empty text fails, which is how
// a missing attribute gets rejected.
bool ParseInt(const char* text, int32_t* out) {
    if (!text || !*text) return false;
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && ptr == end;
}

// Unreadable or empty text gives 0, which the daily check treats as a view long ago, so the
// promotion may be shown.
int64_t ParseTicks(const std::string& text) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() ? v : 0;
}

}  // namespace

// The key is the translated title, and GetFirstActivePromo has to read with the same one.
void PromoEntry::SetLastView() const { PlayerPrefs::SetString(sale_title, std::to_string(Clock::Now().ticks)); }

// Both ends of the window count. An entry without an end date keeps 0 there, so it does not pass
// as sold for money even when flagged not_dust.
bool PromoEntry::IsDolarsPriced() const {
    const int64_t now = Clock::Now().ticks;
    return not_dust && start_time <= now && now <= end_time;
}

// The position in the list is the tab number: "bundles" is 0 and "time" is 7. An unknown name
// gives 2, the lives tab.
int PromoManager::GetTab(const std::string& tab_name) {
    static const char* const names[] = {"bundles", "dust", "lives", "mice", "wands", "butterflies", "moves", "time"};
    for (int i = 0; i < 8; ++i)
        if (tab_name == names[i]) return i;
    return 2;
}

void PromoManager::RefreshPromos() {
    // Cleared before loading, so a missing or unreadable catalogue leaves no promotions instead of
    // outdated ones.
    promos.clear();
    std::optional<std::string> text = Resources::LoadText(PurchaseConsumer::kCatalogue);
    if (!text) {
        Debug::Log(std::string("Cannot load texts for store from file ") + PurchaseConsumer::kCatalogue);
        return;
    }
    ReadPromos(*text);
}

// Adds to the list without clearing it, so reading the same text twice doubles the entries. A bad
// entry is skipped alone and the rest are still read.
void PromoManager::ReadPromos(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        Debug::LogError("[PromoManager] the catalogue is not readable XML");
        return;
    }
    const UserData* ud = UserData::Instance();
    const int64_t now = Clock::Now().ticks;
    for (pugi::xml_node store : doc.children("store"))
        for (pugi::xml_node list : store.children("promos"))
            for (pugi::xml_node node : list.children("promo")) {
                const std::string titleKey = node.attribute("sale_title").as_string();
                auto skip = [&](const std::string& why) {
                    Debug::LogWarning("[PromoManager] promotion \"" + titleKey + "\" skipped: " + why);
                };
                PromoEntry e;
                if (titleKey.empty() || !node.attribute("tab") || !node.attribute("active")) {
                    skip("a required attribute is missing");
                    continue;
                }
                if (!ParseInt(node.attribute("percentage").as_string(), &e.percentage) ||
                    !ParseInt(node.attribute("level").as_string(), &e.level)) {
                    skip("percentage and level must be whole numbers");
                    continue;
                }
                // One fixed date form, whatever the machine's language.
                bool badDate = false;
                for (const char* which : {"start_time", "end_time"})
                    if (pugi::xml_attribute a = node.attribute(which)) {
                        std::optional<DateTime> d = DateTime::ParseIso(a.value());
                        if (!d) badDate = true;
                        else (std::string(which) == "start_time" ? e.start_time : e.end_time) = d->ticks;
                    }
                // Checked after the loop because a continue inside it would only move on to the
                // next date, not to the next promotion.
                if (badDate) {
                    skip("a date is not of the form yyyy-MM-dd HH:mm:ss");
                    continue;
                }
                e.sale_title = Locale::GetString(titleKey);
                e.sale = Locale::GetWrappedString("SALE", 12);
                const std::string limited = node.attribute("limited").as_string();
                e.sale_limited = Locale::GetWrappedString(limited.empty() ? "LIMITED_TIME" : limited, 24);
                e.sale_up_to = Locale::GetWrappedString("UP_TO", 12);
                // The percent sign comes with the number: 50 puts "50%" in place of "%1".
                e.sale_percentage =
                    Locale::ReplaceAll(Locale::GetWrappedString("SALE_PERCENTAGE", 24), "%1", std::to_string(e.percentage) + "%");
                e.sale_button = Locale::GetString("SALE_GOTO");
                e.tab = GetTab(node.attribute("tab").as_string());
                e.active = std::string(node.attribute("active").as_string()) == "true";
                if (pugi::xml_attribute a = node.attribute("not_dust")) e.not_dust = std::string(a.value()) == "true";
                // Decided once, while reading: a promotion whose start passes later stays inactive
                // until the catalogue is read again.
                if (node.attribute("start_time") && now < e.start_time) e.active = false;
                // An entry that is inactive by now keeps the product "invalid", so the getters
                // that search by product do not find it. One switched off further down keeps its
                // product and can still be found by them.
                if (pugi::xml_attribute a = node.attribute("product"); a && e.active) {
                    e.product = InAppPurchase::GetProductForName(a.value());
                    e.active = PurchaseConsumer::Instance()->IsAvailable(a.value());
                    if ((e.product == P::TSY && ud->tsy_available) || (e.product == P::ballPackage && ud->ballWasUnlocked) ||
                        (e.product == P::endlessPackage && ud->endlessSagaMapWasUnlocked))
                        e.active = false;
                }
                promos.push_back(std::move(e));
            }
}

// Gives null while purchases are disabled or the first store tutorial is not done. Otherwise the
// first entry that is active, within the player's level and, if asked, not viewed within a day
// wins, so catalogue order sets the priority.
const PromoEntry* PromoManager::GetFirstActivePromo(bool once_a_day) const {
    InAppPurchase* iap = InAppPurchase::Instance();
    const UserData* ud = UserData::Instance();
    if (!iap || !iap->IsInAppPurchaseEnabled() || !ud->store_tutorial1) return nullptr;
    const int64_t now = Clock::Now().ticks;
    for (const PromoEntry& e : promos) {
        if (!e.active || e.level > ud->lastLevelUnlocked()) continue;
        // Compared without a subtraction of the stored moment, which a damaged value overflows.
        if (once_a_day && ParseTicks(PlayerPrefs::GetString(e.sale_title, "")) >= now - TimeSpan::TicksPerDay) continue;
        return &e;
    }
    return nullptr;
}

// Outside the Normal level stage the entry's level does not matter. The first match decides: if it
// is sold for money right now the answer is null, and later entries are not tried.
const PromoEntry* PromoManager::GetTSYPromo() const {
    const UserData* ud = UserData::Instance();
    if (!ud->store_tutorial1 || ud->tsy_available) return nullptr;
    for (const PromoEntry& e : promos)
        if (e.product == P::TSY && (e.level <= ud->lastLevelUnlocked() || ud->LEVELS_STAGE != UserData::LevelStage::Normal))
            return e.IsDolarsPriced() ? nullptr : &e;
    return nullptr;
}

// Looks at the product and the money window alone; neither the active flag nor the level is tested
// here.
const PromoEntry* PromoManager::FirstFor(P product) const {
    for (const PromoEntry& e : promos)
        if (e.product == product) return e.IsDolarsPriced() ? nullptr : &e;
    return nullptr;
}

const PromoEntry* PromoManager::GetBallPromo() const { return FirstFor(P::ballPackage); }
const PromoEntry* PromoManager::GetEndlessSagaPromo() const { return FirstFor(P::endlessPackage); }
