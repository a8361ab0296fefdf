/*
 * Creates child objects in the parent's own scene: Empty makes and places the object, and Shape
 * calls it and adds a renderer.
 */
#include "content/ClubShapes.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

platform::GameObject& ClubShapes::Shape(platform::Transform& parent, const std::string& name,
                                        std::shared_ptr<platform::Mesh> mesh, const platform::Color& colour,
                                        const platform::Vector3& at, bool unlit) {
    platform::GameObject& object = Empty(parent, name, at);
    // Each call makes a new material, so recolouring one shape leaves the others alone, while the
    // mesh may be one the caller shares.
    auto material = std::make_shared<platform::Material>(name, colour);
    if (unlit) material->SetFloat(platform::Material::UNLIT, 1);
    object.AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

platform::GameObject& ClubShapes::Empty(platform::Transform& parent, const std::string& name,
                                        const platform::Vector3& at) {
    platform::GameObject& object = parent.GetGameObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}
