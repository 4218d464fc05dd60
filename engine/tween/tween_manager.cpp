/*
 * Keeps the list of running tweens and steps it once per frame from an app system, dropping the
 * killed ones afterwards. A tween inside a sequence is left to that sequence and leaves the list
 * too. Killing by target walks the list and goes down into sequences.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/sequence.h"

namespace engine {

TweenManager::TweenManager(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Tweens, [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    // Returns 0.0 while a tween outside any sequence plays; paused or completed ones alone give
    // kNoFrame.
    frameSource_ = app_.AddFrameSource([this] {
        bool playing = std::any_of(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
            return !t->inSequence_ && t->IsPlaying();
        });
        return playing ? 0.0 : App::kNoFrame;
    });
}

TweenManager::~TweenManager() {
    // Both registered lambdas hold this, so they must go before the members do.
    app_.RemoveSystem(system_);
    app_.RemoveFrameSource(frameSource_);
    KillAll();
}

TweenManager* TweenManager::Current() {
    App* app = App::Current();
    return app ? &app->Service<TweenManager>() : nullptr;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float delta, float unscaledDelta) {
    size_t count = tweens_.size();  // those added meanwhile start next frame
    // Goes by index because a callback may Add a tween, and the growing vector would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();  // kept alive by the list until the compaction below
        if (t->killed_ || t->inSequence_) continue;
        t->Step(t->ignoreTimeScale_ ? unscaledDelta : delta);
    }
    // Completed tweens with auto-kill off stay listed, so a Restart plays them again without
    // another Add.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->inSequence_; });
}

int TweenManager::KillIn(Tween& tween, int targetId, bool complete) {
    if (tween.killed_) return 0;
    // A match counts as one and ends the descent; otherwise a sequence adds up the matches among
    // its children, nested sequences included.
    if (tween.targetId_ == targetId) {
        tween.Kill(complete);
        return 1;
    }
    int killed = 0;
    if (auto* s = dynamic_cast<Sequence*>(&tween))
        for (size_t i = 0; i < s->children_.size(); ++i)
            killed += KillIn(*s->children_[i].tween, targetId, complete);
    return killed;
}

int TweenManager::KillTarget(int targetId, bool complete) {
    // Tweens without a target carry id 0, and matching it would kill them all.
    if (targetId == 0) return 0;
    int killed = 0;
    size_t count = tweens_.size();  // tweens a completion starts meanwhile are not killed
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive while a completion callback changes the list.
        auto t = tweens_[i];
        if (!t->inSequence_) killed += KillIn(*t, targetId, complete);
    }
    return killed;
}

void TweenManager::KillAll() {
    // Handles held elsewhere must see the tween as killed; no completion runs.
    for (auto& t : tweens_)
        t->killed_ = true;
    tweens_.clear();
}

int TweenManager::EndingCount() const {
    int n = 0;
    for (const auto& t : tweens_)
        if (t && t->Loops() != -1) ++n;
    return n;
}

}  // namespace engine
