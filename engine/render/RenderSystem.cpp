/*
 * Draws a frame in three steps that share drawList_ and stats_. Render, run as the Render3D stage,
 * resets the counters and the quads, brings the mesh instances up to date through UpdateInstances,
 * draws them opaque and then blends ribbons and particles over them. DrawQuads adds 2D batches on
 * top, so it has to come after Render within a frame. Present takes a due screenshot and swaps the
 * buffers. Each step makes the window's context current before it touches OpenGL; without a window
 * there is no Gpu and nothing is drawn.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Window.h"
#include "engine/render/internal/FrameCapture.h"
#include "engine/render/internal/InstancedMesh.h"
#include "engine/render/internal/QuadPass.h"
#include "engine/render/internal/ShaderProgram.h"
#include "engine/render/internal/TriangleStream.h"

namespace engine {
namespace {

// The shader's colour uniforms are vec3, so alpha is dropped.
void SetColorUniform(GLint location, Color color) { glUniform3f(location, color.r, color.g, color.b); }

}  // namespace

// Constructing this creates OpenGL objects, so the window's context must already be current.
struct RenderSystem::Gpu {
    gl::ShaderProgram meshShader{"mesh", gl::shaders::MeshVertexShader, gl::shaders::MeshFragmentShader};
    gl::ShaderProgram blendedShader{"blended", gl::shaders::BlendedVertexShader, gl::shaders::BlendedFragmentShader};
    std::array<std::unique_ptr<gl::InstancedMesh>, Mesh::BuiltinCount> meshes;
    gl::TriangleStream stream;
    /// Made on the first 2D draw: a game without UI never builds its program.
    std::unique_ptr<gl::QuadPass> quads;

    // Slot n holds the mesh whose BuiltinMesh value is n, the same index the draw list's instance
    // lists use.
    Gpu() {
        for (int kind = 0; kind < Mesh::BuiltinCount; ++kind)
            meshes[static_cast<size_t>(kind)] =
                std::make_unique<gl::InstancedMesh>(Mesh::Builtin(static_cast<BuiltinMesh>(kind)));
    }
};

namespace {

/// The renderer installed in a context.
struct InstalledRenderer {
    std::unique_ptr<RenderSystem> renderer;
};

}  // namespace

RenderSystem& RenderSystem::Install(Window* window) {
    Application* application = Application::Current();
    if (!application) throw std::logic_error("RenderSystem::Install needs a running Application");
    std::unique_ptr<RenderSystem>& installed = application->context().Get<InstalledRenderer>().renderer;
    if (installed) throw std::logic_error("RenderSystem is already installed");
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    installed.reset(new RenderSystem(window));
    RenderSystem* renderer = installed.get();
    // The stage captures a raw pointer; the renderer itself stays owned by the application's
    // context.
    application->RegisterStage(FrameStage::Render3D, [renderer] { renderer->Render(); });
    return *renderer;
}

RenderSystem* RenderSystem::Current() {
    Application* application = Application::Current();
    const InstalledRenderer* installed = application ? application->context().Find<InstalledRenderer>() : nullptr;
    return installed ? installed->renderer.get() : nullptr;
}

RenderSystem::RenderSystem(Window* window) : window_(window) {
    if (!window_) return;
    window_->MakeCurrent();
    gpu_ = std::make_unique<Gpu>();
    Camera::SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
}

// Members are destroyed after this body has run, gpu_ among them, so the context made current here
// is still current for them.
RenderSystem::~RenderSystem() {
    // The GPU objects belong to the window's context; it must be current when they go.
    if (window_) window_->MakeCurrent();
}

void RenderSystem::RequestScreenshot(std::string path, int64_t frame) {
    if (!window_) {
        Log::Error("Screenshot needs a window: " + path);
        return;
    }
    // One request is held at a time: a new one replaces one still pending.
    screenshot_ = Screenshot{std::move(path), frame};
}

void RenderSystem::DrawQuads(const QuadBatch& batch) {
    if (!gpu_ || batch.empty()) return;
    // Keeps a copy for lastDrawList(), whether or not the pass below has to upload the vertices.
    drawList_.quads.push_back(batch);
    window_->MakeCurrent();
    if (!gpu_->quads) gpu_->quads = std::make_unique<gl::QuadPass>();
    if (gpu_->quads->Draw(batch, Camera::screenWidth(), Camera::screenHeight()))
        stats_.uploadedQuadVertices += static_cast<int32_t>(batch.vertices().size());
}

void RenderSystem::Present() {
    if (!window_) return;
    window_->MakeCurrent();
    // With >= a frame already past is still served: a request for frame 10 made during frame 12 is
    // met by the next Present.
    if (screenshot_ && Time::frameCount() >= screenshot_->frame) {
        const int width = window_->drawableWidth(), height = window_->drawableHeight();
        // Read before the swap, because the back buffer's contents are undefined after it.
        const std::string error = gl::FrameCapture::WriteBackBufferPng(screenshot_->path, width, height);
        if (error.empty()) {
            Log::Debug("Screenshot written: " + screenshot_->path);
        } else {
            Log::Error("Screenshot could not be written to " + screenshot_->path + ": " + error);
            screenshotFailed_ = true;
        }
        // Dropped after a failure too, so a path that cannot be written is tried once and not
        // every frame.
        screenshot_.reset();
    }
    window_->SwapBuffers();
}

void RenderSystem::Render() {
    stats_ = {};
    // Quads are cleared before the early returns, since DrawQuads keeps appending even in frames
    // where the 3D pass is skipped.
    drawList_.quads.clear();
    if (!gpu_ || !gpu_->meshShader.valid() || !gpu_->blendedShader.valid()) return;
    window_->MakeCurrent();
    const int width = window_->drawableWidth(), height = window_->drawableHeight();
    if (width <= 0 || height <= 0) return;  // minimised
    Camera::SetScreenSize(width, height);
    glViewport(0, 0, width, height);
    // glClear leaves the depth buffer untouched while depth writes are off, so they are turned on
    // first.
    glDepthMask(GL_TRUE);

    const Camera* camera = Camera::main();
    DrawList& list = drawList_;
    list.clearColor = camera ? camera->clearColor : Color::black();
    list.hasCamera = camera != nullptr;
    list.blended.clear();
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        for (auto& instances : list.meshes) instances.clear();
        // The lists were just emptied while listed_ still holds indices into them. Forgetting the
        // sources forces a full rebuild once a camera is back; otherwise UpdateInstances could
        // write through a stale index.
        listedFrom_.reset();
        return;
    }
    // Applied right to left: world to camera space first, then the projection.
    list.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    list.lighting = Light::Current();
    const std::array<bool, Mesh::BuiltinCount> mayHaveChanged = UpdateInstances();

    // The engine's space is left-handed, so outward faces wind clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    const Lighting& lighting = list.lighting;
    gpu_->meshShader.Use();
    glUniformMatrix4fv(gpu_->meshShader.Uniform("viewProjection"), 1, GL_FALSE, list.viewProjection.m);
    glUniform3f(gpu_->meshShader.Uniform("towardSun"), lighting.towardSun.x, lighting.towardSun.y,
                lighting.towardSun.z);
    SetColorUniform(gpu_->meshShader.Uniform("sunColor"), lighting.sun);
    SetColorUniform(gpu_->meshShader.Uniform("ambient"), lighting.ambient);
    for (int kind = 0; kind < Mesh::BuiltinCount; ++kind) {
        const auto& instances = list.meshes[static_cast<size_t>(kind)];
        // Skipping an empty list loses no upload: it can fill again only through a rebuild, which
        // marks every kind as changed.
        if (instances.empty()) continue;
        if (gpu_->meshes[static_cast<size_t>(kind)]->Draw(instances, mayHaveChanged[static_cast<size_t>(kind)]))
            stats_.uploadedInstances += static_cast<int32_t>(instances.size());
        ++stats_.meshDrawCalls;
        stats_.meshInstances += static_cast<int32_t>(instances.size());
    }

    const Transform& eye = camera->transform();
    // Ribbons and billboards share one vertex list and so one draw call. They blend in the order
    // appended, ribbons before particles.
    LineRenderer::ForEach([&](LineRenderer& line) {
        if (line.isVisible()) line.AppendRibbon(list.blended, eye.position());
    });
    ParticleSystem::ForEach([&](ParticleSystem& system) {
        if (system.isActiveAndEnabled()) system.AppendBillboards(list.blended, eye.right(), eye.up());
    });
    if (!list.blended.empty()) {
        // Seen through, not hiding what lies behind: blended, tested against depth, not writing it.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        gpu_->blendedShader.Use();
        glUniformMatrix4fv(gpu_->blendedShader.Uniform("viewProjection"), 1, GL_FALSE, list.viewProjection.m);
        gpu_->stream.Draw(list.blended);
        // Opaque state is restored for whatever draws next; culling stays off until the next
        // Render enables it.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        stats_.blendedVertices = static_cast<int32_t>(list.blended.size());
    }
}

// Takes one of two paths. If no version counter moved, it rewrites only the matrices of moved
// objects in place; otherwise it rebuilds every list. For example, hiding one renderer raises the
// settings version from 7 to 8, so all instances are read again, while moving one object rewrites
// one matrix and flags only its mesh kind.
std::array<bool, Mesh::BuiltinCount> RenderSystem::UpdateInstances() {
    std::array<bool, Mesh::BuiltinCount> changed{};
    DrawList& list = drawList_;
    const InstanceSources sources{.renderers = MeshRenderer::listVersion(),
                                  .settings = Renderer::settingsVersion(),
                                  .activity = GameObject::activityVersion()};
    // The raw pointers in listed_ are followed only when this holds, so the renderer list version
    // must change whenever a renderer is destroyed.
    const bool keepsTheList = listedFrom_ && listedFrom_->renderers == sources.renderers &&
                              listedFrom_->settings == sources.settings && listedFrom_->activity == sources.activity;
    if (keepsTheList) {
        // The same renderers with the same settings: only a moved object's placement can differ.
        for (ListedRenderer& listed : listed_) {
            const uint64_t version = listed.placement->version();
            if (version == listed.placementVersion) continue;
            const auto kind = static_cast<size_t>(listed.kind);
            list.meshes[kind][listed.index].model = listed.renderer->worldMatrix();
            listed.placementVersion = version;
            changed[kind] = true;
            ++stats_.refreshedInstances;
        }
        return changed;
    }
    for (auto& instances : list.meshes) instances.clear();
    listed_.clear();
    MeshRenderer::ForEach([&](MeshRenderer& renderer) {
        if (!renderer.isVisible()) return;
        const std::optional<BuiltinMesh> kind = renderer.builtinMesh();
        if (!kind) return;
        std::vector<MeshInstance>& instances = list.meshes[static_cast<size_t>(*kind)];
        const Transform& placement = renderer.transform();
        // Must come before the push_back below: the list's size at this point is the index the new
        // instance will get.
        listed_.push_back({.renderer = &renderer,
                           .placement = &placement,
                           .placementVersion = placement.version(),
                           .kind = *kind,
                           .index = instances.size()});
        instances.push_back({renderer.worldMatrix(), renderer.color()});
    });
    stats_.refreshedInstances = static_cast<int32_t>(listed_.size());
    listedFrom_ = sources;
    // Flags every kind, even one whose new list happens to equal the old, because the lists are
    // not compared.
    changed.fill(true);
    return changed;
}

}  // namespace engine
