/*
 * Runs the program as a row of frames and owns what they share: backend, scene, store, systems,
 * listeners and services. Run calls Init, then Frame until quitRequested_ is set, then Shutdown.
 * Frame takes its delta from the time since the last start, passes through the phases, and lets
 * AwaitNextFrame pace or sleep. How long it sleeps comes from frameDue_, the routines and the
 * frame sources; the time slept is kept in waited_ and goes into the next delta. Callbacks may add
 * or remove systems and listeners while these are being walked, so the loops go by index.
 */
#include "engine/app/app.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <time.h>

#include "engine/app/quit_signals.h"
#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {
namespace {
App* gCurrent = nullptr;
constexpr double kMaxDelta = 0.25;  // a long stall (a debugger, a dragged window) is not one giant step
constexpr int kMaxFixedSteps = 5;
// Frames run after the last frame with work, for what reacts a frame or two late (a state left the frame
// after it completed, a completion seen by the next frame's pass).
constexpr int kSettleFrames = 10;

// Processor time of the calling thread, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
    gCurrent = this;
    Scene::SetActive(&scene_);
    Log::SetFilter(config_.logLevel);
    Time::Reset();
    MainThread::Clear();
    Random::Global().Seed(config_.seed ? *config_.seed : std::random_device{}());
    backend_ = config_.headless ? Backend::CreateHeadless() : Backend::CreateWindow();
    if (config_.headless) {
        // Headless time starts at the system time and is then moved on by Frame, one delta a frame
        // from the second frame on.
        manualClock_ = std::make_shared<ManualClock>(SystemClock().Now());
        Clock::SetCurrent(manualClock_);
    }
    if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir(config_.appName);
}

App::~App() {
    // Returns at once for an app that never opened, so the steps below must stand on their own.
    Shutdown();
    MainThread::SetWaker(nullptr);
    scene_.DestroyAll();
    systems_.clear();
    listeners_.clear();
    MainThread::Clear();
    if (manualClock_) Clock::SetCurrent(nullptr);
    if (Scene::Active() == &scene_) Scene::SetActive(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

App* App::Current() {
    return gCurrent;
}

bool App::Init() {
    if (initialized_) return true;
    if (!backend_->Open(config_)) return false;
    // The waker holds a bare pointer to the backend, so it has to be taken away before backend_
    // dies; Shutdown does so before Close.
    if (!Headless()) MainThread::SetWaker([backend = backend_.get()] { backend->Wake(); });
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    if (ec) Log::Error("The data folder " + config_.dataDir + " cannot be made: " + ec.message());
    store_.Open(std::filesystem::path(config_.dataDir) / "settings.db");
    initialized_ = true;
    if (config_.frames == 0) Quit();
    return true;
}

int App::AddEventListener(std::function<void(const PlatformEvent&)> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void App::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

int App::AddSystem(Phase phase, std::function<void()> system) {
    int id = nextId_++;
    systems_.push_back({id, phase, std::move(system)});
    return id;
}

void App::RemoveSystem(int id) {
    // The entry is only marked, since the system may be the one now running; Frame erases it after
    // the last phase.
    for (auto& s : systems_)
        if (s.id == id) s.removed = true;
}

void App::RequestFrameIn(double seconds) {
    // Written as a negated test so that NaN becomes 0 too. The nearest of several requests wins: 2
    // then 0.5 leaves 0.5.
    if (!(seconds >= 0)) seconds = 0;
    frameDue_ = std::min(frameDue_, seconds);
}

int App::AddFrameSource(std::function<double()> source) {
    int id = nextId_++;
    frameSources_.emplace_back(id, std::move(source));
    return id;
}

void App::RemoveFrameSource(int id) {
    std::erase_if(frameSources_, [id](auto& s) { return s.first == id; });
}

double App::NextFrameDue() {
    double due = frameDue_;
    if (config_.frames >= 0) due = 0;  // a counted run keeps its frames coming
    if (MainThread::Pending() > 0) due = 0;
    due = std::min(due, scene_.Routines().NextDue());
    for (size_t i = 0; i < frameSources_.size() && due > 0; ++i) {
        // Copied, since the source may add or remove sources, which moves or frees the entries of
        // the vector.
        auto source = frameSources_[i].second;
        double next = kNoFrame;
        Guard("frame source", [&] { next = source(); });
        due = std::min(due, next);
    }
    return std::max(due, 0.0);
}

void App::AwaitNextFrame(double frameStart) {
    if (Headless()) {
        backend_->Pace(frameStart, config_.fixedDelta);
        return;
    }
    if (quitRequested_) return;
    if (minimized_) {
        backend_->WaitEvents(kNoFrame);  // not frame time: a paused game does not move on
        return;
    }
    double due = NextFrameDue();
    // Work refills the count of settling frames; without work, up to kSettleFrames more are run at
    // the normal pace before the loop sleeps.
    if (due <= 0)
        settleFrames_ = kSettleFrames;
    else if (settleFrames_ > 0) {
        --settleFrames_;
        due = 0;
    }
    double now = backend_->Now();
    double paced = frameStart + config_.fixedDelta - now;
    if (due <= 0) {
        backend_->Pace(frameStart, config_.fixedDelta);
        return;
    }
    // A timer does not cut the frame short: due in 5 ms with 12 ms of the frame left waits 12 ms.
    // A platform event or the waker may end the wait early, so the time spent is measured.
    backend_->WaitEvents(std::max(due, paced));
    waited_ += backend_->Now() - now;
}

void App::RunPhase(Phase phase) {
    // By index: a system may add systems (run from this phase on) or remove some (skipped from now on).
    for (size_t i = 0; i < systems_.size(); ++i) {
        System& s = systems_[i];
        if (s.phase == phase && !s.removed) Guard("engine system", s.run);
    }
}

void App::SetScreenSize(int width, int height) {
    backend_->SetSize(width, height);
    // Carries the size read back from the backend, not the one asked for.
    injected_.push_back({PlatformEvent::Type::Resized, static_cast<float>(backend_->Width()),
                         static_cast<float>(backend_->Height())});
}

void App::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene_.BroadcastPause(paused);
    // A paused app may never come back: what the store holds is written now.
    if (paused) store_.Save();
}

void App::HandleEvents() {
    using T = PlatformEvent::Type;
    events_.clear();
    backend_->PollEvents(events_);
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    // Emptied before handling, so an event injected by a listener waits for the next frame.
    injected_.clear();
    if (!events_.empty()) RequestFrame();
    if (int signal = QuitSignal(); signal && !quitRequested_) {
        Log::Info("Quitting on signal " + std::to_string(signal));
        Quit();
    }
    for (const auto& e : events_) {
        switch (e.type) {
            case T::Quit:
                Quit();
                break;
            case T::Minimized:
                minimized_ = true;
                SetPaused(true);
                break;
            case T::Restored:
                minimized_ = false;
                // A window restored without focus stays paused until FocusGained.
                if (focused_) SetPaused(false);
                break;
            case T::FocusLost:
                if (focused_) {
                    focused_ = false;
                    scene_.BroadcastFocus(false);
                }
                SetPaused(true);
                break;
            case T::FocusGained:
                if (!focused_) {
                    focused_ = true;
                    scene_.BroadcastFocus(true);
                }
                SetPaused(false);
                break;
            default:
                break;
        }
        if (e.type != T::Minimized && e.type != T::Restored && e.type != T::FocusLost &&
            e.type != T::FocusGained && e.type != T::Quit)
            for (size_t i = 0; i < listeners_.size(); ++i) {
                // A copy, because a listener that removes itself would otherwise destroy the
                // function being run.
                auto listener = listeners_[i].second;
                Guard("input listener", [&] { listener(e); });
            }
    }
}

void App::Frame() {
    if (!initialized_ && !Init()) return;
    double start = backend_->Now();
    const double cpuStart = config_.frameTimes ? ThreadCpuMs() : 0;
    // An idle wait counts whole; a stall beyond it (a debugger, a dragged window) is not one giant step.
    double delta = Headless() || lastFrameStart_ < 0
                       ? config_.fixedDelta
                       : std::clamp(start - lastFrameStart_ - waited_, 0.0, kMaxDelta) + waited_;
    // Two cases of the delta above: 2.016 s since the last start with 2 s waited gives 0.016 + 2;
    // a 3 s stall without waiting gives 0.25.
    lastFrameStart_ = start;
    waited_ = 0;
    // Earlier requests were used up by the wait before this frame; those made from here on shape
    // the next wait.
    frameDue_ = kNoFrame;
    Time::BeginFrame(delta, start);
    if (manualClock_ && framesRun_ > 0) manualClock_->Advance(delta);

    HandleEvents();
    RunPhase(Phase::Events);

    scene_.RunStarts();
    RunPhase(Phase::Starts);

    fixedAccumulator_ += Time::DeltaTime();
    for (int steps = 0; fixedAccumulator_ >= Time::FixedDeltaTime() && steps < kMaxFixedSteps; ++steps) {
        fixedAccumulator_ -= Time::FixedDeltaTime();
        Time::EnterFixedStep(true);
        scene_.RunFixedUpdate();
        RunPhase(Phase::FixedUpdate);
        Time::EnterFixedStep(false);
    }
    // With a fixed step of 0.02 s, a DeltaTime of 0.25 s runs five steps and leaves 0.15 s, which
    // is cut to 0.02 s here. The backlog is dropped, so slow frames cannot pile up more and more
    // steps.
    fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(Time::FixedDeltaTime()));
    scene_.RunUpdate();
    RunPhase(Phase::Update);

    scene_.Routines().StepFrame();
    RunPhase(Phase::Routines);

    if (MainThread::Drain() > 0) RequestFrame();
    RunPhase(Phase::Completions);

    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunPhase(Phase::Particles);

    scene_.RunLateUpdate();
    RunPhase(Phase::LateUpdate);

    RunPhase(Phase::Layout);
    scene_.RunOnGUI();
    RunPhase(Phase::Draw);

    scene_.RunEndOfFrame();
    RunPhase(Phase::EndOfFrame);
    std::erase_if(systems_, [](const System& s) { return s.removed; });

    ++framesRun_;
    if (config_.frameTimes) {
        char line[96];
        std::snprintf(line, sizeof line, "Frame %lld: %.3f ms of processor time",
                      static_cast<long long>(framesRun_), ThreadCpuMs() - cpuStart);
        Log::Info(line);
    }
    if (config_.frames >= 0 && framesRun_ >= config_.frames) Quit();
    AwaitNextFrame(start);
}

int App::Run() {
    if (!Init()) return 1;
    while (!quitRequested_)
        Frame();
    Shutdown();
    return exitCode_;
}

void App::Shutdown() {
    if (shutDown_ || !initialized_) return;
    shutDown_ = true;
    scene_.BroadcastQuit();
    // Saved once after the quit notice and again after the objects are gone, since both may write
    // to the store; the first save stands if destruction is cut short.
    store_.Save();
    scene_.DestroyAll();
    store_.Save();
    // Each service is forgotten once it is gone, so a later destructor that looks one up finds only live
    // ones.
    while (!serviceOrder_.empty()) {
        auto last = std::move(serviceOrder_.back());
        serviceOrder_.pop_back();
        // Kept for comparison alone: the entry leaves the map after last.reset(), so a service can
        // still be looked up while its own destructor runs.
        const void* gone = last.get();
        last.reset();
        std::erase_if(services_, [&](const auto& entry) { return entry.second == gone; });
    }
    services_.clear();
    MainThread::SetWaker(nullptr);
    backend_->Close();
}

}  // namespace engine
