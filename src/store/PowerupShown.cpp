#include "store/PowerupShown.h"
#include "play/UIPowerupTemplates.h"

namespace PowerupShown {

bool IsMouse(Powerup::Types type) {
    using T = Powerup::Types;
    switch (type) {
        case T::Mibbet: case T::Wrenlowe: case T::Pimsy: case T::Teddy:
        case T::Sword: case T::CoatOfArms: case T::Arrows: case T::Pumpkin: return true;
        default: return false;
    }
}

std::string Sprite(Powerup::Types type) {
    // A mouse pack adds to the count every mouse shares; the first mouse stands for them.
    return UIPowerupTemplates::IconSprite(IsMouse(type) ? Powerup::Types::Mibbet : type);
}

Powerup::Types OfProduct(InAppPurchase::Product product) {
    using P = InAppPurchase::Product;
    using T = Powerup::Types;
    const int v = static_cast<int>(product);
    auto in = [v](P first, P last) { return v >= static_cast<int>(first) && v <= static_cast<int>(last); };
    if (in(P::movesSmall, P::movesXXLarge)) return T::AddMoves;
    if (in(P::timeSmall, P::timeXLarge)) return T::AddTime;
    if (in(P::butterflySmall, P::butterflyXXLarge)) return T::ButterflyTile;
    if (in(P::miceSmall, P::miceXXLarge)) return T::Mibbet;
    if (in(P::wandSmall, P::wandXXLarge)) return T::WishMagicTile;
    return T::Count;
}

Powerup::Types OfReward(RewardManager::RewardItem item) { return RewardManager::PowerupOf(item); }

std::string RewardSprite(RewardManager::RewardItem item) {
    if (item == RewardManager::RewardItem::Life) return "store_icon_heart";
    if (item == RewardManager::RewardItem::Dust) return "store_icon_dust";
    const Powerup::Types type = OfReward(item);
    // Every reward is one of the above; an unknown one keeps the panel's star.
    return type == Powerup::Types::Count ? "ui_star" : UIPowerupTemplates::IconSprite(type);
}

}  // namespace PowerupShown
