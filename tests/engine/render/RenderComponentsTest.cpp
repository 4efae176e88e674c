// The rendering components in scene data: every serialised field read from an object tree and
// carried over by Instantiate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;

namespace {

// Writes scene data as JSON text, reads it into live components and compares each one field by
// field with what the text said. Each test gets its own temporary data folder with one animation
// file, and an Application started on top of it. Build turns the text into a GameObject, and the
// tests then look at its components directly, at a copy made by Instantiate, or at the log. The
// data path and the component registrations are set up before the Application exists, and the path
// is cleared again so that it does not reach later tests.
class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(data.Path() / "Resources" / "Animations");
        // The stream is a temporary, so it closes and flushes at the end of this statement, before
        // anything can read the file. "spin" is listed second, so a test that ends up in it cannot
        // have simply taken the first state.
        std::ofstream(data.Path() / "Resources" / "Animations" / "Girl.json")
            << R"({"states": [{"name": "act1"}, {"name": "spin", "channels": [{"type": "spin", "amplitude": 90}]}]})";
        Paths::SetDataPath(data.Path().string());
        RegisterRenderComponents();
        app.emplace();
    }
    void TearDown() override {
        // The application goes first, while the data path is still set and the folder still
        // exists; `data` is deleted only with the fixture.
        app.reset();
        Paths::SetDataPath("");
    }

    // Malformed JSON makes `parse` throw, so a typo in a test's text fails that test at once.
    static GameObject* Build(const char* text) {
        return ObjectTreeReader::Read(nlohmann::json::parse(text), nullptr, "test");
    }

    TemporaryFolder data;
    // Optional, so that the application is built in SetUp after the data path is set, not together
    // with the fixture.
    std::optional<Application> app;
};

TEST_F(RenderComponentsTest, SceneDataFillsEveryField) {
    // Must exist before Build, since it is the reading that logs errors.
    LogCapture log;
    GameObject* root = Build(R"({"name": "Main", "components": [
        {"type": "Camera", "orthographic": true, "fieldOfView": 70, "orthographicSize": 12, "nearClipPlane": 1,
         "farClipPlane": 200, "clearColor": "#336699", "depth": 2},
        {"type": "Light", "color": "#FFEECC", "intensity": 0.8, "ambientColor": "#404040"},
        {"type": "MeshRenderer", "mesh": "sphere", "color": "#D8342C", "enabled": false},
        {"type": "LineRenderer", "positions": [[0, 1.5, 0], [0, 1.5, 5]], "useWorldSpace": false, "width": 0.3,
         "startColor": "#FFFFFF", "endColor": "#FF0000", "alignment": "Ground"},
        {"type": "ParticleSystem", "duration": 2, "looping": true, "playOnAwake": false, "burstCount": 4,
         "rateOverTime": 8, "maxParticles": 50, "startLifetime": 0.7, "startSpeed": 2, "spreadAngle": 180,
         "gravity": 9.8, "startSize": 0.2, "endSize": 0.6, "startColor": "#808080", "endColor": "#00000000"},
        {"type": "Animator", "controller": {"asset": "Animations/Girl"}, "defaultState": "spin", "speed": 1.5}]})");
    ASSERT_NE(root, nullptr);
    // A value the reader cannot use is logged and the default kept, so an empty error log shows
    // that the whole text was understood.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << ::testing::PrintToString(log.Texts(LogLevel::Error));

    const Camera* camera = root->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200);
    // The last byte of #336699 is 0x99 = 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(camera->clearColor.b, 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->depth, 2);

    const Light* light = root->GetComponent<Light>();
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    EXPECT_NEAR(light->color.b, 0.8f, 1e-3f);
    // 0x40 = 64, and 64 / 255 is about 0.251.
    EXPECT_NEAR(light->ambientColor.r, 0.251f, 1e-3f);

    const MeshRenderer* mesh = root->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->mesh(), "sphere");
    EXPECT_FALSE(mesh->enabled());
    EXPECT_NEAR(mesh->color().r, 0xD8 / 255.0f, 1e-3f);

    const LineRenderer* line = root->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positions, (std::vector<Vector3>{{0, 1.5f, 0}, {0, 1.5f, 5}}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_FLOAT_EQ(line->width, 0.3f);
    // Six hex digits give no alpha, which then reads as 1. The particles' eight-digit #00000000
    // sets it to 0.
    EXPECT_EQ(line->endColor, Color(1, 0, 0, 1));
    EXPECT_EQ(line->alignment, LineAlignment::Ground);

    const ParticleSystem* particles = root->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->duration, 2);
    EXPECT_TRUE(particles->looping);
    EXPECT_FALSE(particles->playOnAwake);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->burstCount, 4);
    EXPECT_FLOAT_EQ(particles->rateOverTime, 8);
    EXPECT_EQ(particles->maxParticles, 50);
    EXPECT_FLOAT_EQ(particles->startLifetime, 0.7f);
    EXPECT_FLOAT_EQ(particles->startSpeed, 2);
    EXPECT_FLOAT_EQ(particles->spreadAngle, 180);
    EXPECT_FLOAT_EQ(particles->gravity, 9.8f);
    EXPECT_FLOAT_EQ(particles->startSize, 0.2f);
    EXPECT_FLOAT_EQ(particles->endSize, 0.6f);
    EXPECT_EQ(particles->endColor, Color(0, 0, 0, 0));

    Animator* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator->controller, nullptr);
    // Finding a state by name proves that "Animations/Girl" was resolved to the file SetUp wrote
    // under Resources.
    EXPECT_NE(animator->controller->FindState("act1"), nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    // The state is checked after a frame has run, so the animator has had its chance to enter the
    // default one.
    app->RunFrames(1);
    EXPECT_TRUE(animator->IsInState("spin"));
}

TEST_F(RenderComponentsTest, InstantiateCopiesTheSerialisedFields) {
    GameObject* original = Build(R"({"name": "Line", "active": false, "components": [
        {"type": "LineRenderer", "positions": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "alignment": "Ground",
         "enabled": false}]})");
    ASSERT_NE(original, nullptr);
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    const LineRenderer* line = copy->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // The copy must own a separate component; sharing the original's would pass all the value
    // checks below.
    EXPECT_NE(line, original->GetComponent<LineRenderer>());
    EXPECT_EQ(line->positions.size(), 3u);
    EXPECT_EQ(line->positions[2], Vector3(7, 8, 9));
    // Ground differs from the default, View, so a field that was not copied would show here.
    EXPECT_EQ(line->alignment, LineAlignment::Ground);
    EXPECT_FALSE(line->enabled());
}

TEST_F(RenderComponentsTest, UnknownAlignmentIsLoggedAndTheDefaultKept) {
    LogCapture log;
    GameObject* root = Build(R"({"name": "Line", "components": [{"type": "LineRenderer", "alignment": "Sideways"}]})");
    ASSERT_NE(root, nullptr);
    // One bad value costs only its own field: the object and its component are still built.
    EXPECT_EQ(root->GetComponent<LineRenderer>()->alignment, LineAlignment::View);
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
