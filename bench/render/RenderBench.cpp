// Frame time of the lawn view: 5,000 grass tufts (small boxes, two per lawn cell) drawn instanced
// at 540 × 960 with a ground plane and a sun, each frame ended by showing it. Needs a display
// (bench/run starts Xvfb when there is none); the goal is 60 frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int Columns = 50;
constexpr int Rows = 50;
constexpr int TuftsPerCell = 2;

void BuildLawn() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 34, -20});
    cameraObject->transform().SetEulerAngles({60, 0, 0});
    cameraObject->AddComponent<Camera>();
    GameObject::Create("Directional Light")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});

    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = "plane";
    ground->color = {0.35f, 0.55f, 0.25f, 1};
    ground->transform().SetLocalScale({2.5f, 1, 5});

    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            GameObject* cell = GameObject::Create("Grass_Split2");
            cell->transform().SetPosition({(column - Columns / 2) * 0.5f, 0, (row - Rows / 2) * 0.8f});
            for (int tuft = 0; tuft < TuftsPerCell; ++tuft) {
                GameObject* blade = GameObject::Create("Tuft", &cell->transform());
                blade->transform().SetLocalPosition({tuft * 0.25f - 0.125f, 0.2f, tuft * 0.3f});
                blade->transform().SetLocalScale({0.18f, 0.4f, 0.18f});
                blade->transform().SetLocalEulerAngles({0, tuft * 35.0f, 0});
                auto* renderer = blade->AddComponent<MeshRenderer>();
                renderer->color = {0.3f + 0.1f * tuft, 0.75f, 0.2f, 1};
            }
        }
}

void BM_DrawLawnOf5000Tufts(benchmark::State& state) {
    WindowError error;
    std::unique_ptr<Window> window = Window::Open({.vsync = false}, error);
    if (!window) {
        state.SkipWithError(("no display: " + error.text).c_str());
        return;
    }
    {
        Application app(ApplicationSettings{.renderHeadless = true});
        RenderSystem& renderer = RenderSystem::Install(window.get());
        BuildLawn();
        for (int warmUp = 0; warmUp < 10; ++warmUp) {
            app.Frame();
            renderer.Present();
        }
        for (auto _ : state) {
            app.Frame();
            renderer.Present();
        }
        const auto frames = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["instances"] = renderer.lastFrame().meshInstances;
        state.counters["drawCalls"] = renderer.lastFrame().meshDrawCalls;
    }
}
BENCHMARK(BM_DrawLawnOf5000Tufts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
