// Power-ups in real levels opened from the map: the heads-up button tapped (through the
// picked power-up's menu where the slot holds another), then a board tile, and the board
// changes while the count drops. One level per family of power-ups.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "board/level/Board.h"
#include "board/level/LevelData.h"
#include "board/objects/BaseTile.h"
#include "play/PowerupContextMenu.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "ui/dialogs/UsePowerup.h"

namespace {

using T = Powerup::Types;

struct Case {
    const char* what;
    int level;
    std::vector<T> uses;   // each armed by its button, fired by a tap on a board tile
};

class PowerupRoadTest : public RoadFixture, public ::testing::WithParamInterface<Case> {
protected:
    static int Count(T t) { return PowerupManager::Instance()->GetPowerupCount(t); }
    static UIPowerup* Button(ConnectGame* g, T t) {
        UIPowerupManager* bar = g->CurrentPowerupBar();
        return bar ? bar->GetUiPowerUp(t) : nullptr;
    }
    static UIPowerup* MenuEntry(ConnectGame* g, T t) {
        GameObject* m = g->powerupContextMenuRoot.get();
        if (!m) return nullptr;
        for (Transform* c : m->transform()->children())
            if (auto* b = c->gameObject()->GetComponent<UIPowerup>(); b && b->powerupId == t) return b;
        return nullptr;
    }
    // Every cell's tile, kind, colour and effect: what a power-up's work shows on.
    static std::string Signature(ConnectGame* g) {
        std::ostringstream s;
        Board* b = g->board.get();
        for (int r = 0; r < b->rows; ++r)
            for (int c = 0; c < b->cols; ++c) {
                BaseTile* t = b->TileAt(r, c);
                s << reinterpret_cast<uintptr_t>(t);
                if (t)
                    s << ':' << static_cast<int>(t->Kind()) << ':' << static_cast<int>(t->TileColor()) << ':'
                      << (t->attachedEffect ? 1 : 0);
                s << ' ';
            }
        return s.str();
    }
    // A plain coloured tile near the middle of the board.
    static BaseTile* MiddleTile(ConnectGame* g) {
        Board* b = g->board.get();
        BaseTile* best = nullptr;
        int bestD = 1 << 20;
        b->RunOnAllTiles([&](BaseTile* t) {
            if (t->Kind() != BoardObjectKind::NormalTile || t->attachedEffect) return;
            const int dr = t->GridPos.row - b->rows / 2, dc = t->GridPos.col - b->cols / 2;
            if (dr * dr + dc * dc < bestD) bestD = dr * dr + dc * dc, best = t;
        });
        return best;
    }
    bool Settled(ConnectGame* g) {
        Ref<ConnectGame> ref(g);
        return RunUntil([ref] { return ref && !ref->bIsUsingPowerup && !ref->finalCheck && !ref->isInCheck && AutoPlayer::Playable(ref.get()); }, 900);
    }
};

TEST_P(PowerupRoadTest, EachPowerupChangesTheBoardAndItsCountDrops) {
    const Case& c = GetParam();
    // Enough of each for the whole case; the character power-ups share one count.
    ASSERT_NE(LaunchAsPlayer(c.level), nullptr);
    for (T t : c.uses) PowerupManager::Instance()->AddPowerup(t, 3);
    UserData::Instance()->SaveToDisk();
    SagaScreen* map = WaitForMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, c.level));
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(LevelManager::currentLevelIndex, c.level);

    for (T type : c.uses) {
        SCOPED_TRACE(PowerupManager::GetPowerupType(type));
        ASSERT_TRUE(AutoPlayer::WaitForTurn(900));
        const int before = Count(type);
        const int moves = game->levelData->loseConditionMoves.moves;
        UIPowerup* button = Button(game, type);
        if (!button) {
            // The slot holds another of the level's picks: its menu offers this one.
            UIPowerup* slot = nullptr;
            for (T other : {T::Mibbet, T::Wrenlowe, T::Pimsy, T::Teddy, T::Sword, T::CoatOfArms, T::Arrows, T::Pumpkin})
                if (!slot) slot = Button(game, other);
            ASSERT_NE(slot, nullptr) << "no picked power-up in the bar";
            TapOn(slot->gameObject());
            RunSeconds(0.6);
            UIPowerup* entry = MenuEntry(game, type);
            ASSERT_NE(entry, nullptr) << "the menu does not offer it";
            TapOn(entry->gameObject());
            button = Button(game, type);
            ASSERT_NE(button, nullptr) << "the slot did not take it";
        } else {
            TapOn(button->gameObject());
        }
        ASSERT_EQ(game->currentPowerup.get(), button) << "the button did not arm";
        BaseTile* target = MiddleTile(game);
        ASSERT_NE(target, nullptr);
        const std::string board = Signature(game);
        if (type == T::CoatOfArms) {
            // The coat of arms takes a stroke through nine touching tiles: a snake through
            // a three-by-three block of plain tiles.
            std::vector<Vector2> snake;
            Board* b = game->board.get();
            auto plain = [&](int r, int c) {
                BaseTile* t = b->TileAt(r, c);
                return t && t->Kind() == BoardObjectKind::NormalTile && !t->attachedEffect;
            };
            int r0 = -1, c0 = -1;
            for (int r = 0; r + 3 <= b->rows && r0 < 0; ++r)
                for (int c = 0; c + 3 <= b->cols && r0 < 0; ++c) {
                    bool all = true;
                    for (int dr = 0; dr < 3; ++dr)
                        for (int dc = 0; dc < 3; ++dc) all = all && plain(r + dr, c + dc);
                    if (all) r0 = r, c0 = c;
                }
            ASSERT_GE(r0, 0) << "no three-by-three block of plain tiles";
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    BaseTile* t = b->TileAt(r0 + r, c0 + (r % 2 == 0 ? k : 2 - k));
                    ASSERT_NE(t, nullptr);
                    snake.push_back(ScreenOf(t->transform()->position()));
                }
            Stroke(snake);
        } else {
            TapOn(target->gameObject());
        }
        ASSERT_TRUE(Settled(game)) << "the power-up never finished";
        EXPECT_NE(Signature(game), board) << "the board did not change";
        EXPECT_EQ(Count(type), before - 1);
        EXPECT_FALSE(game->GetPowerupsUsed().empty());
        EXPECT_EQ(game->levelData->loseConditionMoves.moves, moves) << "a power-up costs no move";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PowerupRoadTest,
    ::testing::Values(
        Case{"FixedAndMice", 61,
             {T::ButterflyTile, T::WishMagicTile, T::Teddy, T::Mibbet, T::Pimsy, T::Wrenlowe}},
        Case{"Tessaly", 117, {T::Pumpkin}}, Case{"Prince", 147, {T::Sword, T::CoatOfArms, T::Arrows}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

// Extra moves come in where a level runs out of them: the continue offer's Yes spends one and
// the level goes on with five more moves.
class ExtraMovesRoadTest : public RoadFixture {};

TEST_F(ExtraMovesRoadTest, TheContinueOfferSpendsExtraMovesAndTheLevelGoesOn) {
    ASSERT_NE(LaunchAsPlayer(61), nullptr);
    PowerupManager::Instance()->AddPowerup(T::AddMoves, 1);
    SagaScreen* map = WaitForMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 61));
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    // Goals out of reach and one move left: the next chain spends the level.
    game->levelData->loseConditionMoves.moves = 1;
    for (auto& goal : game->levelData->winConditionsTiles) goal->amountRequired = 10000;
    game->levelData->targetScore = 1 << 30;
    AutoPlayer::Options o;
    o.seed = 7;
    AutoPlayer::Result r = bot.PlayToEnd(o);
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Lost) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    ASSERT_TRUE(WaitForWindow("UsePowerup", 300)) << Top();
    auto* offer = dynamic_cast<UsePowerup*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_TRUE(offer && offer->yesButton);
    Ref<UsePowerup> closing(offer);
    ASSERT_TRUE(TapButton(offer->yesButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !closing; }, 300)) << "the offer did not close";
    ASSERT_TRUE(AutoPlayer::WaitForTurn(900)) << "the level did not go on (top window: " << Top() << ")";
    EXPECT_EQ(AutoPlayer::Game(), game);
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 5);
    EXPECT_EQ(PowerupManager::Instance()->GetPowerupCount(T::AddMoves), 0);
    EXPECT_FALSE(game->endSequenceRunning);
}

}  // namespace
