#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {
namespace {

/// The pointer's story across frames.
struct Routing {
    /// Whether the UIEvents stage routes with it.
    bool attached = false;
    /// The objects that heard enter and not yet exit: the hovered target and its ancestors.
    std::vector<Ref<GameObject>> hovered;
    bool pressing = false;
    bool eligibleForClick = false;
    bool dragging = false;
    Ref<GameObject> pressed;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Ref<GameObject> selected;
};

/// The routing of the running application (of the detached context outside one).
Routing& CurrentRouting() { return EngineContext::Current().Get<Routing>(); }

/// `component` as a handler of `type`, or null when it does not answer it now.
UIBehaviour* HandlerIn(Component* component, EventTriggerType type) {
    auto* behaviour = dynamic_cast<UIBehaviour*>(component);
    return behaviour && behaviour->isActiveAndEnabled() && behaviour->Handles(type) ? behaviour : nullptr;
}

GameObject* ParentOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

/// Calls the handlers of `type` on `object` (not its ancestors), in component order. A handler
/// that throws is logged and the others still run.
void Execute(GameObject* object, EventTriggerType type, PointerEventData& data) {
    if (!object) return;
    std::vector<Ref<UIBehaviour>> handlers;
    for (const auto& component : object->components())
        if (UIBehaviour* handler = HandlerIn(component.get(), type)) handlers.emplace_back(handler);
    for (const Ref<UIBehaviour>& handler : handlers) {
        // An earlier handler may have switched this one off or destroyed it.
        if (!HandlerIn(handler.get(), type)) continue;
        try {
            handler->Receive(type, data);
        } catch (const std::exception& error) {
            Log::Error("UI event handler " + handler->TypeName() + " on '" + handler->name() + "' failed: " + error.what());
        }
    }
}

/// `start` or its nearest ancestor with a handler of `type`, or null.
GameObject* HandlerOf(GameObject* start, EventTriggerType type) {
    for (GameObject* object = start; object; object = ParentOf(*object))
        for (const auto& component : object->components())
            if (HandlerIn(component.get(), type)) return object;
    return nullptr;
}

/// Moves the hover to `target`: exit for the objects left, enter for the objects reached, the
/// deepest first each time.
void Hover(GameObject* target, PointerEventData& data) {
    Routing& routing = CurrentRouting();
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = target; object; object = ParentOf(*object)) chain.emplace_back(object);
    const std::vector<Ref<GameObject>> before = std::exchange(routing.hovered, chain);
    for (const Ref<GameObject>& left : before)
        if (std::find(chain.begin(), chain.end(), left) == chain.end()) Execute(left.get(), EventTriggerType::PointerExit, data);
    for (const Ref<GameObject>& reached : chain)
        if (std::find(before.begin(), before.end(), reached) == before.end())
            Execute(reached.get(), EventTriggerType::PointerEnter, data);
}

void Press(GameObject* hit, PointerEventData& data) {
    Routing& routing = CurrentRouting();
    routing.pressing = true;
    routing.eligibleForClick = true;
    routing.dragging = false;
    routing.pressPosition = data.position;
    data.pressPosition = data.position;
    // A press elsewhere than on the selected object (or what selects it) clears the selection.
    if (HandlerOf(hit, EventTriggerType::Select) != routing.selected.get()) EventSystem::SetSelectedGameObject(nullptr);
    GameObject* down = HandlerOf(hit, EventTriggerType::PointerDown);
    Execute(down, EventTriggerType::PointerDown, data);
    routing.clickTarget = HandlerOf(hit, EventTriggerType::PointerClick);
    routing.pressed = down ? down : routing.clickTarget.get();
    routing.dragTarget = HandlerOf(hit, EventTriggerType::Drag);
}

void Drag(PointerEventData& data) {
    Routing& routing = CurrentRouting();
    if (!routing.dragTarget) return;
    data.pointerPress = routing.pressed.get();
    if (!routing.dragging && (data.position - routing.pressPosition).magnitude() >= EventSystem::pixelDragThreshold) {
        routing.dragging = true;
        // Dragging something other than what was pressed cancels the press.
        if (routing.pressed != routing.dragTarget) {
            Execute(routing.pressed.get(), EventTriggerType::PointerUp, data);
            routing.eligibleForClick = false;
            routing.pressed = nullptr;
        }
    }
    data.dragging = routing.dragging;
    if (routing.dragging && data.delta != Vector2::zero()) Execute(routing.dragTarget.get(), EventTriggerType::Drag, data);
}

void Release(GameObject* hit, PointerEventData& data) {
    Routing& routing = CurrentRouting();
    data.pointerPress = routing.pressed.get();
    data.dragging = routing.dragging;
    Execute(routing.pressed.get(), EventTriggerType::PointerUp, data);
    GameObject* clickHere = HandlerOf(hit, EventTriggerType::PointerClick);
    if (routing.eligibleForClick && clickHere && routing.clickTarget == clickHere)
        Execute(clickHere, EventTriggerType::PointerClick, data);
    routing.pressing = routing.eligibleForClick = routing.dragging = false;
    routing.pressed = routing.clickTarget = routing.dragTarget = nullptr;
}

void Route() {
    Routing& routing = CurrentRouting();
    PointerEventData data;
    const InputSystem::FrameState* frame = InputSystem::CurrentFrame();
    if (frame) {
        data.position = frame->position;
        data.delta = frame->position - routing.lastPosition;
    }
    GameObject* selected = routing.selected.get();
    const bool updatesSelected = selected && selected->activeInHierarchy();
    // Layout groups arrange their children every frame, also in runs that draw nothing. The hit
    // test walks the canvases the same way, arranging them as it goes: when no handler runs
    // between the two, it is the layout pass.
    std::optional<Graphic*> top;
    if (frame && !updatesSelected) {
        top = EventSystem::Raycast(data.position);
    } else {
        for (Canvas* canvas : Canvas::RootCanvasesInDrawingOrder()) canvas->Walk(nullptr);
    }
    if (updatesSelected) Execute(selected, EventTriggerType::UpdateSelected, data);
    if (!frame) return;

    if (!top) top = EventSystem::Raycast(data.position);
    GameObject* hit = *top ? &(*top)->gameObject() : nullptr;
    data.pointerCurrentRaycast = hit;
    const bool touch = frame->touch.has_value();
    // A finger hovers only while it is down; it leaves everything when it lifts.
    if (!touch || frame->held || frame->pressed) Hover(hit, data);
    if (frame->pressed) Press(hit, data);
    data.pointerPress = routing.pressed.get();
    if (routing.pressing && frame->held && !frame->pressed) Drag(data);
    if (routing.pressing && frame->released) {
        Release(hit, data);
        if (touch) Hover(nullptr, data);
    }
    routing.lastPosition = data.position;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() {
    const InputSystem::FrameState* frame = InputSystem::CurrentFrame();
    return frame && Raycast(frame->position) != nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
    Graphic* top = nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawingOrder())
        canvas->Walk([&](Graphic& graphic, const RectPlacement& placement) {
            if (graphic.Raycast(screen, placement)) top = &graphic;
        });
    return top;
}

GameObject* EventSystem::currentSelectedGameObject() { return CurrentRouting().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    Routing& routing = CurrentRouting();
    if (routing.selected == selected) return;
    routing.selected = selected;
    if (!selected) return;
    PointerEventData data;
    data.position = routing.lastPosition;
    Execute(selected, EventTriggerType::Select, data);
}

void EventSystem::Attach() {
    Application* application = Application::Current();
    if (!application) return;
    Routing& routing = application->context().Get<Routing>();
    if (routing.attached) return;
    routing.attached = true;
    application->RegisterStage(FrameStage::UIEvents, &Route);
}

}  // namespace engine::ui
