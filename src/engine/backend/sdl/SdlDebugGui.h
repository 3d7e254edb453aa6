#pragma once

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

// Dear ImGui on an SDL renderer: the window's own (with its input) or a one-off target such
// as a screenshot's software renderer.
namespace SdlDebugGui {
void AttachWindow(SDL_Window* window, SDL_Renderer* renderer);
void DetachWindow();
// Feeds an event to the windows; true when they took it (the game should not see it).
bool ProcessEvent(const SDL_Event& e);
// Draws the debug windows over what the window's renderer holds (before it presents).
void DrawToWindow(int width, int height, float deltaTime);
// Draws the debug windows onto another renderer, once (screenshots).
void DrawOnce(SDL_Renderer* renderer, int width, int height);
}  // namespace SdlDebugGui
