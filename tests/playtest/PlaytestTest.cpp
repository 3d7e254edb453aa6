#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <gtest/gtest.h>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "common/GameHarness.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "board/level/LevelData.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "play/PowerupPlayer.h"

namespace {

using Type = LevelManager::LevelTypes;

struct SampleLevel {
    Type type;
    int level;
    const char* pick;   // the power-up the bot picks there (besides the two tile power-ups)
};

// Levels picked by what they lay, so that together they hold every tile kind the level sets
// use and offer every power-up, each with as few moves as could be found (a greedy cover over
// the normal saga's files), plus one endless and one anniversary level. A prince level offers
// one of his three power-ups and a plain level one of the four mice, by its number (the
// playtest bot's pick), hence three prince levels. The first test below
// reads the files again, so a regenerated level set that loses a kind here fails it; each
// level's own test asks that the bot used its pick and the two tile power-ups, and the table
// picks every power-up type between them.
constexpr SampleLevel kKindSample[] = {
    {Type::Normal, 72, "AddTime"},      // blockers; a timed level that offers extra time
    {Type::Normal, 112, "Mibbet"},      // spider, line destroyers
    {Type::Normal, 142, "Wrenlowe"},    // the stag and its path
    {Type::Normal, 214, "Wrenlowe"},    // pumpkins
    {Type::Normal, 227, "Arrows"},      // webs; the prince's arrows
    {Type::Normal, 247, "CoatOfArms"},  // portals; the prince's coat of arms
    {Type::Normal, 372, "Mibbet"},      // a lasso target
    {Type::Normal, 416, "Mibbet"},      // paws
    {Type::Normal, 428, "Mibbet"},      // blinking tiles, both mirrors
    {Type::Normal, 477, "Pumpkin"},     // breakable blockers and slots, a colour bomb; the pumpkin power-up
    {Type::Normal, 551, "Teddy"},       // a coach
    {Type::Normal, 567, "Sword"},       // link slots; the prince's sword
    {Type::Normal, 579, "Teddy"},       // mystery tiles
    {Type::Normal, 597, "Pumpkin"},     // link tiles
    {Type::Normal, 651, "AddMoves"},    // the prince and the heroine; a level that offers extra moves
    {Type::Normal, 692, "Mibbet"},      // dress fragments in hiding slots
    {Type::Normal, 699, "Teddy"},       // a wheel
    {Type::EndlessSaga, 1, "Pimsy"},
    {Type::Anniversary, 1, "Pimsy"},
};

// The kinds a level file lays on its start board, by the codes of its layers.
std::set<std::string> KindsLaid(const LevelData& L) {
    using D = LevelData;
    std::set<std::string> kinds;
    auto in = [](uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; };
    for (int r = 0; r < L.numRows; ++r)
        for (int c = 0; c < L.numCols; ++c) {
            const uint32_t slot = L.slotData.Get(r, c), tile = L.tileData.Get(r, c), special = L.specialTileData.Get(r, c);
            if (slot == 0) kinds.insert("BlockerTile");
            if (slot == D::SLOT_BREAKABLE) kinds.insert("BreakableSlot");
            if (slot == D::SLOT_LINK) kinds.insert("LinkSlot");
            if (in(slot, D::SLOT_COLOR_START, D::SLOT_COLOR_END)) kinds.insert("ColorSlot");
            if (slot == D::SLOT_SPAWNER) kinds.insert("SpawnerSlot");
            if (slot == D::SLOT_SPREADABLE) kinds.insert("SpreadableSlot");
            if (in(slot, D::DEER_PATH_START, D::DEER_PATH_END)) kinds.insert("DeerPathSlot");
            if (in(slot, D::HIDING_FIRST, D::HIDING_LAST)) kinds.insert("HidingSlot");
            if (in(tile, D::TILE_NORMAL_FIRST, D::TILE_NORMAL_LAST) || tile == D::RANDOM_COLOR) kinds.insert("NormalTile");
            if (tile == D::SPREADER) kinds.insert("SpreaderTile");
            if (tile == D::BUTTERFLY) kinds.insert("ColorBombTile");
            if (in(tile, D::BLOCKER_BREAKABLE_FIRST, D::BLOCKER_BREAKABLE_LAST)) kinds.insert("BlockerBreakTile");
            if (tile == D::BLINKINGTILE) kinds.insert("BlinkingTile");
            if (tile == D::KESTROW_TILE) kinds.insert("KestrowTile");
            if (tile == D::PRINCE_TILE) kinds.insert("PrinceTile");
            if (tile == D::TAVVY_TILE) kinds.insert("TavvyTile");
            if (in(tile, D::SPIDER_FIRST, D::SPIDER_LAST)) kinds.insert("SpiderTile");
            if (tile == D::PUMPKIN_TILE) kinds.insert("PumpkinTile");
            if (tile == D::REFLECTIVE_TILE_HORIZONTAL) kinds.insert("ReflectiveTileHorizontal");
            if (tile == D::REFLECTIVE_TILE_VERTICAL) kinds.insert("ReflectiveTileVertical");
            if (tile == D::WHEEL_TILE) kinds.insert("WheelTile");
            if (tile == D::PORTAL_TILE_IN_1 || tile == D::PORTAL_TILE_IN_2) kinds.insert("PortalTileIn");
            if (tile == D::PORTAL_TILE_OUT_1 || tile == D::PORTAL_TILE_OUT_2) kinds.insert("PortalTileOut");
            if (in(tile, D::MISTERY_TILE_FIRST, D::MISTERY_TILE_LAST)) kinds.insert("MysteryTile");
            if (in(special, D::TRAPPED_FIRST, D::TRAPPED_LAST)) kinds.insert("TrappedTile");
            if (in(special, D::LDESTROYV, D::LDESTROYCROSS)) kinds.insert("LineDestroyEffect");
            if (special == D::LINKTILE) kinds.insert("LinkTile");
            if (L.coachColorData && L.coachColorData->Get(r, c) != 0) kinds.insert("Coach");
            if (L.dressFrangmentData && L.dressFrangmentData->Get(r, c) != 0) kinds.insert("DressFragment");
        }
    return kinds;
}

// The level file's own text, for the properties the loader turns into power-up set-up.
std::string FileText(Type type, int level) {
    std::ifstream f(std::string(GLIMRISE_CONTENT_DIR) + "/" + LevelManager::LevelPath(type, level) + ".xml");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

// The bot plays a sample of the committed levels through the real level scene: each one must
// reach its end (won or lost); a turn that never comes to rest or a level without an end
// dialog is stuck. The whole saga is played by the LevelPlaytest tool.
class PlaytestTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        ScriptedPointer::Clear();
    }

    // Plays the level to its end; with `powerups`, the bot also uses what the level offers and
    // their uses are added to it.
    AutoPlayer::Result Play(int level, Type type = Type::Normal, PowerupPlayer* powerups = nullptr,
                            std::map<std::string, int>* uses = nullptr) {
        Reboot();
        Locale::LoadLocale("en_US");
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        EXPECT_TRUE(LevelManager::SetCurrentLevel(level, type)) << level;
        SceneManager::LoadScene("mixedScene");
        AutoPlayer bot(static_cast<uint32_t>(level));
        AutoPlayer::Options opts;
        if (powerups) {
            PowerupPlayer::PrepareLevel(level);
            opts.beforeChain = [powerups](ConnectGame* g, int moves) { return powerups->MaybeUse(g, moves); };
        }
        AutoPlayer::Result r = bot.PlayToEnd(opts);
        if (uses)
            if (ConnectGame* g = AutoPlayer::Game())
                for (const auto& [name, n] : g->GetPowerupsUsed()) (*uses)[name] += n;
        return r;
    }
};

TEST_F(PlaytestTest, KindSampleLaysEveryTileKindAndOffersEveryPowerup) {
    // Every kind the generator lays but the goal tiles, which the refill brings in; the colour,
    // spawner and spreadable slots are played by the first-level test below.
    const std::set<std::string> wanted{
        "NormalTile", "BlockerTile", "BlockerBreakTile", "BreakableSlot", "ColorBombTile", "LineDestroyEffect",
        "TrappedTile", "BlinkingTile", "LinkTile", "LinkSlot", "SpiderTile", "DeerPathSlot", "PumpkinTile",
        "ReflectiveTileHorizontal", "ReflectiveTileVertical", "Coach", "DressFragment", "HidingSlot", "SpreaderTile",
        "KestrowTile", "WheelTile", "PrinceTile", "TavvyTile", "PortalTileIn", "PortalTileOut", "MysteryTile"};
    std::set<std::string> laid;
    std::set<std::string> offers;   // the character power-up sets and the forced power-ups
    bool endless = false, anniversary = false;
    for (const SampleLevel& s : kKindSample) {
        SCOPED_TRACE(LevelManager::LevelPath(s.type, s.level));
        ASSERT_TRUE(LevelManager::SetCurrentLevel(s.level, s.type));
        for (const std::string& k : KindsLaid(*LevelManager::GetCurrentLevel())) laid.insert(k);
        offers.insert(LevelManager::GetCurrentLevel()->characterIndex);
        const std::string text = FileText(s.type, s.level);
        for (const char* forced : {"Time", "Moves"})
            if (text.find("name=\"ForcePowerup\" value=\"" + std::string(forced) + "\"") != std::string::npos)
                offers.insert(forced);
        endless |= s.type == Type::EndlessSaga;
        anniversary |= s.type == Type::Anniversary;
    }
    for (const std::string& k : wanted) EXPECT_TRUE(laid.count(k)) << k << " is laid by no level of the sample";
    std::set<std::string> picked{"ButterflyTile", "WishMagicTile"};
    for (const SampleLevel& s : kKindSample) picked.insert(s.pick);
    for (const char* type : {"AddMoves", "AddTime", "Mibbet", "Wrenlowe", "Pimsy", "Teddy", "WishMagicTile",
                             "ButterflyTile", "Sword", "CoatOfArms", "Arrows", "Pumpkin"})
        EXPECT_TRUE(picked.count(type)) << "no level of the sample picks the " << type << " power-up";
    for (const char* o : {"Prince", "Tessaly", "Time", "Moves"})
        EXPECT_TRUE(offers.count(o)) << "no level of the sample offers the " << o << " power-ups";
    EXPECT_TRUE(endless);
    EXPECT_TRUE(anniversary);
}

// One test per level of the kind sample, so the sample's levels run side by side (CTest runs
// this executable in shards).
class KindSampleTest : public PlaytestTest, public ::testing::WithParamInterface<SampleLevel> {};

TEST_P(KindSampleTest, PlaysToItsEndUsingItsPowerups) {
    const SampleLevel& s = GetParam();
    PowerupPlayer powerups(static_cast<uint32_t>(s.level) * 104729u);
    std::map<std::string, int> uses;
    AutoPlayer::Result r = Play(s.level, s.type, &powerups, &uses);
    EXPECT_NE(r.outcome, AutoPlayer::Outcome::Stuck) << r.reason;
    EXPECT_EQ(r.refusedSteps, 0) << (r.refusals.empty() ? "" : r.refusals.front().what);
    EXPECT_EQ(powerups.refusedSteps, 0) << (powerups.refusals.empty() ? "" : powerups.refusals.front());
    for (const char* type : {s.pick, "ButterflyTile", "WishMagicTile"})
        EXPECT_GT(uses[type], 0) << type << " was never used";
}

INSTANTIATE_TEST_SUITE_P(Levels, KindSampleTest, ::testing::ValuesIn(kKindSample),
                         [](const ::testing::TestParamInfo<SampleLevel>& info) {
                             const char* set = info.param.type == Type::Normal ? "Normal"
                                               : info.param.type == Type::EndlessSaga ? "Endless" : "Anniversary";
                             return std::string(set) + std::to_string(info.param.level);
                         });

// The first level of each slot kind and goal the saga met last, and of the tutorial steps that
// guide a lasso, a colour bomb's chain and the power-up bar: the bot, following the tutorial
// as a player would, wins each without a refused step.
struct KindFirstLevel {
    int level;
    const char* laid;   // the kind the level lays, or "" for a goal or a tutorial step
    const char* what;
};
constexpr KindFirstLevel kKindFirstLevels[] = {
    {18, "", "lasso"},
    {70, "ColorBombTile", "bombs"},
    {265, "ColorSlot", "colourSlots"},
    {276, "", "wishMagic"},
    {283, "SpawnerSlot", "spawners"},
    {299, "SpreadableSlot", "spreadSlots"},
};

class KindFirstLevelTest : public PlaytestTest, public ::testing::WithParamInterface<KindFirstLevel> {};

TEST_P(KindFirstLevelTest, BotFollowsTheTutorialAndWins) {
    const KindFirstLevel& k = GetParam();
    ASSERT_TRUE(LevelManager::SetCurrentLevel(k.level, Type::Normal));
    const LevelData& L = *LevelManager::GetCurrentLevel();
    ASSERT_GT(L.NumTutorialSteps(), 0);
    if (*k.laid) {
        EXPECT_TRUE(KindsLaid(L).count(k.laid)) << k.laid;
    }
    AutoPlayer::Result r = Play(k.level);
    EXPECT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << " " << r.reason;
    EXPECT_EQ(r.refusedSteps, 0) << (r.refusals.empty() ? "" : r.refusals.front().what);
    // Every step was shown and passed.
    ConnectGame* g = AutoPlayer::Game();
    ASSERT_TRUE(g && g->levelData);
    EXPECT_GE(g->levelData->currentTutorialStep, g->levelData->NumTutorialSteps());
}

// The slots of the new kinds are drawn on their first level's board once its opening is over:
// as many pictures of the kind's sprite, fully shown, as the level file lays.
TEST_F(PlaytestTest, FirstLevelsDrawTheirNewSlots) {
    struct Case {
        int level;
        const char* sprite;   // the slot sprite's name starts so
        uint32_t first, last;   // slot codes
    };
    for (const Case& c : {Case{265, "Board/ColorSlot", LevelData::SLOT_COLOR_START, LevelData::SLOT_COLOR_END},
                          Case{283, "Board/SpawnerSlot", LevelData::SLOT_SPAWNER, LevelData::SLOT_SPAWNER},
                          Case{299, "Board/SpreadableSlot", LevelData::SLOT_SPREADABLE, LevelData::SLOT_SPREADABLE}}) {
        SCOPED_TRACE(c.level);
        Reboot();
        Locale::LoadLocale("en_US");
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        ASSERT_TRUE(LevelManager::SetCurrentLevel(c.level, Type::Normal));
        const int laid = LevelManager::GetCurrentLevel()->slotData.Count(c.first, c.last);
        ASSERT_GT(laid, 0);
        SceneManager::LoadScene("mixedScene");
        ASSERT_TRUE(AutoPlayer::WaitForTurn(1800));
        int shown = 0;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.sprite.rfind(c.sprite, 0) == 0 && d.color.a > 0.98f) ++shown;
        EXPECT_EQ(shown, laid);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, KindFirstLevelTest, ::testing::ValuesIn(kKindFirstLevels),
                         [](const ::testing::TestParamInfo<KindFirstLevel>& info) { return std::string(info.param.what); });

TEST_F(PlaytestTest, SampleLevelsPlayToTheirEnd) {
#ifdef GLIMRISE_SANITIZED
    GTEST_SKIP() << "the sanitizer pass plays the kind sample only";
#endif
    // The first level, an early one, one from each later stretch of the saga, two with link
    // tiles laid over the level file's tiles, one with the refill rule of "TestFlags", and a
    // later level of each slot kind and goal the saga met last, with the spawn tokens they
    // bring: colourless tiles (325), every colour (343), pumpkins (359), mystery tiles (366).
    for (int level : {1, 2, 5, 120, 319, 325, 333, 343, 359, 366, 474, 583}) {
        SCOPED_TRACE(level);
        AutoPlayer::Result r = Play(level);
        EXPECT_NE(r.outcome, AutoPlayer::Outcome::Stuck) << "level " << level << ": " << r.reason;
        EXPECT_GT(r.moves, 0);
        EXPECT_EQ(r.refusedSteps, 0) << (r.refusals.empty() ? "" : r.refusals.front().what);
    }
}

TEST_F(PlaytestTest, BotWinsTheFirstLevel) {
    AutoPlayer::Result r = Play(1);
    EXPECT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << " " << r.reason;
}
