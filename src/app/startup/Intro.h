#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;

// The title scene's controller: brings up the persistent services, loads the player data,
// starts the music and plays the logo sequence, at whose end the title menu opens.
class Intro : public Behaviour {
public:
    // What the title reads at every visit before anything plays: the tween pool, the rewards
    // and holiday themes of the configuration, and the player's save (else its backup). A
    // scene started straight from the command line reads the same, so its play is the
    // player's own and is saved.
    static void ReadPlayerData();

    // Set by the scene.
    Ref<GameObject> vessarLogoImage;
    Ref<GameObject> logoImage;
    Ref<GameObject> shineLogoImage;
    Ref<GameObject> smallLogoImage;
    Ref<GameObject> shineSmallLogoImage;
    std::vector<Ref<GameObject>> gems;          // at least 5
    std::vector<Ref<GameObject>> butterflies;   // at least 5, one per gem
    Ref<GameObject> wand;                       // children "Stick" and "SparksTime"
    Ref<GameObject> wandTrail;                  // where the wand swings to

    // Sequence timings (seconds from the start of the logo sequence).
    static constexpr float kLogoFadeTime = 0.48f;
    static constexpr float kGemWaitTime = 0.48f;
    static constexpr float kGemTime = 0.24f;
    static constexpr float kSmallLogoTime = 1.68f;
    static constexpr float kWandStart = 2.16f;
    static constexpr float kWandForwardTime = 1.32f;
    static constexpr float kWandFadeTime = 0.48f;
    static constexpr float kWandStopTime = 0.48f;
    static constexpr float kMenuTime = 3.48f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void StartIntroSequence();
    bool sequenceStarted() const { return sequenceStarted_; }

private:
    Routine FadeInLogos();
    Routine GemSequence(float waitTime, float gemTime);
    Routine SmallLogo(float wait);
    Routine WandMove(float startWait, float forwardTime, float fadeTime, float stopTime);
    Routine LogoShine(float totalTime, int steps);
    Routine ShowMainMenu(float wait);
    void ActivateGem(int index);
    void FadeOutButterfly(int index, float time);

    bool sequenceStarted_ = false;
    bool backKeyHeld_ = false;   // pressed before any window could take it
};
