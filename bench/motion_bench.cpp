// Per-frame cost of motion: 1 000 running tweens and 20 playing animation clips.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/anim/animation_service.h"
#include "engine/app/app.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

// A headless app with its own temporary data folder and a fixed load of motion, built outside the
// timed loops of both benchmarks.
struct MotionScene {
    MotionScene() {
        engine::Log::SetStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::AppConfig config;
        config.headless = true;
        config.dataDir = dir;
        app = std::make_unique<engine::App>(config);
        app->Init();
        using engine::Vector3;
        for (int i = 0; i < 1000; ++i) {
            auto tr = engine::GameObject::Create("card" + std::to_string(i))->GetTransform();
            // Runs from 0 to 96/97 and starts again, spreading targets and durations: i = 49 gives
            // about 0.505, a move lasting about 1.005 s.
            float f = static_cast<float>(i % 97) / 97;
            std::shared_ptr<engine::Tween> t;
            // Of each four objects two move, one scales and one rotates: 500, 250 and 250 in all.
            if (i % 4 < 2)
                t = engine::tween::Move(tr, Vector3{f * 5, 3 - f, 0}, 0.5f + f);
            else if (i % 4 == 2)
                t = engine::tween::Scale(tr, 1.2f + f, 0.5f);
            else
                t = engine::tween::Rotate(tr, Vector3{0, 0, 90 * f}, 0.7f);
            // Endless loops keep all the tweens running however many passes the benchmark makes.
            // Every third one uses OutQuad, 334 in all, and the other 666 use InOutBack.
            t->SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(i % 3 ? engine::Ease::InOutBack : engine::Ease::OutQuad);
        }
        // Parsed once and shared by the 20 objects; it loops, so the players do not run out during
        // the timing.
        auto clip = engine::AnimationClip::Parse(R"({"wrap": "loop", "curves": [
            {"property": "scale.x", "keys": [[0, 1], [0.15, 0], [0.3, 1]]},
            {"property": "scale.y", "keys": [[0, 1], [0.3, 1.1]]},
            {"property": "rotation.z", "interpolation": "smooth", "keys": [[0, 0, 0, 0], [0.3, 10, 0, 0]]},
            {"path": "face", "property": "position.y", "keys": [[0, 0], [0.1, 0.02], [0.3, 0]]},
            {"path": "face", "property": "active", "interpolation": "step", "keys": [[0, 1], [0.29, 0]]}]})",
                                                 "bench_clip");
        for (int i = 0; i < 20; ++i) {
            auto go = engine::GameObject::Create("animated" + std::to_string(i));
            // The clip's curves with the path "face" need a child of that name to act on.
            engine::GameObject::Create("face", go);
            auto anim = go->AddComponent<engine::Animation>();
            anim->AddClip(clip, "card_shake");
            anim->Play("card_shake");
        }
        // One frame runs ahead of the timing, so the work of the first frame stays out of the
        // measured passes.
        app->Frame();
    }
    ~MotionScene() {
        app->Shutdown();
        // Destroyed here by hand, because a member would otherwise outlive this body and still
        // exist when its data folder is removed.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<engine::App> app;
};

// The tweens step and the animation step of one frame.
void MotionStep(benchmark::State& state) {
    MotionScene scene;
    auto& tweens = scene.app->Service<engine::TweenManager>();
    auto& clips = scene.app->Service<engine::AnimationService>();
    for (auto _ : state) {
        // Fixed steps of 1/60 s go straight to the two services, so the rest of the frame is not
        // measured and the real clock does not affect the motion.
        tweens.Update(1.0f / 60, 1.0f / 60);
        clips.Update(1.0f / 60);
    }
    // The counts are read after the loop and show the load still running at its end.
    state.counters["tweens"] = tweens.Count();
    state.counters["players"] = clips.Count();
}
BENCHMARK(MotionStep)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same load (compare with EmptyFrame).
void MotionFrame(benchmark::State& state) {
    MotionScene scene;
    for (auto _ : state)
        scene.app->Frame();
}
BENCHMARK(MotionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
