// ZLaunchVideo: the splash video under the launch manager. Its clip is a run of pictures (or one still) from
// the content, spread evenly over the clip's length and shown on a surface: a 10 x 10 unit square in the
// player object's x-z plane, which the player's scale fits to the clip and its camera to the screen. Each
// picture is decoded when it is first shown and let go when the next one is. At the end of the clip, or at
// a click, it is complete and its scene object goes, and the launch manager creates the entry object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/core/component.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Texture;
class VideoPlayer;
struct Sprite;
}  // namespace engine

namespace Zanvo {

class ZLaunchVideo : public engine::Behaviour {
public:
    // The surface's side at scale 1, in world units.
    static constexpr float kSurfaceSide = 10;

    ZLaunchVideo() = default;
    ZLaunchVideo(const ZLaunchVideo& other);

    bool isVedioComplete() const { return _isVedioComplete; }
    const engine::Ref<engine::VideoPlayer>& videoPlayer() const { return _videoPlayer; }

    // Builds the clip: its size from the first picture, its length from the scene.
    void Awake() override;
    // Fits the player and the camera to the clip and the screen, then plays.
    void Start() override;
    // Shows the current picture; a click ends the splash.
    void Update() override;
    void OnDestroy() override;

    ENGINE_FIELDS(_camera, _videoPlayer, _surface, _clipFrames, _clipSeconds)

protected:
    bool _isVedioComplete = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    // Set by the scene: the surface, the pictures' addresses and the clip's length in seconds.
    engine::Ref<engine::SpriteRenderer> _surface;
    std::vector<std::string> _clipFrames;
    float _clipSeconds = 0;

private:
    void Finish();
    // The picture of the frame, decoded now when it was not; the frames before it are let go.
    std::shared_ptr<engine::Sprite> FrameSprite(size_t index);

    std::vector<engine::AssetHandle<engine::Texture>> frameHandles_;
    std::vector<std::shared_ptr<engine::Sprite>> frameSprites_;
    int endListener_ = 0;
};

}  // namespace Zanvo
