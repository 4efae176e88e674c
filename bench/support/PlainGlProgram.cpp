/*
 * Uploads one captured frame to the GPU once and then redraws it on request. The constructor opens
 * the window and context, links the programs and calls Upload, which fills the vertex arrays,
 * buffers and textures that Draw later binds. Counts, camera, lighting and quad runs are copied
 * into members, so drawing does not go back to the PlainFrame. Draw works through opaque meshes,
 * blended triangles and 2D quads in that order, and each pass sets the GL state it depends on.
 * Draw and Show need a construction that left error() empty, and Show comes after Draw.
 */
#include "support/PlainGlProgram.h"

#include <cstddef>

#include "engine/render/ShaderSources.h"

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer, hence the cast from a number.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// Writes `error` on failure and leaves it alone on success, so a failure from an earlier call
// sharing the same string survives later good ones. The program name is returned either way, and
// the caller owns it.
GLuint Link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    auto compile = [&](GLenum stage, const char* source) {
        GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) error = "a shader does not compile";
        return shader;
    };
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) error = "a shader does not link";
    // A shader still attached to a program is just marked for deletion here; GL frees it when the
    // program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Records the attribute in the vertex array bound now, reading from the buffer bound to
// GL_ARRAY_BUFFER now. Callers must bind both first.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

}  // namespace

PlainGlProgram::PlainGlProgram(const PlainFrame& frame, int width, int height)
    : width_(width),
      height_(height),
      clearColor_(frame.clearColor),
      hasCamera_(frame.hasCamera),
      viewProjection_(frame.viewProjection),
      lighting_(frame.lighting),
      blendedCount_(static_cast<GLsizei>(frame.blended.size())) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL applies these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("plain GL", 0, 0, width, height, SDL_WINDOW_OPENGL);
    // A failed window leaves the context null too, so the one check below covers both failures.
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(0);
    meshProgram_ = Link(engine::gl::shaders::MeshVertexShader, engine::gl::shaders::MeshFragmentShader, error_);
    blendedProgram_ = Link(engine::gl::shaders::BlendedVertexShader, engine::gl::shaders::BlendedFragmentShader, error_);
    // The text behind c_str() has to last just until Link returns, because glShaderSource copies
    // it.
    texturedQuadProgram_ = Link(engine::gl::shaders::QuadVertexShader,
                                engine::gl::shaders::QuadFragmentShader(true).c_str(), error_);
    plainColourQuadProgram_ = Link(engine::gl::shaders::QuadVertexShader,
                                   engine::gl::shaders::QuadFragmentShader(false).c_str(), error_);
    Upload(frame);
}

// Releases in reverse order of creation: GL objects while their context is current, then the
// context, then the window. After a failed construction the null checks skip whatever was not
// created.
PlainGlProgram::~PlainGlProgram() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        for (const MeshBuffers& mesh : meshes_) {
            const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
            glDeleteBuffers(3, buffers);
            glDeleteVertexArrays(1, &mesh.vertexArray);
        }
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        // Names still 0 are silently ignored by the glDelete calls.
        const GLuint buffers[] = {blendedBuffer_, quadBuffer_};
        glDeleteBuffers(2, buffers);
        const GLuint arrays[] = {blendedArray_, quadArray_};
        glDeleteVertexArrays(2, arrays);
        glDeleteProgram(meshProgram_);
        glDeleteProgram(blendedProgram_);
        glDeleteProgram(texturedQuadProgram_);
        glDeleteProgram(plainColourQuadProgram_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Needs the new context to be current. Attribute locations are fixed numbers here and have to
// agree with the inputs of the engine's shaders.
void PlainGlProgram::Upload(const PlainFrame& frame) {
    for (const PlainFrame::MeshCopies& mesh : frame.meshes) {
        MeshBuffers buffers{.indexCount = static_cast<GLsizei>(mesh.indices.size()),
                            .instanceCount = static_cast<GLsizei>(mesh.instances.size())};
        glGenVertexArrays(1, &buffers.vertexArray);
        glBindVertexArray(buffers.vertexArray);
        glGenBuffers(1, &buffers.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        FloatAttribute(0, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, position));
        FloatAttribute(1, 3, sizeof(engine::MeshVertex), offsetof(engine::MeshVertex, normal));
        glGenBuffers(1, &buffers.indices);
        // The element buffer binding is stored in the bound vertex array, which is why Draw can
        // bind the vertex array alone and still find its indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &buffers.instances);
        // Rebinding GL_ARRAY_BUFFER does not disturb attributes 0 and 1: each kept the buffer that
        // was bound when its pointer was set.
        glBindBuffer(GL_ARRAY_BUFFER, buffers.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.instances.size() * sizeof(engine::MeshInstance)),
                     mesh.instances.data(), GL_STATIC_DRAW);
        // A 4x4 matrix attribute takes four consecutive locations of four floats each. Column 2,
        // for example, goes to location 4 and starts 2 * 4 * 4 = 32 bytes into `model`.
        for (GLuint column = 0; column < 4; ++column) {
            FloatAttribute(2 + column, 4, sizeof(engine::MeshInstance),
                           offsetof(engine::MeshInstance, model) + column * 4 * sizeof(float));
            // Divisor 1 advances the attribute once per instance instead of once per vertex, so
            // all vertices of a copy share one matrix and colour.
            glVertexAttribDivisor(2 + column, 1);
        }
        FloatAttribute(6, 4, sizeof(engine::MeshInstance), offsetof(engine::MeshInstance, color));
        glVertexAttribDivisor(6, 1);
        meshes_.push_back(buffers);
    }

    glGenVertexArrays(1, &blendedArray_);
    glBindVertexArray(blendedArray_);
    glGenBuffers(1, &blendedBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, blendedBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.blended.size() * sizeof(engine::ColoredVertex)),
                 frame.blended.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(engine::ColoredVertex), offsetof(engine::ColoredVertex, position));
    FloatAttribute(1, 4, sizeof(engine::ColoredVertex), offsetof(engine::ColoredVertex, color));
    FloatAttribute(2, 2, sizeof(engine::ColoredVertex), offsetof(engine::ColoredVertex, spritePosition));

    // Keeps the order of frame.pictures, since a quad run names its texture by index into this
    // list.
    for (const PlainFrame::Picture& picture : frame.pictures) textures_.push_back(Texture(picture));
    quadRuns_ = frame.quadRuns;
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.quads.size() * sizeof(engine::QuadVertex)),
                 frame.quads.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(engine::QuadVertex);
    FloatAttribute(0, 2, stride, offsetof(engine::QuadVertex, position));
    FloatAttribute(1, 2, stride, offsetof(engine::QuadVertex, texel));
    FloatAttribute(2, 4, stride, offsetof(engine::QuadVertex, color));
    FloatAttribute(3, 2, stride, offsetof(engine::QuadVertex, fromCentre));
    FloatAttribute(4, 2, stride, offsetof(engine::QuadVertex, halfSize));
    FloatAttribute(5, 1, stride, offsetof(engine::QuadVertex, cornerRadius));
    // Unbinding keeps later binding calls from altering the quad vertex array by accident.
    glBindVertexArray(0);
}

GLuint PlainGlProgram::Texture(const PlainFrame::Picture& picture) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete, so this line is required and not just a quality setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are a multiple of 4 bytes at any width (3 pixels give 12), so this alignment reads
    // tightly packed rows without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    return name;
}

// Can be called repeatedly: it uploads no buffer or texture, and sets again the state that the
// passes of the previous call changed.
void PlainGlProgram::Draw() {
    SDL_GL_MakeCurrent(window_, context_);
    glViewport(0, 0, width_, height_);
    const engine::Color clear = clearColor_;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear respects the depth mask, and the blended pass of the previous call may have left it
    // off. Without this line the old depth values would stay and hide new meshes.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Without a camera there is no view-projection matrix to use, so both 3D passes are skipped
    // and the quads land on the cleared background.
    if (hasCamera_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        // Clockwise triangles count as front faces, the reverse of GL's default; with the default
        // the culling would drop the visible sides.
        glFrontFace(GL_CW);
        glUseProgram(meshProgram_);
        const engine::Lighting& light = lighting_;
        // GL_FALSE means no transposing: the matrix is handed over column by column, the same
        // layout the instance matrices use.
        glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "viewProjection"), 1, GL_FALSE, viewProjection_.m);
        glUniform3f(glGetUniformLocation(meshProgram_, "towardSun"), light.towardSun.x, light.towardSun.y,
                    light.towardSun.z);
        glUniform3f(glGetUniformLocation(meshProgram_, "sunColor"), light.sun.r, light.sun.g, light.sun.b);
        glUniform3f(glGetUniformLocation(meshProgram_, "ambient"), light.ambient.r, light.ambient.g, light.ambient.b);
        for (const MeshBuffers& mesh : meshes_) {
            glBindVertexArray(mesh.vertexArray);
            // The null pointer is offset 0 in the index buffer held by the vertex array;
            // GL_UNSIGNED_SHORT matches the uint16_t indices uploaded.
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, mesh.instanceCount);
        }
        if (blendedCount_ > 0) {
            // Depth testing stays on, so nearer meshes still hide these triangles. Depth writes go
            // off, so the triangles do not hide one another and blend in buffer order; culling
            // goes off to show both sides.
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glUseProgram(blendedProgram_);
            glUniformMatrix4fv(glGetUniformLocation(blendedProgram_, "viewProjection"), 1, GL_FALSE,
                               viewProjection_.m);
            glBindVertexArray(blendedArray_);
            glDrawArrays(GL_TRIANGLES, 0, blendedCount_);
        }
    }

    if (!quadRuns_.empty()) {
        // Quads cover the 3D picture whatever its depth, and later runs cover earlier ones.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that the target's coverage builds up correctly: source
        // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5
        // = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Uniforms are stored per program, so both need the screen size. The textured program must
        // come last: it is then the one in use for the `picture` uniform below and for the
        // starting value of `inUse`.
        for (const GLuint program : {plainColourQuadProgram_, texturedQuadProgram_}) {
            glUseProgram(program);
            glUniform2f(glGetUniformLocation(program, "screenSize"), static_cast<float>(width_),
                        static_cast<float>(height_));
        }
        glUniform1i(glGetUniformLocation(texturedQuadProgram_, "picture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(quadArray_);
        GLuint inUse = texturedQuadProgram_;
        for (const PlainFrame::QuadRun& run : quadRuns_) {
            // Plain-colour runs (no texture) with the program that samples none.
            const bool textured = run.picture >= 0;
            const GLuint wanted = textured ? texturedQuadProgram_ : plainColourQuadProgram_;
            // Switches programs only when the kind of run changes, and records the new one in the
            // same step.
            if (wanted != inUse) glUseProgram(inUse = wanted);
            if (textured) glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(run.picture)]);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        }
    }
    // Leaves blending off so that the meshes of the next call are drawn opaque.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void PlainGlProgram::Show() {
    SDL_GL_SwapWindow(window_);
    // The swap may return while commands are still queued; glFinish blocks until they are done, so
    // time measured around this call includes the GPU's work.
    glFinish();
}
