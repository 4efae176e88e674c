#pragma once
// The fixture of the UI tests: a headless application on a 540 × 960 screen with the UI
// components registered, helpers that build canvases and elements in code, and a pointer fed
// through the input system frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIComponents.h"

namespace engine {

inline void PrintTo(const Rect& rect, std::ostream* os) {
    *os << "Rect(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

}  // namespace engine

namespace engine::ui::testing {

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        RegisterUiComponents();
        Screen::SetResolution(540, 960);
    }

    /// A root canvas covering the screen at scale 1.
    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// An object with a RectTransform under `parent`, centred on its parent's centre by default.
    static RectTransform* MakeRect(const std::string& name, Component& parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent.transform());
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    template <class T>
    static T* Make(const std::string& name, Component& parent, Vector2 position, Vector2 size) {
        return MakeRect(name, parent, position, size)->gameObject().template AddComponent<T>();
    }

    /// Queues a pointer event at `at` for the next frame and runs that frame.
    void Pointer(PointerAction action, Vector2 at, PointerDevice device = PointerDevice::Mouse) {
        Feed({.action = action, .device = device, .position = at});
    }
    /// Queues a pointer event where the pointer is and runs the frame.
    void Pointer(PointerAction action, PointerDevice device = PointerDevice::Mouse) {
        Feed({.action = action, .device = device, .position = std::nullopt});
    }
    void Feed(const PointerEvent& event) {
        InputSystem::Queue(event);
        app.Frame();
    }
    /// A press and a release, one frame each, at `at`.
    void Tap(Vector2 at, PointerDevice device = PointerDevice::Mouse) {
        Pointer(PointerAction::Down, at, device);
        Pointer(PointerAction::Up, at, device);
    }

    Application app;
};

}  // namespace engine::ui::testing
