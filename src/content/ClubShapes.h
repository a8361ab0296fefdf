#pragma once
// The one helper the club's builders share: a coloured shape under a parent.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class GameObject;
class Mesh;
class Transform;
}  // namespace platform

struct ClubShapes {
    // A mesh with its own material of `colour` at a local position; `unlit` ignores the light
    // (signs, water, glowing markers).
    static platform::GameObject& Shape(platform::Transform& parent, const std::string& name,
                                       std::shared_ptr<platform::Mesh> mesh, const platform::Color& colour,
                                       const platform::Vector3& at, bool unlit = false);
    // An empty object (a group or an anchor) at a local position.
    static platform::GameObject& Empty(platform::Transform& parent, const std::string& name,
                                       const platform::Vector3& at = {});
};
