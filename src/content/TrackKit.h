#pragma once
// The shared meshes and paints of one level's track elements, and the small steps every element
// builder takes: a group object placed at an anchor, a drawn shape, a trigger box, an effect.
// A level has many pieces of the same few shapes, so each mesh and paint is made once per build.
//
// Lives for one LevelContentBuilder::Build call; the objects it makes belong to the scene.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "levels/LevelData.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class BoxCollider;
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Scene;
class Transform;
}  // namespace platform

class TrackKit {
public:
    explicit TrackKit(platform::Scene& scene) : mScene(scene) {}

    platform::Scene& GetScene() { return mScene; }

    // An empty object under `parent`, at the anchor when one is given.
    platform::GameObject& Group(const std::string& name, platform::Transform& parent);
    platform::GameObject& Group(const std::string& name, platform::Transform& parent, const LevelAnchor& at);

    // --- shapes, by kind; `size` is the shape's box, each mesh made once
    platform::GameObject& Box(const std::string& name, platform::Transform& parent,
                              const platform::Vector3& size, const platform::Vector3& at,
                              const std::shared_ptr<platform::Material>& paint);
    platform::GameObject& Cylinder(const std::string& name, platform::Transform& parent, float radius,
                                   float height, const platform::Vector3& at,
                                   const std::shared_ptr<platform::Material>& paint);
    platform::GameObject& Sphere(const std::string& name, platform::Transform& parent, float radius,
                                 const platform::Vector3& at,
                                 const std::shared_ptr<platform::Material>& paint);
    // A ring lying flat (in the x-z plane): ripples on water.
    platform::GameObject& Ring(const std::string& name, platform::Transform& parent, float radius, float tube,
                               const platform::Vector3& at, const std::shared_ptr<platform::Material>& paint);

    // A lit paint, or an unlit one that glows (beams, water sheen).
    std::shared_ptr<platform::Material> Paint(const platform::Color& color);
    std::shared_ptr<platform::Material> Glow(const platform::Color& color);

    // A trigger box on the object (which also gets the element's component).
    static platform::BoxCollider& Trigger(platform::GameObject& object, const platform::Vector3& size,
                                          const platform::Vector3& center);
    // A small effect on a child object: splashes, smoke, sparks.
    static platform::ParticleSystem& Effect(platform::GameObject& object, const platform::Color& color,
                                            bool looping);

    static void Place(platform::Transform& transform, const LevelAnchor& at);

private:
    platform::GameObject& Shape(const std::string& name, platform::Transform& parent,
                                std::shared_ptr<platform::Mesh> mesh, const platform::Vector3& at,
                                const std::shared_ptr<platform::Material>& paint);

    using Key = std::tuple<int, float, float, float>;
    using PaintKey = std::tuple<bool, float, float, float, float>;
    platform::Scene& mScene;
    std::map<Key, std::shared_ptr<platform::Mesh>> mMeshes;
    std::map<PaintKey, std::shared_ptr<platform::Material>> mPaints;
};
