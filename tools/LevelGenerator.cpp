// Writes the game's level files: the 710 normal levels, the anniversary levels and the endless
// levels, from a fixed seed, so the same program always writes the same files. The output is
// committed under content/Levels; run it from the repository root (or pass --content DIR).
//
// Difficulty rises over the campaign with a saw-tooth inside each run of twenty levels: early
// boards are small, four-coloured and generous with moves; later ones use five colours, more
// obstacles and tighter budgets. Goals use what a plain board offers (score, colours, sooty
// slots, breakable blockers, lassos, time limits, deeds of slots) and, one at a time, the
// special tiles: drop items, webs, colour bombs, blinking tiles, link tiles, sew slots,
// mirrors, lasso targets, mystery tiles, spiders, stags, coaches, dress fragments, pumpkins, paws,
// wheels, the prince and portals. Each kind is introduced by a level of its own with
// a short tutorial and an easy budget; after that it joins the mix. The kinds table below keeps
// the board kinds that have no turn of their own yet switched off. The normal saga's move
// budgets were measured with the playtest bot (scripts/playtest): the goals it meets slowly
// and the peaks of each run of twenty get more moves, so the bot's win rate falls gently from
// chapter to chapter.
//
// The slot kinds and goals that came last (colour slots, spawner slots, spreadable slots, the
// wish magic) each have a gentle first level with a guided tutorial and are then laid on every
// thirtieth level after it (LateKindOf), so that no other level changes. Their levels use the
// spawn rule's remaining tokens (every colour with the colourless tiles, colourless tiles alone,
// pumpkins, mystery tiles of every colour), and the hardest levels carry "TestFlags", the
// refill rule that fades out over a player's first attempts. The first levels of the lasso, the
// colour bomb and the wish magic also teach the guided lasso, the bomb's chain and the power-up
// bar (forced power-up, the helper menu's three steps).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "LevelFileWriter.h"
#include "LevelKindPieces.h"
#include "LevelPieces.h"
#include "LevelSlotKindPieces.h"
#include "LevelStoryPieces.h"

namespace {

constexpr uint64_t kSeed = 0x6C696D7269736531ull;
constexpr int kNormalLevels = 710;
constexpr int kAnniversaryLevels = 5;
constexpr int kEndlessLevels = 710;

// Board kinds the goals may use; the later ones wait for the board to support them.
struct KindGate {
    const char* name;
    int firstLevel;
    bool enabled;
};
constexpr KindGate kKinds[] = {
    {"colors", 1, true},
    {"holes", 8, true},
    {"slots", 12, true},
    {"lasso", 18, true},
    {"blockers", 25, true},
    {"gifts", 6, true},       // line destroyers laid on the start board
    {"time", 35, true},
    {"scrolling", 60, true},
    {"deeds", 120, true},
    {"dropItems", 40, true},
    {"trapped", 50, true},
    {"bombs", 70, true},      // colour bombs laid on the start board
    {"blinking", 80, true},
    {"links", 100, true},
    {"sewSlots", 110, true},
    {"mirrors", 140, true},
    {"targets", 170, true},   // lasso targets
    {"mystery", 250, true},
    {"spiders", 90, true},
    {"stags", 130, true},
    {"coaches", 150, true},
    {"dress", 160, true},
    {"pumpkins", 132, true},
    {"paws", 162, true},
    {"wheels", 192, true},
    {"prince", 212, true},
    {"portals", 232, true},
};

bool KindOpen(const char* name, int level) {
    for (const KindGate& k : kKinds)
        if (std::string(k.name) == name) return k.enabled && level >= k.firstLevel;
    return false;
}

using namespace levelgen;


double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
int RoundTo(double v, int step) { return std::max(step, static_cast<int>(std::lround(v / step)) * step); }

// ---------------------------------------------------------------------------------------
// Level design

// What a level asks of the player.
enum LevelKind {
    Score, Colors, Slots, Blockers, Lasso, Mixed, Timed, ScrollSlots, Deeds,
    DropItems, Trapped, Bombs, Blinking, Links, SewSlots, Mirrors, Targets, Mystery,
    Spiders, Stags, Coaches, Dress,
    Pumpkins, Paws, Wheels, Prince, Portals,
    ColorSlots, Spawners, SpreadSlots, WishMagic,
    NoKind
};

struct Design {
    int number = 1;          // level number within its set
    int shownNumber = 1;     // what the title shows
    double d = 0;            // difficulty 0..1
    LevelKind firstOf = NoKind;   // the kind this level introduces with a tutorial, if any
    std::string look = "Wood";
    bool allowTime = true;
    bool allowScroll = true;
    bool allowDeeds = true;
    int kindLevel = 1;       // the campaign level whose kinds are open
    bool normalSaga = false;
    LevelKind laidKind = NoKind;   // a kind given to this level by its number (LateKindOf)
};

const char* kColorNames[] = {"Orange", "Red", "Purple", "Green", "Blue"};
const char* kColorTokens[] = {"O", "R", "P", "G", "B"};

struct Palette {
    std::vector<int> colors;   // indices into kColorNames
};

Palette PickPalette(Rng& rng, int count) {
    Palette p;
    std::vector<int> all{0, 1, 2, 3, 4};
    Shuffle(all, rng);
    p.colors.assign(all.begin(), all.begin() + count);
    std::sort(p.colors.begin(), p.colors.end());
    return p;
}

// Every column drops the palette's colours and any extra tokens ("K" blinking, "MR" mystery).
std::string SpawnRule(const Palette& p, int cols, const std::string& extra = "") {
    std::string column;
    for (size_t i = 0; i < p.colors.size(); ++i) column += (i ? "." : "") + std::string(kColorTokens[p.colors[i]]);
    if (!extra.empty()) column += "." + extra;
    std::string rule;
    for (int c = 0; c < cols; ++c) rule += (c ? "|" : "") + column;
    return rule;
}

// The same rule with some columns' own token lists in place of the shared one.
std::string SpawnRuleWith(const Palette& p, int cols, const std::string& extra, const std::vector<std::string>& own) {
    std::string shared = SpawnRule(p, 1, extra), rule;
    for (int c = 0; c < cols; ++c) {
        const std::string& mine = c < static_cast<int>(own.size()) ? own[static_cast<size_t>(c)] : std::string();
        rule += (c ? "|" : "") + (mine.empty() ? shared : mine);
    }
    return rule;
}

Layer TapStep(int rows, int cols, const std::string& text, const char* mask) {
    Layer l{"", Grid(rows, cols, 0), {{"Text", text}, {"TapToSkip", "1"}}};
    if (mask) l.props.emplace_back("TutorialMask", mask);
    return l;
}

void AddTutorial(Level& L, std::vector<Layer> steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].name = "Tutorial" + std::to_string(i);
        L.extraLayers.push_back(std::move(steps[i]));
    }
    L.Prop("TutorialSteps", static_cast<int>(steps.size()));
}

// A guided chain along the given cells, all of one colour.
Layer PathStep(Level& L, const std::vector<std::pair<int, int>>& cells, uint32_t tileCode, const std::string& text) {
    Layer l{"", Grid(L.rows, L.cols, 0), {{"Text", text}}};
    for (size_t i = 0; i < cells.size(); ++i) {
        auto [r, c] = cells[i];
        L.tiles.at(r, c) = tileCode;
        l.cells.at(r, c) = PATH_START + static_cast<uint32_t>(i);
    }
    return l;
}

// Which power-ups a normal level offers beyond the butterfly, the wand and the four mice: the
// prince's (sword, coat of arms, arrows) and Tessaly's pumpkin on a few levels once they are
// unlocked, and now and then a level that hands the player extra moves or extra time.
void OfferPowerups(Level& L, const Design& ds, int moves, double timeLimit) {
    const int n = ds.number;
    if (!ds.normalSaga) return;
    // The prince's levels also give him the opening choice: his button is the one offered in
    // the prompt, so his power-ups reach the bar.
    if (n >= 140 && n % 20 == 7) {
        L.Prop("CharacterIndex", "Prince");
        L.Prop("ForceCharacter", "Prince");
    }
    else if (n >= 100 && n % 20 == 17) L.Prop("CharacterIndex", "Tessaly");
    else if (n >= 30 && timeLimit > 0 && n % 2 == 0) L.Prop("ForcePowerup", "Time");
    else if (n >= 30 && moves > 0 && n % 40 == 11) L.Prop("ForcePowerup", "Moves");
}

void Finish(Level& L, const Design& ds, const std::string& goalKey, int moves, double timeLimit, int targetScore,
            const int (&stars)[3]) {
    // Title, goal text and look come first, as an editor writes them.
    std::vector<std::pair<std::string, std::string>> head;
    head.emplace_back("LevelTitleString", "Level " + std::to_string(ds.shownNumber));
    head.emplace_back("LevelGoalString", goalKey);
    head.emplace_back("BoardVisuals", ds.look);
    if (moves > 0) head.emplace_back("NumMoves", std::to_string(moves));
    if (timeLimit > 0) head.emplace_back("TimeLimit", std::to_string(static_cast<int>(timeLimit)));
    head.emplace_back("TargetScore", std::to_string(targetScore));
    head.emplace_back("StarMilestone1", std::to_string(stars[0]));
    head.emplace_back("StarMilestone2", std::to_string(stars[1]));
    head.emplace_back("StarMilestone3", std::to_string(stars[2]));
    L.props.insert(L.props.begin(), head.begin(), head.end());
}

// How much more than the tile estimate a goal's moves are, as the playtest bot meets them.
double BudgetFactor(LevelKind kind, bool first) {
    double f = 1.0;
    switch (kind) {
        case SewSlots: f = 1.4; break;
        // A colour slot waits for its colour to land on it; a spawner's columns fill one tile
        // at a time and may drop colourless tiles.
        case ColorSlots:
        case Spawners: f = 1.35; break;
        case Lasso:
        case Spiders: f = 1.3; break;
        case Deeds:
        case Pumpkins: f = 1.25; break;
        case Trapped: f = 1.15; break;
        case Links:
        case Mixed:
        case DropItems:
        case Dress: f = 1.1; break;
        case Coaches: f = 1.05; break;
        default: break;
    }
    return first ? std::max(f, 1.15) : f;
}

// The last levels of each run of twenty are its hardest; their budgets grow towards the run's
// peak (up to a fifth more), so that a chapter holding two peaks is not much harder than one
// holding one: the chapters then fall gently.
double PeakFactor(int n) {
    const double local = ((n - 1) % 20) / 19.0;
    return 1.0 + 0.2 * std::max(0.0, local - 0.5) / 0.5;
}

// Levels the bot never won with five seeds on the budgets above, and the budget it wins them
// with (four sew pairs on level 476, four lassos on 544): 0 for every other level.
int MeasuredMoves(int n) {
    switch (n) {
        case 476: return 56;
        case 544: return 42;
        default: return 0;
    }
}

// The levels the bot finds hardest: the two it never won on their first budgets, and those it
// lost both with and without power-ups in a playtest of the whole saga (scripts/playtest).
bool HardestForBot(int n) {
    static constexpr int kHardest[] = {177, 238, 365, 454, 459, 476, 499, 508, 534, 544, 567, 628, 660};
    return std::find(std::begin(kHardest), std::end(kHardest), n) != std::end(kHardest);
}

// What the bot still found harder than its neighbours once the goals and peaks had their
// budgets, chapter by chapter of the saga map (1-20, then 29 a chapter up to 310, then 40): the
// chapter where most kinds join the mix, and four late ones (the one the bot found easiest
// of them a little tighter).
double ChapterEase(int n) {
    const int chapter = n <= 20 ? 0 : n <= 310 ? 1 + (n - 21) / 29 : 11 + (n - 311) / 40;
    switch (chapter) {
        case 5: return 1.15;
        case 15: return 1.2;
        case 16: return 0.85;
        case 17:
        case 18: return 1.06;
        default: return 1.0;
    }
}

Level Make(const Design& ds, Rng& rng) {
    const double d = ds.d;
    const int n = ds.kindLevel;
    Level L;

    // Kind of level.
    LevelKind kind = Colors;
    if (ds.firstOf != NoKind) {
        kind = ds.firstOf;
    } else if (ds.laidKind != NoKind) {
        kind = ds.laidKind;
    } else {
        std::vector<std::pair<LevelKind, double>> pool{{Score, 1.0}, {Colors, 2.5}};
        if (KindOpen("slots", n)) pool.emplace_back(Slots, 2.0);
        if (KindOpen("blockers", n)) pool.emplace_back(Blockers, 1.5);
        if (KindOpen("lasso", n)) pool.emplace_back(Lasso, 0.8);
        if (KindOpen("slots", n) && n >= 30) pool.emplace_back(Mixed, 1.2);
        if (ds.allowTime && KindOpen("time", n)) pool.emplace_back(Timed, 0.9);
        if (ds.allowScroll && KindOpen("scrolling", n)) pool.emplace_back(ScrollSlots, 0.6);
        if (ds.allowDeeds && KindOpen("deeds", n)) pool.emplace_back(Deeds, 0.4);
        if (KindOpen("dropItems", n)) pool.emplace_back(DropItems, 0.9);
        if (KindOpen("trapped", n)) pool.emplace_back(Trapped, 1.0);
        if (KindOpen("blinking", n)) pool.emplace_back(Blinking, 0.7);
        if (KindOpen("links", n)) pool.emplace_back(Links, 0.7);
        if (KindOpen("sewSlots", n)) pool.emplace_back(SewSlots, 0.6);
        if (KindOpen("targets", n)) pool.emplace_back(Targets, 0.3);
        if (KindOpen("mystery", n)) pool.emplace_back(Mystery, 0.7);
        if (KindOpen("spiders", n)) pool.emplace_back(Spiders, 0.6);
        if (KindOpen("stags", n)) pool.emplace_back(Stags, 0.5);
        if (KindOpen("coaches", n)) pool.emplace_back(Coaches, 0.6);
        if (KindOpen("dress", n)) pool.emplace_back(Dress, 0.5);
        if (KindOpen("pumpkins", n)) pool.emplace_back(Pumpkins, 0.6);
        if (KindOpen("paws", n)) pool.emplace_back(Paws, 0.5);
        if (KindOpen("wheels", n)) pool.emplace_back(Wheels, 0.5);
        if (KindOpen("prince", n)) pool.emplace_back(Prince, 0.5);
        if (KindOpen("portals", n)) pool.emplace_back(Portals, 0.5);
        double total = 0;
        for (auto& p : pool) total += p.second;
        double pick = rng.Unit() * total;
        for (auto& p : pool) {
            if (pick < p.second) { kind = p.first; break; }
            pick -= p.second;
        }
    }

    // Size: small and square early, up to nine columns later; scrolling levels run tall.
    int cols = d < 0.12 ? 6 : d < 0.3 ? 7 : (rng.Chance(0.25 + 0.3 * d) ? 9 : (rng.Chance(0.5) ? 8 : 7));
    int rows = d < 0.12 ? 6 : d < 0.3 ? 7 : 8;
    int deedCount = 0;
    if (kind == ScrollSlots) rows = 12 + 2 * rng.Range(0, 3);
    if (kind == Deeds) {
        deedCount = 2 + (d > 0.6 ? rng.Range(0, 2) : 0);
        rows = 4 * (deedCount + 1);
    }
    L.rows = rows;
    L.cols = cols;
    L.slots = Grid(rows, cols, SLOT_NORMAL);
    L.tiles = Grid(rows, cols, NONE);
    L.specials = Grid(rows, cols, NONE);
    // Drop items need every column open to the bottom row; a target needs room for its ring.
    // So do spiders, and the stag's path and the dress blocks need whole rows and blocks.
    const bool openBoard = kind == Spiders || kind == Stags || kind == Dress;
    if (KindOpen("holes", n) && kind != ScrollSlots && kind != Deeds && kind != DropItems && kind != Targets &&
        !openBoard && kind != Prince && kind != Portals && kind != Spawners && ds.firstOf == NoKind)
        CutHoles(L, rng, d);
    FillTiles(L);

    // Colours: four early, five as the campaign goes on.
    int colorCount = (n < 20 || !rng.Chance(0.25 + 0.75 * d)) ? 4 : 5;
    Palette pal = PickPalette(rng, colorCount);
    if (kind == Blinking) {
        // Blinking tiles are red and blue: the palette carries both.
        for (int need : {1, 4}) {
            if (std::find(pal.colors.begin(), pal.colors.end(), need) != pal.colors.end()) continue;
            for (int& c : pal.colors)
                if (c != 1 && c != 4) {
                    c = need;
                    break;
                }
        }
        std::sort(pal.colors.begin(), pal.colors.end());
    }
    const bool first = ds.firstOf != NoKind;
    std::string extraSpawn;
    std::vector<std::string> ownSpawn(static_cast<size_t>(cols));   // a column's own tokens, when set
    const double perMove = colorCount == 4 ? 4.4 : 3.8;            // tiles a move breaks
    const double scorePerMove = perMove * 108.0 + 40.0;            // with the odd special
    const double slack = Lerp(2.1, 1.18, d);                       // budget over the estimate
    int moves = static_cast<int>(std::lround(Lerp(30, 20, d))) + rng.Range(-2, 3);
    double timeLimit = 0;
    std::string goalKey;
    std::vector<Layer> tutorial;

    int cells = 0;
    for (int r = 0; r < std::min(rows, 8); ++r)
        for (int c = 0; c < cols; ++c) cells += Playable(L, r, c) ? 1 : 0;

    auto colorGoals = [&](int k, double budgetMoves) {
        std::vector<int> chosen = pal.colors;
        Shuffle(chosen, rng);
        chosen.resize(static_cast<size_t>(std::min<int>(k, static_cast<int>(chosen.size()))));
        std::string value;
        double each = budgetMoves * perMove * 0.75 / k;
        for (size_t i = 0; i < chosen.size(); ++i) {
            int amount = std::max(6, RoundTo(each * Lerp(0.9, 1.1, rng.Unit()), 1));
            value += (i ? "," : "") + std::string(kColorNames[chosen[i]]) + "," + std::to_string(amount);
        }
        L.Prop("TargetColors", value);
    };

    int effortMoves = static_cast<int>(std::lround(moves / slack));   // what the goals may ask
    bool scoreIsGoal = false;
    switch (kind) {
        case Score:
            goalKey = "LEVEL_GOAL_SCORE";
            scoreIsGoal = true;
            break;
        case Colors: {
            int k = d < 0.2 ? 1 : 1 + rng.Range(0, d < 0.5 ? 2 : 3);
            colorGoals(k, effortMoves);
            goalKey = "LEVEL_GOAL_COLORS";
            break;
        }
        case Slots: {
            int wanted = std::min(cells * 3 / 4, std::max(4, static_cast<int>(effortMoves * perMove * 0.3)));
            LaySlots(L, rng, wanted, 0, rows);
            L.Prop("TargetSlotBreaks", 1);
            goalKey = "LEVEL_GOAL_SLOTS";
            break;
        }
        case Blockers: {
            int maxHp = 1 + static_cast<int>(d * 4.0);
            int wanted = std::max(3, std::min(cells / 6, static_cast<int>(effortMoves * 1.2 / (1 + maxHp) * 1.6)));
            int laid = 0;
            LayBlockers(L, rng, wanted, std::min(maxHp, 5), laid);
            if (laid == 0) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            L.Prop("TargetBreakBlockers", 1);
            goalKey = "LEVEL_GOAL_BLOCKERS";
            break;
        }
        case Lasso: {
            int lassos = std::max(1, static_cast<int>(effortMoves / Lerp(5.0, 3.5, d)));
            L.Prop("TargetLasso", lassos);
            goalKey = "LEVEL_GOAL_LASSO";
            break;
        }
        case Mixed: {
            int wanted = std::min(cells / 2, std::max(4, static_cast<int>(effortMoves * perMove * 0.18)));
            LaySlots(L, rng, wanted, 0, rows);
            L.Prop("TargetSlotBreaks", 1);
            colorGoals(1, effortMoves * 0.5);
            if (KindOpen("blockers", n) && rng.Chance(0.5)) {
                int laid = 0;
                LayBlockers(L, rng, 3 + static_cast<int>(d * 4), 1 + static_cast<int>(d * 2), laid);
                if (laid > 0) L.Prop("TargetBreakBlockers", 1);
            }
            goalKey = "LEVEL_GOAL_MIXED";
            break;
        }
        case Timed:
            moves = 0;
            timeLimit = RoundTo(Lerp(120, 60, d), 5);
            goalKey = "LEVEL_GOAL_TIME";
            scoreIsGoal = true;
            break;
        case ScrollSlots: {
            int laid = 0;
            for (int band = 0; band < rows; band += 4) laid += LaySlots(L, rng, 3 + static_cast<int>(d * 4), band, band + 4);
            L.Prop("TargetSlotBreaks", 1);
            L.Prop("ScrollRows", 4);
            moves = static_cast<int>(std::lround(laid / (perMove * 0.3) * slack)) + 4;
            goalKey = "LEVEL_GOAL_SLOTS";
            break;
        }
        case Deeds: {
            // Deed j's sooty slots lie where the window first shows them once deed j - 1 is met,
            // so no earlier deed can use them up. Rows 4-7 are free ground shared by all.
            int total = 0;
            std::vector<int> counts;
            for (int j = 0; j < deedCount; ++j) {
                int from = j == 0 ? 0 : 4 * (j + 1);
                int laid = LaySlots(L, rng, 3 + static_cast<int>(d * 3), from, from + 4);
                counts.push_back(laid);
                total += laid;
            }
            for (int j = 0; j < deedCount; ++j) {
                Layer deed{"Deed" + std::to_string(j), Grid(rows, cols, 0),
                           {{"TargetSlotBreaks", std::to_string(std::max(1, counts[static_cast<size_t>(j)]))}, {"ScrollRows", "4"}}};
                L.extraLayers.push_back(std::move(deed));
            }
            L.Prop("Deeds", deedCount);
            moves = static_cast<int>(std::lround(total / (perMove * 0.3) * slack)) + 4;
            goalKey = "LEVEL_GOAL_DEEDS";
            break;
        }
        case DropItems: {
            int drops = first ? 1 : std::min(4, 1 + static_cast<int>(std::lround(d * 3)));
            L.Prop("TargetGoalTiles", drops);
            moves = std::max(moves, 10 + drops * 7);
            goalKey = "LEVEL_GOAL_DROPS";
            break;
        }
        case Trapped: {
            int laid = LayWebs(L, rng, first ? 3 : 3 + static_cast<int>(d * 6), first ? 1 : std::min(3, 1 + static_cast<int>(d * 2.5)));
            if (laid == 0) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            L.Prop("TargetTrappedTiles", 1);
            goalKey = "LEVEL_GOAL_TRAPPED";
            break;
        }
        case Blinking: {
            LayLoose(L, rng, first ? 3 : 3 + static_cast<int>(d * 4), [] { return static_cast<uint32_t>(BLINKING); });
            extraSpawn = "K";
            int amount = first ? 5 : std::max(5, static_cast<int>(std::lround(effortMoves * 0.45)));
            L.Prop("TargetBlinkingTiles", amount);
            goalKey = "LEVEL_GOAL_BLINKING";
            break;
        }
        case Links: {
            int laid = LayLinks(L, rng, first ? 4 : 4 + static_cast<int>(d * 6), pal.colors);
            L.Prop("TargetLinkTiles", laid);
            goalKey = "LEVEL_GOAL_LINKS";
            break;
        }
        case SewSlots: {
            int laid = LaySewPairs(L, rng, first ? 2 : 2 + static_cast<int>(d * 3));
            if (laid == 0) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            L.Prop("TargetSewSlots", 1);
            goalKey = "LEVEL_GOAL_SEW";
            break;
        }
        case Targets: {
            if (!LayRingedTarget(L, rng, pal.colors[static_cast<size_t>(rng.Range(0, static_cast<int>(pal.colors.size())))])) {
                colorGoals(1, effortMoves);
                goalKey = "LEVEL_GOAL_COLORS";
                break;
            }
            L.Prop("TargetKestrowTiles", 1);
            moves += 5;
            goalKey = "LEVEL_GOAL_TARGETS";
            break;
        }
        case Spiders:
        case Stags:
        case Coaches:
        case Dress: {
            StoryLevel story = LayStoryKind(static_cast<StoryKind>(kind - Spiders), L, rng, first, d, moves, pal.colors, kColorNames);
            if (!story.goalKey) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            moves = story.moves;
            goalKey = story.goalKey;
            break;
        }
        case Bombs:
        case Mirrors:
        case Mystery: {
            // Colour goals on a board that carries the kind.
            colorGoals(first ? 1 : 1 + rng.Range(0, 2), effortMoves);
            goalKey = "LEVEL_GOAL_COLORS";
            if (kind == Bombs) LayLoose(L, rng, 1, [] { return static_cast<uint32_t>(COLOR_BOMB); });
            if (kind == Mirrors) {
                LayMirrors(L, rng, 2);
                LayGifts(L, rng, 2);
            }
            if (kind == Mystery) {
                const std::vector<int>& cs = pal.colors;
                LayLoose(L, rng, first ? 2 : 2 + static_cast<int>(d * 3), [&] {
                    return static_cast<uint32_t>(MYSTERY_FIRST) + static_cast<uint32_t>(cs[static_cast<size_t>(rng.Range(0, static_cast<int>(cs.size())))]);
                });
                if (!first) extraSpawn = std::string("M") + kColorTokens[cs[0]];
                // Only the results whose kinds take their turn on the board yet.
                L.Prop("MysteryChance", "Vertical,25,Horizontal,25,Cross,10,Butterfly,10,Pumpkin,0,Paw,0,Spider,0,"
                                        "Web1,10,Web2,5,Web3,0,Orinth1,10,Orinth2,5,Orinth3,0,Orinth4,0,Orinth5,0");
            }
            break;
        }
        case Pumpkins: {
            // Each pumpkin is filled by hits in one turn or in turns that follow each other.
            int laid = LayLoose(L, rng, first ? 1 : std::min(3, 1 + static_cast<int>(d * 3)), [] { return static_cast<uint32_t>(PUMPKIN); });
            L.Prop("TargetPumpkinTiles", laid);
            moves += 3 * laid;
            goalKey = "LEVEL_GOAL_PUMPKINS";
            break;
        }
        case Paws: {
            // A paw grows every turn in which none is destroyed; a few, away from the edges.
            auto cells = PickApart(L, rng, first ? 1 : std::min(3, 1 + static_cast<int>(d * 2.5)), 1, rows - 1, 1, cols - 1);
            for (auto [r, c] : cells) L.tiles.at(r, c) = PAW_TILE;
            if (cells.empty()) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            L.Prop("TargetPawTiles", 1);
            moves += 3 * static_cast<int>(cells.size());
            goalKey = "LEVEL_GOAL_PAWS";
            break;
        }
        case Wheels:
        case Portals: {
            // Colour goals on a board that carries the kind.
            colorGoals(first ? 1 : 1 + rng.Range(0, 2), effortMoves);
            goalKey = "LEVEL_GOAL_COLORS";
            if (kind == Wheels) LayWheels(L, rng, first ? 1 : 1 + rng.Range(0, 2));
            if (kind == Portals && LayPortals(L, rng, first ? 1 : 1 + rng.Range(0, 2)) == 0) LayWheels(L, rng, 1);
            break;
        }
        case Prince: {
            // The prince walks chains of any one colour down to the heroine.
            if (!LayPrinceAndHeroine(L, rng, rows - 1)) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            L.Prop("TargetPrinceTiles", "None");
            moves = std::max(moves, 18);
            goalKey = "LEVEL_GOAL_PRINCE";
            break;
        }
        case ColorSlots: {
            // A colour slot breaks when a tile of its colour comes to rest on it.
            int laid = LayColorSlots(L, rng, first ? 3 : 3 + static_cast<int>(d * 6), pal.colors);
            if (laid == 0) { colorGoals(1, effortMoves); goalKey = "LEVEL_GOAL_COLORS"; break; }
            L.Prop("TargetMagicSlots", 1);
            if (!first && rng.Chance(0.4)) colorGoals(1, effortMoves * 0.5);
            // Now and then a column also drops colourless tiles, which no colour slot takes.
            if (!first) ownSpawn[static_cast<size_t>(rng.Range(0, cols))] = SpawnRule(pal, 1, "W");
            moves += laid;
            goalKey = "LEVEL_GOAL_MAGIC_SLOTS";
            break;
        }
        case Spawners: {
            // The columns under the roof are filled from their spawner slots only.
            std::vector<int> under = LaySpawnerRoof(L, rng, first ? 2 : 2 + rng.Range(0, 2), first ? 2 : 2 + rng.Range(0, 2));
            colorGoals(first ? 1 : 1 + rng.Range(0, 2), effortMoves);
            // The spawners of a later board drop every colour and the colourless tiles too.
            if (!first)
                for (int c : under) ownSpawn[static_cast<size_t>(c)] = "A";
            goalKey = "LEVEL_GOAL_SPAWNERS";
            break;
        }
        case SpreadSlots: {
            int plainCells = L.slots.count(SLOT_NORMAL);
            int patch = static_cast<int>(plainCells * (first ? 0.55 : Lerp(0.5, 0.35, d)));
            LaySpreadPatch(L, rng, std::max(2, patch));
            L.Prop("TargetSpreadSlot", 1);
            int toSpread = L.slots.count(SLOT_NORMAL);
            // A chain that touches the patch spreads it under the few plain tiles it breaks.
            moves = std::max(moves, static_cast<int>(std::lround(toSpread / 2.0 * slack)) + 6);
            if (!first) ownSpawn[static_cast<size_t>(rng.Range(0, cols))] = SpawnRule(pal, 1, "D");
            goalKey = "LEVEL_GOAL_SPREAD";
            break;
        }
        case WishMagic: {
            // Line destroyers and colour bombs fill the wish magic when they go off; long chains
            // and mystery tiles leave more.
            LayGifts(L, rng, first ? 2 : 1 + rng.Range(0, 2));
            if (first) LayLoose(L, rng, 1, [] { return static_cast<uint32_t>(COLOR_BOMB); });
            // Mystery tiles of every colour come in now and then (a third of the usual rate): more
            // would fill the wish magic in a few moves and leave a long bonus phase.
            L.Prop("TargetWishMagic", first ? 4 : std::max(8, static_cast<int>(std::lround(moves * Lerp(0.8, 1.1, d)))));
            if (!first) {
                L.Prop("MysteryPercent", 10);
                for (int c : pal.colors) extraSpawn += (extraSpawn.empty() ? "M" : ".M") + std::string(kColorTokens[c]);
                L.Prop("MysteryChance", "Vertical,30,Horizontal,30,Cross,15,Butterfly,15,Pumpkin,0,Paw,0,Spider,0,"
                                        "Web1,0,Web2,0,Web3,0,Orinth1,10,Orinth2,0,Orinth3,0,Orinth4,0,Orinth5,0");
            }
            moves += 4;
            goalKey = "LEVEL_GOAL_WISH_MAGIC";
            break;
        }
        case NoKind:
            break;
    }
    // A kind's first level gives room to learn it.
    if (first && kind >= DropItems) moves += 5;
    // The normal saga's move budgets, measured with the playtest bot: goals that take more
    // moves to meet than the tile estimate above says get more, and a kind's first level is
    // generous. Only the budget moves, so the boards stay as laid.
    if (ds.normalSaga && moves > 0) {
        moves = static_cast<int>(std::lround(moves * BudgetFactor(kind, first) * PeakFactor(ds.number) *
                                             ChapterEase(ds.number)));
        moves = std::max(moves, MeasuredMoves(ds.number));
    }

    // The first level of a kind shows what it asks.
    if (ds.firstOf != NoKind) {
        switch (kind) {
            case Colors: break;
            case Slots: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_SLOTS", "Objectives")); break;
            case Blockers: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_BLOCKERS", "Objectives")); break;
            case Lasso:
                tutorial.push_back(LassoStep(L, rows / 2, cols / 2, kColorCodes[pal.colors[0]], "TUTORIAL_LASSO_DRAW"));
                tutorial.push_back(TapStep(rows, cols, "TUTORIAL_LASSO", "Objectives"));
                break;
            case Timed: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_TIME", "Moves")); break;
            case ScrollSlots: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_SCROLL", "Objectives")); break;
            case Deeds: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_DEEDS", "Objectives")); break;
            case DropItems: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_DROPS", "Objectives")); break;
            case Trapped: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_TRAPPED", "Objectives")); break;
            case Bombs:
                // The pointer runs from the bomb one tile up: a chain of that colour through it.
                tutorial.push_back(Layer{"", Grid(rows, cols, 0), {{"Text", "TUTORIAL_BOMBS_RAINBOW"}, {"Rainbow", "1"}}});
                tutorial.push_back(TapStep(rows, cols, "TUTORIAL_BOMBS", "Objectives"));
                break;
            case Blinking: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_BLINKING", "Objectives")); break;
            case Links: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_LINKS", "Objectives")); break;
            case SewSlots: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_SEW", "Objectives")); break;
            case Mirrors: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_MIRRORS", "Objectives")); break;
            case Targets: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_TARGETS", "Objectives")); break;
            case Mystery: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_MYSTERY", "Objectives")); break;
            case Spiders: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_SPIDER", "Objectives")); break;
            case Stags: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_STAG", "Objectives")); break;
            case Coaches: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_COACH", "Objectives")); break;
            case Dress: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_DRESS", "Objectives")); break;
            case Pumpkins: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_PUMPKINS", "Objectives")); break;
            case Paws: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_PAWS", "Objectives")); break;
            case Wheels: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_WHEELS", "Objectives")); break;
            case Prince: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_PRINCE", "Objectives")); break;
            case Portals: tutorial.push_back(TapStep(rows, cols, "TUTORIAL_PORTALS", "Objectives")); break;
            case ColorSlots: {
                // A chain under a tile of the slot's colour: it drops onto the slot and breaks it.
                const int r = 2, c = cols / 2;
                const uint32_t want = kColorCodes[pal.colors[0]], other = kColorCodes[pal.colors[1]];
                // Only the guided slot under the chain: no tile of the guide stands on its own colour.
                const std::pair<int, int> guide[] = {{r, c - 1}, {r, c + 1}, {r - 1, c}};
                for (auto [rr, cc] : guide) L.slots.at(rr, cc) = SLOT_NORMAL;
                L.slots.at(r, c) = ColorSlotFor(want);
                L.tiles.at(r - 1, c) = want;
                L.specials.at(r - 1, c) = NONE;
                std::vector<std::pair<int, int>> slotsLaid;
                for (int rr = 0; rr < rows; ++rr)
                    for (int cc = 0; cc < cols; ++cc)
                        if (L.slots.get(rr, cc) >= SLOT_COLOR_FIRST && L.slots.get(rr, cc) < SLOT_COLOR_FIRST + 6) slotsLaid.emplace_back(rr, cc);
                tutorial.push_back(ShowCellsStep(L, slotsLaid, "TUTORIAL_MAGIC_SLOTS", "Objectives"));
                tutorial.push_back(GuidedStep(L, {{r, c - 1}, {r, c}, {r, c + 1}}, other, {{r - 1, c}}, "TUTORIAL_MAGIC_SLOTS_DROP"));
                break;
            }
            case Spawners: {
                // Break the tiles under a spawner slot: new ones come out of it.
                int c0 = -1, depth = 0;
                for (int c = 0; c < cols && c0 < 0; ++c)
                    for (int r = 0; r < rows; ++r)
                        if (L.slots.get(r, c) == SLOT_SPAWNER) { c0 = c; depth = r; break; }
                if (c0 >= 0 && depth + 2 < rows) {
                    // The three tiles under it are lit: any chain through all three.
                    Layer lit{"", Grid(rows, cols, 0), {{"Text", "TUTORIAL_SPAWNERS"}}};
                    for (int r = depth; r < depth + 3; ++r) {
                        L.tiles.at(r, c0) = kColorCodes[pal.colors[0]];
                        L.specials.at(r, c0) = NONE;
                        lit.cells.at(r, c0) = TUTORIAL_LIT;
                    }
                    tutorial.push_back(std::move(lit));
                }
                else tutorial.push_back(TapStep(rows, cols, "TUTORIAL_SPAWNERS", "Objectives"));
                break;
            }
            case SpreadSlots: {
                // A chain from the patch onto plain slots spreads it there.
                std::vector<std::pair<int, int>> path;
                for (int r = 0; r < rows && path.empty(); ++r)
                    for (int c = 0; c + 2 < cols && path.empty(); ++c)
                        if (L.slots.get(r, c) == SLOT_SPREADABLE && L.slots.get(r, c + 1) == SLOT_NORMAL && L.slots.get(r, c + 2) == SLOT_NORMAL)
                            path = {{r, c}, {r, c + 1}, {r, c + 2}};
                if (!path.empty()) tutorial.push_back(GuidedStep(L, path, kColorCodes[pal.colors[0]], {}, "TUTORIAL_SPREAD"));
                tutorial.push_back(TapStep(rows, cols, "TUTORIAL_SPREAD_GOAL", "Objectives"));
                break;
            }
            case WishMagic: {
                // A chain through a line destroyer sets it off and fills the wish magic.
                const int r = rows - 2, c = cols / 2;
                tutorial.push_back(GuidedStep(L, {{r, c - 1}, {r, c}, {r, c + 1}}, kColorCodes[pal.colors[0]], {}, "TUTORIAL_WISH_MAGIC"));
                L.specials.at(r, c) = LDESTROYH;
                // The wish wand, free in the tutorial: its button, then a tile.
                tutorial.push_back(Layer{"", Grid(rows, cols, 0), {{"Text", "TUTORIAL_WISH_WAND"}, {"Powerup", "WishMagicTile"}}});
                // The helper's slot holds a menu of the others: open it, pick one, close it. The
                // level starts with a helper in that slot, whatever the prompt chose.
                L.Prop("ForcePowerup", "Mibbet");
                tutorial.push_back(Layer{"", Grid(rows, cols, 0), {{"Text", "TUTORIAL_HELPER_MENU"}, {"ChangePowerUp", "1"}}});
                tutorial.push_back(Layer{"", Grid(rows, cols, 0), {{"Text", "TUTORIAL_HELPER_PICK"}, {"ChangePowerUp1", "1"}}});
                tutorial.push_back(Layer{"", Grid(rows, cols, 0), {{"Text", "TUTORIAL_HELPER_CLOSE"}, {"ChangePowerUp2", "1"}}});
                tutorial.push_back(TapStep(rows, cols, "TUTORIAL_WISH_MAGIC_GOAL", "Objectives"));
                break;
            }
            default: break;
        }
    }

    if (KindOpen("gifts", n) && ds.firstOf == NoKind && rng.Chance(Lerp(0.35, 0.1, d))) LayGifts(L, rng, 1 + rng.Range(0, 2));
    // Once met, colour bombs and mirrors turn up on other boards now and then.
    bool plainBoard = ds.firstOf == NoKind && kind != ScrollSlots && kind != Deeds && kind != Timed;
    if (plainBoard && KindOpen("bombs", n) && rng.Chance(0.12)) LayLoose(L, rng, 1, [] { return static_cast<uint32_t>(COLOR_BOMB); });
    if (plainBoard && kind != DropItems && kind != Stags && KindOpen("mirrors", n) && rng.Chance(0.12)) LayMirrors(L, rng, 1 + rng.Range(0, 2));

    // Scores and stars.
    double playMoves = moves > 0 ? moves : timeLimit / 3.2;   // about one move every 3 s
    double expected = playMoves * scorePerMove;
    int target = scoreIsGoal ? RoundTo(expected / slack, 50) : RoundTo(expected * 0.2, 50);
    int stars[3] = {target, RoundTo(std::max<double>(target * 1.3, expected * 0.45), 50), 0};
    stars[2] = RoundTo(std::max<double>(stars[1] * 1.3, expected * 0.7), 50);
    if (stars[1] <= stars[0]) stars[1] = stars[0] + 50;
    if (stars[2] <= stars[1]) stars[2] = stars[1] + 50;

    L.Prop("TileSpawnRule", SpawnRuleWith(pal, cols, extraSpawn, ownSpawn));
    if (!tutorial.empty()) AddTutorial(L, std::move(tutorial));
    // Deed layers go after the tutorial layers.
    std::stable_partition(L.extraLayers.begin(), L.extraLayers.end(),
                          [](const Layer& l) { return l.name.rfind("Tutorial", 0) == 0; });
    OfferPowerups(L, ds, moves, timeLimit);
    Finish(L, ds, goalKey, moves, timeLimit, target, stars);
    // The levels the bot finds hardest keep the refill from matching the tile it lands on for
    // a player's first attempts; the rule fades out over those attempts.
    if (ds.normalSaga && ds.laidKind == NoKind && HardestForBot(ds.number)) L.Prop("TestFlags", 3);
    return L;
}

// The first three levels teach the chain on fixed boards.
Level MakeIntro(int number, Rng& rng) {
    Level L;
    L.rows = L.cols = 6;
    L.slots = Grid(6, 6, SLOT_NORMAL);
    L.tiles = Grid(6, 6, NONE);
    L.specials = Grid(6, 6, NONE);
    FillTiles(L);
    Palette pal;
    pal.colors = {0, 1, 3, 4};   // orange, red, green, blue
    std::vector<Layer> steps;
    std::string goal;
    int moves = 0;
    if (number == 1) {
        steps.push_back(PathStep(L, {{4, 1}, {4, 2}, {4, 3}}, TILE_RED, "TUTORIAL_CHAIN"));
        steps.push_back(TapStep(6, 6, "TUTORIAL_GOALS", "Objectives"));
        L.Prop("TargetColors", "Red,10");
        goal = "LEVEL_GOAL_COLORS";
        moves = 25;
    } else if (number == 2) {
        steps.push_back(PathStep(L, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}, TILE_BLUE, "TUTORIAL_LONG_CHAIN"));
        L.Prop("TargetColors", "Blue,12,Green,8");
        goal = "LEVEL_GOAL_COLORS";
        moves = 25;
    } else {
        steps.push_back(PathStep(L, {{2, 1}, {3, 2}, {4, 3}, {5, 4}}, TILE_GREEN, "TUTORIAL_DIAGONAL"));
        L.Prop("TargetColors", "Green,14,Orange,10");
        goal = "LEVEL_GOAL_COLORS";
        moves = 24;
    }
    (void)rng;
    L.Prop("TileSpawnRule", SpawnRule(pal, 6));
    AddTutorial(L, std::move(steps));
    Design ds;
    ds.shownNumber = number;
    int target = RoundTo(moves * 500 * 0.2, 50);
    int stars[3] = {target, RoundTo(moves * 500 * 0.45, 50), RoundTo(moves * 500 * 0.7, 50)};
    Finish(L, ds, goal, moves, 0, target, stars);
    return L;
}

// ---------------------------------------------------------------------------------------
// Campaigns

const char* kLooks[] = {"Wood", "Stone", "Winter", "Gold"};

// Difficulty of normal level n: a rising trend with a saw-tooth over each run of twenty.
double NormalDifficulty(int n) {
    double progress = (n - 1) / static_cast<double>(kNormalLevels - 1);
    double local = ((n - 1) % 20) / 19.0;
    double d = 0.04 + 0.7 * std::pow(progress, 0.6) + 0.22 * local;
    if (n <= 10) d = 0.02 + 0.01 * n;
    if (n % 10 == 0 && n > 10) d -= 0.12;   // a breather every ten levels
    return Clamp01(d);
}

// The level that introduces each kind (by its Kind value in Make), with a short tutorial.
LevelKind FirstOf(int n) {
    switch (n) {
        case 12: return Slots;
        case 18: return Lasso;
        case 25: return Blockers;
        case 35: return Timed;
        case 60: return ScrollSlots;
        case 120: return Deeds;
        case 40: return DropItems;
        case 50: return Trapped;
        case 70: return Bombs;
        case 80: return Blinking;
        case 100: return Links;
        case 110: return SewSlots;
        case 140: return Mirrors;
        case 170: return Targets;
        case 250: return Mystery;
        case 90: return Spiders;
        case 130: return Stags;
        case 150: return Coaches;
        case 160: return Dress;
        case 132: return Pumpkins;
        case 162: return Paws;
        case 192: return Wheels;
        case 212: return Prince;
        case 232: return Portals;
        case 265: return ColorSlots;
        case 276: return WishMagic;
        case 283: return Spawners;
        case 299: return SpreadSlots;
        default: return NoKind;
    }
}

// The slot kinds and goals that came last: each has its gentle first level above and is then
// laid on every thirtieth level after it. No other level changes.
LevelKind LateKindOf(int n) {
    struct Late { LevelKind kind; int first; };
    static constexpr Late kLate[] = {{ColorSlots, 265}, {WishMagic, 276}, {Spawners, 283}, {SpreadSlots, 299}};
    for (const Late& k : kLate)
        if (n > k.first && (n - k.first) % 30 == 0 && FirstOf(n) == NoKind) return k.kind;
    return NoKind;
}

uint64_t SeedFor(int set, int n) { return kSeed ^ (static_cast<uint64_t>(set) << 40) ^ (static_cast<uint64_t>(n) * 0x100000001B3ull); }

std::string Path(const std::string& root, const std::string& folder, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return root + "/Levels/" + folder + "/Level" + digits + ".xml";
}

bool Save(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = "content";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) root = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::cout << "usage: LevelGenerator [--content DIR]   (writes DIR/Levels/...)\n";
            return 0;
        } else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    size_t bytes = 0;
    int files = 0;
    auto emit = [&](const std::string& path, const Level& L) {
        std::string text = Write(L);
        if (!Save(path, text)) {
            std::cerr << "cannot write " << path << "\n";
            std::exit(1);
        }
        bytes += text.size();
        ++files;
    };

    for (int n = 1; n <= kNormalLevels; ++n) {
        Rng rng(SeedFor(1, n));
        if (n <= 3) {
            emit(Path(root, "normal", n), MakeIntro(n, rng));
            continue;
        }
        Design ds;
        ds.number = n;
        ds.kindLevel = n;
        ds.normalSaga = true;
        ds.shownNumber = n <= 310 ? n : n - 310;
        ds.d = NormalDifficulty(n);
        ds.firstOf = FirstOf(n);
        ds.laidKind = LateKindOf(n);
        // The special tiles' first levels are easy, whatever their place in the campaign.
        if (ds.firstOf >= DropItems && ds.firstOf != NoKind) ds.d = std::min(ds.d, 0.15);
        int chapter = n <= 310 ? (n - 1) / 28 : 11 + (n - 311) / 30;
        ds.look = kLooks[chapter % 4];
        emit(Path(root, "normal", n), Make(ds, rng));
    }

    // The anniversary event: five levels of the middle campaign, rising to a hard finale.
    for (int n = 1; n <= kAnniversaryLevels; ++n) {
        Rng rng(SeedFor(2, n));
        Design ds;
        ds.number = n;
        ds.shownNumber = n;
        ds.kindLevel = 200;
        ds.d = 0.4 + 0.1 * n;
        ds.look = "Gold";
        ds.allowDeeds = false;
        emit(Path(root, "anniversary", n), Make(ds, rng));
    }

    // The endless saga: past the campaign, every kind open, a saw-tooth over runs of ten.
    for (int n = 1; n <= kEndlessLevels; ++n) {
        Rng rng(SeedFor(3, n));
        Design ds;
        ds.number = n;
        ds.shownNumber = n;
        ds.kindLevel = kNormalLevels;
        ds.d = Clamp01(0.5 + 0.3 * (((n - 1) % 10) / 9.0) + 0.15 * std::min(1.0, n / 300.0) - (n % 10 == 0 ? 0.15 : 0));
        ds.look = kLooks[(n - 1) / 25 % 4];
        emit(Path(root, "EndlessSaga", n), Make(ds, rng));
    }

    std::cout << "wrote " << files << " level files (" << bytes << " bytes) under " << root << "/Levels\n";
    return 0;
}
