#pragma once
#include <memory>
#include <string>
#include "engine/Backend.h"

struct SdlWindowOptions {
    int width = 720;
    int height = 1280;
    std::string title = "Game";
};

// The desktop backend: a resizable SDL window drawn with SDL_Renderer, mouse, touch and
// keys as platform input, the frame cap. None (with *error set) when no window can open.
std::unique_ptr<Backend> CreateSdlBackend(const SdlWindowOptions& options, std::string* error);

struct SDL_Window;
struct SDL_Renderer;
// The renderer the game draws the window with, set up as the game sets it up (the choice
// GLIMRISE_RENDERER forces or the game makes, and the software renderer's present through X's
// shared memory); none when SDL cannot make one. The bench's floors are set up through it too.
SDL_Renderer* CreateSdlWindowRenderer(SDL_Window* window);
