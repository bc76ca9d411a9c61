// ShaderProgram: one linked GLSL ES 3.00 program and its uniform locations.
// Owned by the renderer that draws with it; Load/Unload while its GL context
// is current (start-up and shutdown), Use and the setters during a draw.
#pragma once
#include <string_view>

#include "engine/math.h"
#include "render/gl.h"

namespace tt::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() { Unload(); }
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; logs the GL info log and returns false on failure.
    bool Load(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Unload();
    bool IsLoaded() const { return program != 0; }

    void Use() const { glUseProgram(program); }
    // -1 when the uniform does not exist (or was optimised away).
    GLint Location(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }

    static void Set(GLint loc, float v) { glUniform1f(loc, v); }
    static void Set(GLint loc, int v) { glUniform1i(loc, v); }
    static void Set(GLint loc, const Vec2& v) { glUniform2f(loc, v.x, v.y); }
    static void Set(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
    static void Set(GLint loc, const Vec4& v) { glUniform4f(loc, v.x, v.y, v.z, v.w); }
    static void Set(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]); }

private:
    GLuint program = 0;
};

}  // namespace tt::render
