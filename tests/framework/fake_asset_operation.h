// An asset operation that a test ends by hand, with a progress it sets and a count of its releases.
#pragma once

#include <memory>

#include "engine/assets/asset_handle.h"

namespace testing_support {

struct FakeOperation {
    std::shared_ptr<engine::AssetOperation> op = std::make_shared<engine::AssetOperation>("fake");
    float fraction = 0;
    int released = 0;

    // Captures this: keep it where it is (no copies, no growing vectors).
    FakeOperation() {
        op->SetProgress([this] { return fraction; });
        op->SetOnRelease([this] { ++released; });
    }
    FakeOperation(const FakeOperation&) = delete;
    FakeOperation& operator=(const FakeOperation&) = delete;
    engine::AssetOperationHandle Handle() const { return engine::AssetOperationHandle(op); }
    void Succeed() { op->Succeed(op, nullptr); }
    void Fail() { op->Fail(op, "broken"); }
};

}  // namespace testing_support
