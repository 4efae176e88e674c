/*
 * Draws the UI as batches of textured, tinted quads with one shader. Attach hooks DrawCanvases
 * into the application's RenderCanvases stage; each frame that stage applies the controls' tints,
 * collects quads from the root canvases and hands the batch to Gpu, which uploads the vertices and
 * draws them run by run. Immediate batches take the same last step. The GL objects live in one
 * shared Drawing, are made on first use and are dropped by the application's shutdown hook.
 */
#include "engine/ui/UIRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/QuadBatch.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// Positions arrive in screen pixels with y upwards and are mapped to clip space: on an 800 by 600
// screen, (400, 300) becomes (0, 0) and (800, 600) becomes (1, 1). The half size and radius are
// flat because they belong to the whole quad, while the offset from the centre is interpolated.
constexpr const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 fromCentre;
layout(location = 4) in vec2 halfSize;
layout(location = 5) in float cornerRadius;
uniform vec2 screenSize;
out vec2 texelPosition;
out vec4 tint;
out vec2 offset;
flat out vec2 halfExtent;
flat out float radius;
void main() {
    texelPosition = texel;
    tint = color;
    offset = fromCentre;
    halfExtent = halfSize;
    radius = cornerRadius;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture coordinates come in texels and are divided by the texture's size here. For a half size
// of (50, 20) and radius 10, the point (50, 0) gives q = (10, -10) and a distance of 10 + 0 - 10 =
// 0, so coverage is 0.5 right on the edge. A radius of 0 skips the test and leaves the quad's
// edges hard.
constexpr const char* FragmentShader = R"(#version 330 core
uniform sampler2D picture;
in vec2 texelPosition;
in vec4 tint;
in vec2 offset;
flat in vec2 halfExtent;
flat in float radius;
out vec4 fragmentColor;
void main() {
    vec4 sampled = texture(picture, texelPosition / vec2(textureSize(picture, 0)));
    float coverage = 1.0;
    if (radius > 0.0) {
        // Signed distance to the rounded rectangle; one pixel of soft edge.
        vec2 q = abs(offset) - (halfExtent - vec2(radius));
        float edgeDistance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - edgeDistance, 0.0, 1.0);
    }
    fragmentColor = sampled * tint * vec4(1.0, 1.0, 1.0, coverage);
}
)";

// With a vertex buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset
// into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

/// A texture on the GPU and the version of the picture it holds.
struct Upload {
    GLuint name = 0;
    uint64_t version = 0;
    // Weak, so the cache does not keep a picture alive; once it expires, ForgetDeadTextures frees
    // the GL copy.
    std::weak_ptr<const Texture2D> source;
};

/// The GL objects, made on first use with the context current and deleted with it current.
class Gpu {
public:
    // The window and context are remembered so that the destructor can make them current again.
    // The vertex array records the buffer and layout, so both must be bound before the Attribute
    // calls, whose locations have to match the vertex shader.
    Gpu() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        Attribute(0, 2, offsetof(UIVertex, position));
        Attribute(1, 2, offsetof(UIVertex, texel));
        Attribute(2, 4, offsetof(UIVertex, color));
        Attribute(3, 2, offsetof(UIVertex, fromCentre));
        Attribute(4, 2, offsetof(UIVertex, halfSize));
        Attribute(5, 1, offsetof(UIVertex, cornerRadius));
        glBindVertexArray(0);
        // Quads without a texture sample this single white texel, which leaves their tint
        // unchanged and lets them share the shader.
        const uint8_t white[4] = {255, 255, 255, 255};
        white_ = NewTexture(1, 1, white);
    }

    ~Gpu() {
        // GL names can be deleted just in their own context; if it cannot be made current, the
        // deletions are skipped rather than aimed at another context.
        if (SDL_GL_GetCurrentContext() != context_ && SDL_GL_MakeCurrent(window_, context_) != 0) return;
        for (auto& [id, upload] : uploads_) glDeleteTextures(1, &upload.name);
        glDeleteTextures(1, &white_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteVertexArrays(1, &vertexArray_);
    }

    // A copy would delete the same GL names a second time.
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;

    void Draw(const QuadBatch& batch) {
        if (batch.empty() || !program_.valid()) return;
        const int width = Screen::width(), height = Screen::height();
        glViewport(0, 0, width, height);
        // Quads are layered by drawing order, later over earlier, so depth must not reject them,
        // nor winding cull them.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Colour is blended by source alpha, but alpha has its own factors so that it accumulates:
        // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program_.Use();
        glUniform2f(program_.Uniform("screenSize"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(program_.Uniform("picture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        // The whole batch is uploaded once, and each run then draws its own range of it. The runs
        // must stay in order to keep the layering.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UIVertex)),
                     batch.vertices().data(), GL_STREAM_DRAW);
        for (const QuadBatch::Run& run : batch.runs()) {
            glBindTexture(GL_TEXTURE_2D, run.texture ? TextureOf(run.texture) : white_);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
        }
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_BLEND);
        ForgetDeadTextures();
    }

private:
    static void Attribute(GLuint location, GLint components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(UIVertex), Offset(offset));
    }

    // Leaves the new texture bound, which Fill relies on. Setting a minifying filter without
    // mipmaps is required, as GL's default expects mipmaps that are not made here.
    static GLuint NewTexture(int width, int height, const uint8_t* rgba) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Fill(width, height, rgba);
        return name;
    }

    /// Loads the bound texture with a picture, top row first (the shader's texel rows count the
    /// same way).
    static void Fill(int width, int height, const uint8_t* rgba) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }

    GLuint TextureOf(const std::shared_ptr<const Texture2D>& texture) {
        // Indexing inserts an empty entry for an unknown id, and its name of 0, which GL never
        // hands out, marks it as not yet uploaded. A later change of version refills the same GL
        // texture, so its name stays the same.
        Upload& upload = uploads_[texture->id()];
        if (upload.name == 0) {
            upload.name = NewTexture(texture->width(), texture->height(), texture->pixels().data());
            upload.version = texture->version();
            upload.source = texture;
        } else if (upload.version != texture->version()) {
            glBindTexture(GL_TEXTURE_2D, upload.name);
            Fill(texture->width(), texture->height(), texture->pixels().data());
            upload.version = texture->version();
        }
        return upload.name;
    }

    void ForgetDeadTextures() {
        for (auto it = uploads_.begin(); it != uploads_.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.name);
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns.
                it = uploads_.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    // Built before the constructor's body runs, so a context must already be current when a Gpu is
    // created.
    gl::ShaderProgram program_{"ui", VertexShader, FragmentShader};
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint white_ = 0;
    std::unordered_map<uint64_t, Upload> uploads_;
};

struct Drawing {
    Application* attachedTo = nullptr;
    std::unique_ptr<Gpu> gpu;
    // Cleared at the start of each canvas drawing, so no quads carry over from the frame before.
    QuadBatch batch;  // kept between frames so its storage is reused
};

Drawing drawing;

/// The GL objects when a context is current (made on first use), else null.
Gpu* CurrentGpu() {
    // Without an attached application there is no shutdown hook to release the objects, so none
    // are made.
    if (!drawing.attachedTo || SDL_GL_GetCurrentContext() == nullptr) return nullptr;
    if (!drawing.gpu) drawing.gpu = std::make_unique<Gpu>();
    return drawing.gpu.get();
}

// A screen without area is skipped before any canvas is walked; the vertex shader divides by its
// size.
void DrawCanvases() {
    Gpu* gpu = CurrentGpu();
    if (!gpu || Screen::width() <= 0 || Screen::height() <= 0) return;
    drawing.batch.Clear();
    UIRenderer::BuildCanvasBatch(drawing.batch);
    gpu->Draw(drawing.batch);
}

}  // namespace

void UIRenderer::Attach() {
    Application* application = Application::Current();
    // Calling again for the same application does nothing, so the stage and hook are registered
    // once. Without an application or render system nothing is recorded, and a later call can
    // still succeed.
    if (!application || drawing.attachedTo == application || !RenderSystem::Current()) return;
    drawing.attachedTo = application;
    application->RegisterStage(FrameStage::RenderCanvases, &DrawCanvases);
    // Assigning an empty Drawing destroys the Gpu and clears attachedTo, so a later application
    // can attach afresh.
    application->AddShutdownHook([] { drawing = {}; });
}

// Tints are applied before the walk so that the quads gathered in this pass are built after the
// controls' states are known. Canvases append in drawing order, which becomes the layering on
// screen.
void UIRenderer::BuildCanvasBatch(QuadBatch& batch) {
    Selectable::ForEach([](Selectable& selectable) { selectable.ApplyTransition(); });
    for (Canvas* canvas : Canvas::RootCanvasesInDrawingOrder())
        canvas->Walk([&](Graphic& graphic, const RectPlacement& placement) { graphic.PopulateQuads(batch, placement); });
}

// Attaches first because CurrentGpu returns null until an application is attached; with no usable
// context the batch is dropped silently.
void UIRenderer::DrawImmediate(const QuadBatch& batch) {
    Attach();
    if (Gpu* gpu = CurrentGpu()) gpu->Draw(batch);
}

}  // namespace engine::ui
