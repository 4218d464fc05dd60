// Load handles. A handle names one operation of the asset loader (a load, a batch, an instantiation) and is
// copied freely; copies share the operation. It is valid from the start until it is released or its
// operation fails; it is done once the operation has ended, either way. Completion callbacks run on the main
// thread in the order they were added, never inside the call that started the operation; one added to a
// done handle runs at a later frame's completions step. Releasing gives back what the operation holds
// (the asset's count, the instance); a second release does nothing, and a released handle calls nobody.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"

namespace engine {

enum class AssetStatus { None, Succeeded, Failed };

class AssetOperation {
public:
    using Callback = std::function<void(const std::shared_ptr<AssetOperation>&)>;

    explicit AssetOperation(std::string context);
    ~AssetOperation();
    AssetOperation(const AssetOperation&) = delete;
    AssetOperation& operator=(const AssetOperation&) = delete;

    AssetStatus Status() const { return status_; }
    bool Done() const { return status_ != AssetStatus::None; }
    bool Released() const { return released_; }
    const std::string& Error() const { return error_; }
    const std::string& Context() const { return context_; }
    float Progress() const;
    int64_t StartFrame() const { return startFrame_; }

    const std::shared_ptr<Asset>& ResultAsset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> ResultValue() const {
        return valueType_ && *valueType_ == typeid(T) ? std::static_pointer_cast<T>(value_) : nullptr;
    }

    // Used by the loader.
    void SetProgress(std::function<float()> progress) { progress_ = std::move(progress); }
    void SetOnRelease(std::function<void()> onRelease) { onRelease_ = std::move(onRelease); }
    // Ends the operation and runs its callbacks. A failure gives back what it held at once.
    void Succeed(const std::shared_ptr<AssetOperation>& self, std::shared_ptr<Asset> asset);
    template <class T>
    void SucceedWith(const std::shared_ptr<AssetOperation>& self, std::shared_ptr<T> value) {
        value_ = std::move(value);
        valueType_ = &typeid(T);
        Finish(self, AssetStatus::Succeeded);
    }
    void Fail(const std::shared_ptr<AssetOperation>& self, std::string error);
    void AddCallback(const std::shared_ptr<AssetOperation>& self, Callback callback);
    void Release();
    // Drops the callbacks without calling them (the loader closing).
    void Abandon();

    // Runs work at the completions step of a frame after the current one.
    static void PostToLaterFrame(std::function<void()> work, std::string context);

private:
    void Finish(const std::shared_ptr<AssetOperation>& self, AssetStatus status);

    std::string context_;
    AssetStatus status_ = AssetStatus::None;
    bool released_ = false;
    std::string error_;
    std::shared_ptr<Asset> asset_;
    std::shared_ptr<void> value_;
    const std::type_info* valueType_ = nullptr;
    int64_t startFrame_;
    std::function<float()> progress_;
    std::function<void()> onRelease_;
    std::vector<Callback> callbacks_;
};

template <class T>
class AssetHandle;

// The untyped face of a handle: what batch loaders keep in one list.
class AssetOperationHandle {
public:
    AssetOperationHandle() = default;
    explicit AssetOperationHandle(std::shared_ptr<AssetOperation> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && !op_->Released() && op_->Status() != AssetStatus::Failed; }
    bool IsDone() const { return op_ && op_->Done(); }
    AssetStatus Status() const { return op_ ? op_->Status() : AssetStatus::None; }
    // 1 once done (either way), else how far the operation has come.
    float PercentComplete() const { return op_ ? op_->Progress() : 0.0f; }
    const std::string& Error() const;
    void Release() {
        if (op_) op_->Release();
    }
    void Completed(std::function<void(const AssetOperationHandle&)> callback) const;

    template <class T>
    AssetHandle<T> Convert() const {
        return AssetHandle<T>(op_);
    }
    const std::shared_ptr<AssetOperation>& Operation() const { return op_; }
    // The same operation (a default handle equals only another default handle).
    bool operator==(const AssetOperationHandle& other) const { return op_ == other.op_; }

protected:
    std::shared_ptr<AssetOperation> op_;
};

// What a handle of T yields: the asset as a T, a value of T, or for instantiations the object.
template <class T>
struct AssetResultOf {
    using Type = std::shared_ptr<T>;
    static Type Get(const AssetOperation& op) {
        if (op.ResultAsset()) return op.ResultAsset()->template As<T>();
        return op.template ResultValue<T>();
    }
};
template <>
struct AssetResultOf<GameObject> {
    using Type = Ref<GameObject>;
    static Type Get(const AssetOperation& op) {
        auto held = op.ResultValue<Ref<GameObject>>();
        return held ? *held : Ref<GameObject>();
    }
};

template <class T>
class AssetHandle : public AssetOperationHandle {
public:
    using Result_t = typename AssetResultOf<T>::Type;

    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> op) : AssetOperationHandle(std::move(op)) {}

    // Null until it succeeded, and after release.
    Result_t Result() const {
        if (!op_ || op_->Released() || op_->Status() != AssetStatus::Succeeded) return Result_t();
        return AssetResultOf<T>::Get(*op_);
    }
    void Completed(std::function<void(const AssetHandle<T>&)> callback) const {
        if (!op_ || !callback) return;
        op_->AddCallback(op_, [callback = std::move(callback)](const std::shared_ptr<AssetOperation>& op) {
            callback(AssetHandle<T>(op));
        });
    }
};

using InstanceHandle = AssetHandle<GameObject>;
using AssetList = std::vector<std::shared_ptr<Asset>>;
using AssetListHandle = AssetHandle<AssetList>;

}  // namespace engine
