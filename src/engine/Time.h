#pragma once
#include <string>
#include <vector>

// Frame time, as the frame loop publishes it.
struct Time {
    static inline float deltaTime = 0;            // scaled, capped at maximumDeltaTime
    static inline float unscaledDeltaTime = 0;
    static inline float smoothDeltaTime = 0;
    static inline double time = 0;                // game time since start (scaled)
    static inline double unscaledTime = 0;
    static inline double timeSinceLevelLoad = 0;
    static inline double realtimeSinceStartup = 0; // not affected by pause or time scale
    static inline int frameCount = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double levelLoadTime = 0;
};

struct Application {
    static inline int targetFrameRate = 30;
    static inline bool isPlaying = false;
    static inline bool isFocused = true;
    static void Quit();                  // ends the run after this frame
    static bool QuitRequested();
    // Opens a web address in the system browser (the address is passed as one argument).
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();   // every address asked for this run
};
