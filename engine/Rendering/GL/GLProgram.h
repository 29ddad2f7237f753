#pragma once

#include <string>
#include <unordered_map>

namespace Engine::GL {

// A linked vertex + fragment shader program with its uniform locations looked up once.
// Window backend only; needs a current OpenGL 3.3 core context.
class GLProgram {
public:
    GLProgram() = default;
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    ~GLProgram();

    // False with the compiler's or linker's message in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    unsigned Id() const { return _program; }
    int Uniform(const char* name);  // -1 when the shader has no such uniform

private:
    unsigned _program = 0;
    std::unordered_map<std::string, int> _uniforms;
};

}  // namespace Engine::GL
