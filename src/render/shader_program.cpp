/*
 * Turns a pair of GLSL sources into a linked GL program. Load compiles the vertex stage, then the
 * fragment stage, then links; a failure at any point is logged and leaves the object unloaded, so
 * after Load the handle is nonzero only if the link succeeded.
 */
#include "render/shader_program.h"

#include <string>

#include "engine/log.h"

namespace tt::render {

namespace {
// Returns 0 on failure with the shader object already deleted, so the caller owns only a nonzero
// result.
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null; a length of 0 still gets a one-byte
    // buffer, which prints as empty.
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error("shader '{}': {} stage does not compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
    glDeleteShader(shader);
    return 0;
}
}  // namespace

bool ShaderProgram::Load(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    Unload();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live on until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    Log::Error("shader '{}' does not link: {}", name, log.c_str());
    Unload();
    return false;
}

void ShaderProgram::Unload() {
    if (program) glDeleteProgram(program);
    // A zeroed handle lets Unload run again, as Load and the destructor do, without deleting
    // twice.
    program = 0;
}

}  // namespace tt::render
