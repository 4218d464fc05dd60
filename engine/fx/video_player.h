// VideoPlayer: the stand-in for video playback. A clip is a run of frames (or one still) shown evenly over
// its duration, with a size in pixels. Time runs unscaled from the step after Play; when it reaches the
// duration the end listeners run (through the exception boundary), then the player stops on its last frame
// or, looping, starts over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/fx/fx_service.h"
#include "engine/render/texture.h"

namespace engine {

struct VideoClip {
    std::string name;
    int width = 0;
    int height = 0;
    float duration = 0;
    std::vector<std::shared_ptr<Texture>> frames;  // may be empty: the clip then has a size and a length only

    // Frames at a rate; the size is the first frame's. Null (logged) without frames or with a bad rate.
    static std::shared_ptr<VideoClip> FromFrames(std::string name,
                                                 std::vector<std::shared_ptr<Texture>> frames,
                                                 float framesPerSecond);
    // One picture shown for the duration. Null (logged) without a picture or with a bad duration.
    static std::shared_ptr<VideoClip> Still(std::string name, std::shared_ptr<Texture> picture,
                                            float duration);
};

class VideoPlayer final : public FxPlayer {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other) : FxPlayer(other) { CopyListedFields(*this, other); }

    const std::shared_ptr<const VideoClip>& Clip() const { return clip_; }
    // Stops the clip that played.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool IsLooping() const { return looping_; }
    void SetLooping(bool on) { looping_ = on; }

    // Plays from where it paused, else from the start. Without a clip, logs and does nothing.
    void Play();
    void Pause();
    // Back to the start, not playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    int FrameIndex() const;
    // While it plays, the seconds until its next frame shows, or until its end.
    double SecondsToChange() const override;
    // The picture to show now; null without frames.
    std::shared_ptr<Texture> CurrentFrame() const;
    int Width() const { return clip_ ? clip_->width : 0; }
    int Height() const { return clip_ ? clip_->height : 0; }

    // The end-of-clip notification. Returns an id for RemoveEndListener.
    int AddEndListener(std::function<void(VideoPlayer&)> listener);
    void RemoveEndListener(int id);

    void OnEnable() override;

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &VideoPlayer::clip_);
        visit("playOnAwake", &VideoPlayer::playOnAwake_, &VideoPlayer::SetPlayOnAwake);
        visit("looping", &VideoPlayer::looping_, &VideoPlayer::SetLooping);
    }

protected:
    void Tick() override;
    bool Animating() const override { return playing_ && clip_; }

private:
    std::shared_ptr<const VideoClip> clip_;
    bool playOnAwake_ = true;
    bool looping_ = false;
    bool playing_ = false;
    bool fresh_ = false;
    double time_ = 0;
    std::vector<std::pair<int, std::function<void(VideoPlayer&)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
