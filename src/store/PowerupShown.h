#pragma once
#include <string>
#include "play/Powerup.h"
#include "store/InAppPurchase.h"
#include "store/PurchaseConsumer.h"
#include "store/RewardManager.h"

// One name and one picture per power-up wherever it is shown: the board's power-up bar
// sets both, and the store, the purchase windows and the gift panels take them from here.
namespace PowerupShown {
// The board bar's name of the power-up.
std::string Name(Powerup::Types type);
// The name of what a store tab or a gift sells: the mice share one count, so anything that
// sells a mouse names the family; every other power-up is named as on the board.
std::string FamilyName(Powerup::Types type);
// The board button's picture.
std::string Sprite(Powerup::Types type);
// The power-up a product or a granted item adds; Count for lives, dust and content.
Powerup::Types OfProduct(InAppPurchase::Product product);
Powerup::Types OfItem(PurchaseConsumer::GameItem item);
Powerup::Types OfReward(RewardManager::RewardItem item);
// The picture of a level or chapter reward: the power-up's, else the heart or the dust.
std::string RewardSprite(RewardManager::RewardItem item);
bool IsMouse(Powerup::Types type);
}  // namespace PowerupShown
