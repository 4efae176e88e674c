#pragma once
// Draws 2D quad batches over the frame: their vertices streamed to one buffer, each run with its
// texture (a plain-colour run with a program that samples none), blended, without depth. Pictures
// are uploaded on first use and again when they change, and deleted once nothing holds them.
// Renderer sources only.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/QuadBatch.h"

#include "engine/render/internal/ShaderProgram.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace engine::gl {

class QuadPass {
public:
    /// Attribute locations: 0 position, 1 texel, 2 colour, 3 offset from the quad's centre, 4 half
    /// size, 5 corner radius.
    QuadPass();
    ~QuadPass();
    QuadPass(const QuadPass&) = delete;
    QuadPass& operator=(const QuadPass&) = delete;

    /// Draws `batch` (screen pixels, origin bottom-left) onto a `width` × `height` surface; nothing
    /// when it is empty. Its vertices are sent only when they differ from the last batch drawn (a
    /// UI that stands still); true when they were sent.
    bool Draw(const QuadBatch& batch, int width, int height);

private:
    /// A texture on the GPU and the version of the picture it holds.
    struct Upload {
        GLuint name = 0;
        uint64_t version = 0;
        std::weak_ptr<const Texture2D> source;
    };

    GLuint TextureOf(const std::shared_ptr<const Texture2D>& texture);
    void ForgetDeadTextures();

    ShaderProgram textured_;
    ShaderProgram plainColour_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::unordered_map<uint64_t, Upload> uploads_;
    /// What the vertex buffer holds.
    std::vector<QuadVertex> uploaded_;
};

}  // namespace engine::gl
