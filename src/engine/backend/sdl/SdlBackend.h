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
