/*
 * Converts points between world, viewport and screen space for an orthographic view, and edits the
 * overlay stack of a camera. World and screen conversions both pass through viewport space, so the
 * view's size enters in one pair of inverse methods. Changes to a camera's settings or stack call
 * RenderSystem::Invalidate. Stack lookups prune dead entries first, so an index holds only until
 * the next camera dies.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

void CameraStack::Prune() const {
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
}

int CameraStack::Count() const {
    Prune();
    return static_cast<int>(cameras_.size());
}

Ref<Camera> CameraStack::At(int index) const {
    Prune();
    return index >= 0 && index < static_cast<int>(cameras_.size()) ? cameras_[index] : Ref<Camera>();
}

int CameraStack::IndexOf(const Ref<Camera>& camera) const {
    if (!camera) return -1;
    Prune();
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (cameras_[i] == camera) return static_cast<int>(i);
    return -1;
}

void CameraStack::Insert(int index, const Ref<Camera>& camera) {
    if (!camera || Contains(camera)) return;
    // Contains has already pruned the list, so the clamp counts living cameras only.
    index = std::clamp(index, 0, static_cast<int>(cameras_.size()));
    cameras_.insert(cameras_.begin() + index, camera);
    RenderSystem::Invalidate();
}

void CameraStack::Remove(const Ref<Camera>& camera) {
    int i = IndexOf(camera);
    if (i < 0) return;
    cameras_.erase(cameras_.begin() + i);
    RenderSystem::Invalidate();
}

void CameraStack::Remap(const CloneMap& map) {
    for (auto& camera : cameras_)
        map.Remap(camera);
}

void CameraStack::Clear() {
    if (cameras_.empty()) return;
    cameras_.clear();
    RenderSystem::Invalidate();
}

std::vector<Ref<Camera>> CameraStack::Cameras() const {
    Prune();
    return cameras_;
}

void Camera::Changed() {
    // Stack edits do not come through here: they invalidate the renderer but leave version_ as it
    // was.
    ++version_;
    RenderSystem::Invalidate();
}

void Camera::OnEnable() {
    RenderSystem::Register(SelfRef<Camera>());
}

void Camera::OnDisable() {
    RenderSystem::Invalidate();
}

int Camera::PixelWidth() const {
    App* app = App::Current();
    // At least 1, since Aspect and ScreenToViewportPoint divide by these sizes.
    return app ? std::max(1, app->ScreenWidth()) : 1;
}

int Camera::PixelHeight() const {
    App* app = App::Current();
    return app ? std::max(1, app->ScreenHeight()) : 1;
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    auto t = GetTransform();
    // Uses position and rotation alone, so scaling the camera's object does not zoom the view.
    Vector3 local = t ? t->Rotation().Inverse() * (world - t->Position()) : world;
    float halfH = orthographicSize_, halfW = orthographicSize_ * Aspect();
    // With size 5 on a 1600 x 800 screen, halfH is 5 and halfW is 10: local (5, -5) becomes
    // viewport (0.75, 0). z passes through unscaled.
    return {(local.x / halfW + 1) * 0.5f, (local.y / halfH + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = orthographicSize_, halfW = orthographicSize_ * Aspect();
    // Exact reverse of the mapping in WorldToViewportPoint: x 0.75 with halfW 10 gives 5 again.
    Vector3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
    auto t = GetTransform();
    return t ? t->Position() + t->Rotation() * local : local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    auto t = GetTransform();
    Ray ray;
    // The caller's z is replaced by the near distance, so hit distances along this ray count from
    // the near plane, not from the camera.
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    ray.direction = t ? t->Forward().Normalized() : Vector3{0, 0, 1};
    return ray;
}

float Camera::DistanceAlongView(Vector3 world) const {
    auto t = GetTransform();
    // Without a transform the camera counts as sitting at the world origin and looking along +z,
    // as in the conversions above.
    return t ? Vector3::Dot(world - t->Position(), t->Forward()) : world.z;
}

}  // namespace engine
