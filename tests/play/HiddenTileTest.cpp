// A link tile or a coach is laid over the tile the level file put in its cell; that older
// object stays in the scene, hidden. Presses and drags must reach the tile shown.
#include "board/kinds/Coach.h"
#include "board/kinds/LinkTile.h"
#include "board/level/WinConditionTiles.h"
#include "play/PlayFixture.h"

using namespace Code;

namespace {

constexpr const char* kLink = "29";

// Three oranges on top, the middle one carrying a link tile; fillers of other colours below.
PlayLevel LinkRow(const std::string& props = "") {
    return {3, 3, std::string(O) + " " + O + " " + O + "  " + G + " " + B + " " + G + "  " + B + " " + G + " " + B,
            std::string("0 ") + kLink + " 0", props};
}

// One coach layer marking a single cell.
std::string CoachLayer(int rows, int cols, int r, int c, const char* color, int connections) {
    std::string cells;
    for (int i = 0; i < rows * cols; ++i) cells += i == r * cols + c ? "75 " : "0 ";
    return " <layer name=\"Coach0\" width=\"" + std::to_string(cols) + "\" height=\"" + std::to_string(rows) +
           "\"><properties><property name=\"Color\" value=\"" + color + "\"/><property name=\"Connections\" value=\"" +
           std::to_string(connections) + "\"/></properties><data encoding=\"csv\">\n" +
           LevelCsv(rows, cols, cells, "0") + "</data></layer>\n";
}

class HiddenTileTest : public PlayFixture {
protected:
    const WinConditionTiles* Goal(BoardObjectKind kind) const {
        for (const auto& g : game->levelData->winConditionsTiles)
            if (g->tileType == kind) return g.get();
        return nullptr;
    }
    bool TurnOver() {
        return RunUntil([this] { return game && (Playable() || WindowOpen()) && game->lockCount == 0; }, 900);
    }
};

}  // namespace

TEST_F(HiddenTileTest, ChainOverALinkTileBreaksItAndCountsTheLinkGoal) {
    OpenAndPlay(LinkRow("  <property name=\"TargetLinkTiles\" value=\"2\"/>\n"));
    Ref<LinkTile> link(dynamic_cast<LinkTile*>(Tile(0, 1)));
    ASSERT_TRUE(link);
    Stroke({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(ChainSize(), 3u);
    EXPECT_EQ(game->selectedTiles[1].get(), link.get()) << "the link tile joins, not the tile hidden under it";
    Lift();
    ASSERT_TRUE(TurnOver());
    const WinConditionTiles* goal = Goal(BoardObjectKind::LinkTile);
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->currentAmount, 1);
    EXPECT_FALSE(link) << "the link tile broke";
    EXPECT_FALSE(dynamic_cast<LinkTile*>(Tile(0, 1)));
}

TEST_F(HiddenTileTest, PressOnTheTileThatRefilledALinkCellStartsOnThatTile) {
    OpenAndPlay(LinkRow());
    Stroke({{0, 0}, {0, 1}, {0, 2}});
    Lift();
    ASSERT_TRUE(TurnOver());
    BaseTile* shown = Tile(0, 1);
    ASSERT_TRUE(shown);
    ASSERT_FALSE(dynamic_cast<LinkTile*>(shown));
    Stroke({{0, 1}});
    ASSERT_EQ(ChainSize(), 1u);
    EXPECT_EQ(game->selectedTiles[0].get(), shown);
    EXPECT_EQ(game->selectColor, shown->TileColor());
}

TEST_F(HiddenTileTest, CoachCellTakesTouchesOnTheCoach) {
    // A red coach over an orange tile, between two reds.
    std::string xml = PlayLevelXml(
        {3, 3, std::string(R) + " " + O + " " + R + "  " + G + " " + B + " " + G + "  " + B + " " + G + " " + B, "", ""});
    xml.insert(xml.rfind("</map>"), CoachLayer(3, 3, 0, 1, "Red", 3));
    OpenAndPlayXml(xml);
    Coach* coach = dynamic_cast<Coach*>(Tile(0, 1));
    ASSERT_TRUE(coach);
    ASSERT_EQ(coach->TileColor(), TileColors::Red);

    Stroke({{0, 1}});
    ASSERT_EQ(ChainSize(), 1u);
    EXPECT_EQ(game->selectedTiles[0].get(), coach) << "a press on the coach starts on the coach";
    EXPECT_EQ(game->selectColor, TileColors::Red);
    Lift();

    Stroke({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(ChainSize(), 3u) << "the red chain runs through the red coach";
    EXPECT_EQ(game->selectedTiles[1].get(), coach);
}
