// Texture: an RGBA picture kept in memory, uploaded to the renderer on first draw. Sprites point into one.
// The renderer copies are released when their renderer goes (ReleaseRendererResources), so a texture never
// holds an SDL texture of a destroyed renderer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    // Takes ownership of the surface, converted to RGBA32.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // PNG or JPG; null (and an error logged) when the file cannot be read.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    static std::shared_ptr<Texture> FromMemory(const void* data, size_t size, std::string name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return surface_; }
    // The renderer's copy, made on first use and again when the renderer changes or the pixels were marked
    // changed.
    SDL_Texture* ForRenderer(SDL_Renderer* renderer);
    void MarkPixelsChanged();

    // Unique for the process (unlike the address), for caches keyed by texture.
    uint64_t Serial() const { return serial_; }
    // Bumped by MarkPixelsChanged.
    uint64_t PixelsVersion() const { return pixelsVersion_; }
    // Every pixel of the texture is fully opaque (computed once per pixel version).
    bool IsOpaque();

private:
    Texture(SDL_Surface* surface, std::string name);
    void DropRendererCopy(bool destroy);
    friend void ReleaseRendererResources(SDL_Renderer* renderer);

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool uploaded_ = false;
    int opaque_ = -1;  // unknown
    uint64_t serial_;
    uint64_t pixelsVersion_ = 0;
    std::string name_;
};

// Destroys every texture made for this renderer; the backends call it (through ReleaseRenderer) just before
// they destroy the renderer.
// Other renderer-bound caches compare RendererGeneration() to learn that their SDL objects are gone.
void ReleaseRendererResources(SDL_Renderer* renderer);
uint64_t RendererGeneration();

}  // namespace engine
