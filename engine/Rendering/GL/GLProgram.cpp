/*
 * Shader sources are compiled, linked into one program and reported on by text when a step fails.
 * Build runs Compile for both stages and then links; after a failure no shader or program made by
 * that call is left behind. Use must come before uniform values are set, because glUniform calls
 * act on the program in use.
 */
#include "engine/Rendering/GL/GLProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace Engine::GL {

namespace {
bool Compile(GLenum kind, const char* source, GLuint& shader, std::string& error) {
    shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and may be 0. At least one zeroed char keeps
    // the log a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    shader = 0;
    return false;
}
}  // namespace

GLProgram::~GLProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GLProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = 0, fs = 0;
    // The second compile is skipped when the first fails. Compile zeroes the name of a failed
    // shader, so only a finished vertex shader is left to delete.
    if (!Compile(GL_VERTEX_SHADER, vertexSource, vs, error) || !Compile(GL_FRAGMENT_SHADER, fragmentSource, fs, error)) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + ": " + error;
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here and go away with the program, so this
    // covers both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    error = std::string(name) + ": link: " + log;
    glDeleteProgram(_program);
    _program = 0;
    return false;
}

void GLProgram::Use() const { glUseProgram(_program); }

// A missing name is cached as -1 too, so it is not looked up again; OpenGL ignores values set at
// location -1.
int GLProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    const int location = glGetUniformLocation(_program, name);
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace Engine::GL
