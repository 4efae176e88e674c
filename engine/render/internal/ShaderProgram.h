#pragma once
// A linked GLSL program of one vertex and one fragment shader. Only the renderer's sources
// include this (it brings in the OpenGL headers).
#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

class ShaderProgram {
public:
    /// Compiles and links; a failure is logged with the driver's message and leaves the program
    /// unusable (valid() false).
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
