// Plays the committed levels headless with the seeded bot, through the real level scene and
// the same pointer path a player's finger takes, and reports each level as won, lost or stuck
// (a turn that never came to rest, or a level that never reached its end dialog) with the
// steps of its strokes the level controller did not take, then the bot's win rate per
// chapter. Any of the three level sets may be played, each level with one bot seed or
// several. Exit status 1 when any level is stuck or cannot be loaded, or when the controller
// refused a step the chain rules allow.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "play/PowerupPlayer.h"
#include "saga/ChapterLayouts.h"

namespace {

// Tries the layouts from 0 through kChapterCount, both ends included, and matches on the half-open
// range of level numbers: a layout with firstLevel 21 and levelCount 20 takes 21 to 40. A level
// that no layout covers gives -1, and main then tallies it in a row of its own that sorts before
// the others.
int ChapterOf(int level) {
    for (int c = 0; c <= ChapterLayouts::kChapterCount; ++c) {
        const ChapterLayout& l = ChapterLayouts::Get(c);
        if (level >= l.firstLevel && level < l.firstLevel + l.levelCount) return l.chapter;
    }
    return -1;
}

// A first run that got stuck counts in levels but in neither won nor lost, so those two need not
// add up to levels. The stuck and refused counts grow with every seed, so stuck can exceed levels;
// refusedAllowed is the part of refused that makes the exit status 1.
struct Tally {
    int levels = 0;
    int won = 0, lost = 0;   // the first seed's
    int stuck = 0;           // runs with any seed
    int refused = 0, refusedAllowed = 0;
};

void Usage() {
    std::cout << "usage: LevelPlaytest [--content DIR] [--set normal|endless|anniversary] [--from N] [--to N]\n"
                 "                     [--seed S] [--seeds K [--retry-lost]] [--frames N] [--powerups] [--verbose]\n"
                 "  plays levels N..M of the set (default: the normal saga, all of it) and reports won / lost /\n"
                 "  stuck and the steps of the bot's strokes the level controller refused\n"
                 "  --seeds K: plays each level with the bot seeds S..S+K-1; the win rate is the first seed's,\n"
                 "    and the levels no seed won are listed; --retry-lost: the later seeds only play a level\n"
                 "    the seeds before lost, until one wins\n"
                 "  --powerups: the bot also uses the power-ups each level offers and reports their uses\n"
                 "  the last lines (\"row ...\") repeat the chapter table for scripts merging several runs\n";
}

struct LevelSet {
    const char* name;
    LevelManager::LevelTypes type;
};
// The first entry is the default when no --set is given. The names are matched exactly and also
// head the summary and the "row" lines.
constexpr LevelSet kSets[] = {
    {"normal", LevelManager::LevelTypes::Normal},
    {"endless", LevelManager::LevelTypes::EndlessSaga},
    {"anniversary", LevelManager::LevelTypes::Anniversary},
};

// The power-up bot's share of the run: it uses what each level offers; its uses are read from
// the level controller's own tally when the level ends.
struct PowerupTally {
    std::map<std::string, int> uses;
    int refused = 0;
    std::vector<std::string> refusals;

    // Has to run while the level's game can still be found, so playOnce calls it before
    // Engine::Shutdown. With no game the uses stay as they are, but the bot's own refusals are
    // still added, each marked with its level.
    void Add(int level, const PowerupPlayer& bot) {
        if (ConnectGame* g = AutoPlayer::Game())
            for (const auto& [type, n] : g->GetPowerupsUsed()) uses[type] += n;
        refused += bot.refusedSteps;
        for (const std::string& r : bot.refusals) refusals.push_back("level " + std::to_string(level) + ": " + r);
    }
    void Print(std::ostream& out) const {
        out << "\npower-up uses:";
        for (const char* t : {"AddMoves", "AddTime", "Mibbet", "Wrenlowe", "Pimsy", "Teddy", "WishMagicTile",
                              "ButterflyTile", "Sword", "CoatOfArms", "Arrows", "Pumpkin"}) {
            // A lookup with find leaves the map unchanged and lets a type that was never used
            // print as 0. A type outside the list above is counted in uses but not printed.
            auto it = uses.find(t);
            out << " " << t << " " << (it == uses.end() ? 0 : it->second);
        }
        out << "\npower-up refused steps: " << refused << "\n";
        for (const std::string& r : refusals) out << "  refused: " << r << "\n";
    }
};

// The hook keeps a reference to the bot, not a copy, so the bot must outlive every use of these
// options.
void AttachPowerupBot(int level, PowerupPlayer& bot, AutoPlayer::Options& opts) {
    PowerupPlayer::PrepareLevel(level);
    opts.beforeChain = [&bot](ConnectGame* g, int moves) { return bot.MaybeUse(g, moves); };
}

}  // namespace

int main(int argc, char** argv) {
    std::string content;
    // A `to` of 0 means no upper limit: the run goes on until a level of the set is not there.
    int from = 1, to = 0;
    uint32_t seed = 1;
    int seeds = 1;
    bool retryLost = false;
    bool verbose = false;
    bool powerups = false;
    const LevelSet* set = &kSets[0];
    PowerupTally powerupTally;
    AutoPlayer::Options opts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value, so the loop's own ++i then moves past it and the value is not
        // read as an option. An option at the very end of the line exits with 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--content") content = next();
        else if (a == "--from") from = std::atoi(next().c_str());
        else if (a == "--to") to = std::atoi(next().c_str());
        else if (a == "--seed") seed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        else if (a == "--seeds") seeds = std::atoi(next().c_str());
        else if (a == "--retry-lost") retryLost = true;
        else if (a == "--frames") opts.settleFrames = std::atoi(next().c_str());
        else if (a == "--verbose") verbose = true;
        else if (a == "--powerups") powerups = true;
        else if (a == "--set") {
            std::string name = next();
            // Cleared first, so that a null pointer after the search means the name matched no
            // set.
            set = nullptr;
            for (const LevelSet& s : kSets)
                if (name == s.name) set = &s;
            if (!set) {
                std::cerr << "unknown level set " << name << " (normal, endless or anniversary)\n";
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "unknown option " << a << "\n";
            Usage();
            return 2;
        }
    }
    // A folder given with --content wins, then one found from the program's path, then "content"
    // relative to the working directory.
    if (content.empty()) content = Resources::FindContentRoot(argv[0]);
    if (content.empty()) content = "content";
    if (from < 1) from = 1;
    // Text that is not a number reads as 0 through atoi and is turned away here.
    if (seeds < 1 || seeds > 1000) {
        std::cerr << "--seeds takes 1..1000\n";
        return 2;
    }

    // A throw-away data folder: the playtest must never touch a player's progress.
    const auto data = std::filesystem::temp_directory_path() / ("glimrise-playtest-" + std::to_string(::getpid()));
    // The process id in the name keeps runs started side by side out of each other's data. The
    // options are all checked by now, so a usage error leaves no folder behind.
    std::filesystem::create_directories(data);

    RegisterGameContent();
    std::map<int, Tally> chapters;
    Tally all;
    int missing = 0;
    int extraRuns = 0;
    std::vector<int> neverWon;
    const auto started = std::chrono::steady_clock::now();
    // One play of one level with one bot seed; false when the level is not there (`ended`: the
    // end of the set was reached).
    auto playOnce = [&](int level, uint32_t s, AutoPlayer::Result& r, bool& ended) {
        // Tells the two false returns apart: it turns true only when the probe fails, and stays
        // false when the level loads but cannot be made current.
        ended = false;
        EngineOptions eo;
        eo.contentRoot = content;
        eo.dataFolder = data.string();
        // Depends only on the bot seed and the level, so a level played alone gets the same engine
        // seed as in a full run. The fixed clock below likewise keeps the date from changing the
        // result.
        eo.seed = s + static_cast<uint32_t>(level);
        eo.fakeClock = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
        Engine::Boot(std::move(eo));
        Debug::SetQuiet(!verbose);
        // A probe that leaves the power-up set-up alone.
        LevelData probe;
        // Every way out after Boot goes through Shutdown, so the next run can boot afresh.
        if (!probe.Load(LevelManager::LevelPath(set->type, level), true, false)) {
            Engine::Shutdown();
            ended = true;
            return false;
        }
        Locale::LoadLocale("en_US");
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        // The scene below plays the current level, so this has to succeed before it is loaded.
        if (!LevelManager::SetCurrentLevel(level, set->type)) {
            Engine::Shutdown();
            return false;
        }
        SceneManager::LoadScene("mixedScene");
        // The factor keeps neighbouring runs apart: seed 1 with level 13 and seed 2 with level 12
        // both sum to 14, but give 7932 and 15850 here. The power-up bot has another factor, so
        // its draws do not mirror these.
        AutoPlayer bot(s * 7919u + static_cast<uint32_t>(level));
        PowerupPlayer powerupBot(s * 104729u + static_cast<uint32_t>(level));
        // A copy for this run only: the hook attached next refers to powerupBot, which is gone
        // when this call returns.
        AutoPlayer::Options o = opts;
        if (powerups) AttachPowerupBot(level, powerupBot, o);
        r = bot.PlayToEnd(o);
        if (powerups) powerupTally.Add(level, powerupBot);
        Engine::Shutdown();
        return true;
    };
    auto printRefusals = [](const AutoPlayer::Result& r) {
        // The first few show where it happens; a fault repeats itself.
        constexpr size_t kShown = 8;
        for (size_t k = 0; k < r.refusals.size() && k < kShown; ++k)
            std::cout << "  refused " << (r.refusals[k].allowedByRules ? "(the chain rules allow it)" : "(not allowed by the chain rules)")
                      << ": " << r.refusals[k].what << "\n";
        if (r.refusals.size() > kShown) std::cout << "  ... and " << r.refusals.size() - kShown << " more\n";
    };
    for (int level = from; to == 0 || level <= to; ++level) {
        AutoPlayer::Result r;
        bool ended = false;
        if (!playOnce(level, seed, r, ended)) {
            // Without --to the first absent level ends the loop quietly. With --to it counts as
            // missing and the loop goes on, which makes the exit status 1.
            if (ended && to == 0) break;   // the end of the set
            std::cout << "level " << level << ": " << (ended ? "missing" : "cannot be loaded") << "\n";
            ++missing;
            continue;
        }
        // The row is created only once a level has been played, so missing levels leave no empty
        // chapter in the table.
        Tally& t = chapters[ChapterOf(level)];
        auto count = [&](const AutoPlayer::Result& run, bool firstSeed) {
            // The win rate is the first seed's; a later seed's stuck run or refused step counts too.
            for (Tally* k : {&t, &all}) {
                if (firstSeed) {
                    ++k->levels;
                    if (run.outcome == AutoPlayer::Outcome::Won) ++k->won;
                    if (run.outcome == AutoPlayer::Outcome::Lost) ++k->lost;
                }
                if (run.outcome == AutoPlayer::Outcome::Stuck) ++k->stuck;
                k->refused += run.refusedSteps;
                k->refusedAllowed += run.refusedAllowedSteps;
            }
        };
        count(r, true);
        std::cout << "level " << level << ": " << AutoPlayer::Name(r.outcome) << " (" << r.moves << " moves, "
                  << r.frames << " frames, refused steps: " << r.refusedSteps << ")";
        if (!r.reason.empty()) std::cout << ": " << r.reason;
        std::cout << std::endl;
        printRefusals(r);
        if (seeds > 1) {
            // The first seed's run is already in both counts. With --seeds 5 --retry-lost, a level
            // lost by the first seed and won by the second prints 1/2, as the other three are not
            // played.
            int wins = r.outcome == AutoPlayer::Outcome::Won ? 1 : 0, runs = 1;
            for (int k = 1; k < seeds; ++k) {
                if (retryLost && wins > 0) break;
                AutoPlayer::Result more;
                bool gone = false;
                if (!playOnce(level, seed + static_cast<uint32_t>(k), more, gone)) break;
                ++runs;
                ++extraRuns;
                count(more, false);
                if (more.outcome == AutoPlayer::Outcome::Won) ++wins;
                // Plain wins and losses of later seeds stay silent and show only in the "seeds
                // won" line.
                if (more.outcome == AutoPlayer::Outcome::Stuck || more.refusedSteps > 0) {
                    std::cout << "  seed " << seed + static_cast<uint32_t>(k) << ": " << AutoPlayer::Name(more.outcome)
                              << " (refused steps: " << more.refusedSteps << ")";
                    if (!more.reason.empty()) std::cout << ": " << more.reason;
                    std::cout << "\n";
                    printRefusals(more);
                }
            }
            std::cout << "  seeds won: " << wins << "/" << runs << std::endl;
            if (wins == 0) neverWon.push_back(level);
        }
    }
    std::filesystem::remove_all(data);

    std::cout << "\n" << set->name << (powerups ? " with power-ups" : "") << "\n";
    std::cout << "chapter  levels  won  lost  stuck  win rate  refused\n";
    for (const auto& [chapter, t] : chapters) {
        // At least 1 here, since a row starts with a first-seed run. Stuck levels stay in the
        // divisor: 13 won of 20 is 65%, whatever became of the other 7.
        const int n = t.levels;
        std::cout << std::setw(7) << chapter << std::setw(8) << n << std::setw(5) << t.won
                  << std::setw(6) << t.lost << std::setw(7) << t.stuck << std::setw(9) << std::fixed << std::setprecision(0)
                  << (n ? 100.0 * t.won / n : 0.0) << "%" << std::setw(9) << t.refused << "\n";
    }
    const int played = all.levels;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << played << " levels played in " << std::setprecision(1) << secs << " s";
    if (extraRuns) std::cout << " (and " << extraRuns << " more runs with other seeds)";
    std::cout << ": " << all.won << " won, " << all.lost << " lost, " << all.stuck << " stuck"
              << (missing ? ", " + std::to_string(missing) + " missing" : "") << "\nrefused steps: " << all.refused;
    if (all.refused > 0) std::cout << " (" << all.refusedAllowed << " allowed by the chain rules)";
    std::cout << "\n";
    if (seeds > 1) {
        std::cout << "never won in " << seeds << " seeds:";
        for (int l : neverWon) std::cout << " " << l;
        std::cout << (neverWon.empty() ? " none\n" : "\n");
    }
    if (powerups) powerupTally.Print(std::cout);
    // Raw counts and no percentages, so that rows of the same chapter from several runs can be
    // added up. The last two numbers are the refused steps and those the rules allow.
    for (const auto& [chapter, t] : chapters)
        std::cout << "row " << set->name << " " << (powerups ? "powerups" : "plain") << " " << chapter << " " << t.levels << " " << t.won
                  << " " << t.lost << " " << t.stuck << " " << t.refused << " " << t.refusedAllowed << "\n";
    // A --from beyond the end of the set plays nothing and counts nothing as missing, so it needs
    // its own failure status.
    if (played == 0) return 1;
    // Lost levels, and refused steps that the chain rules forbid too, do not fail the run.
    return all.stuck > 0 || missing > 0 || all.refusedAllowed > 0 ? 1 : 0;
}
