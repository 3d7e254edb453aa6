#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include "play/Powerup.h"

class BaseTile;
class ConnectGame;
class UIPowerup;

// The playtest bot's use of power-ups: before a level it picks one of the level's selectable
// power-ups as the level prompt would; in the level it taps an offered button it owns and then
// a tile that power-up takes (or draws the coat of arms' chain), through the scripted pointer,
// and waits for the board to settle. Every tap the controller does not take is a refused step.
class PowerupPlayer {
public:
    explicit PowerupPlayer(uint32_t seed = 1) : rng_(seed) {}

    // Tops the inventory up to `count` of every type (the playtest's throw-away save) and picks
    // the level's power-up: the forced one, else the selectable entry the level number points at.
    static void PrepareLevel(int level, int count = 3);

    // Uses one offered power-up not used yet in this level, every `spacing` moves; true when
    // one was used. The bot's chains go on between uses.
    bool MaybeUse(ConnectGame* game, int movesSoFar, int spacing = 2);

    // A tutorial step that forces a power-up: taps the button its pointer shows and a tile the
    // power-up takes, as the player is told to. True when it did.
    bool FollowTutorial(ConnectGame* game);

    // Taps the button and the target; false (a refused step counted) when the controller
    // does not take a tap.
    bool Use(ConnectGame* game, UIPowerup* button);

    // The tile a type accepts, from a random start; none when the board has none.
    BaseTile* Target(ConnectGame* game, Powerup::Types type);
    // Nine touching chain tiles for the coat of arms; empty when the board has no such chain.
    std::vector<BaseTile*> CoatChain(ConnectGame* game);

    int refusedSteps = 0;
    std::vector<std::string> refusals;   // what was refused, for the report

private:
    bool TapButton(ConnectGame* game, UIPowerup* button);
    // Steps until the board takes input again, closing a reward notice on the way.
    void AwaitBoard();
    void Refused(const std::string& what);
    std::mt19937 rng_;
    std::array<bool, Powerup::kTypeCount> usedHere_{};
    ConnectGame* levelOf_ = nullptr;
};
