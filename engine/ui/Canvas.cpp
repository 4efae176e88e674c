#include "engine/ui/Canvas.h"

#include <algorithm>
#include <atomic>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/internal/UIRenderer.h"

namespace engine::ui {
namespace {

std::atomic<uint64_t>& Walks() {
    static std::atomic<uint64_t> walks{0};
    return walks;
}

constexpr EnumName RenderModeNames[] = {{0, "ScreenSpaceOverlay"}, {1, "ScreenSpaceCamera"}};

/// What a walk looks for in a component, known by its dynamic type.
struct Roles {
    bool graphic = false;
    bool grid = false;
    bool rect = false;
};

/// The roles of `component`'s type, found by casting once per type: the walks ask about every
/// component of the UI every frame, and a failing cast costs a search of the type's bases.
/// Keyed by the type's identity object, which stays put while the program runs.
Roles RolesOf(Component& component) {
    // One table per thread: engine contexts may run on threads of their own.
    thread_local std::vector<std::pair<const std::type_info*, Roles>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, roles] : known)
        if (seen == type) return roles;
    const Roles roles{.graphic = dynamic_cast<Graphic*>(&component) != nullptr,
                      .grid = dynamic_cast<GridLayoutGroup*>(&component) != nullptr,
                      .rect = dynamic_cast<RectTransform*>(&component) != nullptr};
    known.emplace_back(type, roles);
    return roles;
}

const RectTransform* RectOf(const GameObject& object) {
    for (const auto& component : object.components())
        if (RolesOf(*component).rect) return static_cast<const RectTransform*>(component.get());
    return nullptr;
}

void Visit(const GameObject& object, const RectPlacement& placement, const Canvas::GraphicVisitor& visit) {
    for (const auto& component : object.components())
        if (RolesOf(*component).grid) {
            if (auto* grid = static_cast<GridLayoutGroup*>(component.get()); grid->isActiveAndEnabled())
                grid->ArrangeIn(placement.rect);
            break;
        }
    // The layout pass visits no graphics: it need not look for them.
    if (visit)
        for (const auto& component : object.components())
            if (RolesOf(*component).graphic)
                if (auto* graphic = static_cast<Graphic*>(component.get()); graphic->enabled())
                    visit(*graphic, placement);
    for (const auto& child : object.transform().children()) {
        if (!child->activeSelf()) continue;
        const RectTransform* rect = RectOf(*child);
        Visit(*child, rect ? rect->PlaceIn(placement) : placement, visit);
    }
}

/// Camera canvases under overlays; then camera depth, sorting order and age.
auto DrawingKey(const Canvas& canvas) {
    const bool throughCamera = canvas.renderMode == RenderMode::ScreenSpaceCamera && canvas.worldCamera;
    return std::make_tuple(throughCamera ? 0 : 1, throughCamera ? canvas.worldCamera->depth : 0.0f,
                           canvas.sortingOrder, canvas.GetInstanceID());
}

}  // namespace

std::span<const EnumName> FieldEnumNames(RenderMode) { return RenderModeNames; }

void Canvas::Fields(FieldVisitor& visitor, Canvas& canvas) {
    visitor.Field("renderMode", canvas.renderMode);
    visitor.Field("worldCamera", canvas.worldCamera);
    visitor.Field("sortingOrder", canvas.sortingOrder);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* up = transform().parent(); up; up = up->parent())
        if (up->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Rect Canvas::pixelRect() const { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

RectPlacement Canvas::placement() const {
    const Rect pixels = pixelRect();
    const float scale = scaleFactor();
    const Vector2 size = pixels.size() / scale;
    return {.rect = {-size.x / 2, -size.y / 2, size.x, size.y},
            .origin = pixels.center(),
            .scale = {scale, scale},
            .canvasScale = scale};
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawingOrder() {
    std::vector<Canvas*> canvases;
    ForEach([&](Canvas& canvas) {
        if (canvas.isActiveAndEnabled() && canvas.isRootCanvas()) canvases.push_back(&canvas);
    });
    std::sort(canvases.begin(), canvases.end(),
              [](const Canvas* a, const Canvas* b) { return DrawingKey(*a) < DrawingKey(*b); });
    return canvases;
}

void Canvas::Walk(const GraphicVisitor& visit) const {
    Walks().fetch_add(1, std::memory_order_relaxed);
    Visit(gameObject(), placement(), visit);
}

uint64_t Canvas::walksMade() { return Walks().load(std::memory_order_relaxed); }

void Canvas::OnEnable() {
    EventSystem::Attach();
    UIRenderer::Attach();
}

// The 3D renderer may be installed after this canvas woke; the canvases' drawing must follow its
// pass, so attaching waits until it is there.
void Canvas::Update() { UIRenderer::Attach(); }

}  // namespace engine::ui
