/*
 * Builds a shader program from two sources and sends values to its uniforms. The constructor
 * compiles both stages, then links them; a failure at either step is logged and leaves mProgram at
 * 0. Each setter goes through Location, which asks the driver once per name and keeps the answer.
 * Setters write to the program in use, so Use must come before them.
 */
#include "app/GlShader.h"

#include "platform/util/DebugLog.h"

namespace app {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const std::string& defines, const char* source) {
    GLuint shader = glCreateShader(stage);
    // GLSL wants the version line before any other code, so it leads and the defines follow it;
    // the null lengths below mean that each part ends at its null character.
    const char* parts[] = {GLSL_VERSION_LINE, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    platform::DebugLog::Log("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                            ") does not compile; it will draw nothing: " + message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::GlShader(const char* name, const char* vertexSource, const char* fragmentSource,
                   const std::string& defines)
    : mName(name) {
    GLuint vs = Compile(mName, GL_VERTEX_SHADER, defines, vertexSource);
    GLuint fs = Compile(mName, GL_FRAGMENT_SHADER, defines, fragmentSource);
    if (vs && fs) {
        mProgram = glCreateProgram();
        glAttachShader(mProgram, vs);
        glAttachShader(mProgram, fs);
        glLinkProgram(mProgram);
        GLint ok = GL_FALSE;
        glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char message[1024] = {};
            glGetProgramInfoLog(mProgram, sizeof message, nullptr, message);
            platform::DebugLog::Log("Shader '" + mName + "' does not link; it will draw nothing: " + message);
            glDeleteProgram(mProgram);
            mProgram = 0;
        }
    }
    // While attached to a program a shader is only marked for deletion, and goes when the program
    // does. This also frees the one stage that compiled when the other did not.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlShader::~GlShader() {
    if (mProgram) glDeleteProgram(mProgram);
}

GLint GlShader::Location(const char* name) {
    auto it = mLocations.find(name);
    if (it != mLocations.end()) return it->second;
    // A failed look-up is kept as -1 too; OpenGL ignores a glUniform call on location -1.
    const GLint location = mProgram ? glGetUniformLocation(mProgram, name) : -1;
    mLocations.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, const platform::Matrix4x4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m.data());
}

void GlShader::SetMatrix3(const char* name, const platform::Matrix4x4& m) {
    // The first index runs fastest, so each group of three is one column, the order GL_FALSE asks
    // for below.
    const float n[9] = {m.At(0, 0), m.At(1, 0), m.At(2, 0), m.At(0, 1), m.At(1, 1),
                        m.At(2, 1), m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, n);
}

void GlShader::Set(const char* name, const platform::Vector3& v) {
    glUniform3f(Location(name), v.x, v.y, v.z);
}

void GlShader::Set(const char* name, const platform::Color& c) {
    glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}

void GlShader::Set(const char* name, float f) {
    glUniform1f(Location(name), f);
}

void GlShader::Set(const char* name, int i) {
    glUniform1i(Location(name), i);
}

}  // namespace app
