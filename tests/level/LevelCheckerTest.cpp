/*
 * Runs the level checker over small levels built in memory and over the committed ones. A case
 * takes the basic level from the fixture, changes it and passes its text to CheckText, which gives
 * back whether it loaded, the problems found and the kinds it uses. Warnings are expected for
 * levels that load but hold something that cannot work, errors for levels that cannot be played.
 * The saga tests send the committed paths through CheckLevel instead and compare the results with
 * fixed totals.
 */
#include <map>
#include <set>
#include <gtest/gtest.h>
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelChecker.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "level/LevelFixture.h"

namespace {

using Sev = LevelChecker::Severity;

// Finds text anywhere in a message, so a case can give just the telling words. The severity must
// match too: the same words in an error do not pass for a warning.
bool Has(const LevelChecker::Result& r, Sev s, const std::string& text) {
    for (const auto& p : r.problems)
        if (p.severity == s && p.message.find(text) != std::string::npos) return true;
    return false;
}

// One line per problem, added to the failure output so that a failed case shows what the checker
// did say.
std::string Describe(const LevelChecker::Result& r) {
    std::string s;
    for (const auto& p : r.problems) s += (p.severity == Sev::Error ? "error: " : "warning: ") + p.message + "\n";
    return s;
}

class LevelCheckerTest : public GameHarness {};

TEST_F(LevelCheckerTest, APlainLevelHasNoProblems) {
    LevelXml x = LevelXml::Basic();
    x.Prop("TargetColors", "Red,10");
    auto r = LevelChecker::CheckText("Levels/test/Ok", x.Text());
    EXPECT_TRUE(r.loaded);
    // No problems at all is stricter than HasErrors() being false, since a warning fails it too.
    EXPECT_TRUE(r.problems.empty()) << Describe(r);
}

TEST_F(LevelCheckerTest, WarnsAboutLevelsThatCanNeverBeWon) {
    struct Case {
        const char* what;
        std::function<void(LevelXml&)> change;
        const char* warning;
    };
    // Some cases reach the basic level's properties by position: 0 is the spawn rule, 1 the limit
    // and, in the next test, 2 is TargetScore. Reordering them in the fixture would make those
    // cases change the wrong property.
    std::vector<Case> cases{
        {"colour not in play", [](LevelXml& x) { x.props[0].second = "R.B|R|B"; x.Prop("TargetColors", "Green,5"); },
         "nothing on the board or in the spawn rule meets the goal NormalTile (Green) x5"},
        {"kestrows not on the board", [](LevelXml& x) { x.Prop("TargetKestrowTiles", "2"); }, "meets the goal KestrowTile x2"},
        {"coach goal without coaches", [](LevelXml& x) { x.Prop("TargetCoachTiles", "3"); }, "meets the goal Coach x3"},
        // The refill keeps only as many spiders in play as the level laid.
        {"spider goal without spiders", [](LevelXml& x) { x.Prop("TargetSpiderTiles", "2"); }, "meets the goal SpiderTile x2"},
        {"coach of no colour", [](LevelXml& x) {
             // The coach gets its connections but no Color property, which is what the warning is
             // about.
             x.Rows("Coach0", {"75,0,0,", "0,0,0,", "0,0,0,"});
             x.LayerProp("Coach0", "Connections", "3");
         }, "coach at 0, 0 has no colour"},
        {"coach over a tile", [](LevelXml& x) {
             x.Rows("Coach0", {"75,0,0,", "0,0,0,", "0,0,0,"});
             // The colour is given this time; what is left to warn about is the basic level's own
             // tile, code 8, in the same cell.
             x.LayerProp("Coach0", "Color", "Red").LayerProp("Coach0", "Connections", "3");
         }, "coach at 0, 0 stands over a tile (code 8)"},
        {"stag path of one point", [](LevelXml& x) { x.Find("Slots")->rows[0] = "49,18,18,"; x.Prop("TargetStagTiles", "1"); },
         "can never be won: the stag path has one waypoint"},
        {"two stags asked", [](LevelXml& x) { x.Find("Slots")->rows[0] = "49,18,50,"; x.Prop("TargetStagTiles", "2"); },
         "one stag walks the board, the goal asks 2"},
        {"stag path off the lines", [](LevelXml& x) { x.Find("Slots")->rows[0] = "49,18,18,"; x.Find("Slots")->rows[1] = "18,50,18,"; },
         "waypoints at 0, 0 and 1, 1 share no row or column"},
        {"dress fragment of a wrong size", [](LevelXml& x) { x.Rows("DressFragments", {"69,0,0,", "0,0,0,", "0,0,0,"}); },
         "dress fragment at 0, 0 is 1 x 1"},
        {"dress fragment without hiding slots", [](LevelXml& x) { x.Rows("DressFragments", {"71,0,0,", "71,0,0,", "0,0,0,"}); },
         "dress fragment at 0, 0 lies under no hiding slot"},
        {"more ribbons than fragments", [](LevelXml& x) {
             // Two 71 cells, one above the other, make a single fragment, so the checker counts 1
             // against the 2 asked for.
             x.Rows("DressFragments", {"71,0,0,", "71,0,0,", "0,0,0,"});
             x.Prop("TargetRibbons", "2");
         }, "can never be won: 1 dress fragments, the goal asks 2"},
        {"deed with a score", [](LevelXml& x) {
             x.Prop("Deeds", "1");
             x.Grid("Deed0", "0");
             // The board never feeds a deed's score, so a deed that asks for 100 could not be
             // completed even with its slot breaks done.
             x.LayerProp("Deed0", "TargetSlotBreaks", "2").LayerProp("Deed0", "TargetScore", "100");
         }, "deed 0 names a score goal"},
        {"deed with wish magic", [](LevelXml& x) {
             x.Prop("Deeds", "1");
             x.Grid("Deed0", "0");
             x.LayerProp("Deed0", "TargetGoalTiles", "2").LayerProp("Deed0", "TargetWishMagic", "3");
         }, "deed 0 names a wish-magic goal"},
        {"deed with spread slots", [](LevelXml& x) {
             x.Prop("Deeds", "1");
             x.Grid("Deed0", "0");
             x.LayerProp("Deed0", "TargetGoalTiles", "2").LayerProp("Deed0", "TargetSpreadSlot", "3");
         }, "deed 0 names a spreadable-slot goal"},
        {"deed without a tile goal", [](LevelXml& x) {
             x.Prop("Deeds", "1");
             x.Grid("Deed0", "0");
             // This deed only scrolls. Without a tile goal, Deed::CheckCompleted does not report
             // it as met.
             x.LayerProp("Deed0", "ScrollRows", "2");
         }, "deed 0 has no tile goal"},
        {"lasso without lassos", [](LevelXml& x) { x.Prop("TargetLasso", "2").Prop("DisableLasso", ""); }, "lasso goal while lassos are disabled"},
        {"spreading without a spreader", [](LevelXml& x) { x.Prop("TargetSpreadSlot", ""); }, "spreadable-slot goal without a spreadable slot"},
        {"colour slot of a colour never dropped", [](LevelXml& x) { x.props[0].second = "R.B|R|B"; x.Find("Slots")->rows[0] = "35,18,18,"; },
         "colour slot at 0, 0 wants Green, which the spawn rule never drops"},
        {"colourless colour slot", [](LevelXml& x) { x.Find("Slots")->rows[1] = "18,32,18,"; }, "colourless colour slot at 1, 1"},
        {"spawner under a blocker", [](LevelXml& x) {
             x.Find("Slots")->rows[0] = "72,18,18,";
             // The blocker lies in the spawner's own cell and never moves, so new tiles would have
             // no way out.
             x.Find("Tiles")->rows[0] = "21,8,8,";
         }, "spawner slot at 0, 0 lies under a tile that never moves"},
        {"magic slots without colour slots", [](LevelXml& x) { x.Prop("TargetMagicSlots", ""); },
         "a magic-slot goal on a board without colour slots"},
        {"wish magic that never fills", [](LevelXml& x) { x.Prop("WishMagicMax", "0").Prop("TargetWishMagic", "3"); },
         "a wish-magic goal with WishMagicMax 0"},
        {"spreading over no plain slot", [](LevelXml& x) {
             // All nine cells hold 90, so no plain slot is left to spread over.
             x.Find("Slots")->rows = {"90,90,90,", "90,90,90,", "90,90,90,"};
             x.Prop("TargetSpreadSlot", "");
         }, "a spreadable-slot goal on a board without plain slots"},
        {"guided path that jumps", [](LevelXml& x) {
             x.Prop("TutorialSteps", "1");
             // Path points are numbered from 37, so 37 is point 0 and 38 point 1. They lie at 0, 0
             // and 0, 2 with a column between them, and a guided path must go from neighbour to
             // neighbour.
             x.Rows("Tutorial0", {"37,0,38,", "0,0,0,", "0,0,0,"});
             x.LayerProp("Tutorial0", "Text", "TUTORIAL_CHAIN");
         }, "tutorial step 0: guided path points 0 and 1 do not touch"},
        {"guided path over a hole", [](LevelXml& x) {
             // Slot 0 makes a hole at 0, 1, just where the path below puts 38, its point 1.
             x.Find("Slots")->rows[0] = "18,0,18,";
             x.Prop("TutorialSteps", "1");
             x.Rows("Tutorial0", {"37,38,39,", "0,0,0,", "0,0,0,"});
             x.LayerProp("Tutorial0", "Text", "TUTORIAL_CHAIN");
         }, "guided path point 1 lies on a blocked cell"},
        {"lasso step that does not close", [](LevelXml& x) {
             x.Prop("TutorialSteps", "1");
             // The four points run 0, 0 to 0, 2 and then down to 1, 2. The last is two columns
             // away from the first, so the path stays open.
             x.Rows("Tutorial0", {"37,38,39,", "0,0,40,", "0,0,0,"});
             x.LayerProp("Tutorial0", "Text", "TUTORIAL_LASSO").LayerProp("Tutorial0", "MagicShape", "1");
         }, "a lasso step whose path does not close into a ring"},
        {"rainbow step without a bomb", [](LevelXml& x) {
             x.Prop("TutorialSteps", "1");
             x.Grid("Tutorial0", "0");
             x.LayerProp("Tutorial0", "Text", "TUTORIAL_BOMBS").LayerProp("Tutorial0", "Rainbow", "1");
         }, "a rainbow step on a board without a colour bomb"},
        {"forced power-up not on the bar", [](LevelXml& x) {
             x.Prop("TutorialSteps", "1");
             x.Grid("Tutorial0", "0");
             x.LayerProp("Tutorial0", "Text", "TUTORIAL_CHAIN").LayerProp("Tutorial0", "Powerup", "Sword");
         }, "tutorial step 0: forces a power-up the level's bar does not show"},
        {"helper menu with one helper", [](LevelXml& x) {
             // The level names one character, so a step about changing helpers has no second one
             // to offer.
             x.Prop("CharacterIndex", "Tessaly").Prop("TutorialSteps", "1");
             x.Grid("Tutorial0", "0");
             x.LayerProp("Tutorial0", "Text", "TUTORIAL_CHAIN").LayerProp("Tutorial0", "ChangePowerUp", "1");
         }, "a helper-menu step on a level that offers one helper or none"},
        {"negative test flags", [](LevelXml& x) { x.Prop("TestFlags", "-2"); }, "TestFlags below 0"},
        {"no limit", [](LevelXml& x) { x.props.erase(x.props.begin() + 1); }, "no move or time limit"},
        {"unknown property", [](LevelXml& x) { x.Prop("Glitter", "1"); }, "Unsupported level property in Levels/test/Check: Glitter"},
    };
    for (const Case& c : cases) {
        LevelXml x = LevelXml::Basic();
        c.change(x);
        // The unknown-property case expects this level name inside its message, so the two must be
        // changed together.
        auto r = LevelChecker::CheckText("Levels/test/Check", x.Text());
        EXPECT_TRUE(r.loaded) << c.what;
        // A warning leaves the level playable: it still loads and has no errors, which sets these
        // cases apart from those of the next test.
        EXPECT_FALSE(r.HasErrors()) << c.what << "\n" << Describe(r);
        EXPECT_TRUE(Has(r, Sev::Warning, c.warning)) << c.what << "\n" << Describe(r);
    }
    // Goals the board brings in by itself or counts from its own cells are fine.
    LevelXml fine = LevelXml::Basic();
    // Goal tiles are asked for though none is laid, because the board brings them in. The spider
    // goal of 2 is met from the single spider laid below; with none laid, the same goal warns in
    // the cases above.
    fine.Prop("TargetGoalTiles", "3").Prop("TargetSpiderTiles", "2").Prop("TargetSlotBreaks", "");
    fine.Find("Tiles")->rows[0] = "63,8,8,";   // one spider in play, replaced as it is collected
    auto r = LevelChecker::CheckText("Levels/test/Fine", fine.Text());
    EXPECT_TRUE(r.problems.empty()) << Describe(r);
}

TEST_F(LevelCheckerTest, ErrorsForLevelsThatCannotBePlayed) {
    struct Case {
        const char* what;
        std::function<void(LevelXml&)> change;
        const char* error;
    };
    // Spawn-rule columns are separated by bars and must match the level's width, so the two in A|A
    // are too few for three columns. Messages count these columns from 1, which makes K.D column
    // 2, while cells are counted from 0.
    std::vector<Case> cases{
        {"refused", [](LevelXml& x) { x.Find("Tiles")->rows[0] = "8,8,13"; }, "Invalid value on tile layer at 0, 2"},
        {"spawn columns", [](LevelXml& x) { x.props[0].second = "A|A"; }, "the spawn rule does not give every column its tiles"},
        {"no colours", [](LevelXml& x) { x.props[0].second = "W|W|W"; }, "the spawn rule names no colour"},
        {"specials only", [](LevelXml& x) { x.props[0].second = "R|K.D|B"; }, "spawn rule column 2 has no plain tile type"},
        {"no score goal", [](LevelXml& x) { x.props.erase(x.props.begin() + 2); }, "no TargetScore"},
        {"destroyer on nothing", [](LevelXml& x) {
             // The centre tile is emptied and a destroyer laid over it, so it has no tile to
             // belong to.
             x.Find("Tiles")->rows[1] = "8,0,8";
             x.Find("Specials")->rows[1] = "0,25,0";
         }, "line destroyer over an empty cell at 1, 1"},
        {"colourless link", [](LevelXml& x) { x.Find("Specials")->rows[2] = "29,0,0"; }, "link tile at 2, 0 stands on a tile code without a colour (8)"},
    };
    for (const Case& c : cases) {
        LevelXml x = LevelXml::Basic();
        c.change(x);
        auto r = LevelChecker::CheckText("Levels/test/Bad", x.Text());
        // Loading is not asserted here, because a refused level is among the cases; its error has
        // to be reported either way.
        EXPECT_TRUE(Has(r, Sev::Error, c.error)) << c.what << "\n" << Describe(r);
    }
}

// The kinds a level uses, as the checker counts them for the saga.
TEST_F(LevelCheckerTest, NamesTheKindsALevelUses) {
    LevelXml x = LevelXml::Basic();
    // Three columns for a level three cells wide. Between them they must hold each spawn token the
    // checker can name, or the comparison of the sets below fails.
    x.props[0].second = "A.W|MR.D.K|O.MO.MB.MP.MG.R.P.G.B";
    x.Find("Slots")->rows = {"72,0,18,", "31,90,18,", "18,18,18,"};
    // Tile 0 goes with slot 0 at 0, 1, so the hole holds no tile.
    x.Find("Tiles")->rows[0] = "8,0,8,";
    x.Find("Tiles")->rows[1] = "8,8,11,";
    x.Prop("TargetMagicSlots", "").Prop("TargetWishMagic", "5").Prop("TargetSpreadSlot", "").Prop("TestFlags", "4");
    x.Prop("TutorialSteps", "3");
    x.Rows("Tutorial0", {"13,0,0,", "17,0,0,", "0,0,0,"});
    x.LayerProp("Tutorial0", "Text", "TUTORIAL_CHAIN").LayerProp("Tutorial0", "TapToSkip", "1").LayerProp("Tutorial0", "TutorialMask", "Moves");
    // These two points do not touch, the same layout that draws a warning as a guided path above.
    // That does not matter here, since only loading and the kinds are looked at.
    x.Rows("Tutorial1", {"37,0,38,", "0,0,0,", "0,0,0,"});
    x.LayerProp("Tutorial1", "Text", "TUTORIAL_CHAIN").LayerProp("Tutorial1", "MagicShape", "1").LayerProp("Tutorial1", "Rainbow", "1");
    x.Grid("Tutorial2", "0");
    x.LayerProp("Tutorial2", "Text", "TUTORIAL_CHAIN").LayerProp("Tutorial2", "Powerup", "Mibbet");
    x.LayerProp("Tutorial2", "ChangePowerUp", "1").LayerProp("Tutorial2", "ChangePowerUp1", "1").LayerProp("Tutorial2", "ChangePowerUp2", "1");
    auto r = LevelChecker::CheckText("Levels/test/Kinds", x.Text());
    ASSERT_TRUE(r.loaded) << Describe(r);
    // Sets drop order and repeats. The comparison works both ways: a kind added to KindNames()
    // fails here until this level uses it, and so does a kind that is reported but not listed
    // there.
    std::set<std::string> used(r.kinds.begin(), r.kinds.end());
    std::set<std::string> all(LevelChecker::KindNames().begin(), LevelChecker::KindNames().end());
    EXPECT_EQ(used, all);
    // A plain level uses only its colour tokens and no counted slot, goal or step.
    auto plain = LevelChecker::CheckText("Levels/test/Plain", LevelXml::Basic().Text());
    EXPECT_EQ(std::set<std::string>(plain.kinds.begin(), plain.kinds.end()), std::set<std::string>{"spawn token A"});
    // The rule is read straight from the text, even from a lone property that is no whole level.
    EXPECT_EQ(LevelChecker::SpawnRuleText("<property name=\"TileSpawnRule\" value=\"R.B|K\"/>"), "R.B|K");
    EXPECT_EQ(LevelChecker::SpawnRuleText("<map/>"), "");
}

// The normal saga carries every slot kind, goal and spawn token at least eight times, the
// refill rule on its hardest levels, and the tutorial steps where their kinds begin.
TEST_F(LevelCheckerTest, TheNormalSagaUsesEveryKind) {
    // Counts start at 0 when a kind is first seen, and only paths that begin with Levels/normal/
    // add to them.
    std::map<std::string, int> uses;
    for (const std::string& p : LevelChecker::LevelPaths())
        if (p.rfind("Levels/normal/", 0) == 0)
            for (const std::string& k : LevelChecker::CheckLevel(p).kinds) ++uses[k];
    // Goes through the full list of names rather than through uses: uses[k] makes a 0 for a kind
    // no level has, so that kind fails instead of being passed over.
    for (const std::string& k : LevelChecker::KindNames()) {
        const bool step = k.rfind("step ", 0) == 0;
        EXPECT_GE(uses[k], step ? 1 : 8) << k;
    }
}

// Every committed level loads, can be played and can be won.
TEST_F(LevelCheckerTest, EveryCommittedLevelPassesTheChecker) {
    Locale::LoadLocale("en_US");
    Debug::ClearLines();
    std::vector<std::string> paths = LevelChecker::LevelPaths();
    // Without paths the loop below would check nothing, so the test stops here.
    ASSERT_FALSE(paths.empty());
    int normal = 0, anniversary = 0, endless = 0;
    for (const std::string& p : paths) {
        // A true comparison adds 1. A path outside these three folders is not counted, but it is
        // checked all the same.
        normal += p.rfind("Levels/normal/", 0) == 0;
        anniversary += p.rfind("Levels/anniversary/", 0) == 0;
        endless += p.rfind("Levels/EndlessSaga/", 0) == 0;
        auto r = LevelChecker::CheckLevel(p);
        // Ends the test at a level that does not load. The two checks after it let the loop go on,
        // so one run can list several levels with problems.
        ASSERT_TRUE(r.loaded) << Describe(r);
        EXPECT_EQ(r.Count(Sev::Error), 0) << p << "\n" << Describe(r);
        EXPECT_EQ(r.Count(Sev::Warning), 0) << p << "\n" << Describe(r);
    }
    // Exact totals: adding or removing a normal or anniversary level means changing them here,
    // while the endless set may grow freely.
    EXPECT_EQ(normal, 710);
    EXPECT_EQ(anniversary, 5);
    EXPECT_GT(endless, 0);
    // The map's own probe agrees: the normal set runs 1 to 710 without a gap.
    for (int n : {1, 9, 10, 99, 100, 310, 311, 710}) EXPECT_TRUE(LevelManager::LevelExists(n)) << n;
    // One past the last normal level, so the probe must find nothing.
    EXPECT_FALSE(LevelManager::LevelExists(711));
    // The number of endless files is also the highest number asked for. With 40 files, 1 to 40
    // must all exist, so a gap filled out by a file numbered 41 would show as a missing number.
    for (int n = 1; n <= endless; ++n)
        EXPECT_TRUE(Resources::TextExists(LevelManager::LevelPath(LevelManager::LevelTypes::EndlessSaga, n))) << n;
}

}  // namespace
