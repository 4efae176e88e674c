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

struct Drawing {
    Application* attachedTo = nullptr;
    QuadBatch batch;  // kept between frames so its storage is reused
};

Drawing drawing;

void DrawCanvases() {
    RenderSystem* renderer = RenderSystem::Current();
    if (!renderer || !renderer->hasWindow() || Screen::width() <= 0 || Screen::height() <= 0) return;
    drawing.batch.Clear();
    UIRenderer::BuildCanvasBatch(drawing.batch);
    renderer->DrawQuads(drawing.batch);
}

}  // namespace

void UIRenderer::Attach() {
    Application* application = Application::Current();
    if (!application || drawing.attachedTo == application || !RenderSystem::Current()) return;
    drawing.attachedTo = application;
    application->RegisterStage(FrameStage::RenderCanvases, &DrawCanvases);
    application->AddShutdownHook([] { drawing = {}; });
}

void UIRenderer::BuildCanvasBatch(QuadBatch& batch) {
    Selectable::ForEach([](Selectable& selectable) { selectable.ApplyTransition(); });
    for (Canvas* canvas : Canvas::RootCanvasesInDrawingOrder())
        canvas->Walk([&](Graphic& graphic, const RectPlacement& placement) { graphic.PopulateQuads(batch, placement); });
}

void UIRenderer::DrawImmediate(const QuadBatch& batch) {
    Attach();
    if (!drawing.attachedTo) return;
    if (RenderSystem* renderer = RenderSystem::Current()) renderer->DrawQuads(batch);
}

}  // namespace engine::ui
