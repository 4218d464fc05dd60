// TextAsset: a file kept as it is, for text or bytes.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

struct AssetSource;

class TextAsset : public Asset {
public:
    const std::string& Text() const { return text_; }

    // The reader of the "text" asset type.
    static std::shared_ptr<Asset> Read(const AssetSource& source, std::string& error);

protected:
    void OnUnload() override { std::string().swap(text_); }

private:
    std::string text_;
};

}  // namespace engine
