#pragma once
#include <string>
#include "play/Powerup.h"
#include "store/InAppPurchase.h"
#include "store/RewardManager.h"

// One picture per power-up wherever it is shown: the board's power-up bar sets it, and the
// store, the purchase windows, the gift panels and the reward notices take it from here.
namespace PowerupShown {
// The board button's picture.
std::string Sprite(Powerup::Types type);
// The power-up a product adds; Count for lives, dust and content.
Powerup::Types OfProduct(InAppPurchase::Product product);
Powerup::Types OfReward(RewardManager::RewardItem item);
// The picture of a level or chapter reward: the power-up's, else the heart or the dust.
std::string RewardSprite(RewardManager::RewardItem item);
bool IsMouse(Powerup::Types type);
}  // namespace PowerupShown
