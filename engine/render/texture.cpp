/*
 * Keeps pictures as RGBA32 surfaces in memory and gives each at most one SDL texture, made when a
 * renderer asks for it. The loaders end in FromSurface, so code that reads pixels can count on
 * four bytes each. Textures with a renderer copy are listed in one process-wide set behind a
 * mutex. ReleaseRendererResources walks that set to destroy the copies of a renderer that is going
 * away, and raises the generation number.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/app/backend.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

std::atomic<uint64_t> gNextSerial{1};
std::atomic<uint64_t> gGeneration{1};
// Exists to register the hook during static initialisation; the value itself is not read.
const bool kReleaseHookInstalled = (SetRendererReleaseHook(&ReleaseRendererResources), true);

// Textures that hold a renderer copy. Textures may be made or freed on loader threads, hence the lock.
struct Uploaded {
    std::mutex mutex;
    std::unordered_set<Texture*> set;
};
Uploaded& UploadedTextures() {
    static auto* u = new Uploaded;  // never destroyed: textures may outlive static destruction order
    return *u;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), serial_(gNextSerial++), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    // The caller's surface is used up on either path: kept when the format already fits, otherwise
    // freed after the conversion, even a failed one.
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
    // The 1 makes IMG_Load_RW close the stream, also when decoding fails.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error("Texture " + name + " cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, std::move(name));
}

Texture::~Texture() {
    RenderSystem::Invalidate();  // sprites of this texture now draw nothing
    // Takes this texture out of the shared set before it dies; otherwise ReleaseRendererResources
    // would follow a dangling pointer.
    DropRendererCopy(true);
    SDL_FreeSurface(surface_);
}

void Texture::DropRendererCopy(bool destroy) {
    auto& u = UploadedTextures();
    // Locked before texture_ is read, because ReleaseRendererResources clears it under the same
    // mutex.
    std::lock_guard lock(u.mutex);
    if (!texture_) return;
    u.set.erase(this);
    if (destroy) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
}

int Texture::Width() const {
    return surface_ ? surface_->w : 0;
}
int Texture::Height() const {
    return surface_ ? surface_->h : 0;
}

void Texture::MarkPixelsChanged() {
    // Nothing is uploaded here; the next ForRenderer call sees the flag and refills the texture it
    // has.
    uploaded_ = false;
    opaque_ = -1;
    ++pixelsVersion_;
}

bool Texture::IsOpaque() {
    // opaque_ has three states: -1 not known, 0 some pixel is see-through, 1 fully opaque. The
    // scan runs only from -1.
    if (opaque_ < 0) {
        opaque_ = 1;
        if (!surface_) return false;
        for (int y = 0; y < surface_->h && opaque_; ++y) {
            // Rows are stepped by pitch, as a row may be padded beyond its width times 4 bytes.
            auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
            for (int x = 0; x < surface_->w; ++x)
                if (row[x * 4 + 3] != 255) {
                    opaque_ = 0;
                    break;
                }
        }
    }
    return opaque_ == 1;
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    // An SDL texture works only with the renderer that made it, so a request from another one
    // drops the old copy and makes a new one below.
    if (renderer != renderer_) DropRendererCopy(true);
    if (!texture_) {
        texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
        if (!texture_) {
            Log::Error("Texture " + name_ + " cannot be uploaded: " + SDL_GetError());
            return nullptr;
        }
        renderer_ = renderer;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        uploaded_ = true;
        auto& u = UploadedTextures();
        std::lock_guard lock(u.mutex);
        u.set.insert(this);
    } else if (!uploaded_) {
        SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
        uploaded_ = true;
    }
    return texture_;
}

void ReleaseRendererResources(SDL_Renderer* renderer) {
    // Raised for a null renderer too, so other caches still notice.
    ++gGeneration;
    if (!renderer) return;
    auto& u = UploadedTextures();
    std::lock_guard lock(u.mutex);
    for (auto it = u.set.begin(); it != u.set.end();) {
        Texture* t = *it;
        if (t->renderer_ != renderer) {
            ++it;
            continue;
        }
        // Done here and not through DropRendererCopy, which would lock the mutex already held and
        // change the set during the walk.
        SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        t->renderer_ = nullptr;
        it = u.set.erase(it);
    }
}

uint64_t RendererGeneration() {
    return gGeneration;
}

}  // namespace engine
