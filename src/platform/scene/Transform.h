#pragma once
// Placement of a scene object and its place in the hierarchy.
//
// Every GameObject owns exactly one Transform (it is not a component in the list). Children are
// not owned by the transform: the Scene owns all objects. World values are computed through the
// parent chain and cached; any local change marks the subtree's caches stale.
// Rotation is a quaternion; Euler helpers use degrees (see Quaternion for the axis order).
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : mGameObject(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *mGameObject; }

    // --- local placement
    const Vector3& LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    const Vector3& LocalScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& s);

    // --- world placement
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    // Scale in world space, ignoring skew from rotated non-uniform parents.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Rotation().Inverse() * d; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    // Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    // --- hierarchy
    Transform* Parent() const { return mParent; }
    // Re-parents (nullptr = scene root). With worldPositionStays the world pose is kept;
    // otherwise the local values are kept and the world pose follows the new parent.
    // Refuses (and logs) a parent that would make a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return mChildren; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by name, or a path "a/b/c" below this transform; nullptr if absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Counts every change of this transform's world pose (own or inherited); renderers and
    // physics compare it to skip work.
    unsigned Version() const;
    // From now on a change of this transform's world pose also counts in the scene's
    // WatchedPlacementChanges (physics watches its colliders and bodies so).
    void WatchPlacement() { mPlacementWatched = true; }

private:
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject* mGameObject;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vector3 mLocalPosition{};
    Quaternion mLocalRotation{};
    Vector3 mLocalScale{1, 1, 1};

    mutable bool mWorldDirty = true;
    mutable Matrix4x4 mLocalToWorld;
    mutable Quaternion mWorldRotation;
    mutable Vector3 mLossyScale{1, 1, 1};
    mutable unsigned mVersion = 0;
    bool mPlacementWatched = false;
    bool mMovedQueued = false;  // in the scene's list of moved watched transforms
};

}  // namespace platform
