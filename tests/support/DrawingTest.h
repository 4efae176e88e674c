#pragma once
// Fixture of the tests that draw for real: a window (skipped with the reason when none can be
// opened), an Application that renders, the renderer installed on it, and a folder for pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/TemporaryFolder.h"
#include "support/TestPicture.h"

class DrawingTest : public ::testing::Test {
protected:
    /// Derived fixtures call this first and return when IsSkipped().
    void SetUp() override {
        std::string error;
        window = OpenTestWindow(error);
        if (!window) GTEST_SKIP() << "no window can be opened here (" << error << ")";
        app.emplace(engine::ApplicationSettings{.renderHeadless = true});
        renderer = &engine::RenderSystem::Install(window.get());
    }
    void TearDown() override { app.reset(); }

    /// Runs frames, each presented (and photographed when a screenshot is due).
    void RunFrames(int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            app->Frame();
            renderer->Present();
        }
    }

    TemporaryFolder folder;
    std::unique_ptr<engine::Window> window;  // outlives the application, as the renderer needs
    std::optional<engine::Application> app;
    engine::RenderSystem* renderer = nullptr;
};
