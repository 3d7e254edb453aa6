// The playtest bot draws through the same pointer path a finger takes and reports every step
// the level controller did not take, never planning around one.
#include "engine/physics/BoxCollider2D.h"
#include "play/AutoPlayer.h"
#include "play/PlayFixture.h"

using namespace Code;

namespace {

// Three oranges on top are the only chain; the fillers never make three.
PlayLevel OrangeRow() {
    return {3, 3, std::string(O) + " " + O + " " + O + "  " + G + " " + B + " " + P + "  " + B + " " + P + " " + G, "", ""};
}

class BotStrokeTest : public PlayFixture {
protected:
    // Something that is not a tile standing in front of the cell takes its touches.
    void CoverCell(int r, int c) {
        GameObject* cover = GameObject::Create("Cover");
        Vector3 at = Tile(r, c)->transform()->position();
        cover->transform()->SetPosition(Vector3(at.x, at.y, at.z - 1));
        float cell = Board::TileSize * game->tileContainer->lossyScale().x * 0.9f;
        cover->AddComponent<BoxCollider2D>()->size = Vector2(cell, cell);
    }
    std::vector<BaseTile*> Row0() const { return {Tile(0, 0), Tile(0, 1), Tile(0, 2)}; }
};

}  // namespace

TEST_F(BotStrokeTest, StrokeIsTakenStepByStep) {
    OpenAndPlay(OrangeRow());
    std::vector<BaseTile*> chain = Row0();
    AutoPlayer::Stroke s = AutoPlayer::DrawChain(game.get(), chain);
    EXPECT_FALSE(s.refused) << s.refusal.what;
    EXPECT_EQ(s.drawn, 3u);
    ASSERT_EQ(ChainSize(), 3u);
    for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(game->selectedTiles[i].get(), chain[i]);
    Lift();
}

TEST_F(BotStrokeTest, StepTheControllerDoesNotTakeEndsTheStrokeAndIsReported) {
    OpenAndPlay(OrangeRow());
    CoverCell(0, 1);
    AutoPlayer::Stroke s = AutoPlayer::DrawChain(game.get(), Row0());
    ASSERT_TRUE(s.refused);
    EXPECT_EQ(s.drawn, 1u);
    EXPECT_EQ(s.refusal.step, 1);
    EXPECT_TRUE(s.refusal.allowedByRules) << "orange beside orange";
    EXPECT_NE(s.refusal.what.find("(0,1)"), std::string::npos) << s.refusal.what;
    Lift();
}

TEST_F(BotStrokeTest, EveryMoveMeetsTheRefusalAgain) {
    OpenAndPlay(OrangeRow());
    CoverCell(0, 1);
    AutoPlayer bot(7);
    std::vector<AutoPlayer::Refusal> refusals;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bot.PlayOneMove(20000, 300, &refusals));
    EXPECT_EQ(refusals.size(), 3u) << "the bot does not learn to step around a refused step";
    for (const auto& r : refusals) EXPECT_TRUE(r.allowedByRules) << r.what;
    EXPECT_EQ(MovesLeft(), 20);
}

namespace {
// Eight oranges round a green.
PlayLevel OrangeRing(const std::string& props) {
    const std::string ring = std::string(O) + " " + O + " " + O + "  " + O + " " + G + " " + O + "  " + O + " " + O + " " + O;
    return {3, 3, ring, "", props};
}
}  // namespace

TEST_F(BotStrokeTest, LassoIsDrawnRoundATileAndClosedOntoItsFirstTile) {
    OpenAndPlay(OrangeRing("  <property name=\"TargetLasso\" value=\"2\"/>\n"));
    AutoPlayer bot(3);
    std::vector<BaseTile*> lasso = bot.LassoChain(game.get());
    ASSERT_EQ(lasso.size(), 9u) << "the eight neighbours of the green, then the first again";
    EXPECT_EQ(lasso.front(), lasso.back());
    AutoPlayer::Stroke s = AutoPlayer::DrawChain(game.get(), lasso);
    EXPECT_FALSE(s.refused) << s.refusal.what;
    EXPECT_EQ(s.drawn, 9u);
    EXPECT_TRUE(game->circularSelection);
    Lift();
}

TEST_F(BotStrokeTest, NoLassoWithoutALassoGoalOrTarget) {
    OpenAndPlay(OrangeRing(""));
    AutoPlayer bot(3);
    EXPECT_TRUE(bot.LassoChain(game.get()).empty());
}

TEST_F(BotStrokeTest, SootySlotsWeighTheChainsButNoPairCountsAsAChain) {
    // Three oranges on plain slots; two greens on sooty slots below them, a pair and no chain.
    const std::string tiles = std::string(O) + " " + O + " " + O + "  " + B + " " + P + " " + B + "  " + G + " " + G + " " + R;
    std::string xml = PlayLevelXml({3, 3, tiles, "", ""});
    const std::string plain = PlayCsv(3, 3, "", "18");
    xml.replace(xml.find(plain), plain.size(), PlayCsv(3, 3, "18 18 18  18 18 18  19 19 18", "18"));
    OpenAndPlayXml(xml);
    AutoPlayer bot(5);
    std::vector<BaseTile*> chain = bot.LongestChain(game.get());
    ASSERT_EQ(chain.size(), 3u) << "the oranges, not the pair on soot";
    for (BaseTile* t : chain) EXPECT_EQ(t->GridPos.row, 0);
}
