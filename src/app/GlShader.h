#pragma once
// One linked OpenGL shader program and its uniform look-ups.
//
// Needs a current OpenGL 3.3 context for its whole life (create and destroy it with the context
// current). A program that fails to compile or link logs the driver's message and stays invalid;
// using an invalid program draws nothing.
#include "app/GlApi.h"

#include <string>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace app {

class GlShader {
public:
    // The sources go without a version line (added here); `defines` ("#define X 1\n" lines) go
    // before each of them.
    GlShader(const char* name, const char* vertexSource, const char* fragmentSource,
             const std::string& defines = {});
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    bool IsValid() const { return mProgram != 0; }
    void Use() const { glUseProgram(mProgram); }

    // Uniforms by name; a name the program does not use is ignored.
    void Set(const char* name, const platform::Matrix4x4& m);
    // The upper-left 3 × 3 of `m`, for normal matrices.
    void SetMatrix3(const char* name, const platform::Matrix4x4& m);
    void Set(const char* name, const platform::Vector3& v);
    void Set(const char* name, const platform::Color& c);
    void Set(const char* name, float f);
    void Set(const char* name, int i);

private:
    GLint Location(const char* name);

    std::string mName;
    GLuint mProgram = 0;
    std::unordered_map<std::string, GLint> mLocations;
};

}  // namespace app
