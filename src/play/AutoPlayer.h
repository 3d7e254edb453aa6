#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

class BaseTile;
class ConnectGame;

// A simple seeded bot for headless play-throughs (level playtests, end-to-end tests,
// benchmarks): it draws the longest legal chain it finds through the scripted pointer and
// lets the real level controller resolve the turn, move after move, until the level ends.
class AutoPlayer {
public:
    enum class Outcome { Won, Lost, Stuck };

    struct Options {
        uint32_t seed = 1;
        // Frames a turn (or the level's opening, or its ending) may take to come to rest.
        int settleFrames = 1800;
        // Chains drawn at most; a level still running after that counts as stuck.
        int maxMoves = 400;
        // Search nodes per move: the longest-path search gives its best so far beyond this.
        int searchBudget = 20000;
        // Asked before each chain; true when it made a move of its own (a power-up use).
        std::function<bool(ConnectGame*, int moves)> beforeChain;
    };

    struct Result {
        Outcome outcome = Outcome::Stuck;
        int moves = 0;        // chains the controller took
        int frames = 0;       // frames stepped
        std::string reason;   // why a run counts as stuck
    };

    explicit AutoPlayer(uint32_t seed = 1) : rng_(seed) {}

    // The board takes input: the opening is over, no window, nothing held and nothing moving.
    static bool Playable(const ConnectGame* game);
    // Nothing holds the turn and no tile moves.
    static bool AtRest(const ConnectGame* game);
    // The level controller of the scene; none outside a level.
    static ConnectGame* Game();
    // The class name of the top window; empty when none.
    static std::string TopWindow();
    static const char* Name(Outcome o);

    // The longest chain that may be drawn now, in drawing order (empty when none of three or
    // more). Ties go by the seeded order of the search.
    std::vector<BaseTile*> LongestChain(ConnectGame* game, int budget = 20000);
    // Queues the chain on the scripted pointer: press on the first tile, one tile a frame,
    // release. False when the chain is too short or there is no camera.
    static bool QueueChain(const std::vector<BaseTile*>& chain);

    // Plays the level the scene holds (or is about to load) to its end: the level-complete
    // dialog (won), the level-failed dialog or a continue offer (lost), or stuck.
    Result PlayToEnd(const Options& options);
    // Steps until the next move may be drawn (true) or the level has ended or the frame
    // limit passed (false).
    static bool WaitForTurn(int maxFrames, int* framesUsed = nullptr);
    // Draws one chain and steps until it is resolved; false when no chain could be drawn.
    bool PlayOneMove(int budget = 20000, int maxFrames = 1800);

private:
    void Search(ConnectGame* game, std::vector<BaseTile*>& path, std::vector<BaseTile*>& best, int& nodes, int budget);

    std::mt19937 rng_;
    // Steps (cell to cell) the controller did not take since the last taken move: the search
    // leaves them out, so a refused chain is not drawn again and again.
    std::set<std::pair<int, int>> refusedSteps_;
};
