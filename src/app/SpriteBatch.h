#pragma once
// Triangles built on the CPU every frame and drawn in one call: particle sprites and cubes, and
// blob shadows. Vertex: position, normal, uv, colour (locations 0..3 of the sprite shader).
// Needs the OpenGL context current for its whole life.
#include "app/GlApi.h"

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace app {

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Clear() { mVertices.clear(); }
    bool Empty() const { return mVertices.empty(); }
    void Vertex(const platform::Vector3& p, const platform::Vector3& n, const platform::Vector2& uv,
                const platform::Color& c);
    // A flat four-cornered piece: centre ± right ± up, uv 0..1 across it (two triangles).
    void Quad(const platform::Vector3& centre, const platform::Vector3& right, const platform::Vector3& up,
              const platform::Vector3& normal, const platform::Color& color);
    // Sends the triangles (in new buffer storage each time) and draws them with the program in
    // use; keeps them (call Clear).
    void Draw();

private:
    std::vector<float> mVertices;
    GLuint mVertexArray = 0;
    GLuint mBuffer = 0;
};

}  // namespace app
