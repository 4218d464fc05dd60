/*
 * Builds clips from frames and keeps a player's position as seconds in time_, from which the frame
 * to show is computed on demand. Play only sets flags; Tick then moves time_ on, detects the end
 * and calls the listeners. Stopping or changing the clip resets time_ to 0, while pausing keeps
 * it.
 */
#include "engine/fx/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

std::shared_ptr<VideoClip> VideoClip::FromFrames(std::string name,
                                                 std::vector<std::shared_ptr<Texture>> frames,
                                                 float framesPerSecond) {
    bool framesOk = !frames.empty() && std::all_of(frames.begin(), frames.end(), [](auto& f) { return f; });
    if (!framesOk || !std::isfinite(framesPerSecond) || framesPerSecond <= 0) {
        Log::Error("The video clip " + name + " has no frames or no frame rate");
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    clip->width = frames.front()->Width();
    clip->height = frames.front()->Height();
    clip->duration = static_cast<float>(frames.size()) / framesPerSecond;
    clip->frames = std::move(frames);
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::Still(std::string name, std::shared_ptr<Texture> picture,
                                            float duration) {
    if (!picture || !std::isfinite(duration) || duration < 0) {
        Log::Error("The video clip " + name + " has no picture or no duration");
        return nullptr;
    }
    // One frame at a rate of 1/duration yields that duration again: 4 seconds becomes 0.25 frames
    // per second. The floor avoids dividing by zero.
    return FromFrames(std::move(name), {std::move(picture)}, 1 / std::max(duration, 1e-6f));
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::Play() {
    if (!clip_) {
        Log::Warning("Video player on " + (GetGameObject() ? GetGameObject()->Path() : std::string("?")) +
                     " has no clip to play");
        return;
    }
    if (playing_) return;
    playing_ = true;
    // The first Tick after this leaves time_ as it is, so time from before the start isn't
    // counted.
    fresh_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

int VideoPlayer::FrameIndex() const {
    if (!clip_ || clip_->frames.empty() || clip_->duration <= 0) return 0;
    int n = static_cast<int>(clip_->frames.size());
    // With 4 frames over 2 seconds, 0.5 gives 1, and the end gives 4, clamped to 3. The 1e-4
    // absorbs rounding just below a frame boundary.
    return std::clamp(static_cast<int>(time_ / clip_->duration * n + 1e-4), 0, n - 1);
}

std::shared_ptr<Texture> VideoPlayer::CurrentFrame() const {
    return clip_ && !clip_->frames.empty() ? clip_->frames[FrameIndex()] : nullptr;
}

double VideoPlayer::SecondsToChange() const {
    if (!clip_ || fresh_ || clip_->duration <= 0) return 0;
    double n = std::max<size_t>(clip_->frames.size(), 1);
    // With 4 frames over 2 seconds, at 0.6 frame 1 ends at 1.0, so 0.4 remains.
    return std::max(0.0, (FrameIndex() + 1) * clip_->duration / n - time_);
}

int VideoPlayer::AddEndListener(std::function<void(VideoPlayer&)> listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void VideoPlayer::RemoveEndListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void VideoPlayer::OnEnable() {
    if (playOnAwake_ && clip_ && !playing_) Play();
}

void VideoPlayer::Tick() {
    if (!playing_ || !clip_) return;
    if (fresh_)
        fresh_ = false;
    else
        time_ += engine::Time::UnscaledDeltaTime();
    if (time_ < clip_->duration - 1e-5) return;
    if (looping_) {
        // The overshoot carries over: 2.1 in a 2 second clip restarts at 0.1. A time accepted just
        // short of the end gives a negative remainder, hence the floor at 0.
        time_ = std::max(0.0, std::fmod(time_ - clip_->duration, static_cast<double>(clip_->duration)));
    } else {
        time_ = clip_->duration;
        playing_ = false;
    }
    auto self = std::static_pointer_cast<VideoPlayer>(shared_from_this());  // a listener may destroy it
    // Listeners may add or remove entries while the loop runs over this copy; one removed
    // meanwhile is still called this round.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        if (listener) Guard("video end listener", [&] { listener(*self); });
}

}  // namespace engine
