#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class BaseTile;
class ConnectGame;

// A simple seeded bot for headless play-throughs (level playtests, end-to-end tests,
// benchmarks): it draws the longest legal chain it finds through the scripted pointer, one
// tile a frame as a finger would, and lets the real level controller resolve the turn, move
// after move, until the level ends. Every step the controller did not take is counted and
// reported; the bot never plans around one.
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

    // A step of a stroke the controller did not take: the press that should have started the
    // chain, or a move onto the next tile.
    struct Refusal {
        int step = 0;              // 0: the press; n: the move onto the chain's tile n
        bool allowedByRules = false;   // the chain rules allowed the step at that moment
        std::string what;          // the step and what the controller held instead
    };

    // What drawing one chain through the pointer came to.
    struct Stroke {
        size_t planned = 0;   // tiles the bot meant to draw
        size_t drawn = 0;     // tiles the controller took, in order, before the first refusal
        bool refused = false;
        Refusal refusal;      // when refused
        bool levelEnded = false;   // the level ended during the stroke and dropped the chain
    };

    struct Result {
        Outcome outcome = Outcome::Stuck;
        int moves = 0;        // chains the controller took
        int frames = 0;       // frames stepped
        std::string reason;   // why a run counts as stuck
        int refusedSteps = 0;          // steps the controller did not take
        int refusedAllowedSteps = 0;   // of those, steps the chain rules allowed
        std::vector<Refusal> refusals;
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

    // The best chain that may be drawn now, in drawing order (empty when none of three or
    // more): the longest, counting the tiles the goals want, the sooty slots under it and the
    // link slots it sews in pairs extra (Worth). Ties go by the seeded order of the search.
    std::vector<BaseTile*> LongestChain(ConnectGame* game, int budget = 20000);
    // A chain from the prince that reaches the heroine, else one that brings him nearer to her
    // (empty when none does): the prince's levels are won by walking him.
    std::vector<BaseTile*> PrinceChain(ConnectGame* game, int budget = 20000);
    // A lasso when the level asks for lassos or has a lasso target: the ring of one tile's
    // neighbours of one colour, drawn back onto its first tile (the last entry repeats the
    // first); the ring around a target first. Empty when the level asks for none or no tile
    // has such a ring.
    std::vector<BaseTile*> LassoChain(ConnectGame* game);
    // The current tutorial step's guided path, in its order, closed onto its first tile when the
    // step asks for a lasso; empty without such a step.
    std::vector<BaseTile*> TutorialChain(ConnectGame* game);
    // Taps the board when the current tutorial step waits for a tap and lets no chain be drawn;
    // true when the tutorial went on.
    static bool TapTutorial(ConnectGame* game);
    // Draws the chain through the scripted pointer as a player's finger would: a press on the
    // first tile, then a move onto each next tile, each step watched until the controller's
    // chain holds it (a few frames at most); the first step it does not take ends the stroke.
    // The pointer is still down when this returns: the caller releases it.
    static Stroke DrawChain(ConnectGame* game, const std::vector<BaseTile*>& chain);
    // Queues the whole gesture on the scripted pointer without watching it (press, one tile a
    // frame, release), for runs that step frames themselves. False when the chain is too
    // short or there is no camera.
    static bool QueueChain(const std::vector<BaseTile*>& chain);

    // Plays the level the scene holds (or is about to load) to its end: the level-complete
    // dialog (won), the level-failed dialog or a continue offer (lost), or stuck.
    Result PlayToEnd(const Options& options);
    // Steps until the next move may be drawn (true) or the level has ended or the frame
    // limit passed (false).
    static bool WaitForTurn(int maxFrames, int* framesUsed = nullptr);
    // Draws one chain, releases it and steps until it is resolved; false when no chain was
    // drawn or the controller did not play it. A refused step is added to `refusals`.
    bool PlayOneMove(int budget = 20000, int maxFrames = 1800, std::vector<Refusal>* refusals = nullptr);

    // What a chain is worth to the search: its length, plus 1 for each tile an open tile goal
    // counts, 2 for each sooty slot under it, 4 for each link slot it breaks (they break in
    // pairs), 2 for each line destroyer or colour bomb while the wish magic is open, and 2 for
    // each plain slot under a chain that touches a spreadable slot while that goal is open;
    // shorter than three, its length.
    static int Worth(const ConnectGame* game, const std::vector<BaseTile*>& chain);

private:
    void Search(ConnectGame* game, std::vector<BaseTile*>& path, std::vector<BaseTile*>& best, int& nodes, int budget);
    void SearchPrince(ConnectGame* game, const BaseTile* heroine, std::vector<BaseTile*>& path,
                      std::vector<BaseTile*>& best, int& bestDistance, int& nodes, int budget);

    std::mt19937 rng_;
};
