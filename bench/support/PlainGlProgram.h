#pragma once
// The yardstick of the render bench: a minimal OpenGL 3.3 program, SDL and GL calls only, in a
// window of its own, drawing what one engine frame drew (its draw list, as a PlainFrame) the plainest good way:
// every buffer and texture uploaded once, one instanced call per mesh, one call for the blended
// triangles and one per texture run of the 2D batches (plain-colour runs with a program that
// samples no texture), with the same lighting and blending so the picture comes out the same.
#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "support/PlainFrame.h"

class PlainGlProgram {
public:
    /// Opens a `width` x `height` window without vsync and uploads `frame`; check error() after.
    PlainGlProgram(const PlainFrame& frame, int width, int height);
    ~PlainGlProgram();
    PlainGlProgram(const PlainGlProgram&) = delete;
    PlainGlProgram& operator=(const PlainGlProgram&) = delete;

    /// Why the window, its context or a shader failed; empty when it draws.
    const std::string& error() const { return error_; }

    /// Makes its context current and draws the frame into the back buffer.
    void Draw();
    /// Shows the frame drawn and waits until the GPU has finished it.
    void Show();

private:
    struct MeshBuffers {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        GLsizei instanceCount = 0;
    };
    void Upload(const PlainFrame& frame);
    static GLuint Texture(const PlainFrame::Picture& picture);

    int width_;
    int height_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    engine::Color clearColor_;
    bool hasCamera_;
    engine::Matrix4x4 viewProjection_;
    engine::Lighting lighting_;
    GLsizei blendedCount_;
    GLuint meshProgram_ = 0;
    GLuint blendedProgram_ = 0;
    GLuint texturedQuadProgram_ = 0;
    GLuint plainColourQuadProgram_ = 0;
    std::vector<MeshBuffers> meshes_;
    GLuint blendedArray_ = 0;
    GLuint blendedBuffer_ = 0;
    GLuint quadArray_ = 0;
    GLuint quadBuffer_ = 0;
    std::vector<PlainFrame::QuadRun> quadRuns_;
    /// By picture index.
    std::vector<GLuint> textures_;
};
