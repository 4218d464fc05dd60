// Camera: an orthographic view of the scene. Base cameras draw in depth order; each base camera carries an
// overlay stack of cameras drawn after it, each later one over the earlier ones.
//
// Coordinates: screen points are pixels with the origin at the bottom-left of the window; viewport points run
// 0..1 over the camera's view; z of a screen or viewport point is the distance along the camera's forward
// axis.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraRenderType { Base, Overlay };

class Camera;

// The overlay cameras of a base camera, drawn first to last after it. Entries whose camera was destroyed are
// dropped as they are met.
class CameraStack {
public:
    int Count() const;
    Ref<Camera> At(int index) const;
    bool Contains(const Ref<Camera>& camera) const { return IndexOf(camera) >= 0; }
    // -1 for a null camera or one not in the stack.
    int IndexOf(const Ref<Camera>& camera) const;
    void InsertFirst(const Ref<Camera>& camera) { Insert(0, camera); }
    // index is clamped to 0..Count(); a camera already in the stack is not added twice.
    void Insert(int index, const Ref<Camera>& camera);
    void Add(const Ref<Camera>& camera) { Insert(Count(), camera); }
    void Remove(const Ref<Camera>& camera);
    void Clear();
    std::vector<Ref<Camera>> Cameras() const;
    // Cameras of a cloned tree become the copy's own.
    void Remap(const CloneMap& map);

private:
    void Prune() const;
    mutable std::vector<Ref<Camera>> cameras_;
};

class Camera : public Behaviour {
public:
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { Set(orthographic_, on); }  // kept for copying; drawing is orthographic
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { Set(orthographicSize_, halfHeight); }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { Set(depth_, depth); }
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { Set(cullingMask_, mask); }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { Set(clearFlags_, flags); }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { Set(background_, c); }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { Set(near_, d); }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { Set(far_, d); }
    CameraRenderType RenderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { Set(renderType_, type); }
    void OnCloned(const CloneMap& map) override { stack_.Remap(map); }

    CameraStack& Stack() { return stack_; }
    const CameraStack& Stack() const { return stack_; }

    // Stored and copied only.
    bool UseOcclusionCulling() const { return occlusionCulling_; }
    void SetUseOcclusionCulling(bool on) { occlusionCulling_ = on; }
    bool AllowHDR() const { return hdr_; }
    void SetAllowHDR(bool on) { hdr_ = on; }
    bool AllowMSAA() const { return msaa_; }
    void SetAllowMSAA(bool on) { msaa_ = on; }
    bool AllowDynamicResolution() const { return dynamicResolution_; }
    void SetAllowDynamicResolution(bool on) { dynamicResolution_ = on; }

    // The screen the camera draws to, in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point, along the camera's forward axis.
    Ray ScreenPointToRay(Vector3 screen) const;
    // Distance of a world point along the forward axis; drawing keeps near <= distance <= far.
    float DistanceAlongView(Vector3 world) const;
    bool LayerVisible(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }

    // Bumped by every setter; with the transform's version it tells the renderer a camera changed.
    uint64_t Version() const { return version_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();

    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_ = Color::FromBytes(49, 77, 121);
    float near_ = 0.3f;
    float far_ = 1000;
    CameraRenderType renderType_ = CameraRenderType::Base;
    CameraStack stack_;
    bool occlusionCulling_ = true, hdr_ = false, msaa_ = false, dynamicResolution_ = false;
    uint64_t version_ = 0;
};

}  // namespace engine
