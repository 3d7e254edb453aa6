#pragma once
#include <functional>

// Immediate-mode debug windows drawn over the game (Dear ImGui). Handlers draw their windows
// with the ImGui calls while the layer is shown; the window backend feeds it input and draws
// it after the scene, and a screenshot can take it in too. Off until shown.
namespace DebugGui {
using DrawHandler = std::function<void()>;

// A handler id for RemoveHandler; handlers run in the order they were added.
int AddHandler(DrawHandler draw);
void RemoveHandler(int id);
bool HasHandlers();

bool Visible();
void SetVisible(bool shown);
void Toggle();

// ---- for the backends ----
struct Frame {
    int width = 0, height = 0;
    float deltaTime = 1.0f / 30;
};
// Runs every handler inside one ImGui frame; false when nothing is to be drawn (hidden, no
// handlers, or no ImGui context). The backend renders ImGui::GetDrawData() afterwards.
bool BuildFrame(const Frame& frame);
// Whether the last frame's windows want the pointer (the game then does not see it).
bool WantsPointer();
}  // namespace DebugGui
