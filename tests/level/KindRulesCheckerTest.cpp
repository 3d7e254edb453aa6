// What the level checker knows of the prince, the portals and the pumpkins.
#include <functional>
#include <gtest/gtest.h>
#include "board/level/LevelChecker.h"
#include "common/GameHarness.h"
#include "level/LevelFixture.h"

namespace {

class KindRulesCheckerTest : public GameHarness {};

// Cases that expect no warning are counterparts of the others: they supply the missing partner or
// pumpkins and must leave nothing to report.
TEST_F(KindRulesCheckerTest, WarnsAboutPrincesPortalsAndPumpkinsThatCannotWork) {
    struct Case {
        const char* what;
        std::function<void(LevelXml&)> change;
        const char* warning;   // "" when the level is fine
    };
    std::vector<Case> cases{
        {"prince goal without a heroine", [](LevelXml& x) {
             x.Find("Tiles")->rows[0] = "61,8,8";
             x.Prop("TargetPrinceTiles", "None");
         }, "can never be won: a prince without a heroine tile to meet"},
        {"prince and heroine", [](LevelXml& x) {
             x.Find("Tiles")->rows[0] = "61,8,8";
             x.Find("Tiles")->rows[2] = "8,8,62";
             x.Prop("TargetPrinceTiles", "None");
         }, ""},
        {"heroine alone", [](LevelXml& x) { x.Find("Tiles")->rows[2] = "8,8,62"; }, "a heroine tile without a prince"},
        {"entrance without exit", [](LevelXml& x) { x.Find("Tiles")->rows[1] = "8,79,8"; }, "portal pair 1 has an entrance without an exit"},
        {"exit without entrance", [](LevelXml& x) { x.Find("Tiles")->rows[1] = "8,82,8"; }, "portal pair 2 has an exit without an entrance"},
        {"pair laid twice", [](LevelXml& x) {
             // 79 is the entrance of pair 1 and 80 its exit. Both stand twice, so neither end is
             // missing and the double laying is what the checker has to name.
             x.Find("Tiles")->rows[0] = "79,8,79";
             x.Find("Tiles")->rows[1] = "80,8,80";
         }, "portal pair 1 is laid more than once"},
        {"a whole pair", [](LevelXml& x) {
             x.Find("Tiles")->rows[0] = "8,79,8";
             x.Find("Tiles")->rows[1] = "8,80,8";
         }, ""},
        {"more pumpkins wanted than come", [](LevelXml& x) {
             // 73 lays one pumpkin against the two wanted, and the basic spawn rule brings no
             // more.
             x.Find("Tiles")->rows[1] = "8,73,8";
             x.Prop("TargetPumpkinTiles", "2");
         }, "can never be won: 2 pumpkins wanted, 1 on the board and none brought in"},
        {"pumpkins from the refill", [](LevelXml& x) {
             // The first property is the spawn rule. Its D brings pumpkins in, so a goal of 2 can
             // be met with none laid.
             x.props[0].second = "R.B.D|R.B.D|R.B.D";
             x.Prop("TargetPumpkinTiles", "2");
         }, ""},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so changes do not add up.
        LevelXml x = LevelXml::Basic();
        c.change(x);
        auto r = LevelChecker::CheckText("Levels/test/Kinds", x.Text());
        EXPECT_TRUE(r.loaded) << c.what;
        bool found = false;
        std::string all;
        for (const auto& p : r.problems) {
            all += p.message + "\n";
            // The text need only be part of one warning's message, and other problems may stand
            // beside it. A case without a warning allows no problem of either severity.
            if (*c.warning && p.severity == LevelChecker::Severity::Warning && p.message.find(c.warning) != std::string::npos)
                found = true;
        }
        if (*c.warning) EXPECT_TRUE(found) << c.what << "\n" << all;
        else EXPECT_TRUE(r.problems.empty()) << c.what << "\n" << all;
    }
}

}  // namespace
