#pragma once
// Draws the UI over the 3D view: every frame, right after the 3D pass, the root canvases in
// drawing order as one batch of textured quads through the renderer; and, on request, the quads of
// immediate labels. Without a window (headless runs) it draws nothing; the batch it would draw can
// still be built.
namespace engine {
class QuadBatch;
}  // namespace engine

namespace engine::ui {

class UIRenderer {
public:
    /// Starts drawing canvases for the running Application once the 3D renderer is installed
    /// (its pass must come first); canvases call it, and it does nothing until then or when
    /// already attached. True when it draws for the running Application.
    static bool Attach();
    /// Appends what the canvases draw this frame, bottom first, after laying the controls' state
    /// tints over their graphics.
    static void BuildCanvasBatch(QuadBatch& batch);
    /// Draws `batch` now over what the frame holds (immediate labels, from OnGUI).
    static void DrawImmediate(const QuadBatch& batch);
};

}  // namespace engine::ui
