#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            Log::Error("Texture " + name + " cannot be converted: " + SDL_GetError());
            return nullptr;
        }
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Log::Error("Texture " + file.string() + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, file.filename().string());
}

std::shared_ptr<Texture> Texture::FromMemory(const void* data, size_t size, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error("Texture " + name + " cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, std::move(name));
}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_FreeSurface(surface_);
}

int Texture::Width() const {
    return surface_ ? surface_->w : 0;
}
int Texture::Height() const {
    return surface_ ? surface_->h : 0;
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    if (renderer != renderer_ && texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    renderer_ = renderer;
    if (!texture_) {
        texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
        if (!texture_) {
            Log::Error("Texture " + name_ + " cannot be uploaded: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        uploaded_ = true;
    } else if (!uploaded_) {
        SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
        uploaded_ = true;
    }
    return texture_;
}

}  // namespace engine
