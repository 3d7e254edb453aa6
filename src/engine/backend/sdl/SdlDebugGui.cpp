/*
 * Draws Dear ImGui debug windows through SDL's renderer and passes SDL events to them. Attaching
 * gives the window a long-lived ImGui context, held with its renderer and a lazily made font
 * texture in the file's globals; detaching undoes this. Each frame DebugGui builds the windows and
 * the resulting draw data goes to the renderer as triangles. A one-off target instead gets a
 * temporary context and font texture, and the context that was current is put back afterwards.
 */
#include "engine/backend/sdl/SdlDebugGui.h"
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>
#include <cstddef>
#include "engine/debug/DebugGui.h"

namespace SdlDebugGui {
namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_fontTexture = nullptr;

// Leaves the new context current, so the ImGui calls that follow act on it.
ImGuiContext* MakeContext() {
    ImGuiContext* c = ImGui::CreateContext();
    ImGui::SetCurrentContext(c);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // no layout file is written next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    return c;
}

// The font atlas as a texture of the renderer that draws the windows.
SDL_Texture* MakeFontTexture(SDL_Renderer* r) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ABGR8888 is a packed format: on a little-endian machine its bytes lie in memory as R, G, B,
    // A, the order the atlas data has.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Text draw commands carry this ID, and RenderDrawData casts it back to the texture.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(t));
    return t;
}

// Draws ImGui's triangles with the renderer's geometry call, clipped per command.
void RenderDrawData(SDL_Renderer* r, ImDrawData* data) {
    if (!r || !data) return;
    SDL_Rect oldClip;
    SDL_bool hadClip = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &oldClip);
    ImVec2 off = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* verts = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners in ImGui's coordinates, while SDL wants a place and a
            // size on the target. With DisplayPos (10, 10), corners (110, 60) and (310, 160)
            // become x 100, y 50, w 200, h 100.
            SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - off.x), static_cast<int>(cmd.ClipRect.y - off.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(r, &clip);
            const ImDrawVert* v = verts + cmd.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // Indices count from the command's VtxOffset, so the vertex count is what remains
            // after it: 100 vertices with an offset of 40 leave 60. Position, colour and UV are
            // read in place from the interleaved vertices, each with the same stride.
            SDL_RenderGeometryRaw(r, reinterpret_cast<SDL_Texture*>(cmd.GetTexID()),
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) + offsetof(ImDrawVert, pos)), stride,
                                  reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(v) + offsetof(ImDrawVert, col)), stride,
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) + offsetof(ImDrawVert, uv)), stride,
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // A null rectangle turns clipping off, which restores a renderer that had none.
    SDL_RenderSetClipRect(r, hadClip ? &oldClip : nullptr);
}
}  // namespace

void AttachWindow(SDL_Window* window, SDL_Renderer* renderer) {
    // A second call while a window is attached does nothing; DetachWindow has to come first.
    if (!window || !renderer || g_window) return;
    MakeContext();
    g_window = window;
    g_renderer = renderer;
    // Needs the context made above, since the platform backend keeps its state in the current one.
    ImGui_ImplSDL2_InitForSDLRenderer(window);
}

void DetachWindow() {
    if (!g_window) return;
    // The platform backend goes before the context that holds its state. Call this while the
    // renderer still lives, because destroying a renderer frees its textures too.
    ImGui_ImplSDL2_Shutdown();
    if (g_fontTexture) SDL_DestroyTexture(g_fontTexture);
    g_fontTexture = nullptr;
    g_window = nullptr;
    g_renderer = nullptr;
    ImGui::DestroyContext();
}

bool ProcessEvent(const SDL_Event& e) {
    // F3 toggles even with no window attached; key repeats are skipped so holding it does not
    // flicker the windows.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) DebugGui::Toggle();
    if (!g_window || !DebugGui::Visible()) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    bool pointer = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                   e.type == SDL_MOUSEWHEEL;
    // Only mouse events can be reported as taken; keys reach ImGui but still return false.
    return pointer && DebugGui::WantsPointer();
}

void DrawToWindow(int width, int height, float deltaTime) {
    if (!g_window || !DebugGui::Visible() || !DebugGui::HasHandlers()) return;
    // Made on the first visible frame, before ImGui starts a frame, which needs a built atlas. A
    // failed creation is tried again on the next draw.
    if (!g_fontTexture) g_fontTexture = MakeFontTexture(g_renderer);
    ImGui_ImplSDL2_NewFrame();
    if (DebugGui::BuildFrame({width, height, deltaTime})) RenderDrawData(g_renderer, ImGui::GetDrawData());
}

void DrawOnce(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || !DebugGui::Visible() || !DebugGui::HasHandlers()) return;
    // The window keeps its own context and renderer; a one-off target gets a context of its own.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* own = MakeContext();
    SDL_Texture* font = MakeFontTexture(renderer);
    // Windows settle their size over the first frames; the picture takes the third.
    for (int i = 0; i < 3; ++i)
        if (DebugGui::BuildFrame({width, height, 1.0f / 30}) && i == 2) RenderDrawData(renderer, ImGui::GetDrawData());
    if (font) SDL_DestroyTexture(font);
    ImGui::DestroyContext(own);
    // Destroying the current context leaves none current, so the window's must be set again; it is
    // null when no window is attached.
    ImGui::SetCurrentContext(previous);
}
}  // namespace SdlDebugGui
