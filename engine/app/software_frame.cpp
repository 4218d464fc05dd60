/*
 * Makes and frees the memory surface and its software renderer as a pair: after Make both exist or
 * neither does.
 */
#include "engine/app/software_frame.h"

#include <SDL.h>

#include <string>

#include "engine/app/backend.h"
#include "engine/core/log.h"

namespace engine {

bool SoftwareFrame::Make(int width, int height) {
    Drop();
    if (width <= 0 || height <= 0) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) return true;
    Log::Error(std::string("The frame's renderer cannot be made: ") + SDL_GetError());
    Drop();
    return false;
}

void SoftwareFrame::Drop() {
    // The hook runs while the renderer still exists, and the renderer goes before the surface it
    // draws into.
    if (renderer_) {
        ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

}  // namespace engine
