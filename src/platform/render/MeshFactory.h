#pragma once
// Procedural meshes: the game has no model files, so every shape is built here.
//
// Every mesh is centred on its own origin, with outward unit normals, clockwise-front triangles
// (see Mesh) and texture coordinates that read the right way round from outside. Sizes follow
// the usual primitives: a unit box, a sphere of radius 0.5, a capsule and a cylinder 2 high.
// Segment counts below the minimum a shape needs are raised to it.
// Each call returns a new mesh the caller may share and change.
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
    // A box whose edges and corners are rounded with the given radius (clamped to half the
    // smallest side; 0 gives a plain box); `segments` steps per rounded edge.
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& size = Vector3::One(), float radius = 0.1f,
                                            int segments = 4);
    // A flat rectangle in the xz plane facing +y, split into subdivisions × subdivisions quads.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // A rectangle in the xy plane facing -z, towards a camera that looks along +z.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y; `height` is the full length including both caps (at least 2 × radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int capRings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Base at y = -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Ring around the y axis: `radius` to the tube's centre, `tube` the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.2f, int segments = 32,
                                       int sides = 16);
};

}  // namespace platform
