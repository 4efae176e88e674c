/*
 * Both stages are compiled before either result is checked, so one construction can log errors for
 * both. The program name stays 0 unless linking succeeds, and that zero is what valid() tests.
 */
#include "engine/render/internal/ShaderProgram.h"

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 when there is no log; one
    // character is kept even then.
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str() ends the text at the first zero, dropping the counted terminator.
    return text.c_str();
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    Log::Error(std::string("Shader ") + name + " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            Log::Error(std::string("Shader ") + name + " does not link: " + InfoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // An attached shader is only flagged here and goes away with its program; a 0 from a failed
    // compile is ignored.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

// Deleting program 0 does nothing, so a failed build needs no check.
ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace engine::gl
