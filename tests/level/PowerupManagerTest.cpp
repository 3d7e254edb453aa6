/*
 * Checks the PowerupManager singleton without level files. The manager keeps its own counts and
 * saves them to UserData::powerups, an array indexed by type number; the tests compare both sides
 * to see what is saved and when. The selection lists hold pointers to the manager's own records,
 * with null for an empty place. Using a continue power-up changes LevelManager's current level, so
 * the test has to put one in place first.
 */
#include <gtest/gtest.h>
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "play/PowerupManager.h"

namespace {

using P = Powerup::Types;

class PowerupManagerTest : public GameHarness {
protected:
    std::array<int32_t, 12> Saved() const { return UserData::Instance()->powerups; }
};

TEST_F(PowerupManagerTest, NamesFromLevelFilesMapToTypes) {
    struct Case { const char* name; P type; };
    // Fennick and Hobbin are second names for Pimsy and Teddy.
    const Case cases[] = {{"Moves", P::AddMoves}, {"Time", P::AddTime}, {"Mibbet", P::Mibbet}, {"Wrenlowe", P::Wrenlowe},
                          {"Pimsy", P::Pimsy}, {"Fennick", P::Pimsy}, {"Teddy", P::Teddy}, {"Hobbin", P::Teddy},
                          {"WishMagicTile", P::WishMagicTile}, {"ButterflyTile", P::ButterflyTile}, {"Sword", P::Sword},
                          {"CoatOfArms", P::CoatOfArms}, {"Arrows", P::Arrows}, {"Pumpkin", P::Pumpkin}};
    for (const Case& c : cases) EXPECT_EQ(PowerupManager::GetTypeByString(c.name), c.type) << c.name;
    EXPECT_TRUE(Debug::Lines().empty());
    // Names are compared with their case, and AddMoves is the name of the type while files say
    // Moves, so both end in Count.
    for (const char* bad : {"teddy", "", "AddMoves"}) {
        Debug::ClearLines();
        EXPECT_EQ(PowerupManager::GetTypeByString(bad), P::Count);
        EXPECT_TRUE(Debug::Contains(std::string("The powerup type \"") + bad + "\" is not a valid one")) << bad;
    }
    EXPECT_EQ(PowerupManager::GetPowerupType(P::Pimsy), "Pimsey");
    EXPECT_EQ(PowerupManager::GetPowerupName(P::Count, 20), "null");
    EXPECT_TRUE(Debug::Contains("The powerup type \"Count\" is not a valid one"));
}

TEST_F(PowerupManagerTest, CharacterCountsMoveTogetherAndAreSaved) {
    PowerupManager* pm = PowerupManager::Instance();
    // Eight character power-ups move together: adding 3 to Sword gives 3 to the eight listed
    // below, and removing one Teddy later takes them all to 2. Types 0, 1, 6 and 7 keep counts of
    // their own.
    pm->AddPowerup(P::Sword, 3);
    for (P t : {P::Mibbet, P::Wrenlowe, P::Pimsy, P::Teddy, P::Sword, P::CoatOfArms, P::Arrows, P::Pumpkin})
        EXPECT_EQ(pm->GetPowerupCount(t), 3) << static_cast<int>(t);
    for (P t : {P::AddMoves, P::AddTime, P::WishMagicTile, P::ButterflyTile}) EXPECT_EQ(pm->GetPowerupCount(t), 0);
    EXPECT_EQ(Saved(), (std::array<int32_t, 12>{0, 0, 3, 3, 3, 3, 0, 0, 3, 3, 3, 3}));
    pm->RemovePowerup(P::Teddy);
    pm->AddPowerup(P::ButterflyTile, 2);
    EXPECT_EQ(Saved(), (std::array<int32_t, 12>{0, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2}));
    pm->RemovePowerup(P::AddMoves);   // no lower bound
    EXPECT_EQ(pm->GetPowerupCount(P::AddMoves), -1);
}

TEST_F(PowerupManagerTest, LoadTakesThePrincePowerupsFromMibbet) {
    // Has to be filled before Instance() is called, because the manager takes its counts from
    // here. Types 8 to 11 get the 7 stored for Mibbet at index 2 in place of their own 20 to 23;
    // Wrenlowe, Pimsy and Teddy keep 4, 5 and 6.
    UserData::Instance()->powerups = {1, 2, 7, 4, 5, 6, 8, 9, 20, 21, 22, 23};
    PowerupManager* pm = PowerupManager::Instance();
    EXPECT_EQ(pm->GetPowerupCount(P::Mibbet), 7);
    for (P t : {P::Sword, P::CoatOfArms, P::Arrows, P::Pumpkin}) EXPECT_EQ(pm->GetPowerupCount(t), 7);
    EXPECT_EQ(pm->GetPowerupCount(P::Wrenlowe), 4);
    EXPECT_EQ(pm->GetPowerupCount(P::Pimsy), 5);
    EXPECT_EQ(pm->GetPowerupCount(P::Teddy), 6);
    EXPECT_EQ(pm->GetPowerupCount(P::AddTime), 2);
    EXPECT_EQ(UserData::Instance()->powerups[8], 20);   // nothing saved by the load
}

TEST_F(PowerupManagerTest, ClocksBecomeMoves) {
    PowerupManager* pm = PowerupManager::Instance();
    pm->AddPowerup(P::AddTime, 4);
    pm->AddPowerup(P::AddMoves, 2);
    pm->ConvertClocksToMoves();
    EXPECT_EQ(pm->GetPowerupCount(P::AddTime), 0);
    EXPECT_EQ(pm->GetPowerupCount(P::AddMoves), 6);
    EXPECT_FALSE(pm->HasClocks());
    // The manager itself still counts 6 moves, so a second save would put 6 over the 99. With no
    // clocks left the call must not save.
    UserData::Instance()->powerups[0] = 99;   // a write would overwrite this
    pm->ConvertClocksToMoves();
    EXPECT_EQ(UserData::Instance()->powerups[0], 99);
}

TEST_F(PowerupManagerTest, SelectionListsKeepPlacesAndLiveRecords) {
    PowerupManager* pm = PowerupManager::Instance();
    pm->SetFixedPowerups({"ButterflyTile", ""});
    // The empty name keeps its place, which is why Teddy is found at index 3.
    pm->SetSelectablePowerups({"Mibbet", "", "Wrenlowe", "Teddy"});
    pm->EnforcePowerupSelection("Teddy");
    pm->SetPreferedPowerupSelection("Pimsy");   // not offered: stays -1
    EXPECT_EQ(pm->GetEnforcedPowerupSelection(), 3);
    EXPECT_EQ(pm->GetPreferedPowerupSelection(), -1);
    pm->EnforcePowerupSelection("Nothing");      // unknown name keeps the index
    EXPECT_EQ(pm->GetEnforcedPowerupSelection(), 3);
    pm->EnforcePowerupSelection("");
    EXPECT_EQ(pm->GetEnforcedPowerupSelection(), -1);

    // Nothing is selected yet, so just the two fixed places show. Selecting adds one more at the
    // end, and asking twice must not add it twice.
    EXPECT_EQ(pm->GetVisiblePowerups().size(), 2u);
    pm->SetSelectedPowerup(P::Wrenlowe);
    auto visible = pm->GetVisiblePowerups();
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[1], nullptr);
    EXPECT_EQ(pm->GetVisiblePowerups(), visible);
    // The amount goes to Mibbet, but Wrenlowe moves with it, so the pointer taken earlier shows 5.
    pm->AddPowerup(P::Mibbet, 5);
    EXPECT_EQ(visible[2]->Count, 5);   // the list holds the inventory's own records
    pm->SetFixedPowerups({"ButterflyTile", "WishMagicTile"});
    EXPECT_EQ(pm->GetSelectedPowerupRecord(), nullptr);
}

TEST_F(PowerupManagerTest, ContinueAddsMovesOrTimeToTheCurrentLevel) {
    LevelManager::currentLevelData = std::make_shared<LevelData>();
    LevelData& L = *LevelManager::currentLevelData;
    L.loseConditionMoves.Init(0);
    PowerupManager* pm = PowerupManager::Instance();
    pm->SetLoseConditionPowerUp(P::AddMoves);
    // A continue works with an empty inventory too: 0 moves become 5 and the use is counted, while
    // the stored amount stays at 0. The second use pays one of the two and brings the moves to 10.
    pm->UseActivePowerup(false);
    EXPECT_EQ(L.loseConditionMoves.moves, 5);
    EXPECT_EQ(pm->GetPowerupCount(P::AddMoves), 0);   // never below zero
    pm->AddPowerup(P::AddMoves, 2);
    pm->UseActivePowerup(false);
    EXPECT_EQ(pm->GetPowerupCount(P::AddMoves), 1);
    EXPECT_EQ(L.loseConditionMoves.moves, 10);
    EXPECT_EQ(L.powerupsUsed, 2);

    L.loseConditionTime.Init(0);
    pm->SetLoseConditionPowerUp(P::AddTime);
    pm->UseActivePowerup(true);
    EXPECT_FLOAT_EQ(L.loseConditionTime.time, 15.0f);
    EXPECT_EQ(pm->GetPowerupCount(P::AddTime), 0);
    EXPECT_EQ(L.powerupsUsed, 3);
}

TEST_F(PowerupManagerTest, ButtonTemplatesAreFoundByTheirClass) {
    Templates::Register("Powerups/Sword", [] {
        GameObject* go = GameObject::Create("Sword button");
        go->AddComponent<SpriteRenderer>("sword_icon");
        return go;
    });
    // Registered under the same prefix but not a power-up, so its lookup must give an empty path.
    Templates::Register("Powerups/PowerupContextMenu", [] { return GameObject::Create("menu"); });
    PowerupManager* pm = PowerupManager::Instance();
    EXPECT_EQ(pm->GetPowerupPrefab("Sword"), "Powerups/Sword");
    EXPECT_EQ(pm->GetPowerupPrefab("PowerupContextMenu"), "");
    EXPECT_EQ(pm->GetPowerupSprite(P::Sword), "sword_icon");
    EXPECT_EQ(pm->GetPowerupSprite(P::Teddy), "");   // no template
}

}  // namespace
