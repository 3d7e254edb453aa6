/*
 * Paints a draw list and then the debug windows into a memory surface through a software renderer,
 * and saves that surface as PNG. A failure returns false and puts a reason in the optional error
 * string.
 */
#include "engine/backend/sdl/SdlScreenshot.h"
#include <SDL.h>
#include <SDL_image.h>
#include "engine/backend/sdl/SdlDebugGui.h"
#include "engine/backend/sdl/SdlPainter.h"

bool SdlScreenshot::Save(const DrawList& list, int width, int height, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (width < 1 || height < 1) return fail("empty screen");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("cannot make the picture");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return fail("cannot make the software renderer");
    }
    {
        // The inner scope ends the painter's life before its renderer is destroyed.
        SdlPainter painter(r);
        painter.Paint(list, width, height);
        SdlDebugGui::DrawOnce(r, width, height);
        // Flushes queued drawing, so the surface is complete before it is saved.
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return fail("cannot write " + path);
    return true;
}
