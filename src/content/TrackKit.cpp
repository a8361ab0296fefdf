/*
 * Makes the small scene objects that track elements are built from, and keeps one mesh per shape
 * and size and one material per colour for its own lifetime. The shape methods look up their mesh
 * in mMeshes, build it on a miss, and pass it to Shape, which creates the object and its renderer.
 * Paint and Glow work the same way on mPaints, and callers pass the result back in as a shape's
 * paint. Trigger and Effect use none of this state; they add a component to an object that already
 * exists.
 */
#include "content/TrackKit.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Transform;
using platform::Vector3;

GameObject& TrackKit::Group(const std::string& name, Transform& parent) {
    return mScene.CreateObject(name, &parent);
}

GameObject& TrackKit::Group(const std::string& name, Transform& parent, const LevelAnchor& at) {
    GameObject& object = Group(name, parent);
    Place(object.GetTransform(), at);
    return object;
}

// Both values are local, so an anchor is read relative to the parent. Scale is left as it is.
void TrackKit::Place(Transform& transform, const LevelAnchor& at) {
    transform.SetLocalPosition(at.Position);
    transform.SetLocalEulerAngles(at.Rotation);
}

// Sets a position but no rotation; callers that need a tilted shape turn the returned object. The
// mesh comes by value, so moving it into the renderer leaves the cached pointer intact.
GameObject& TrackKit::Shape(const std::string& name, Transform& parent, std::shared_ptr<platform::Mesh> mesh,
                            const Vector3& at, const std::shared_ptr<Material>& paint) {
    GameObject& object = mScene.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& renderer = object.AddComponent<platform::MeshRenderer>(std::move(mesh));
    renderer.SetSharedMaterial(paint);
    renderer.ShadowCasting = false;
    return object;
}

GameObject& TrackKit::Box(const std::string& name, Transform& parent, const Vector3& size, const Vector3& at,
                          const std::shared_ptr<Material>& paint) {
    // The leading number is the shape kind, which keeps a box and a cylinder with equal numbers
    // apart. A new key yields a null pointer, which the next line fills. Sizes are compared as
    // exact floats, so two nearly equal sizes make two meshes.
    auto& mesh = mMeshes[{0, size.x, size.y, size.z}];
    if (!mesh) mesh = platform::MeshFactory::Box(size);
    return Shape(name, parent, mesh, at, paint);
}

GameObject& TrackKit::Cylinder(const std::string& name, Transform& parent, float radius, float height,
                               const Vector3& at, const std::shared_ptr<Material>& paint) {
    auto& mesh = mMeshes[{1, radius, height, 0}];
    if (!mesh) mesh = platform::MeshFactory::Cylinder(radius, height, 20);
    return Shape(name, parent, mesh, at, paint);
}

GameObject& TrackKit::Sphere(const std::string& name, Transform& parent, float radius, const Vector3& at,
                             const std::shared_ptr<Material>& paint) {
    auto& mesh = mMeshes[{2, radius, 0, 0}];
    if (!mesh) mesh = platform::MeshFactory::Sphere(radius, 16, 10);
    return Shape(name, parent, mesh, at, paint);
}

GameObject& TrackKit::Ring(const std::string& name, Transform& parent, float radius, float tube, const Vector3& at,
                           const std::shared_ptr<Material>& paint) {
    auto& mesh = mMeshes[{3, radius, tube, 0}];
    if (!mesh) mesh = platform::MeshFactory::Torus(radius, tube, 24, 4);
    return Shape(name, parent, mesh, at, paint);
}

// The first flag keeps lit and unlit materials of one colour apart. The material is shared, so
// changing it changes the other shapes painted with it.
std::shared_ptr<Material> TrackKit::Paint(const Color& color) {
    auto& paint = mPaints[{false, color.r, color.g, color.b, color.a}];
    if (!paint) paint = std::make_shared<Material>("TrackPaint", color);
    return paint;
}

std::shared_ptr<Material> TrackKit::Glow(const Color& color) {
    auto& paint = mPaints[{true, color.r, color.g, color.b, color.a}];
    if (!paint) {
        paint = std::make_shared<Material>("TrackGlow", color);
        paint->SetFloat(Material::UNLIT, 1.0f);
    }
    return paint;
}

platform::BoxCollider& TrackKit::Trigger(GameObject& object, const Vector3& size, const Vector3& center) {
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    box.SetCenter(center);
    return box;
}

// A looping effect starts by itself and emits 14 particles a second; at 0.6 s each, about 8 are
// alive at once. A one-shot effect emits nothing until it is played, then throws 12 in a burst.
// The cap of 24 leaves room for two bursts. These are defaults: a caller may change them through
// the returned reference.
platform::ParticleSystem& TrackKit::Effect(GameObject& object, const Color& color, bool looping) {
    auto& effect = object.AddComponent<platform::ParticleSystem>();
    effect.StartColor = color;
    effect.Looping = looping;
    effect.PlayOnAwake = looping;
    effect.Duration = looping ? 1.0f : 0.4f;
    effect.StartLifetime = 0.6f;
    effect.StartSpeed = 2.0f;
    effect.RateOverTime = looping ? 14.0f : 0.0f;
    effect.BurstCount = looping ? 0 : 12;
    effect.MaxParticles = 24;
    effect.Shape = platform::ParticleShape::Cone;
    effect.ConeAngle = 35.0f;
    effect.ShapeRadius = 0.2f;
    effect.GravityModifier = 0.5f;
    effect.StartSizeVariation = 0.3f;
    effect.SetStartSize(0.2f);
    return effect;
}
