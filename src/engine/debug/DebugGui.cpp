/*
 * Keeps draw callbacks in a map keyed by rising ids and runs them between ImGui's NewFrame and
 * Render while the layer is shown.
 */
#include "engine/debug/DebugGui.h"
#include <imgui.h>
#include <map>

namespace DebugGui {
namespace {
std::map<int, DrawHandler>& Handlers() {
    static std::map<int, DrawHandler> handlers;
    return handlers;
}
int g_nextId = 1;
bool g_visible = false;
bool g_wantsPointer = false;
}  // namespace

int AddHandler(DrawHandler draw) {
    int id = g_nextId++;
    Handlers()[id] = std::move(draw);
    return id;
}

void RemoveHandler(int id) { Handlers().erase(id); }
bool HasHandlers() { return !Handlers().empty(); }
bool Visible() { return g_visible; }
void SetVisible(bool shown) { g_visible = shown; }
void Toggle() { g_visible = !g_visible; }
// The stored flag keeps its last value while the layer is hidden, so visibility is checked too.
bool WantsPointer() { return g_visible && g_wantsPointer; }

bool BuildFrame(const Frame& frame) {
    if (!g_visible || Handlers().empty() || !ImGui::GetCurrentContext()) return false;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(frame.width), static_cast<float>(frame.height));
    // ImGui needs a positive time step, so zero or less becomes 1/30.
    io.DeltaTime = frame.deltaTime > 0 ? frame.deltaTime : 1.0f / 30;
    ImGui::NewFrame();
    // A handler may remove itself while drawing.
    std::map<int, DrawHandler> copy = Handlers();
    // A handler removed during this loop still runs this frame; one added waits for the next.
    for (auto& [id, draw] : copy)
        if (draw) draw();
    ImGui::Render();
    g_wantsPointer = io.WantCaptureMouse;
    return true;
}
}  // namespace DebugGui
