#pragma once
#include <random>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class Animator;

// The heroine beside the board: fires named triggers on her model's animator when the game
// asks, and plays idle animations by herself when nothing happens for a while.
class OrinthavelCharacter : public Behaviour {
public:
    float shortIdleTime = 3;
    float longIdleTime = 10;
    float shortIdleTimer = 0, longIdleTimer = 0;
    Ref<Animator> animator;
    bool tutorialMode = false;
    std::vector<std::string> extraIdleAnims{"idle1", "idle2", "move_eyes"};
    std::vector<std::string> longIdleAnims{"thinking", "point_powerup"};

    OrinthavelCharacter() = default;
    COMPONENT_CLONE(OrinthavelCharacter)

    void Start() override;
    void Update() override;

    void PlayAnim(const std::string& trigger);
    void PlayRandomAnim(const std::vector<std::string>& triggers);
    void ResetIdleTimer();
    void SetTutorialMode(bool on) { tutorialMode = on; }

private:
    // Her idle picks draw from their own stream: what she happens to play must not move the
    // game's seeded draws (spawns, spider jumps, the bot's replays).
    std::minstd_rand idleRandom_{20240607u};
};
