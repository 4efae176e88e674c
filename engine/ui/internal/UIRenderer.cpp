/*
 * Hooks canvas drawing into the application's frame and fills the quad batch for it. Attach
 * registers DrawCanvases as a stage; each run clears the shared batch, has BuildCanvasBatch refill
 * it and hands it to the renderer. BuildCanvasBatch itself needs no window.
 */
#include "engine/ui/internal/UIRenderer.h"

#include "engine/core/Application.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

/// The canvas drawing of one application.
struct Drawing {
    QuadBatch batch;  // kept between frames so its storage is reused
};

void DrawCanvases() {
    RenderSystem* renderer = RenderSystem::Current();
    if (!renderer || !renderer->hasWindow() || Screen::width() <= 0 || Screen::height() <= 0) return;
    Drawing& drawing = Application::Current()->context().Get<Drawing>();
    drawing.batch.Clear();
    UIRenderer::BuildCanvasBatch(drawing.batch);
    renderer->DrawQuads(drawing.batch);
}

}  // namespace

bool UIRenderer::Attach() {
    Application* application = Application::Current();
    if (!application || !RenderSystem::Current()) return false;
    // The Drawing in the application's context doubles as the mark that the stage is registered,
    // so repeated calls do not register it twice.
    if (application->context().Find<Drawing>()) return true;
    application->context().Get<Drawing>();
    application->RegisterStage(FrameStage::RenderCanvases, &DrawCanvases);
    return true;
}

void UIRenderer::BuildCanvasBatch(QuadBatch& batch) {
    // Transitions go first so that the quads gathered below carry this frame's tints.
    Selectable::ForEach([](Selectable& selectable) { selectable.ApplyTransition(); });
    for (Canvas* canvas : Canvas::RootCanvasesInDrawingOrder())
        canvas->Walk([&](Graphic& graphic, const RectPlacement& placement) { graphic.PopulateQuads(batch, placement); });
}

void UIRenderer::DrawImmediate(const QuadBatch& batch) {
    // A true result from Attach also guarantees that a current renderer exists.
    if (Attach()) RenderSystem::Current()->DrawQuads(batch);
}

}  // namespace engine::ui
