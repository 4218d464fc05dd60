/*
 * Runs ZLoadingState in the game machine frame by frame, with loads that finish on command, and
 * checks its progress, its answer and who releases what was loaded. LoaderOf builds a loader,
 * Loading wraps it in a state, and StepFrames moves both on once a ZEntry exists. The state
 * reports through a callback that writes into an Answer. Operations and Answer are captured by
 * reference, so a test must keep them alive while frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_loading_state.h"
#include "framework/launch/z_scene_load_module.h"
#include "framework/launch/z_scene_module.h"
#include "tests/framework/fake_asset_operation.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::AssetOperationHandle;
using engine::LogLevel;
using testing_support::FakeOperation;
using testing_support::TestApp;

namespace {

template <class Loader>
std::shared_ptr<Loader> LoaderOf(std::vector<FakeOperation>& ops) {
    auto loader = Make<Loader>();
    for (auto& o : ops)
        loader->AddBatchLoader(Make<ZBatchLoader>(1.0f / static_cast<float>(ops.size()), [&o] {
            return std::vector<AssetOperationHandle>{AssetOperationHandle(o.op)};
        }));
    return loader;
}

// Gives a failure reason at any time and is used without batches, so the state has to answer false
// although nothing is left to load.
class FailingLoader : public ZLaunchLoader {
public:
    std::string loadFailure() const override { return "it lacks what it must have"; }
};

// Counts its starts, which separates a scene that was really entered from one merely handed to the
// state.
class CountedScene : public ZScene {
public:
    int starts = 0;
    void ZStart() override {
        ++starts;
        ZScene::ZStart();
    }
};

// What the callback delivered. The field called is needed because ok is false both for a failed
// load and for no answer yet.
struct Answer {
    bool called = false;
    bool ok = false;
    int64_t frame = -1;
};

class LoadingStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Z::Reset();
        engine::GameObject::Create("Entry")->AddComponent<ZEntry>();
        app.StepFrames(1);
    }
    void TearDown() override { Z::Reset(); }

    // Builds a state for the part of the bar from 0.6 to 1.0. Without a scene the load ends with
    // the answer alone.
    std::shared_ptr<ZLoadingState> Loading(std::shared_ptr<ZMultBatchLoader> loader, Answer& answer,
                                           std::shared_ptr<ZScene> scene = nullptr) {
        return Make<ZLoadingState>(
            std::move(loader), std::move(scene),
            [&answer](bool ok) {
                answer = {true, ok, engine::Time::FrameCount()};
            },
            0.6f, 1.0f);
    }

    TestApp app;
};

}  // namespace

TEST_F(LoadingStateTest, TheLaunchLoadFillsItsRangeHeldBelowTheCapAndAnswersTwoFramesAfterItCompleted) {
    std::vector<FakeOperation> ops(2);
    auto loader = LoaderOf<ZLaunchLoader>(ops);
    Answer answer;
    auto state = Loading(loader, answer);
    auto machine = Z::GameMachine();
    ASSERT_TRUE(machine->Enter(state));
    auto sceneLoader = Z::SceneLoaderModule();

    app.StepFrames(2);
    EXPECT_EQ(sceneLoader->currentLoader(), loader);
    EXPECT_TRUE(sceneLoader->EnterLoading(loader)) << "the loader still loading";
    EXPECT_EQ(loader->currentState(), EWMultBatchLoaderState::Loading);
    EXPECT_FALSE(machine->Enter(Make<ZGameState>())) << "a running load cannot be left";
    EXPECT_EQ(machine->trunkState(), state);

    std::vector<float> before;
    int64_t completedAt = -1;
    // Ends at the first frame that shows Complete. The limit of 40 keeps a load that never
    // completes from looping forever; the assertion below then fails on -1.
    for (int frame = 0; frame < 40 && completedAt < 0; ++frame) {
        // The loads finish at different times, so the samples cover none, one and both of them
        // done.
        if (frame == 3) ops[0].Succeed();
        if (frame == 10) ops[1].Succeed();
        app.StepFrames(1);
        if (state->phase() == EStatePhase::Complete)
            completedAt = engine::Time::FrameCount();
        else
            before.push_back(state->progress());
    }
    ASSERT_GT(completedAt, 0);
    EXPECT_EQ(state->progress(), 1.0f);
    EXPECT_FLOAT_EQ(before.front(), 0.6f);
    // With both loads done the range would end at 1.0, but 0.99 is the most shown until the state
    // is Complete.
    EXPECT_FLOAT_EQ(before.back(), 0.99f);
    for (float p : before) {
        EXPECT_GE(p, 0.6f);
        EXPECT_LE(p, 0.99f);
    }
    EXPECT_FALSE(answer.called);
    // Completion and answer are separate steps: if frame N shows Complete, the callback runs in
    // frame N + 2, and the machine then holds no state.
    app.StepFrames(2);
    EXPECT_TRUE(answer.called);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.frame, completedAt + 2);
    EXPECT_FALSE(machine->trunkState());

    // The finished launch loader is off the drive list but kept, with its loads, until the module goes.
    EXPECT_FALSE(sceneLoader->currentLoader());
    EXPECT_EQ(sceneLoader->launchLoader(), loader);
    EXPECT_FALSE(loader->isDestroyed());
    EXPECT_EQ(ops[0].released + ops[1].released, 0);
    // Destroying the module destroys the launch loader it kept, and the released handles go from 0
    // to 2.
    sceneLoader->ZDestroy();
    EXPECT_TRUE(loader->isDestroyed());
    EXPECT_EQ(ops[0].released + ops[1].released, 2);
}

TEST_F(LoadingStateTest, ALoadThatCannotRunOrLacksWhatItMustHaveAnswersFalseAndIsLeft) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<ZMultBatchLoader>()> loader;
        const char* error;    // empty: none
        const char* failure;  // why the state says it broke off
    };
    const Row rows[] = {
        {"the loader reports the load failed", [] { return Make<FailingLoader>(); }, "",
         "it lacks what it must have"},
        {"the loader was entered before",
         [] {
             // Entering the loader by hand puts it into Loading, from which the state cannot start
             // it; the reason appears both in the log and in failure().
             auto loader = Make<ZLaunchLoader>();
             loader->Enter();
             return loader;
         },
         "进入 Zanvo::ZLaunchLoader 失败…… (the loader cannot start from its state Loading)",
         "the loader cannot start from its state Loading"},
        {"no loader", [] { return nullptr; }, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app.Logs().Clear();
        Answer answer;
        auto state = Loading(row.loader(), answer);
        Z::GameMachine()->Enter(state);
        app.StepFrames(6);
        EXPECT_TRUE(answer.called);
        EXPECT_FALSE(answer.ok);
        EXPECT_FALSE(Z::GameMachine()->trunkState()) << "the machine is free for the next state";
        // Looks at the first character: a row with an empty error skips this check, so it does not
        // prove that nothing was logged.
        if (*row.error) {
            EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, row.error));
        }
        // For the missing loader this is the empty string: the state answers false without a
        // reason.
        EXPECT_EQ(state->failure(), row.failure);
    }
}

TEST_F(LoadingStateTest, OnlyASceneLoaderEntersTheSceneItLoaded) {
    struct Row {
        const char* name;
        bool sceneLoader;
    };
    for (const Row& row : {Row{"a scene loader", true}, Row{"another loader", false}}) {
        SCOPED_TRACE(row.name);
        app.Logs().Clear();
        // Neither loader has batches, so both complete and only their type differs. The casts give
        // both branches of the conditional one common type.
        auto loader = row.sceneLoader ? std::shared_ptr<ZMultBatchLoader>(Make<ZSceneLoader>())
                                      : std::shared_ptr<ZMultBatchLoader>(Make<ZMultBatchLoader>());
        auto scene = Make<CountedScene>();
        std::shared_ptr<ZScene> entered;
        // The hook refers to this round's entered; the next round installs its own before it
        // enters a state.
        Z::SceneMudule()->onEnterScene = [&](const std::shared_ptr<ZScene>& s) { entered = s; };
        Answer answer;
        Z::GameMachine()->Enter(Loading(loader, answer, scene));
        app.StepFrames(8);
        EXPECT_TRUE(answer.ok) << "the load itself completed";
        EXPECT_EQ(scene->starts, row.sceneLoader ? 1 : 0);
        EXPECT_EQ(entered, row.sceneLoader ? scene : nullptr);
        EXPECT_EQ(Z::SceneMudule()->currentScene(), row.sceneLoader ? scene : nullptr);
        // Comparing the two booleans checks both directions: the error must be there for the other
        // loader and absent for the scene loader.
        EXPECT_EQ(app.Logs().Contains(LogLevel::Error, "只有使用ZSceneLoader加载的资源才可以进入ZScene……"),
                  !row.sceneLoader);
        // Without leaving, the first row's scene would still be current when the second row
        // expects none.
        Z::SceneMudule()->LeaveCurrent();
    }
}
