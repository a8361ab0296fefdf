/*
 * Stores each object's placement relative to its parent and derives the world pose only when it is
 * asked for. Setters write local values and call MarkDirty, which flags the subtree and raises the
 * scene's change counters; readers call UpdateWorld, which refreshes the ancestors first.
 * World-space setters convert into the parent's space and go through the local ones. Parent links
 * and the scene's root list change together in SetParent, so an object is listed in exactly one of
 * them.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"

namespace platform {

// A clean node has only clean ancestors, because UpdateWorld refreshes the parent first; that is
// what lets the early return skip the subtree. Versions and counters therefore rise once per
// change from clean to stale: three setters in a row with no read between them add 1, not 3.
void Transform::MarkDirty() {
    if (mWorldDirty) return;  // a stale node's whole subtree is already stale
    mWorldDirty = true;
    ++mVersion;
    Scene& scene = mGameObject->GetScene();
    ++scene.mPlacementChanges;
    if (mPlacementWatched) {
        ++scene.mWatchedPlacementChanges;
        // The flag keeps a transform in the list once, however often it moves, until
        // TakeMovedWatched resets it.
        if (!mMovedQueued) scene.mMovedWatched.push_back(this);
        mMovedQueued = true;
    }
    for (Transform* child : mChildren) child->MarkDirty();
}

Transform::~Transform() {
    if (mMovedQueued) std::erase(mGameObject->GetScene().mMovedWatched, this);
}

void Transform::UpdateWorld() const {
    if (!mWorldDirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    if (mParent) {
        mParent->UpdateWorld();
        // Parent on the left: a point goes from local to parent space, then to world.
        mLocalToWorld = mParent->mLocalToWorld * local;
        // Normalizing at each level keeps rounding errors from building up down a deep chain.
        mWorldRotation = (mParent->mWorldRotation * mLocalRotation).Normalized();
        // A plain product per axis, so parent (2, 1, 1) and local (3, 1, 1) give (6, 1, 1). Skew
        // from rotated, unevenly scaled parents shows only in the matrix.
        mLossyScale = Vector3::Scale(mParent->mLossyScale, mLocalScale);
    } else {
        mLocalToWorld = local;
        mWorldRotation = mLocalRotation;
        mLossyScale = mLocalScale;
    }
    mWorldDirty = false;
}

unsigned Transform::Version() const {
    return mVersion;
}

void Transform::SetLocalPosition(const Vector3& p) {
    mLocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    mLocalRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    mLocalScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return mLocalToWorld;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    // The last column of the matrix holds the translation.
    return {mLocalToWorld.At(0, 3), mLocalToWorld.At(1, 3), mLocalToWorld.At(2, 3)};
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return mWorldRotation;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return mLossyScale;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes scale as well as rotation and offset: for an unrotated root at x = 10 with scale 2,
    // world x = 14 becomes (14 - 10) / 2 = 2. The inverse is computed anew on each call.
    return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(world);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local: under a parent turned 90 degrees about Y, a world turn
    // of 120 about Y is stored as 30.
    SetLocalRotation(mParent ? mParent->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(mLocalRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return *t;
}

// Only unlinks. The caller must then link the transform elsewhere or free it, as SetParent and
// FreeSubtree do.
void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    // A cycle would make Root and the recursion in UpdateWorld run without end.
    if (parent && parent->IsChildOf(*this)) {
        DebugLog::Log("Refused to parent '" + GetGameObject().Name() + "' under its own descendant '" +
                      parent->GetGameObject().Name() + "'; hierarchy left unchanged");
        return;
    }
    // Activity and world pose are read while the old parent is still linked; afterwards they could
    // no longer be derived.
    const bool wasActive = GetGameObject().ActiveInHierarchy();
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    Scene& scene = GetGameObject().GetScene();
    ++scene.mParentChanges;
    if (mParent)
        DetachFromParent();
    else
        scene.RemoveRoot(GetGameObject());
    mParent = parent;
    if (parent)
        parent->mChildren.push_back(this);
    else
        scene.AddRoot(GetGameObject());
    GetGameObject().OnParentChanged(wasActive);
    mWorldDirty = false;  // force MarkDirty to propagate
    MarkDirty();
    if (worldPositionStays) {
        // Converts the saved pose into the new parent's space: world x = 5 under a plain parent at
        // x = 3 becomes local 2. When worldPositionStays is false, the local values stay and the
        // object moves with its new parent.
        if (parent) {
            mLocalPosition = parent->InverseTransformPoint(worldPos);
            mLocalRotation = (parent->Rotation().Inverse() * worldRot).Normalized();
            const Vector3 ps = parent->LossyScale();
            // World scale 6 under parent scale 2 gives 3. On an axis where the parent's scale is
            // almost zero, the world value is kept instead of dividing.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            mLocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            mLocalPosition = worldPos;
            mLocalRotation = worldRot;
            mLocalScale = worldScale;
        }
        mWorldDirty = false;
        MarkDirty();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return mChildren[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return GetGameObject().GetScene().RootIndexOf(GetGameObject());
    const auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) {
        GetGameObject().GetScene().SetRootIndex(GetGameObject(), index);
        return;
    }
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the largest valid index equals the number of other siblings
    // and means last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Follows names separated by '/', one level of direct children per part, inactive ones included.
// "Body/Arm" looks for Body here, then for Arm inside it. An empty path gives nullptr, and a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->mChildren)
            if (child->GetGameObject().Name() == part) {
                // The first match in sibling order is final: if a later part is missing below it,
                // another child of the same name is not tried.
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace platform
