// Texture: an RGBA picture kept in memory, uploaded to the renderer on first draw. Sprites point into one.
#pragma once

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
    void MarkPixelsChanged() { uploaded_ = false; }

private:
    Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {}
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool uploaded_ = false;
    std::string name_;
};

}  // namespace engine
