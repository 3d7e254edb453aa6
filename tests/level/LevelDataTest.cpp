/*
 * Checks how level text becomes a LevelData and what a load does to the shared PowerupManager.
 * Tests build a small map with LevelXml, change the part under test and pass its text to
 * LoadFromText through the fixture's Load. They then read the filled model, the lines Debug
 * collected or the power-up lists of the singleton. The text table, the log lines, the character
 * override and the PowerupManager outlive a single load, so tests swap, clear or replace them
 * where the outcome depends on it.
 */
#include <gtest/gtest.h>
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "level/LevelFixture.h"
#include "play/PowerupManager.h"

namespace {

// Swaps the text table for three known entries, so the title and wrapping checks do not depend on
// the real translations. The old table goes back before the base class tears down.
class LevelDataTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        savedTexts = Locale::texts;
        Locale::texts = {{"LEVEL_NAME", "Nivel"},
                         {"GOAL_KEY", "Break every tile that shows on the board before the moves run out"},
                         {"STEP_TEXT", "one two three four five six seven eight nine ten eleven twelve"}};
    }
    void TearDown() override {
        Locale::texts = savedTexts;
        GameHarness::TearDown();
    }
    // The path is only a label here, since the text is passed in directly; it comes back in the
    // log lines the tests look for. With setup false the model is filled but PowerupManager is
    // left as it was.
    bool Load(LevelData& L, const LevelXml& x, bool setup = true) { return L.LoadFromText("Levels/test/Fixture", x.Text(), setup); }
    std::map<std::string, std::string> savedTexts;
};

TEST_F(LevelDataTest, BasicFileGivesLayersLimitsAndDefaults) {
    LevelXml x = LevelXml::Basic();
    x.width = 4;
    x.height = 2;
    // A layer copies the map size when it is added, so the 3 x 3 layers from Basic() must go and
    // be built again at 4 x 2.
    x.layers.clear();
    x.Rows("Slots", {"18,19,0,18,", "30,31,36,90,"});
    x.Rows("Tiles", {"1,2,3,8", "7,10,11,20,99"});   // numbers past the width are ignored
    x.Grid("Specials", "0");
    // props[0] is the spawn rule because Basic() adds it first. The bars cut it into one part per
    // column: A, R.R.B, K.R and W, which gives the 4 entries expected in spawnedPoolMatrix.
    x.props[0].second = "A|R.R.B|K.R|W";
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    EXPECT_EQ(L.numCols, 4);
    EXPECT_EQ(L.numRows, 2);
    EXPECT_EQ(L.slotData.Get(0, 1), 19u);
    EXPECT_EQ(L.slotData.Get(1, 3), 90u);
    EXPECT_EQ(L.tileData.Get(1, 3), 20u);
    EXPECT_EQ(L.tileData.Get(5, 5), 0u);   // outside reads as nothing
    EXPECT_FALSE(L.scrolling);
    // The file has no layer for this matrix, yet it gets the map's rows and is all zeros. The
    // dress fragment and coach matrices below stay empty optionals instead, so they must be tested
    // before use.
    EXPECT_TRUE(L.deerPathData.AllZero());
    EXPECT_EQ(L.deerPathData.Rows(), 2);
    EXPECT_FALSE(L.dressFrangmentData.has_value());
    EXPECT_FALSE(L.coachColorData.has_value());
    EXPECT_TRUE(L.loseConditionMoves.Active());
    EXPECT_EQ(L.loseConditionMoves.moves, 20);
    EXPECT_FALSE(L.loseConditionTime.Active());
    ASSERT_TRUE(L.winConditionScore);
    EXPECT_EQ(L.winConditionScore->targetScore, 500);
    EXPECT_EQ(L.targetScore, 500);
    EXPECT_EQ(L.tileSpawner.spawnedPoolMatrix.size(), 4u);
    EXPECT_EQ(L.levelTitle, "default");
    EXPECT_EQ(L.boardVisualsIndex, "Wood");
    EXPECT_EQ(L.characterIndex, "Child");
    EXPECT_EQ(L.mysteryTileChances[0], -1);
    EXPECT_EQ(L.NumTutorialSteps(), 0);
    EXPECT_EQ(L.NumDeeds(), 0);
}

TEST_F(LevelDataTest, MapPropertiesFillTheModel) {
    LevelXml x = LevelXml::Basic();
    // Two cells hold 19 and six hold 18. The slot-break and spread goals below get their amounts,
    // 2 and 6, from these counts and not from their property values.
    x.Rows("Slots", {"19,19,18,", "18,18,18,", "18,18,0,"});
    x.layers.erase(x.layers.begin());   // replace the plain Slots layer
    // Some properties act by being present: TargetSlotBreaks and TargetSpreadSlot accept any text
    // because their amounts are counted on the map, and DisableLasso turns the lasso off even with
    // the value "false".
    x.Prop("LevelTitleString", "Level 12 of Level")
        .Prop("LevelGoalString", "GOAL_KEY")
        .Prop("BoardVisuals", "Forest")
        .Prop("EnvironmentIndex", "7")
        .Prop("ForceCharacter", "Tessaly")
        .Prop("StarMilestone2", "2500")
        .Prop("TargetColors", "Red,5,Blue,0,Green,3,Mauve,4")
        .Prop("TargetGoalTiles", "0")
        .Prop("TargetSpiderTiles", "0")
        .Prop("TargetSlotBreaks", "anything")
        .Prop("TargetSpreadSlot", "x")
        .Prop("TargetPrinceTiles", "Blue")
        .Prop("TargetLasso", "2")
        .Prop("TargetWishMagic", "0")
        .Prop("DisableLasso", "false")
        .Prop("WishMagicMax", "1")
        .Prop("ScrollRows", "3")
        .Prop("PumpkinPercent", "40")
        .Prop("MysteryPercent", "10")
        .Prop("MysteryChance", "Spider,0,Web1,50,Nothing,9")
        .Prop("TestFlags", "6")
        .Prop("PowerupRewards", "Moves,Time,Sword,Teddy")
        .Prop("NumTiles", "12")
        .Prop("Sparkles", "yes")
        .Prop("TimeLimit", "45.5");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    EXPECT_EQ(L.levelTitle, "Nivel 12 of Nivel");
    EXPECT_EQ(L.levelGoal, Locale::WrappString(Locale::texts["GOAL_KEY"], 32));
    // The goal text is longer than 32 characters, so a break must appear. The comparison above
    // alone would also pass if wrapping did nothing.
    EXPECT_NE(L.levelGoal.find('\n'), std::string::npos);
    EXPECT_EQ(L.boardVisualsIndex, "Forest");
    EXPECT_EQ(L.environmentIndex, 7);
    EXPECT_EQ(L.forceCharacterIndex, 2);
    EXPECT_EQ(L.starMilestones[0], 1000);
    EXPECT_EQ(L.starMilestones[1], 2500);

    // Tile goals: colour goals above 0 in file order, the spider goal of 0, the counted slot
    // goal and the prince goal; all carry priority 2 so the file order stands.
    ASSERT_EQ(L.winConditionsTiles.size(), 6u);
    auto goal = [&](size_t i) { return L.winConditionsTiles[i].get(); };
    // Blue with 0 is dropped, so Green moves up to index 1. Mauve is no known colour, but its goal
    // of 4 is kept with colour None. TargetGoalTiles with 0 adds nothing, while TargetSpiderTiles
    // with 0 adds a goal that is complete at once. That makes 3 colour goals plus spider, slot and
    // prince: 6.
    EXPECT_EQ(goal(0)->tileColor, TileColors::Red);
    EXPECT_EQ(goal(0)->amountRequired, 5);
    EXPECT_EQ(goal(1)->tileColor, TileColors::Green);
    EXPECT_EQ(goal(2)->tileColor, TileColors::None);
    EXPECT_EQ(goal(2)->amountRequired, 4);
    EXPECT_EQ(goal(3)->tileType, BoardObjectKind::SpiderTile);
    EXPECT_TRUE(goal(3)->IsComplete());
    EXPECT_EQ(goal(4)->tileType, BoardObjectKind::BreakableSlot);
    EXPECT_EQ(goal(4)->amountRequired, 2);
    EXPECT_EQ(goal(5)->tileType, BoardObjectKind::PrinceTile);
    EXPECT_EQ(goal(5)->tileColor, TileColors::Blue);
    EXPECT_EQ(goal(5)->amountRequired, 1);

    ASSERT_TRUE(L.winConditionSpreadableSlot);
    EXPECT_EQ(L.winConditionSpreadableSlot->targetScore, 6);   // the plain slots
    ASSERT_TRUE(L.winConditionLasso);
    EXPECT_EQ(L.winConditionLasso->amountRequired, 2);
    EXPECT_FALSE(L.winConditionWishMagic);
    EXPECT_FALSE(L.enableLasso);
    EXPECT_EQ(L.wishMagicMax, 1);
    EXPECT_EQ(L.scroll_rows, 3);
    EXPECT_FLOAT_EQ(L.pumpkin_chance, 0.4f);
    EXPECT_FLOAT_EQ(L.mystery_chance, 0.1f);
    EXPECT_EQ(L.mysteryTileChances[6], 0);
    EXPECT_EQ(L.mysteryTileChances[7], 50);
    // Counts entries still at the unset mark -1. The 0 given for Spider is a real value and must
    // not be counted.
    int untouched = 0;
    for (int v : L.mysteryTileChances) untouched += v == -1;
    EXPECT_EQ(untouched, 13);
    EXPECT_EQ(L.attempts, 6);
    ASSERT_TRUE(L.powerupRewards.has_value());
    EXPECT_EQ(L.powerupRewards->size(), 4u);
    EXPECT_TRUE(L.loseConditionMoves.Active());   // both limits
    EXPECT_TRUE(L.loseConditionTime.Active());
    EXPECT_FLOAT_EQ(L.loseConditionTime.time, 45.5f);
    // A property the loader does not know is logged and the load still succeeds. NumTiles is
    // accepted without a line.
    EXPECT_TRUE(Debug::Contains("Unsupported level property in Levels/test/Fixture: Sparkles"));
    EXPECT_FALSE(Debug::Contains("NumTiles"));
}

TEST_F(LevelDataTest, TitleWithoutTheWordGetsItInFront) {
    LevelXml x = LevelXml::Basic();
    x.Prop("LevelTitleString", "12");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    EXPECT_EQ(L.levelTitle, "Nivel 12");
}

TEST_F(LevelDataTest, LimitsAndScrollingFollowTheFile) {
    LevelXml none = LevelXml::Basic();
    // Depends on Basic() adding NumMoves as its second property.
    none.props.erase(none.props.begin() + 1);   // no NumMoves
    LevelData a;
    ASSERT_TRUE(Load(a, none));
    EXPECT_FALSE(a.loseConditionMoves.Active());
    EXPECT_FALSE(a.loseConditionTime.Active());
    EXPECT_FALSE(a.loseConditionMoves.IsComplete());

    // Tests both sides of the edge: 8 rows do not scroll, 9 do.
    for (int rows : {8, 9}) {
        LevelXml x = LevelXml::Basic();
        x.height = rows;
        x.layers.clear();
        x.Grid("Slots", "18");
        x.Grid("Tiles", "8");
        x.Grid("Specials", "0");
        LevelData L;
        ASSERT_TRUE(Load(L, x));
        EXPECT_EQ(L.scrolling, rows > 8) << rows;
    }
}

TEST_F(LevelDataTest, CharacterIndexPicksTheCompanionAndTheOverrideWins) {
    // Expected result per CharacterIndex value: a prince name fills the prince field, Tessaly
    // fills the tavvy field, and Multiple lets the player choose and leaves both names to their
    // own properties.
    struct Case { const char* value; bool select; const char* prince; const char* tavvy; };
    for (Case c : {Case{"PrinceArlo", false, "PrinceArlo", ""}, Case{"Multiple", true, "P", "T"},
                   Case{"Tessaly", false, "", "Tessaly"}}) {
        LevelXml x = LevelXml::Basic();
        if (std::string(c.value) == "Multiple") x.Prop("TavvyCharacterIndex", "T").Prop("PrinceCharacterIndex", "P");
        x.Prop("CharacterIndex", c.value);
        LevelData L;
        ASSERT_TRUE(Load(L, x));
        EXPECT_EQ(L.characterIndex, c.value);
        EXPECT_EQ(L.canSelectCharacters, c.select) << c.value;
        EXPECT_EQ(L.princeCharacterIndex, c.prince) << c.value;
        EXPECT_EQ(L.tavvyCharacterIndex, c.tavvy) << c.value;
    }
    // The override replaces characterIndex, while the companion name checked below still comes
    // from the file. It is static and would reach later loads, hence the clear at the end.
    LevelManager::characterOverride = "PrinceOther";
    LevelXml x = LevelXml::Basic();
    x.Prop("CharacterIndex", "Tessaly");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    EXPECT_EQ(L.characterIndex, "PrinceOther");
    EXPECT_EQ(L.tavvyCharacterIndex, "Tessaly");
    LevelManager::characterOverride.clear();
}

TEST_F(LevelDataTest, TutorialStepsReadFlagsByPresence) {
    LevelXml x = LevelXml::Basic();
    x.Prop("TutorialSteps", "2");
    // Codes 37, 38 and 39 are the path in order, at (0, 0), (0, 1) and (1, 2). 17 marks a cell
    // that is highlighted, 13 one that can be selected, and a 0 cell is neither here.
    x.Rows("Tutorial0", {"37,38,0,", "0,17,39,", "13,0,0,"});
    // Flags count as set whatever their value: the empty MagicShape, the Rainbow of "0" and the
    // ChangePowerUp2 of "no" all come out true.
    x.LayerProp("Tutorial0", "Text", "STEP_TEXT")
        .LayerProp("Tutorial0", "MagicShape", "")
        .LayerProp("Tutorial0", "Powerup", "Hobbin")
        .LayerProp("Tutorial0", "Rainbow", "0")
        .LayerProp("Tutorial0", "ChangePowerUp2", "no")
        .LayerProp("Tutorial0", "TutorialMask", "PowerUp2");
    // A layer of zeros marks no cells, which leaves the selection free: tiles can then be chosen
    // and highlighted without being listed.
    x.Grid("Tutorial1", "0");
    x.LayerProp("Tutorial1", "TapToSkip", "1").LayerProp("Tutorial1", "TutorialMask", "Elsewhere");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    ASSERT_EQ(L.NumTutorialSteps(), 2);
    const TutorialStepData& s0 = L.tutorialSteps[0];
    EXPECT_EQ(s0.text, Locale::WrappString(Locale::texts["STEP_TEXT"], 45));
    EXPECT_TRUE(s0.needsMagicShape);
    EXPECT_TRUE(s0.forcePowerup);
    EXPECT_EQ(s0.forcePowerupType, Powerup::Types::Teddy);
    EXPECT_TRUE(s0.rainbow);
    EXPECT_TRUE(s0.forceChangePowerUp2);
    EXPECT_FALSE(s0.forceChangePowerUp);
    EXPECT_FALSE(s0.skipByTap);
    EXPECT_EQ(s0.mask, TutorialStepData::POWER2_MASK);
    EXPECT_FALSE(s0.FreeSelection());
    EXPECT_TRUE(s0.CanSelectTile({2, 0}));      // 13
    EXPECT_FALSE(s0.CanSelectTile({1, 1}));     // 17: highlighted only
    EXPECT_TRUE(s0.CanHighlightTile({1, 1}));
    EXPECT_FALSE(s0.CanHighlightTile({2, 2}));
    EXPECT_EQ(s0.GetMaxPath(), 3);
    EXPECT_EQ(s0.GetPathCoord(2), GridCoord(1, 2));
    EXPECT_EQ(s0.GetPathCoord(3), GridCoord(-1, -1));

    const TutorialStepData& s1 = L.tutorialSteps[1];
    EXPECT_TRUE(s1.skipByTap);
    EXPECT_EQ(s1.mask, -1);
    EXPECT_TRUE(s1.FreeSelection());
    EXPECT_TRUE(s1.CanSelectTile({0, 0}));
    EXPECT_TRUE(s1.CanHighlightTile({2, 2}));
    L.currentTutorialStep = 1;
    EXPECT_EQ(L.CurrentTutorialData(), &L.tutorialSteps[1]);
}

TEST_F(LevelDataTest, DeedsComeFromTheirLayersUpToTheCount) {
    LevelXml x = LevelXml::Basic();
    x.Prop("Deeds", "2");
    for (int j = 0; j < 3; ++j) x.Grid("Deed" + std::to_string(j), "0");
    x.LayerProp("Deed0", "TargetGoalTiles", "4")
        .LayerProp("Deed0", "TargetSlotBreaks", "0")   // not above 0: keeps the goal tiles
        .LayerProp("Deed0", "TargetScore", "50")
        .LayerProp("Deed0", "ScrollRows", "5")
        .LayerProp("Deed0", "Colour", "7");
    // The pumpkin goal takes the deed's single tile goal even with an amount of 0, unlike
    // TargetSlotBreaks in Deed0, where a 0 has no effect. Without ScrollRows, scroll stays at 8.
    x.LayerProp("Deed1", "TargetSlotBreaks", "3").LayerProp("Deed1", "TargetPumpkinTiles", "0");
    x.LayerProp("Deed2", "TargetGoalTiles", "9");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    ASSERT_EQ(L.NumDeeds(), 2);
    Deed* d0 = L.GetDeed(0);
    ASSERT_TRUE(d0->winConditionsTile);
    EXPECT_EQ(d0->winConditionsTile->tileType, BoardObjectKind::GoalTile);
    EXPECT_EQ(d0->winConditionsTile->amountRequired, 4);
    ASSERT_TRUE(d0->winConditionScore);
    EXPECT_EQ(d0->winConditionScore->targetScore, 50);
    EXPECT_EQ(d0->scroll, 5);
    Deed* d1 = L.GetDeed(1);
    EXPECT_EQ(d1->winConditionsTile->tileType, BoardObjectKind::PumpkinTile);   // the later goal replaces
    EXPECT_EQ(d1->scroll, 8);
    EXPECT_EQ(L.GetDeed(2), nullptr);
    EXPECT_EQ(L.CurrentDeed(), d0);
}

TEST_F(LevelDataTest, CoachLayersAreReadUntilTheFirstMissingNumber) {
    LevelXml x = LevelXml::Basic();
    // 75 marks the cells of a coach. The layer's Color and Connections are written into the same
    // cells of the two matrices, so (0, 0) and (1, 1) belong to Green with 6.
    x.Rows("Coach0", {"75,0,0,", "0,75,0,", "0,0,0,"});
    x.LayerProp("Coach0", "Color", "Green").LayerProp("Coach0", "Connections", "6");
    // There is no Coach1, so reading stops there and the 75 at (0, 2) does not reach the matrices.
    x.Rows("Coach2", {"0,0,75,", "0,0,0,", "0,0,0,"});
    x.LayerProp("Coach2", "Color", "Red").LayerProp("Coach2", "Connections", "2");
    x.Rows("DressFragments", {"69,69,0,", "69,69,0,", "0,5,0,"});
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    ASSERT_TRUE(L.coachColorData && L.coachConnectionsData);
    EXPECT_EQ(L.coachColorData->Get(1, 1), static_cast<uint32_t>(TileColors::Green));
    EXPECT_EQ(L.coachConnectionsData->Get(0, 0), 6u);
    EXPECT_EQ(L.coachConnectionsData->Get(0, 2), 0u);   // layer 2 is not read
    ASSERT_TRUE(L.dressFrangmentData);
    EXPECT_EQ(L.dressFrangmentData->Get(2, 1), 5u);      // other codes are kept, and ignored
}

// A broken file is refused with one line naming the file, the layer and the cell.
TEST_F(LevelDataTest, MalformedFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::function<void(LevelXml&)> damage;
        const char* message;
    };
    // Rows and columns count from 0 in the messages: "8,x,8" as rows[2] is reported as cell 2, 1.
    // The short layer lowers its height along with its rows, while the missing row keeps height 3,
    // so they meet different checks. For the bad int, Prop() adds a second NumMoves after the
    // valid one. The huge map still has layers 3 wide, so its message shows that the map size is
    // checked before they are.
    std::vector<Case> cases{
        {"short layer", [](LevelXml& x) { x.Find("Tiles")->height = 2; x.Find("Tiles")->rows.pop_back(); },
         "layer Tiles is 3 x 2, smaller than the map's 3 x 3"},
        {"missing row", [](LevelXml& x) { x.Find("Slots")->rows.pop_back(); }, "layer Slots has only 2 rows of data, needs 3"},
        {"short row", [](LevelXml& x) { x.Find("Specials")->rows[1] = "0,0"; }, "layer Specials row 1 has 2 numbers, needs 3 (cell 1, 2 missing)"},
        {"not a number", [](LevelXml& x) { x.Find("Tiles")->rows[2] = "8,x,8"; }, "layer Tiles cell 2, 1 is not a number: \"x\""},
        {"tile code", [](LevelXml& x) { x.Find("Tiles")->rows[1] = "8,8,12"; }, "Invalid value on tile layer at 1, 2"},
        {"slot code", [](LevelXml& x) { x.Find("Slots")->rows[0] = "17,18,18"; }, "Invalid value on slot layer at 0, 0"},
        {"special code", [](LevelXml& x) { x.Find("Specials")->rows[2] = "0,28,0"; }, "Invalid value on special layer at 2, 1"},
        {"obsolete trap", [](LevelXml& x) { x.Find("Specials")->rows[0] = "0,0,9"; }, "Obsolete trapped tile on special layer at 0, 2"},
        {"no slots", [](LevelXml& x) { x.layers.erase(x.layers.begin()); }, "no layer Slots"},
        {"no properties", [](LevelXml& x) { x.withProperties = false; }, "the map has no properties"},
        {"bad int", [](LevelXml& x) { x.Prop("NumMoves", "twelve"); }, "property NumMoves is not a decimal int: \"twelve\""},
        {"odd pairs", [](LevelXml& x) { x.Prop("TargetColors", "Red,4,Blue"); }, "TargetColors has an odd number of items"},
        {"bad force", [](LevelXml& x) { x.Prop("ForcePowerup", "Hammer"); }, "ForcePowerup names no power-up: \"Hammer\""},
        {"no tutorial layer", [](LevelXml& x) { x.Prop("TutorialSteps", "1"); }, "no layer Tutorial0 for tutorial step 0"},
        {"tutorial without properties", [](LevelXml& x) { x.Prop("TutorialSteps", "1"); x.Grid("Tutorial0", "0"); },
         "layer Tutorial0 has no properties"},
        {"deed not int", [](LevelXml& x) { x.Prop("Deeds", "1"); x.Grid("Deed0", "0"); x.LayerProp("Deed0", "TargetScore", "lots"); },
         "layer Deed0 property TargetScore is not a decimal int"},
        {"coach without connections", [](LevelXml& x) { x.Rows("Coach0", {"75,0,0", "0,0,0", "0,0,0"}); x.LayerProp("Coach0", "Color", "Red"); },
         "layer Coach0 marks coach cells but has no valid Connections"},
        {"huge map", [](LevelXml& x) { x.width = 5000; }, "map size 5000 x 3 is outside"},
    };
    for (const Case& c : cases) {
        LevelXml x = LevelXml::Basic();
        c.damage(x);
        // Without this, a line from an earlier case could satisfy the check or raise the refusal
        // count.
        Debug::ClearLines();
        LevelData L;
        EXPECT_FALSE(Load(L, x)) << c.what;
        EXPECT_TRUE(Debug::Contains("[Levels/test/Fixture] level refused: ")) << c.what;
        EXPECT_TRUE(Debug::Contains(c.message)) << c.what << ": " << (Debug::Lines().empty() ? "" : Debug::Lines().back());
        int refusals = 0;
        // A refusal is reported once, so exactly one line may match.
        for (const std::string& line : Debug::Lines()) refusals += line.find("level refused") != std::string::npos;
        EXPECT_EQ(refusals, 1) << c.what;
    }
    LevelData L;
    EXPECT_FALSE(L.LoadFromText("Levels/test/Fixture", "<map width='3'", true));
    EXPECT_FALSE(L.Load("Levels/normal/Level9999", true));
    EXPECT_NE(L.loadError.find("no level resource"), std::string::npos);
}

TEST_F(LevelDataTest, DeedsBelowOneMeanNoDeeds) {
    LevelXml x = LevelXml::Basic();
    x.Prop("Deeds", "0").Prop("TargetColors", "Red,3");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    EXPECT_EQ(L.NumDeeds(), 0);
    // Three red tiles and the score of 500 from Basic() are still open, and having no deeds must
    // not count as having finished them.
    EXPECT_FALSE(L.CheckWinCondition());   // not won before the first move
}

// ---- the power-up set-up a load makes ----

std::vector<int> Types(const std::vector<Powerup*>& list) {
    // Turns a list into type numbers that can be compared in one check, with -1 for an empty place
    // so that positions stay visible.
    std::vector<int> out;
    for (Powerup* p : list) out.push_back(p ? static_cast<int>(p->Type) : -1);
    return out;
}

TEST_F(LevelDataTest, LoadSetsUpThePowerupsInOrder) {
    LevelXml x = LevelXml::Basic();
    // Disabled names leave a hole in the lists instead of closing up. Sword would be at index 0,
    // so CoatOfArms stays at 1 and Arrows at 2, the indexes expected below; WishMagicTile leaves
    // the -1 after 7 in the active list.
    x.Prop("CharacterIndex", "PrinceArlo")
        .Prop("DisabledPowerups", "Sword,WishMagicTile")
        .Prop("ForcePowerup", "Arrows")
        .Prop("DefaultPowerup", "CoatOfArms");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    PowerupManager* pm = PowerupManager::Instance();
    EXPECT_EQ(Types(pm->GetActivePowerups()), (std::vector<int>{7, -1}));
    EXPECT_EQ(Types(pm->GetSelectablePowerups()), (std::vector<int>{-1, 9, 10}));
    // Enforce and prefer come after the selectable list (which resets them), and the selected
    // power-up after the fixed list (which clears it).
    EXPECT_EQ(pm->GetEnforcedPowerupSelection(), 2);
    EXPECT_EQ(pm->GetPreferedPowerupSelection(), 1);
    EXPECT_EQ(pm->GetSelectedPowerup(), Powerup::Types::Arrows);
    EXPECT_EQ(Types(pm->GetVisiblePowerups()), (std::vector<int>{7, -1, 10}));
    ASSERT_TRUE(pm->GetLoseConditionPowerup());
    EXPECT_EQ(pm->GetLoseConditionPowerup()->Type, Powerup::Types::AddMoves);

    // A time level without a forced power-up: the continue is time, nothing is selected.
    LevelXml t = LevelXml::Basic();
    t.props.erase(t.props.begin() + 1);
    t.Prop("TimeLimit", "60").Prop("CharacterIndex", "Multiple");
    LevelData T;
    ASSERT_TRUE(Load(T, t));
    EXPECT_EQ(pm->GetLoseConditionPowerup()->Type, Powerup::Types::AddTime);
    EXPECT_EQ(pm->GetSelectedPowerupRecord(), nullptr);
    // With nothing selected the type still reads as AddMoves, so it takes the null record above to
    // tell the two apart.
    EXPECT_EQ(pm->GetSelectedPowerup(), Powerup::Types::AddMoves);
    EXPECT_EQ(Types(pm->GetSelectablePowerups()), (std::vector<int>{2, 4, 3, 5, 8, 9, 10, 11}));
    // The first load left 2 here; setting a new selectable list has to reset it.
    EXPECT_EQ(pm->GetEnforcedPowerupSelection(), -1);
}

TEST_F(LevelDataTest, ProbesAndRefusedLevelsLeaveTheSetUpAlone) {
    LevelXml x = LevelXml::Basic();
    x.Prop("CharacterIndex", "Tessaly").Prop("ForcePowerup", "Pumpkin");
    LevelData L;
    ASSERT_TRUE(Load(L, x));
    PowerupManager* pm = PowerupManager::Instance();
    ASSERT_EQ(pm->GetSelectedPowerup(), Powerup::Types::Pumpkin);

    LevelXml other = LevelXml::Basic();
    LevelData probe;
    ASSERT_TRUE(Load(probe, other, false));
    LevelXml broken = LevelXml::Basic();
    // Asks for a tutorial layer that the file does not have. This load runs with setup on, so the
    // unchanged lists show that a file refused for its tutorial never gets as far as the
    // power-ups.
    broken.Prop("TutorialSteps", "1");
    LevelData refused;
    ASSERT_FALSE(Load(refused, broken));
    EXPECT_EQ(pm->GetSelectedPowerup(), Powerup::Types::Pumpkin);
    EXPECT_EQ(Types(pm->GetSelectablePowerups()), (std::vector<int>{11}));
}

}  // namespace
