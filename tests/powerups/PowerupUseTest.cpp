// Selecting, using and paying for power-ups through the buttons, as a player taps them.
#include "board/kinds/ColorBombTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "powerups/PowerupFixture.h"
#include "store/RewardManager.h"
#include "store/StoreButton.h"
#include "store/StorePowerUpMenu.h"
#include "ui/UIManager.h"
#include "ui/dialogs/UnlockPowerup.h"

using T = Powerup::Types;

namespace {

// Follows a power-up from tap to payment: a tap on the button arms it or opens its store, a tap on
// a cell uses it, and the counts, moves, lives and windows show what it cost. Counts are given
// before the level opens. What is charged or announced at the end of a use comes only after the
// board has settled, so tests wait before they read it. The product table at the end needs no
// level, because it asks a static function.
class PowerupUseTest : public PowerupFixture {};

TEST_F(PowerupUseTest, CountZeroOpensItsStoreAndABuyArmsIt) {
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Mibbet")));
    ASSERT_EQ(Count(T::Mibbet), 0);
    ASSERT_NE(Button(T::Mibbet), nullptr);
    // Kept to show that opening the store costs no move.
    const int moves = MovesLeft();
    TapButton(T::Mibbet);
    EXPECT_FALSE(game->currentPowerup);
    auto* store = dynamic_cast<StorePowerUpMenu*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_NE(store, nullptr) << "the power-up's own store opens";
    EXPECT_EQ(store->powerupId, T::Mibbet);
    EXPECT_EQ(MovesLeft(), moves);
    EXPECT_TRUE(game->GetPowerupsUsed().empty());

    // A pack bought with fairy dust closes the store and arms the power-up.
    UserData::Instance()->AddFairyDust(100000);
    ASSERT_FALSE(store->store_buttons.empty());
    StoreButton* pack = store->store_buttons.front().get();
    ASSERT_NE(pack, nullptr);
    // The purchase is called directly rather than tapped. The store then closes over some frames,
    // hence the wait that follows.
    pack->BuyProduct();
    ASSERT_TRUE(RunUntil([&] { return !WindowOpen(); }, 300));
    // Only more than zero is asked for, so the test doesn't depend on the size of the pack.
    EXPECT_GT(Count(T::Mibbet), 0);
    EXPECT_TRUE(game->currentPowerup);
}

TEST_F(PowerupUseTest, TapAgainDeselectsAndBackKeyDeselects) {
    Give(T::Sword, 2);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Sword")));
    TapButton(T::Sword);
    ASSERT_TRUE(game->currentPowerup);
    EXPECT_TRUE(Button(T::Sword)->down);
    TapButton(T::Sword);
    EXPECT_FALSE(game->currentPowerup);
    EXPECT_FALSE(Button(T::Sword)->down);

    TapButton(T::Sword);
    ASSERT_TRUE(game->currentPowerup);
    ScriptedPointer::KeyPress(KeyCode::Escape);
    RunFrames(3);
    EXPECT_FALSE(game->currentPowerup);
    EXPECT_FALSE(WindowOpen()) << "the back key deselects rather than pause";
    // Armed twice and let go twice, with nothing used, so both swords are still there.
    EXPECT_EQ(Count(T::Sword), 2);
}

TEST_F(PowerupUseTest, ExtraMovesAddsFiveMoves) {
    Give(T::AddMoves, 1);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Moves")));
    const int moves = MovesLeft();
    TapButton(T::AddMoves);
    // The moves are there within the three frames that the tap runs, before the action has
    // settled.
    EXPECT_EQ(MovesLeft(), moves + 5);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count(T::AddMoves), 0);
    // The player's saved data is checked apart from the inventory's count, as the two are read
    // from different places.
    EXPECT_EQ(UserData::Instance()->powerups[0], 0) << "saved";
    EXPECT_EQ(game->GetPowerupsUsed()["AddMoves"], 1);
}

TEST_F(PowerupUseTest, ExtraTimeAddsSixteenSeconds) {
    Give(T::AddTime, 1);
    PlayLevel timed = Rows5(Prop("ForcePowerup", "Time") + Prop("TimeLimit", "60"));
    OpenWithPowerups(timed);
    ASSERT_TRUE(game->levelData->loseConditionTime.Active());
    // The tap runs three frames; a running clock would lose about 0.1 s in them and the exact
    // comparison below would fail.
    game->PauseTimer();
    const float time = game->levelData->loseConditionTime.time;
    TapButton(T::AddTime);
    EXPECT_FLOAT_EQ(game->levelData->loseConditionTime.time, time + 16.0f);
    EXPECT_EQ(Count(T::AddTime), 0);
}

TEST_F(PowerupUseTest, CharacterCountsMoveTogetherAndNeverBelowZero) {
    Give(T::Teddy, 1);
    // One teddy was given, yet all eight types read 1: they share a single count.
    for (T t : {T::Mibbet, T::Wrenlowe, T::Pimsy, T::Teddy, T::Sword, T::CoatOfArms, T::Arrows, T::Pumpkin})
        EXPECT_EQ(Count(t), 1) << static_cast<int>(t);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Sword")));
    Use(T::Sword, 2, 2);
    ASSERT_TRUE(Settled());
    // One use of the sword takes the shared count from 1 to 0 for all eight.
    for (T t : {T::Mibbet, T::Wrenlowe, T::Pimsy, T::Teddy, T::Sword, T::CoatOfArms, T::Arrows, T::Pumpkin})
        EXPECT_EQ(Count(t), 0) << static_cast<int>(t);
    // The butterfly is outside the shared count, so neither the gift nor the use has touched it.
    EXPECT_EQ(Count(T::ButterflyTile), 0);
    // With none left the button only offers the (absent) buy road.
    TapButton(T::Sword);
    EXPECT_FALSE(game->currentPowerup);
    // Another tap with none left must leave 0, not -1.
    EXPECT_EQ(Count(T::Sword), 0);
}

TEST_F(PowerupUseTest, FirstUseOfALevelTakesALifeOnce) {
    Give(T::Sword, 2);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Sword")));
    const int lives = UserData::Instance()->currentLives;
    ASSERT_FALSE(game->moved);
    Use(T::Sword, 4, 0);
    // The lives must not change while the strike is still going on.
    EXPECT_EQ(UserData::Instance()->currentLives, lives) << "only once the board has settled";
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(game->moved);
    EXPECT_EQ(UserData::Instance()->currentLives, lives - 1);
    EXPECT_EQ(game->levelData->powerupsUsed, 1);
    // The level already counts as moved, so this second use takes a sword but no life: lives stay
    // at one below the start while the uses reach 2.
    Use(T::Sword, 3, 0);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(UserData::Instance()->currentLives, lives - 1);
    EXPECT_EQ(game->GetPowerupsUsed()["Sword"], 2);
}

TEST_F(PowerupUseTest, SwordHitsTheWholeRowFromTheLeft) {
    Give(T::Sword, 1);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Sword")));
    std::vector<Ref<BaseTile>> row, above;
    // References to the struck row and to the one above are taken before the use, so that tiles
    // falling in later aren't looked at.
    for (int c = 0; c < 5; ++c) {
        row.emplace_back(Tile(2, c));
        above.emplace_back(Tile(1, c));
    }
    Use(T::Sword, 2, 3);
    ASSERT_TRUE(game->bIsUsingPowerup);
    // The k-th hit lands 0.08 k s after the tap.
    RunSeconds(0.12);
    // The tap was on column 3, yet column 0 goes first and column 4 is still whole: the sweep
    // starts at the left edge, not at the tapped cell.
    EXPECT_TRUE(!row[0] || row[0]->isBeingDestroyed);
    EXPECT_TRUE(row[4] && !row[4]->isBeingDestroyed);
    // With 0.12 + 0.4 = 0.52 s gone, the fifth hit has landed too, at 0.4 s at the latest.
    RunSeconds(0.4);
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(!row[c] || row[c]->isBeingDestroyed) << c;
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(above[c] && !above[c]->isBeingDestroyed) << c;
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count(T::Sword), 0);
}

TEST_F(PowerupUseTest, ButterflyOnAHorizontalDestroyerMakesABombOfSizeOne) {
    Give(T::ButterflyTile, 1);
    // A horizontal line destroyer (26) on the red tile at (1, 2).
    OpenWithPowerups(Rows5("", "0 0 0 0 0  0 0 26 0 0"));
    // The destroyer has to be on the tile beforehand, or the bomb's line settings would prove
    // nothing.
    ASSERT_NE(Tile(1, 2)->attachedEffect.get(), nullptr);
    Use(T::ButterflyTile, 1, 2);
    // Looked up on the board without waiting for it to settle: the bomb has already taken the
    // tile's place and carries the red of the tile it replaced.
    auto* bomb = dynamic_cast<ColorBombTile*>(game->board->TileAt(1, 2));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->targetColor, TileColors::Red);
    EXPECT_TRUE(bomb->spawnLineDestroyers);
    EXPECT_EQ(bomb->lineDestroySize, 1);
    EXPECT_FALSE(bomb->canBeMoved);
    EXPECT_FALSE(bomb->canBeFirstSelection);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count(T::ButterflyTile), 0);
}

TEST_F(PowerupUseTest, RewardDueAfterAUseIsAnnouncedAndGrantedOnClose) {
    UserData::Instance()->lastLevelUnlocked(10);   // the wand reward of level 11 is due
    Give(T::Sword, 1);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Sword")));
    const int wands = Count(T::WishMagicTile);
    Use(T::Sword, 4, 0);
    // The cast gives null when there is no window or a different one, so the wait goes on until
    // the right dialog is up.
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<UnlockPowerup*>(UIManager::Instance()->GetCurrentWindow()) != nullptr; }, 600));
    EXPECT_EQ(Count(T::WishMagicTile), wands) << "granted when it closes";
    UIManager::Instance()->CloseCurrentWindow();
    // The reward may arrive some frames after the close call, so the count is awaited rather than
    // read at once.
    ASSERT_TRUE(RunUntil([&] { return Count(T::WishMagicTile) == wands + 1; }, 300));
}

}  // namespace

namespace {

TEST(PowerProductTest, EachTypeIsSoldByItsStoreProduct) {
    using P = InAppPurchase::Product;
    // Seven character types are sold as miceSmall. Pumpkin shares their count but is sold as
    // movesSmall, and so is Count, which is no kind of its own.
    const std::pair<T, P> table[] = {
        {T::AddMoves, P::movesSmall},   {T::AddTime, P::timeSmall},       {T::Mibbet, P::miceSmall},
        {T::Wrenlowe, P::miceSmall},    {T::Pimsy, P::miceSmall},         {T::Teddy, P::miceSmall},
        {T::WishMagicTile, P::wandSmall}, {T::ButterflyTile, P::butterflySmall}, {T::Sword, P::miceSmall},
        {T::CoatOfArms, P::miceSmall},  {T::Arrows, P::miceSmall},        {T::Pumpkin, P::movesSmall},
        {T::Count, P::movesSmall},
    };
    for (const auto& [type, product] : table) EXPECT_EQ(ConnectGame::GetPowerProduct(type), product) << static_cast<int>(type);
}

}  // namespace
