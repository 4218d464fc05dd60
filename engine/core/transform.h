// Transform: local position, rotation and scale of a scene object, and the world placement they give.
// The hierarchy itself (parent, children, order) lives on GameObject.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other) : Component(other) { CopyListedFields(*this, other); }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vector3 Forward() const { return Rotation() * Vector3{0, 0, 1}; }
    Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
    Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit("localPosition", &Transform::localPosition_, &Transform::SetLocalPosition);
        visit(kCopyOnly, &Transform::localRotation_);  // templates give it as localEulerAngles
        visit("localScale", &Transform::localScale_, &Transform::SetLocalScale);
    }

    Ref<Transform> Parent() const;
    // Bumped whenever this transform's world placement may have changed.
    uint64_t Version() const { return version_; }
    // Bumped by every change of any transform in the process: when it did not move, nothing in the scene
    // moved.
    static uint64_t ChangeStamp();
    // Bumped when any object changes its parent, its place among its siblings or its layer.
    static uint64_t HierarchyStamp();

protected:
    friend class GameObject;
    friend class Scene;
    // Called when the local values or an ancestor changed; derived transforms refresh their caches.
    virtual void OnChanged() {}
    void MarkDirty();
    static void BumpHierarchyStamp();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

private:
    const Transform* ParentRaw() const;
    mutable Matrix4x4 world_;
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace engine
