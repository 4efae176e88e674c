/*
 * Draw sets the blending state and both programs' uniforms, refreshes the vertex buffer if the
 * batch differs from its CPU copy, then walks the runs in order, switching program only where
 * textured and plain runs meet. TextureOf turns each run's picture into an OpenGL texture through
 * a cache keyed by the picture's id. After the runs, ForgetDeadTextures removes cache entries
 * whose picture has gone. The cache holds pictures weakly, so it never keeps one alive.
 */
#include "engine/render/internal/QuadPass.h"

#include <cstddef>
#include <cstring>

#include "engine/render/ShaderSources.h"
#include "engine/render/Texture2D.h"

namespace engine::gl {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

void Attribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offset));
}

/// Loads the bound texture with a picture, top row first (the shader's texel rows count the same
/// way).
void Fill(int width, int height, const uint8_t* rgba) {
    // Unpack alignment is context-wide state, so it is set before each upload; RGBA rows are
    // multiples of four bytes and need no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

GLuint NewTexture(int width, int height, const uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps, and with only level 0 loaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Fill(width, height, rgba);
    return name;
}

}  // namespace

QuadPass::QuadPass()
    : textured_("textured quads", shaders::QuadVertexShader, shaders::QuadFragmentShader(true).c_str()),
      plainColour_("plain-colour quads", shaders::QuadVertexShader, shaders::QuadFragmentShader(false).c_str()) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    Attribute(0, 2, offsetof(QuadVertex, position));
    Attribute(1, 2, offsetof(QuadVertex, texel));
    Attribute(2, 4, offsetof(QuadVertex, color));
    Attribute(3, 2, offsetof(QuadVertex, fromCentre));
    Attribute(4, 2, offsetof(QuadVertex, halfSize));
    Attribute(5, 1, offsetof(QuadVertex, cornerRadius));
    glBindVertexArray(0);
}

QuadPass::~QuadPass() {
    // Textures still cached belong to this pass, whether or not their pictures are alive.
    for (auto& [id, upload] : uploads_) glDeleteTextures(1, &upload.name);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool QuadPass::Draw(const QuadBatch& batch, int width, int height) {
    if (batch.empty() || !textured_.valid() || !plainColour_.valid()) return false;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage accumulates: a half-transparent quad over an
    // opaque pixel leaves 0.5 + 1 × 0.5 = 1. With the colour factors it would leave 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    plainColour_.Use();
    // glUniform calls act on the program in use, so each program is made current before its own
    // are set.
    glUniform2f(plainColour_.Uniform("screenSize"), static_cast<float>(width), static_cast<float>(height));
    textured_.Use();
    glUniform2f(textured_.Uniform("screenSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textured_.Uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::vector<QuadVertex>& vertices = batch.vertices();
    const size_t bytes = vertices.size() * sizeof(QuadVertex);
    const bool changed =
        vertices.size() != uploaded_.size() || std::memcmp(vertices.data(), uploaded_.data(), bytes) != 0;
    if (changed) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_STREAM_DRAW);
        uploaded_ = vertices;
    }
    // The textured program was made current last above, so tracking starts there and a leading
    // textured run needs no switch.
    const ShaderProgram* inUse = &textured_;
    for (const QuadBatch::Run& run : batch.runs()) {
        const ShaderProgram* wanted = run.texture ? &textured_ : &plainColour_;
        if (wanted != inUse) {
            wanted->Use();
            inUse = wanted;
        }
        // TextureOf may bind the texture itself while uploading, but a cache hit binds nothing, so
        // the bind here is needed either way.
        if (run.texture) glBindTexture(GL_TEXTURE_2D, TextureOf(run.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    ForgetDeadTextures();
    return changed;
}

GLuint QuadPass::TextureOf(const std::shared_ptr<const Texture2D>& texture) {
    // An unknown id inserts an empty entry, whose name 0 marks it as not uploaded; glGenTextures
    // never returns 0.
    Upload& upload = uploads_[texture->id()];
    if (upload.name == 0) {
        upload.name = NewTexture(texture->width(), texture->height(), texture->pixels().data());
        upload.version = texture->version();
        upload.source = texture;
    } else if (upload.version != texture->version()) {
        // Refilling keeps the name and filter settings but specifies the image anew, so the
        // picture may have changed size too.
        glBindTexture(GL_TEXTURE_2D, upload.name);
        Fill(texture->width(), texture->height(), texture->pixels().data());
        upload.version = texture->version();
    }
    return upload.name;
}

void QuadPass::ForgetDeadTextures() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
