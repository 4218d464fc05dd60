// HeldAsset: an asset that holds one value of a type from another part of the engine or from the game (an
// audio clip, an animation clip, a curve) and offers it when loaded as that type; what readers of AssetTypes
// return.
#pragma once

#include <memory>
#include <utility>

#include "engine/assets/asset.h"

namespace engine {

template <class T>
class HeldAsset : public Asset {
public:
    explicit HeldAsset(std::shared_ptr<T> value) : value_(std::move(value)) {}
    // Null once unloaded.
    const std::shared_ptr<T>& Value() const { return value_; }

protected:
    void OnUnload() override { value_.reset(); }
    std::shared_ptr<void> Offer(const std::type_info& type) override {
        return type == typeid(T) ? value_ : nullptr;
    }

private:
    std::shared_ptr<T> value_;
};

}  // namespace engine
