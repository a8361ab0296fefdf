#include "render/SpriteBatch.h"

namespace app {

namespace {
constexpr int FLOATS_PER_VERTEX = 12;
}

SpriteBatch::SpriteBatch() {
    glGenVertexArrays(1, &mVertexArray);
    glGenBuffers(1, &mBuffer);
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    glDeleteBuffers(1, &mBuffer);
    glDeleteVertexArrays(1, &mVertexArray);
}

void SpriteBatch::Vertex(const platform::Vector3& p, const platform::Vector3& n, const platform::Vector2& uv,
                         const platform::Color& c) {
    mVertices.insert(mVertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

void SpriteBatch::Quad(const platform::Vector3& centre, const platform::Vector3& right,
                       const platform::Vector3& up, const platform::Vector3& normal,
                       const platform::Color& color) {
    const platform::Vector3 a = centre - right - up, b = centre + right - up;
    const platform::Vector3 c = centre + right + up, d = centre - right + up;
    Vertex(a, normal, {0, 0}, color);
    Vertex(b, normal, {1, 0}, color);
    Vertex(c, normal, {1, 1}, color);
    Vertex(a, normal, {0, 0}, color);
    Vertex(c, normal, {1, 1}, color);
    Vertex(d, normal, {0, 1}, color);
}

void SpriteBatch::Draw() {
    if (mVertices.empty()) return;
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // Fresh storage for every batch: writing into the storage an earlier draw of this frame still
    // reads would make the driver finish that drawing first (a software renderer stops the frame
    // to do it), while new storage lets the old go when the drawing is done with it.
    const std::size_t bytes = mVertices.size() * sizeof(float);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), mVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVertices.size() / FLOATS_PER_VERTEX));
    glBindVertexArray(0);
}

}  // namespace app
