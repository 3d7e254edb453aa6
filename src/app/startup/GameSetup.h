#pragma once
#include <string>

struct LaunchOptions {
    bool headless = false;
    int frames = 0;              // 0: until quit
    std::string screenshot;      // written after the last frame
    std::string contentRoot;
    std::string dataFolder;      // empty: the default data folder
    std::string scene = "intro";
    bool overlays = false;       // the debug overlays shown from the start
    bool developer = false;      // the developer windows reachable
    bool report = false;         // log what a player sees, for the real-window test
};

// Registers every scene and template of the game with the engine (idempotent).
void RegisterGameContent();
// Loads the scene a launch starts in: the title, or any scene named on the command line, which
// then plays on the player's saved progress as the title would.
void LoadFirstScene(const std::string& scene);
// Boots the engine with the options, loads the first scene and runs; the exit code.
int RunGame(const LaunchOptions& options);
