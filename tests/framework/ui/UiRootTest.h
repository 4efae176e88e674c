#pragma once
// Fixture of the framework UI tests: a headless application on a 1080 × 2340 phone screen, the
// boot scene's UI root built from its scene file with the UI manager attached (as the boot
// sequence attaches it), and a pointer fed through the input system frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "framework/ui/TestViews.h"
#include "framework/ui/UIManager.h"

class UiRootTest : public ::testing::Test {
protected:
    UiRootTest() {
        engine::RegisterRenderComponents();
        rkFW::RegisterFrameworkUiComponents();
        engine::ui::Screen::SetResolution(1080, 2340);
        Journal().clear();
    }

    /// The object `name` of the boot scene file, built on its own.
    static engine::GameObject* BuildBootObject(const std::string& name) {
        std::ifstream file(engine::Paths::DataPath() + "/Scenes/Boot.json");
        const nlohmann::json scene = nlohmann::json::parse(file);
        for (const auto& tree : scene.at("objects")) {
            if (tree.at("name") != name) continue;
            engine::GameObject* object = engine::Instantiate(engine::Prefab("Scenes/Boot.json", tree));
            object->SetName(name);
            return object;
        }
        ADD_FAILURE() << "the boot scene has no " << name;
        return nullptr;
    }

    /// The boot scene's "UIRoot" with a UIManager attached; `adjust` may change the root first.
    rkFW::UIManager& MakeUiRoot(const std::function<void(engine::GameObject&)>& adjust = {}) {
        engine::GameObject* root = BuildBootObject("UIRoot");
        if (adjust) adjust(*root);
        root->AddComponent<rkFW::UIManager>();
        return rkFW::UIManager::Instance();
    }

    /// The container of a layer ("Normal") under the UI root's canvas.
    static engine::Transform* Layer(const std::string& name) {
        return rkFW::UIManager::Instance().RootCanvas()->transform().Find(name);
    }

    void Frames(int count) { app->RunFrames(count); }
    /// Ends the application as the program's exit does, tearing the world down.
    void EndApplication() { app.reset(); }

    /// Queues a pointer event at `at` (pixels) for the next frame and runs that frame.
    void Pointer(engine::PointerAction action, engine::Vector2 at) {
        engine::InputSystem::Queue({.action = action, .position = at});
        app->Frame();
    }
    /// A press and a release at `at`, one frame each.
    void Tap(engine::Vector2 at) {
        Pointer(engine::PointerAction::Down, at);
        Pointer(engine::PointerAction::Up, at);
    }
    static engine::Vector2 CentreOf(engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }

    std::optional<engine::Application> app{std::in_place};
};
