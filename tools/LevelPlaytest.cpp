// Plays the committed levels headless with the seeded bot, through the real level scene and
// the same pointer path a player's finger takes, and reports each level as won, lost or stuck
// (a turn that never came to rest, or a level that never reached its end dialog) with the
// steps of its strokes the level controller did not take, then the bot's win rate per
// chapter. Exit status 1 when any level is stuck or cannot be loaded, or when the controller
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

int ChapterOf(int level) {
    for (int c = 0; c <= ChapterLayouts::kChapterCount; ++c) {
        const ChapterLayout& l = ChapterLayouts::Get(c);
        if (level >= l.firstLevel && level < l.firstLevel + l.levelCount) return l.chapter;
    }
    return -1;
}

struct Tally {
    int won = 0, lost = 0, stuck = 0;
    int refused = 0, refusedAllowed = 0;
};

void Usage() {
    std::cout << "usage: LevelPlaytest [--content DIR] [--from N] [--to N] [--seed S] [--frames N] [--powerups] [--verbose]\n"
                 "  plays levels N..M of the normal saga (default: all) and reports won / lost / stuck\n"
                 "  and the steps of the bot's strokes the level controller refused\n"
                 "  --powerups: the bot also uses the power-ups each level offers and reports their uses\n";
}

// The power-up bot's share of the run: it uses what each level offers; its uses are read from
// the level controller's own tally when the level ends.
struct PowerupTally {
    std::map<std::string, int> uses;
    int refused = 0;
    std::vector<std::string> refusals;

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
            auto it = uses.find(t);
            out << " " << t << " " << (it == uses.end() ? 0 : it->second);
        }
        out << "\npower-up refused steps: " << refused << "\n";
        for (const std::string& r : refusals) out << "  refused: " << r << "\n";
    }
};

void AttachPowerupBot(int level, PowerupPlayer& bot, AutoPlayer::Options& opts) {
    PowerupPlayer::PrepareLevel(level);
    opts.beforeChain = [&bot](ConnectGame* g, int moves) { return bot.MaybeUse(g, moves); };
}

}  // namespace

int main(int argc, char** argv) {
    std::string content;
    int from = 1, to = 0;
    uint32_t seed = 1;
    bool verbose = false;
    bool powerups = false;
    PowerupTally powerupTally;
    AutoPlayer::Options opts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        else if (a == "--frames") opts.settleFrames = std::atoi(next().c_str());
        else if (a == "--verbose") verbose = true;
        else if (a == "--powerups") powerups = true;
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "unknown option " << a << "\n";
            Usage();
            return 2;
        }
    }
    if (content.empty()) content = Resources::FindContentRoot(argv[0]);
    if (content.empty()) content = "content";
    if (from < 1) from = 1;

    // A throw-away data folder: the playtest must never touch a player's progress.
    const auto data = std::filesystem::temp_directory_path() / ("glimrise-playtest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);

    RegisterGameContent();
    std::map<int, Tally> chapters;
    Tally all;
    int missing = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int level = from; to == 0 || level <= to; ++level) {
        EngineOptions eo;
        eo.contentRoot = content;
        eo.dataFolder = data.string();
        eo.seed = seed + static_cast<uint32_t>(level);
        eo.fakeClock = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
        Engine::Boot(std::move(eo));
        Debug::SetQuiet(!verbose);
        if (!LevelManager::LevelExists(level)) {
            Engine::Shutdown();
            if (to == 0) break;   // the end of the saga
            std::cout << "level " << level << ": missing\n";
            ++missing;
            continue;
        }
        Locale::LoadLocale("en_US");
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        if (!LevelManager::SetCurrentLevel(level, LevelManager::LevelTypes::Normal)) {
            std::cout << "level " << level << ": cannot be loaded\n";
            ++missing;
            Engine::Shutdown();
            continue;
        }
        SceneManager::LoadScene("mixedScene");
        AutoPlayer bot(seed * 7919u + static_cast<uint32_t>(level));
        PowerupPlayer powerupBot(seed * 104729u + static_cast<uint32_t>(level));
        if (powerups) AttachPowerupBot(level, powerupBot, opts);
        AutoPlayer::Result r = bot.PlayToEnd(opts);
        if (powerups) powerupTally.Add(level, powerupBot);
        Engine::Shutdown();

        Tally& t = chapters[ChapterOf(level)];
        int Tally::*slot = r.outcome == AutoPlayer::Outcome::Won    ? &Tally::won
                           : r.outcome == AutoPlayer::Outcome::Lost ? &Tally::lost
                                                                    : &Tally::stuck;
        ++(t.*slot);
        ++(all.*slot);
        for (Tally* k : {&t, &all}) {
            k->refused += r.refusedSteps;
            k->refusedAllowed += r.refusedAllowedSteps;
        }
        std::cout << "level " << level << ": " << AutoPlayer::Name(r.outcome) << " (" << r.moves << " moves, "
                  << r.frames << " frames, refused steps: " << r.refusedSteps << ")";
        if (!r.reason.empty()) std::cout << ": " << r.reason;
        std::cout << std::endl;
        // The first few show where it happens; a fault repeats itself.
        constexpr size_t kShown = 8;
        for (size_t k = 0; k < r.refusals.size() && k < kShown; ++k)
            std::cout << "  refused " << (r.refusals[k].allowedByRules ? "(the chain rules allow it)" : "(not allowed by the chain rules)")
                      << ": " << r.refusals[k].what << "\n";
        if (r.refusals.size() > kShown) std::cout << "  ... and " << r.refusals.size() - kShown << " more\n";
    }
    std::filesystem::remove_all(data);

    std::cout << "\nchapter  levels  won  lost  stuck  win rate  refused\n";
    for (const auto& [chapter, t] : chapters) {
        int n = t.won + t.lost + t.stuck;
        std::cout << std::setw(7) << chapter << std::setw(8) << n << std::setw(5) << t.won << std::setw(6) << t.lost
                  << std::setw(7) << t.stuck << std::setw(9) << std::fixed << std::setprecision(0)
                  << (n ? 100.0 * t.won / n : 0.0) << "%" << std::setw(9) << t.refused << "\n";
    }
    const int played = all.won + all.lost + all.stuck;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << played << " levels played in " << std::setprecision(1) << secs << " s: " << all.won << " won, "
              << all.lost << " lost, " << all.stuck << " stuck" << (missing ? ", " + std::to_string(missing) + " missing" : "")
              << "\nrefused steps: " << all.refused;
    if (all.refused > 0) std::cout << " (" << all.refusedAllowed << " allowed by the chain rules)";
    std::cout << "\n";
    if (powerups) powerupTally.Print(std::cout);
    if (played == 0) return 1;
    return all.stuck > 0 || missing > 0 || all.refusedAllowed > 0 ? 1 : 0;
}
