/*
 * Stores local placement and derives the world matrix on demand. Setters call MarkDirty, which
 * flags the whole subtree; the next LocalToWorld rebuilds the matrix from the parent's and caches
 * it. Rotation and LossyScale are not cached and walk up the parents on each call.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {
uint64_t gChangeStamp = 1;
uint64_t gHierarchyStamp = 1;
}  // namespace

uint64_t Transform::ChangeStamp() {
    return gChangeStamp;
}

uint64_t Transform::HierarchyStamp() {
    return gHierarchyStamp;
}

void Transform::BumpHierarchyStamp() {
    ++gHierarchyStamp;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Transform* Transform::ParentRaw() const {
    auto go = gameObject_.lock();
    if (!go) return nullptr;
    auto parent = go->parent_.lock();
    return parent ? parent->transform_.get() : nullptr;
}

Ref<Transform> Transform::Parent() const {
    auto go = gameObject_.lock();
    auto parent = go ? go->parent_.lock() : nullptr;
    return parent ? Ref<Transform>(parent->transform_) : Ref<Transform>();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        const Transform* parent = ParentRaw();
        // The parent stands on the left, so it applies last: local x 3 under an unrotated parent
        // at x 10 with scale 2 lands at 16. SetPosition inverts this, turning 16 back into 3.
        world_ = parent ? parent->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Matrix4x4 Transform::WorldToLocal() const {
    Matrix4x4 inv;
    LocalToWorld().InverseAffine(inv);
    return inv;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = ParentRaw();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentRaw();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = ParentRaw();
    // World rotation is parent times local, so the parent's inverse must multiply from the left.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentRaw();
    // Multiplies axis by axis and ignores rotations in between, so it is approximate under
    // rotated, unevenly scaled parents.
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::MarkDirty() {
    ++gChangeStamp;
    dirty_ = true;
    ++version_;
    OnChanged();
    auto go = gameObject_.lock();
    if (!go) return;
    // Descends even into children that are already dirty, since their versions and OnChanged must
    // follow each change.
    for (auto& child : go->children_)
        child->transform_->MarkDirty();
}

}  // namespace engine
