#pragma once
#include <cstdint>
#include <string>
#include "engine/render/DrawList.h"

// Frame step 7 on every backend: the draw list of the frame, in drawing order.
class Graphics {
public:
    // Builds the list from the cameras, renderers and canvases of the scene.
    static const DrawList& BuildFrame(int screenWidth, int screenHeight);
    // A cheap fingerprint of what a list puts on screen (what, where, colours, clips), so a
    // window can skip repainting a frame identical to the last.
    static uint64_t Signature(const DrawList& list);
    // The list of the last rendered frame.
    static const DrawList& LastDrawList();
    static void ClearLastDrawList();

    // Draw items of one kind, or those drawn by objects of a name (tests read these).
    static std::vector<const DrawItem*> Find(DrawKind kind);
    static std::vector<const DrawItem*> FindByObject(const std::string& objectName);

    // Renders the last draw list to a PNG of the screen's size with the software renderer
    // (no display needed). False with a log line when it cannot.
    static bool SaveScreenshot(const std::string& path);
};
