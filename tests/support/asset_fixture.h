// A small asset folder written into a temporary directory for loader tests: files, PNG pictures and the
// catalog that lists them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace testing_support {

// A mono 16-bit WAV of that many frames at that rate, every sample at one level.
std::string MonoWav(uint32_t frames, uint32_t rate, int16_t level);

class AssetFixture {
public:
    AssetFixture();
    ~AssetFixture();

    const std::filesystem::path& Folder() const { return folder_; }
    void Write(const std::string& relative, const std::string& text);
    // A w x h picture of one colour (PNG).
    void WritePng(const std::string& relative, int w, int h, uint32_t rgba = 0xff8040ff);
    // A silent mono 16-bit WAV of that many frames at 22050 Hz.
    void WriteWav(const std::string& relative, int frames);
    void Add(const std::string& address, const std::string& file, const std::string& type,
             std::vector<std::string> labels = {"default"},
             engine::json::Json extra = engine::json::Json::object());
    // Writes catalog.json with every entry added so far.
    void WriteCatalog();

private:
    std::filesystem::path folder_;
    engine::json::Json entries_ = engine::json::Json::array();
};

}  // namespace testing_support
