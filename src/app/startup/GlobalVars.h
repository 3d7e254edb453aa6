#pragma once
#include <string>

// Game-wide constants and flags handed between scenes. Static members only.
class GlobalVars {
public:
    static inline const std::string INTRO_SCENE = "intro";
    static inline const std::string SAGA_SCENE = "saga";
    static inline const std::string GAME_SCENE = "mixedScene";
    static inline const std::string ENDLESS_SCENE = "EndlessSaga";

    static constexpr int fpsLimit = 30;
    static constexpr unsigned int maxLives = 555;
    static constexpr int liveReplenishTimeSeconds = 1500;

    static bool unlockNextLevelAnim;
    static bool newUnlockedLevel;
    // A level was just finished; the map clears it when its unlock or chapter animation ends.
    static bool finishedLevel;
    static float mapZoom;
    static bool force_ball_anim;
    static bool ball_just_purchased;
    static bool restore;
    static bool showBuyLives;
    static bool leader_boards_loaded;
    // The game runs for testers (--developer): their windows are reachable. Set at launch
    // and kept across boots.
    static inline bool developerMode = false;
    // Where the player is ("map1_store", "map1_in_game", "map1_post_game"); nothing reads it.
    static inline std::string context;

    // Start values, as at program start (every boot).
    static void Reset();
};
