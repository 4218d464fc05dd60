/*
 * Drives the batch loader by hand, one ZUpdate at a time, and ends fake asset operations between
 * updates to fix which update each step falls in. After Enter the loader runs its batches one
 * after another, and its progress grows by each batch's share. The tests also cover batches with
 * nothing to wait for and batches the loader refuses. Z is reset around each test because it is
 * global.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "framework/entry/z.h"
#include "framework/launch/z_mult_batch_loader.h"
#include "tests/framework/fake_asset_operation.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::AssetOperationHandle;
using engine::LogLevel;
using testing_support::FakeOperation;
using testing_support::TestApp;

namespace {

// Asset operations that a test ends by hand, with a progress it sets.
// A batch that records when its hooks run.
class TraceBatch : public ZBatchLoader {
public:
    // The trace belongs to the test and is only pointed to, so it must outlive the batch.
    TraceBatch(float share, LoadFunc load, std::vector<std::string>* trace, std::string name)
        : ZBatchLoader(share, std::move(load)), trace_(trace), name_(std::move(name)) {}
    // Calls the base after recording, because the base runs the load function; without it nothing
    // would load. The other two hooks only record.
    void StartLoad() override {
        trace_->push_back(name_ + ".start");
        ZBatchLoader::StartLoad();
    }
    void InitAsset() override { trace_->push_back(name_ + ".init"); }
    void LoadComplete() override { trace_->push_back(name_ + ".complete"); }

private:
    std::vector<std::string>* trace_;
    std::string name_;
};

class CountingLoader : public ZMultBatchLoader {
public:
    int completions = 0;
    void LoadComplete() override { ++completions; }
};

class BatchLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Z::Reset(); }
    void TearDown() override { Z::Reset(); }
    TestApp app;
};

}  // namespace

TEST_F(BatchLoaderTest, TheLaunchSharesRunOneBatchAfterAnotherAndReachExactlyOneAnUpdateAfterTheLast) {
    std::vector<std::string> trace;
    // Sized once and never resized: the load functions keep a reference to it and use it long
    // after the loop.
    std::vector<FakeOperation> ops(4);
    auto loader = Make<CountingLoader>();
    const float shares[] = {0.1f, 0.6f, 0.1f, 0.2f};
    // The index is captured by value because the load function runs only when its batch starts,
    // when the loop variable is gone.
    for (int i = 0; i < 4; ++i)
        loader->AddBatchLoader(Make<TraceBatch>(
            shares[i], [&ops, i] { return std::vector<AssetOperationHandle>{ops[i].Handle()}; }, &trace,
            "b" + std::to_string(i)));
    ASSERT_EQ(loader->allBatchLoader().size(), 4u);
    ASSERT_TRUE(loader->Enter());
    EXPECT_FALSE(loader->Enter()) << "only from Waiting";

    std::vector<float> progress;
    auto update = [&] {
        loader->ZUpdate();
        progress.push_back(loader->progress());
    };
    update();
    EXPECT_EQ(trace, (std::vector<std::string>{"b0.start"}));
    // Half of a share of 0.1 is 0.05.
    ops[0].fraction = 0.5f;
    update();
    EXPECT_FLOAT_EQ(loader->progress(), 0.05f) << "half of the first batch's share";
    // A batch sees its loads ended at its next update, prepares at the one after, completes at the one after
    // that, and the next batch starts in the update after it completed.
    for (int i = 0; i < 3; ++i) {
        ops[i].Succeed();
        trace.clear();
        for (int k = 0; k < 4; ++k)
            update();
        std::string b = "b" + std::to_string(i), next = "b" + std::to_string(i + 1);
        EXPECT_EQ(trace, (std::vector<std::string>{b + ".init", b + ".complete", next + ".start"}));
    }
    // With the last loads ended the shares add up to a little more than 1 in float: the load completes,
    // reading 0.99 until the next update, which reads exactly 1 and calls LoadComplete once.
    ops[3].Succeed();
    update();
    // Progress must not reach 1 early, even though the float sum of the shares passes it.
    for (float p : progress)
        EXPECT_LT(p, 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 0.99f);
    EXPECT_EQ(loader->currentState(), EWMultBatchLoaderState::Complete);
    EXPECT_EQ(loader->completions, 0);
    update();
    // Compared exactly, because waiting code may test for 1 itself, as the loop in the next test
    // does.
    EXPECT_EQ(loader->progress(), 1.0f);
    EXPECT_EQ(loader->completions, 1);
    // Back in Waiting the loader does nothing until it is entered again, so a further update does
    // not call LoadComplete twice.
    EXPECT_EQ(loader->currentState(), EWMultBatchLoaderState::Waiting);
    update();
    EXPECT_EQ(loader->completions, 1);

    loader->ZDestroy();
    // Exactly one release each: a count of 0 would be a leak and 2 a double release.
    for (auto& op : ops)
        EXPECT_EQ(op.released, 1) << "destroying the loader releases what its batches loaded";
}

TEST_F(BatchLoaderTest, EmptyBatchesAndFailedLoadsEndAndEmptyLoadersCompleteAtOnce) {
    struct Row {
        const char* name;
        std::vector<ZBatchLoader::LoadFunc> batches;
        int updatesToComplete;  // until the loader reads progress 1: the batch starts, ends, the loader
                                // completes
    };
    FakeOperation failed;
    failed.Fail();
    // With a batch, one update starts it, the next sees it ended and completes the loader, and the
    // third reads 1. Without batches the starting update falls away, leaving two.
    const Row rows[] = {
        {"no batches: complete at the first update, progress 1 at the second", {}, 2},
        {"a load function that returns nothing", {[] { return std::vector<AssetOperationHandle>{}; }}, 3},
        {"a load function that is not set", {nullptr}, 3},
        {"a failed operation and an empty handle count as ended",
         {[&] {
             return std::vector<AssetOperationHandle>{failed.Handle(), AssetOperationHandle()};
         }},
         3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto loader = Make<ZMultBatchLoader>();
        for (const auto& load : row.batches)
            loader->AddBatchLoader(Make<ZBatchLoader>(1.0f, load));
        loader->Enter();
        int updates = 0;
        // The limit of 20 makes a loader that never completes fail the count instead of hanging
        // the test.
        while (loader->progress() != 1 && updates < 20) {
            loader->ZUpdate();
            ++updates;
        }
        EXPECT_EQ(updates, row.updatesToComplete);
    }
}

TEST_F(BatchLoaderTest, AddingPastAShareOfOneOrOutsideWaitingIsRefusedWithTheError) {
    auto loader = Make<ZMultBatchLoader>();
    // In float these shares add up to slightly more than 1, yet all four must be accepted. The
    // check therefore has to allow for rounding and still refuse the extra 0.001 below.
    for (float share : {0.1f, 0.6f, 0.1f, 0.2f})
        loader->AddBatchLoader(Make<ZBatchLoader>(share, nullptr));
    auto fifth = Make<ZBatchLoader>(0.001f, nullptr);
    loader->AddBatchLoader(fifth);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "总进度大于1,当前不可追加下载任务!"));
    EXPECT_EQ(loader->allBatchLoader().size(), 4u);

    auto again = loader->allBatchLoader().front();
    loader->AddBatchLoader(again);
    loader->AddBatchLoader(nullptr);
    EXPECT_EQ(loader->allBatchLoader().size(), 4u) << "a repeated or null batch is ignored";
    // Still only the error from the fifth batch: repeated and null batches are dropped without a
    // log line.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);

    auto open = Make<ZMultBatchLoader>();
    open->Enter();
    // A share of 0.5 would fit in an empty loader, so it can only be the state that refuses it.
    open->AddBatchLoader(Make<ZBatchLoader>(0.5f, nullptr));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Loading 状态下不能再追加加载请求,Zanvo::ZBatchLoader"));
    EXPECT_TRUE(open->allBatchLoader().empty());
}
