#pragma once

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen (the window on desktop). Sizes are pixels; the orientation follows the shape:
// landscape when wider than tall.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The orientation the device is in: Portrait or LandscapeLeft from the shape, unless the
    // platform (or a test) reported a specific side of the same shape.
    static ScreenOrientation orientation();
    // What the game asked for (AutoRotation, or a fixed orientation); desktop keeps it as a
    // flag, the window shape stays the user's.
    static void SetOrientation(ScreenOrientation requested);
    static ScreenOrientation requestedOrientation();
    static bool IsLandscape() { return width() > height(); }

    // Auto-rotation switches; kept as flags on desktop.
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

    // --- feeding (backends and the scripted pointer only) ---
    static void SetSize(int width, int height);
    // A specific side (e.g. LandscapeRight after a half turn); Unknown returns to the shape.
    static void SetDeviceOrientation(ScreenOrientation side);
    static void SetDpi(float dpi);
    // Default state of a fresh boot.
    static void Reset(int width, int height);

    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
};
