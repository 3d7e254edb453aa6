/*
 * Creates the objects behind the memory and frame-rate overlays and draws the frame-rate reading
 * as an ImGui window. Create stops when it finds an existing MemoryProfiler, so a repeated call
 * changes only the visibility. DrawFrameRate runs as a debug handler and takes text and colour
 * from the display's fpsText.
 */
#include "effects/DebugOverlays.h"
#include <imgui.h>
#include "effects/FPSDisplay.h"
#include "effects/MemoryProfiler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/TextMesh.h"

namespace DebugOverlays {
namespace {
// The frame-rate reading in the top right corner, in its warning colour.
void DrawFrameRate(Ref<FPSDisplay> display) {
    FPSDisplay* d = display.get();
    TextMesh* t = d ? d->fpsText.get() : nullptr;
    if (!t || t->text.empty()) return;
    // The pivot (1, 0) pins the window's top right corner, so a longer reading grows to the left
    // and stays on screen.
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(Screen::width()) - 10, 10), ImGuiCond_Always, ImVec2(1, 0));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("###fps", nullptr, flags))
        ImGui::TextColored(ImVec4(t->color.r, t->color.g, t->color.b, t->color.a), "%s", t->text.c_str());
    // ImGui needs End after each Begin, even when Begin returns false.
    ImGui::End();
}
}  // namespace

void Create(bool shown) {
    DebugGui::SetVisible(shown);
    if (Engine::FindObjectOfType<MemoryProfiler>(true)) return;
    GameObject* memory = GameObject::Create("MemoryProfiler");
    memory->AddComponent<MemoryProfiler>();

    GameObject* fps = GameObject::Create("FPSDisplay");
    auto* text = fps->AddComponent<TextMesh>();
    // The debug window shows the reading; the text itself is not drawn in the scene.
    text->SetEnabled(false);
    auto* display = fps->AddComponent<FPSDisplay>();
    DontDestroyOnLoad(fps);
    // The handler keeps a Ref, so once the display is gone DrawFrameRate finds null and draws
    // nothing.
    Ref<FPSDisplay> ref(display);
    DebugGui::AddHandler([ref] { DrawFrameRate(ref); });
}
}  // namespace DebugOverlays
