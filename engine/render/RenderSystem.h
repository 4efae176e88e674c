#pragma once
// The renderer: in the frame's render phase it draws, with the main camera, every visible
// MeshRenderer (instanced, one call per mesh kind), then line ribbons and particles; layers over
// the 3D view (the UI) then draw 2D quad batches through it; at the end of the frame it writes a
// requested screenshot and shows the frame. Without a window (headless runs) it draws nothing and
// holds no OpenGL state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class MeshRenderer;
class QuadBatch;
class Transform;
class Window;

/// What the last drawn frame contained.
struct RenderStats {
    int32_t meshDrawCalls = 0;
    int32_t meshInstances = 0;
    /// Instances sent to the GPU: only the meshes whose list changed since the last frame.
    int32_t uploadedInstances = 0;
    /// Instances read again from their renderers: every one when the list was made anew (a mesh
    /// renderer came or went, some renderer's setting or some object's activity changed), else
    /// only those whose object moved.
    int32_t refreshedInstances = 0;
    /// Vertices of line ribbons and particle billboards.
    int32_t blendedVertices = 0;
    /// 2D vertices sent to the GPU: only the batches that differ from the one drawn before them.
    int32_t uploadedQuadVertices = 0;
};

class RenderSystem {
public:
    /// Installs the renderer on the current Application, drawing into `window` (null: headless).
    /// The application's context owns it from then on and destroys it with the context, so the
    /// window must stay open until the Application is gone. Installing twice is a bug (std::logic_error), as is
    /// installing without an Application.
    static RenderSystem& Install(Window* window);
    /// The running Application's renderer, or null when none is installed.
    static RenderSystem* Current();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Asks for a PNG of frame `frame` (Time::frameCount(); a frame already past means the next
    /// one) at `path`. It is written when that frame is presented. Needs a window; headless, the
    /// request is logged and dropped.
    void RequestScreenshot(std::string path, int64_t frame);
    bool isScreenshotPending() const { return screenshot_.has_value(); }
    /// True once a screenshot that came due could not be written; the reason was logged.
    bool screenshotFailed() const { return screenshotFailed_; }

    /// Whether it draws frames: it has a window. Layers over the 3D view skip building what they
    /// would draw without one.
    bool hasWindow() const { return window_ != nullptr; }
    /// Draws `batch` now over what the frame holds, in screen pixels (Camera::screenWidth() ×
    /// screenHeight(), origin bottom-left), blended and without depth. The UI calls it in the render
    /// phase after the 3D pass, and for immediate labels from OnGUI. Without a window it does
    /// nothing.
    void DrawQuads(const QuadBatch& batch);

    /// Ends the frame: writes the screenshot due now, then shows the frame. The main loop calls it
    /// after each Application::Frame(), so the picture holds the 3D view, the UI and OnGUI.
    void Present();

    const RenderStats& lastFrame() const { return stats_; }
    /// What the last drawn frame held, as drawn; empty without a window.
    const DrawList& lastDrawList() const { return drawList_; }

private:
    struct Gpu;
    struct Screenshot {
        std::string path;
        int64_t frame;
    };

    /// Where a visible mesh renderer's instance sits in the draw list, and the placement it holds.
    struct ListedRenderer {
        MeshRenderer* renderer;
        const Transform* placement;
        uint64_t placementVersion;
        BuiltinMesh kind;
        size_t index;
    };
    /// What the draw list's instances were made from, to tell whether they can be kept.
    struct InstanceSources {
        uint64_t renderers = 0;
        uint64_t settings = 0;
        uint64_t activity = 0;
    };

    explicit RenderSystem(Window* window);
    void Render();
    /// Brings the draw list's instances up to date with the renderers; per mesh, whether its list
    /// may differ from the last frame's.
    std::array<bool, Mesh::BuiltinCount> UpdateInstances();

    Window* window_;
    std::unique_ptr<Gpu> gpu_;
    std::optional<Screenshot> screenshot_;
    bool screenshotFailed_ = false;
    RenderStats stats_;
    DrawList drawList_;
    /// The visible mesh renderers in the draw list, in its order.
    std::vector<ListedRenderer> listed_;
    /// Unset while the draw list holds no instances made from the renderers.
    std::optional<InstanceSources> listedFrom_;
};

}  // namespace engine
