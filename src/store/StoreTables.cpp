/*
 * Reads the store catalogue into tables and dresses store slots from them. Load fetches the XML
 * text and passes it to Read, which writes fixed arrays indexed by tab or product. FillSlot takes
 * badge texts back through the range-checked getters and adds the price and quantity from the
 * purchase singletons. Badges are blank for a product until Read has met it, so the catalogue is
 * loaded before slots are filled.
 */
#include "store/StoreTables.h"
#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreButton.h"
#include "store/StoreIcon.h"
#include "ui/UIManager.h"

namespace {
// The whole string must be a number: "20" passes, "20%" fails. A failed parse may still have
// written to out, so callers use it only after true.
bool ParseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

// The result is a valid index whatever the name, so Read can index its arrays without a check.
int StoreTables::GetTab(const std::string& name) {
    static const char* const names[NR_TABS] = {"bundles", "dust", "lives", "mice", "wands", "butterflies", "moves", "submenu"};
    for (int i = 0; i < NR_TABS; ++i)
        if (name == names[i]) return i;
    return 2;
}

bool StoreTables::Load(bool ingameOnly) {
    std::optional<std::string> text = Resources::LoadText(PurchaseConsumer::kCatalogue);
    if (!text) {
        Debug::Log(std::string("Cannot load texts for store from file ") + PurchaseConsumer::kCatalogue);
        return false;
    }
    return Read(*text, ingameOnly);
}

bool StoreTables::Read(const std::string& xml, bool ingameOnly) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    for (pugi::xml_node store : doc.children("store")) {
        if (!ingameOnly)
            for (pugi::xml_node tab : store.children("tab")) {
                const int t = GetTab(tab.attribute("name").as_string());
                auto flag = [&tab](const char* name, bool& into) {
                    // An absent attribute leaves the current value alone; a present one is false
                    // unless it is exactly "true".
                    if (pugi::xml_attribute a = tab.attribute(name)) into = std::string(a.value()) == "true";
                };
                bool v = available[t], m = main[t], n = new_tab[t];
                flag("available", v);
                flag("main", m);
                flag("new", n);
                available[t] = v;
                main[t] = m;
                new_tab[t] = n;
            }
        for (pugi::xml_node tab : store.children("tab")) {
            const int t = GetTab(tab.attribute("name").as_string());
            std::vector<Product> list;
            bool any = false;
            for (pugi::xml_node node : tab.children("product")) {
                any = true;
                if (ingameOnly && std::string(node.attribute("ingame").as_string()) != "true") continue;
                const Product p = InAppPurchase::GetProductForName(node.attribute("name").as_string());
                if (p == Product::invalid) continue;   // logged by the grants' reader
                list.push_back(p);
                const size_t i = Index(p);
                popular[i] = std::string(node.attribute("popular").as_string()) == "true";
                const std::string bv = node.attribute("best_value").as_string();
                int v = 0;
                // A number such as 25 replaces "%1" in the translated offer text, and zero or less
                // clears the badge. Other text is looked up as a locale key.
                if (ParseInt(bv, &v))
                    best_value[i] = v > 0 ? [&] {
                        std::string s = Locale::GetString("STORE_OFFER_EXTRA");
                        if (size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, std::to_string(v));
                        return s;
                    }()
                                          : "";
                else
                    best_value[i] = bv.empty() ? "" : Locale::GetString(bv, true);
                const std::string sl = node.attribute("sale").as_string();
                if (ParseInt(sl, &v)) sale[i] = v > 0 ? sl + "%" : "";
                else sale[i] = sl.empty() ? "" : Locale::GetString(sl);
            }
            // In the full store, product elements alone make a list, even if no name was valid. In
            // game, at least one product must have passed the filter.
            hasList[t] = any && (!ingameOnly || !list.empty());
            // Replaces the list, so a later element for the same tab wins over an earlier one.
            products[t] = std::move(list);
        }
    }
    return true;
}

std::string StoreTables::GetProductPrice(Product p) {
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    // Dust is checked first, so those prices need no InAppPurchase instance. Without one, money
    // prices come out empty.
    if (pc->IsDustPriced(p)) return std::to_string(pc->GetDustPrice(p));
    InAppPurchase* iap = InAppPurchase::Instance();
    return iap ? iap->storeInformation.getProductFormattedPrice(static_cast<int>(p)) : "";
}

int StoreTables::GetProductQuantity(Product p) {
    const PurchaseConsumer::Product2GameItems* row = PurchaseConsumer::Instance()->Row(p);
    // Adds up the different items of a bundle: 3 of one and 2 of another show as 5. A product with
    // no row gives 0.
    int sum = 0;
    if (row)
        for (const auto& ic : row->itemsCount) sum += ic.count;
    return sum;
}

void StoreTables::SetBadges(StoreButton* b, const std::string& saleText, bool popularFlag, const std::string& value,
                            bool twoInOne) {
    // A sale hides the other badges. Both branches set all four, so a reused button keeps nothing
    // from its last product.
    if (!saleText.empty()) {
        b->SetSale(saleText);
        b->SetPopular(false);
        b->SetValue("");
        b->SetTwoInOne(false);
    } else {
        b->SetSale("");
        b->SetPopular(popularFlag);
        b->SetValue(value);
        b->SetTwoInOne(twoInOne);
    }
}

void StoreTables::FillSlot(StoreButton* b, StoreIcon* icon, Product p, const std::string& sprite,
                           const std::string& backSprite, bool touchFx) const {
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    const bool dust = pc->IsDustPriced(p);
    if (b) {
        b->gameObject()->SetActive(true);
        b->product = p;
        const std::string price = GetProductPrice(p);
        b->SetText(price);
        if (TextMesh* t = b->buttonText.get()) {
            // The length is in bytes: "$12.99" has 6 and stays at 54, "$129.99" has 7 and drops to
            // 36.
            t->fontSize = price.size() > 6 ? 36 : 54;
            t->transform()->localPosition = {0, 0, -2};
        }
        SetBadges(b, GetSale(p), IsPopular(p), GetBestValue(p), pc->IsTwoInOne(p));
        if (SpriteRenderer* bag = b->dust_bag.get()) {
            bag->gameObject()->SetActive(dust);
            // The text's world width is divided by the button's scale to get the bag's local
            // offset, so text and font size must be set first. The floor of 0.001 prevents
            // division by zero.
            if (dust)
                if (TextMesh* t = b->buttonText.get())
                    bag->transform()->localPosition.x = t->transform()->localPosition.x + t->WorldSize().x /
                        std::max(0.001f, b->transform()->lossyScale().x) + 0.42f;
        }
        if (touchFx)
            if (GameObject* fx = b->fx.get()) fx->SetActive(dust);
    }
    if (icon) {
        icon->gameObject()->SetActive(true);
        icon->SetSprite(sprite);
        icon->SetBackSprite(backSprite);
        icon->SetSale(GetSale(p));
        icon->two_in_one = pc->IsTwoInOne(p);
        icon->SetQuantity(GetProductQuantity(p));
        icon->SetSparks();
        if (dust) icon->SetDustScale();
        else icon->SetMoneyScale();
    }
}

float StoreWindowScale(int width, int height, float visibleHeight) {
    const float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    float rw = 13.824f, rh = 18.432f;
    if (width > height) {
        rw = ratio > 1.4f ? 16.5888f : 18.432f;
        rh = ratio > 1.4f ? 12.4416f : 13.824f;
    } else if (ratio < 0.65f) {
        rw = 10.368f, rh = 13.824f;
    } else if (ratio < 0.73f) {
        rw = 11.7504f, rh = 15.6672f;
    }
    const float o = visibleHeight / 2;
    // The tighter side decides. For 1080 by 1920 and a visible height of 10, the width gives 5.625
    // / 10.368 = 0.54 and the height 10 / 13.824 = 0.72, so the scale is 0.54.
    return std::min(2 * o * ratio / rw, 2 * o / rh);
}

void ShowStoreWaiting(const char* layer) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowTimedMessage(Locale::GetWrappedString("STORE_WAITING_TEXT", 22), nullptr, layer, 0, 4);
}
