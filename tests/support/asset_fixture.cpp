/*
 * Builds a throwaway asset folder on disk. The constructor makes the directory, the write
 * functions put files in it, and the destructor deletes it with its contents. Catalog entries take
 * another path: Add only gathers them in memory, so WriteCatalog has to follow the last Add for
 * them to reach the disk.
 */
#include "tests/support/asset_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/test_app.h"

namespace testing_support {

AssetFixture::AssetFixture() : folder_(MakeTempDir("solitaire-assets")) {}

AssetFixture::~AssetFixture() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec, which is ignored here, rather than
    // throwing from a destructor.
    std::filesystem::remove_all(folder_, ec);
}

void AssetFixture::Write(const std::string& relative, const std::string& text) {
    auto path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void AssetFixture::WritePng(const std::string& relative, int w, int h, uint32_t rgba) {
    auto path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The colour is read as 0xRRGGBBAA: 0xff8040ff gives red 255, green 128, blue 64, alpha 255.
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path.string());
}

std::string MonoWav(uint32_t frames, uint32_t rate, int16_t level) {
    std::string wav;
    // The bytes go out in the machine's own order; WAV fields are little-endian, so this relies on
    // a little-endian machine.
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 100 frames give 36 + 200 = 236 in a file of
    // 244 bytes.
    u32(36 + frames * 2);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    wav += "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(level));
    return wav;
}

void AssetFixture::WriteWav(const std::string& relative, int frames) {
    Write(relative, MonoWav(static_cast<uint32_t>(frames), 22050, 0));
}

void AssetFixture::Add(const std::string& address, const std::string& file, const std::string& type,
                       std::vector<std::string> labels, engine::json::Json extra) {
    engine::json::Json e = {{"address", address}, {"file", file}, {"type", type}, {"labels", labels}};
    // A key of extra that is also a standard one, such as "type", replaces the value set above.
    for (auto& [k, v] : extra.items())
        e[k] = v;
    entries_.push_back(e);
}

void AssetFixture::WriteCatalog() {
    Write("catalog.json", engine::json::Json{{"entries", entries_}}.dump(1));
}

}  // namespace testing_support
