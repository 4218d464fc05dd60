/*
 * Holds one process-wide hook that ReleaseRenderer calls; while none is set, the call does
 * nothing.
 */
#include "engine/app/backend.h"

namespace engine {
namespace {
void (*gReleaseHook)(SDL_Renderer*) = nullptr;
}  // namespace

void SetRendererReleaseHook(void (*hook)(SDL_Renderer*)) {
    gReleaseHook = hook;
}

void ReleaseRenderer(SDL_Renderer* renderer) {
    if (gReleaseHook) gReleaseHook(renderer);
}

}  // namespace engine
