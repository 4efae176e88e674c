// The renderer end to end: a window on SDL's offscreen driver (or an X display), a small scene
// drawn, and a screenshot whose pixels are checked where the camera says things are.
#include <SDL.h>
#include <link.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/TemporaryFolder.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

// Draws small scenes with the real renderer and judges them in two ways: by the pixels of a
// screenshot, and by the counters and draw list kept for the last frame. A fixture test builds
// objects with the helpers, runs frames, then reads the results, using the camera's own projection
// to find the pixel for a world position. A screenshot is requested by frame number before that
// frame runs, and its file is read afterwards. The tests at the end leave the fixture aside and
// cover the renderer without a window and the opening of windows, where they change and restore
// process-wide environment variables.
void ExpectColour(Rgb actual, Color expected, const char* what) {
    // Scales the 0 to 1 channel to the picture's 0 to 255; 0.9 becomes 229.5, which no byte can
    // hold, so a difference of 2 is allowed.
    EXPECT_NEAR(actual.r, expected.r * 255, 2) << what;
    EXPECT_NEAR(actual.g, expected.g * 255, 2) << what;
    EXPECT_NEAR(actual.b, expected.b * 255, 2) << what;
}

class RenderSystemTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before any object is made.
        if (IsSkipped()) return;
        // Ten units back from the origin, looking along +z at the objects the tests place around z
        // = 0.
        camera = MakeObject("Main Camera", {0, 0, -10})->AddComponent<Camera>();
        // The renderer draws through the camera with this tag; without one the frame is black.
        camera->gameObject().SetTag("MainCamera");
        // A colour that is neither black nor used by any object, so that background, missing
        // camera and drawn surfaces can be told apart.
        camera->clearColor = {0.2f, 0.4f, 0.6f, 1};
    }
    static GameObject* MakeObject(const char* name, Vector3 position, float scale = 1) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(Vector3::one() * scale);
        return object;
    }
    static MeshRenderer* MakeMesh(const char* mesh, Vector3 position, float scale, Color color) {
        MeshRenderer* renderer = MakeObject(mesh, position, scale)->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetColor(color);
        return renderer;
    }
    /// A light whose ambient part alone shows surfaces in their own colours.
    static void FlatLight() {
        Light* light = MakeObject("Sun", Vector3::zero())->AddComponent<Light>();
        // No directional light, and white ambient multiplies a surface's colour by 1, so pixels
        // can be compared with the colour given to the mesh.
        light->intensity = 0;
        light->ambientColor = Color::white();
    }

    // Belongs to its game object; stays null when the test is skipped.
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, WindowIsPortraitByDefaultAndTheCameraKnowsItsSize) {
    EXPECT_EQ(window->width(), 540);
    EXPECT_EQ(window->height(), 960);
    // On a high-density display the drawable has more pixels than the window has units, so only a
    // lower bound holds.
    EXPECT_GE(window->drawableWidth(), 540);
    // The camera's screen size is compared only after a frame, in which it is taken from the
    // window.
    RunFrames(1);
    EXPECT_EQ(Camera::screenWidth(), window->drawableWidth());
    EXPECT_EQ(Camera::screenHeight(), window->drawableHeight());
}

TEST_F(RenderSystemTest, ScreenshotShowsBoxesAndLineWhereTheCameraProjectsThem) {
    FlatLight();
    const Color red(0.9f, 0.1f, 0.1f), green(0.1f, 0.8f, 0.2f), blue(0.1f, 0.2f, 0.9f);
    MakeMesh("cube", {0, 0, 0}, 2, red);
    MakeMesh("cube", {-2, -1, 0}, 0.5f, Color::white());
    MakeMesh("sphere", {2, 3, 0}, 1, green);
    // This cube and the next are hidden in two different ways, by a disabled component and by an
    // inactive object. Both must leave the background visible.
    MakeMesh("cube", {-2, 3, 0}, 1, Color(1, 1, 0))->SetEnabled(false);
    MakeMesh("cube", {2, -1, 0}, 1, Color(1, 0, 1))->gameObject().SetActive(false);
    LineRenderer* line = MakeObject("Liner", Vector3::zero())->AddComponent<LineRenderer>();
    line->positions = {{-2, -4, 0}, {2, -4, 0}};
    line->width = 0.5f;
    line->startColor = line->endColor = blue;

    const std::string path = folder.File("shot.png");
    // Asks for the second frame, so that the first can show the request waiting with no file
    // written.
    renderer->RequestScreenshot(path, 2);
    RunFrames(1);
    EXPECT_TRUE(renderer->isScreenshotPending());
    EXPECT_FALSE(std::filesystem::exists(path));
    RunFrames(1);
    EXPECT_FALSE(renderer->isScreenshotPending());
    EXPECT_FALSE(renderer->screenshotFailed());
    // Two mesh kinds drawn, one call each, however many renderers share a mesh.
    EXPECT_EQ(renderer->lastFrame().meshDrawCalls, 2);
    // Two visible cubes and one sphere; the disabled and the inactive cube are not counted.
    EXPECT_EQ(renderer->lastFrame().meshInstances, 3);
    // The line's single segment is a rectangle of two triangles, 2 x 3 = 6 vertices.
    EXPECT_EQ(renderer->lastFrame().blendedVertices, 6);

    Picture picture(path);
    ASSERT_TRUE(picture.loaded()) << path;
    EXPECT_EQ(picture.width(), window->drawableWidth());
    EXPECT_EQ(picture.height(), window->drawableHeight());
    ExpectColour(picture.At({1, 1, 0}), camera->clearColor, "lower-left corner");
    // Two pixels in from the far edges, since the last valid index is the size minus 1.
    ExpectColour(picture.At({static_cast<float>(picture.width() - 2), static_cast<float>(picture.height() - 2), 0}),
                 camera->clearColor, "upper-right corner");
    ExpectColour(picture.At(camera->WorldToScreenPoint({0, 0, 0})), red, "red box");
    ExpectColour(picture.At(camera->WorldToScreenPoint({-2, -1, 0})), Color::white(), "small white box");
    ExpectColour(picture.At(camera->WorldToScreenPoint({2, 3, 0})), green, "green ball");
    // The middle of the line, which runs from x = -2 to x = 2 at y = -4.
    ExpectColour(picture.At(camera->WorldToScreenPoint({0, -4, 0})), blue, "blue line");
    ExpectColour(picture.At(camera->WorldToScreenPoint({-2, 3, 0})), camera->clearColor, "disabled renderer");
    ExpectColour(picture.At(camera->WorldToScreenPoint({2, -1, 0})), camera->clearColor, "inactive object");
}

// A still lawn costs no upload per frame; a moved object is sent again and drawn where it went,
// which its cached placement must not hide.
TEST_F(RenderSystemTest, StillInstancesAreSentOnceAndMovedOnesAgain) {
    FlatLight();
    const Color red(0.9f, 0.1f, 0.1f);
    MeshRenderer* moving = MakeMesh("cube", {-2, 0, 0}, 1, red);
    MakeMesh("cube", {2, 3, 0}, 1, red);
    MakeMesh("sphere", {0, -3, 0}, 1, red);
    RunFrames(1);
    // The first frame sends everything: two cubes and one sphere.
    EXPECT_EQ(renderer->lastFrame().uploadedInstances, 3);
    RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().uploadedInstances, 0) << "nothing changed";

    moving->transform().SetPosition({0, 0, 0});
    const std::string path = folder.File("moved.png");
    // Frames have already run here, so the next one is named relative to the current count.
    renderer->RequestScreenshot(path, Time::frameCount() + 1);
    RunFrames(1);
    // Instances are sent as one list per mesh kind, so moving one cube sends both cubes again, 2
    // in all.
    EXPECT_EQ(renderer->lastFrame().uploadedInstances, 2) << "the cubes' list changed, the sphere's did not";
    const DrawList& drawn = renderer->lastDrawList();
    const auto& cubes = drawn.meshes[static_cast<size_t>(BuiltinMesh::Cube)];
    ASSERT_EQ(cubes.size(), 2u);
    // A model matrix takes the local origin to the object's position. Any cube may match, so the
    // check does not depend on the order of the list.
    const bool placedAtOrigin = std::any_of(cubes.begin(), cubes.end(), [](const MeshInstance& cube) {
        return cube.model.MultiplyPoint(Vector3::zero()) == Vector3::zero();
    });
    EXPECT_TRUE(placedAtOrigin) << "the moved cube's placement in the draw list";
    Picture picture(path);
    ASSERT_TRUE(picture.loaded()) << path;
    ExpectColour(picture.At(camera->WorldToScreenPoint({0, 0, 0})), red, "where the cube went");
    ExpectColour(picture.At(camera->WorldToScreenPoint({-2, 0, 0})), camera->clearColor, "where it was");

    moving->SetColor(Color::white());
    RunFrames(1);
    // Colour is part of the instance, so it causes an upload just as a new placement does.
    EXPECT_EQ(renderer->lastFrame().uploadedInstances, 2) << "a new colour is sent too";
}

// A frame reads a renderer again only when something its instance is made of changed: its object's
// placement (that instance alone), or the set of visible renderers and their settings (the list is
// made anew). Either way the list holds what reading every renderer now would give, in its order.
TEST_F(RenderSystemTest, AFrameReadsAgainOnlyTheRenderersWhoseInstanceMayHaveChanged) {
    MeshRenderer* first = MakeMesh("cube", {-2, 0, 0}, 1, Color::white());
    MeshRenderer* second = MakeMesh("cube", {2, 0, 0}, 1, Color::white());
    MakeMesh("sphere", {0, -3, 0}, 1, Color::white());
    GameObject* pivot = MakeObject("Pivot", Vector3::zero());
    GameObject* elsewhere = MakeObject("Elsewhere", Vector3::zero());
    RunFrames(1);
    ASSERT_EQ(renderer->lastFrame().refreshedInstances, 3) << "the first list is made from every renderer";

    struct Case {
        const char* change;
        std::function<void()> apply;
        int32_t refreshed;
    };
    // The cases run in sequence on one scene, each starting from what the earlier ones left, so
    // their order decides the numbers. A new colour reads all 3 renderers; switching the first off
    // leaves 2; the cone makes it 3; destroying the second cube leaves the sphere and the cone, 2.
    // Inserting or moving a case changes the counts after it.
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"a cube moved", [&] { first->transform().SetPosition({-1, 1, 0}); }, 1},
        {"a cube turned through its parent",
         [&] {
             // Two changes reach the cube here, a new parent and then that parent's turn, yet it
             // is read once in the frame. The cube's own local values are not touched by the turn,
             // so the change has to be noticed through the parent.
             second->transform().SetParent(&pivot->transform());
             pivot->transform().SetEulerAngles({0, 30, 0});
         },
         1},
        {"the same colour again", [&] { second->SetColor(Color::white()); }, 0},
        {"a new colour", [&] { second->SetColor(Color(1, 0, 0)); }, 3},
        {"another mesh", [&] { first->SetMesh("capsule"); }, 3},
        {"a renderer switched off", [&] { first->SetEnabled(false); }, 2},
        {"some other object's activity", [&] { elsewhere->SetActive(false); }, 2},
        {"a renderer added", [&] { MakeMesh("cone", {0, 3, 0}, 1, Color::white()); }, 3},
        {"a renderer destroyed", [&] { Object::Destroy(second); }, 2},
    };
    for (const Case& change : cases) {
        change.apply();
        RunFrames(1);
        EXPECT_EQ(renderer->lastFrame().refreshedInstances, change.refreshed) << change.change;
        // The reference list, made the slow way from every visible renderer after the frame. It
        // catches a cache that read too little, which the counter alone would not.
        DrawList expected;
        MeshRenderer::ForEach([&](MeshRenderer& each) {
            if (each.isVisible())
                expected.meshes[static_cast<size_t>(*each.builtinMesh())].push_back({each.worldMatrix(), each.color()});
        });
        for (size_t kind = 0; kind < expected.meshes.size(); ++kind) {
            const auto& drawn = renderer->lastDrawList().meshes[kind];
            // Stops the test on a size mismatch, so the loop below never indexes past the
            // reference list.
            ASSERT_EQ(drawn.size(), expected.meshes[kind].size()) << change.change;
            for (size_t i = 0; i < drawn.size(); ++i) {
                // Compared element by element without tolerance: a kept matrix must equal the
                // freshly computed one.
                EXPECT_TRUE(std::equal(std::begin(drawn[i].model.m), std::end(drawn[i].model.m),
                                       std::begin(expected.meshes[kind][i].model.m)))
                    << change.change << ": placement of instance " << i;
                EXPECT_EQ(drawn[i].color, expected.meshes[kind][i].color) << change.change;
            }
        }
    }
}

TEST_F(RenderSystemTest, AStill2DBatchIsSentOnceAndAChangedOneAgain) {
    MakeMesh("cube", {0, 0, 0}, 1, Color::white());
    QuadBatch panel, label;
    panel.AddQuad({10, 10, 20, 20}, {}, Color::white(), nullptr);
    label.AddQuad({40, 10, 20, 20}, {}, Color::white(), nullptr);
    // The label has two quads against the panel's one, so the counts show which of the batches was
    // sent.
    label.AddQuad({70, 10, 20, 20}, {}, Color::white(), nullptr);
    const int32_t panelVertices = static_cast<int32_t>(panel.vertices().size());
    const int32_t labelVertices = static_cast<int32_t>(label.vertices().size());
    RunFrames(1);
    renderer->DrawQuads(panel);
    EXPECT_EQ(renderer->lastFrame().uploadedQuadVertices, panelVertices);
    RunFrames(1);
    renderer->DrawQuads(panel);
    // The count starts again with each frame, so 0 means that this draw reused what the buffer
    // already held.
    EXPECT_EQ(renderer->lastFrame().uploadedQuadVertices, 0) << "the same batch again";
    renderer->DrawQuads(label);
    // The panel added nothing in this frame, so the count is the label's alone.
    EXPECT_EQ(renderer->lastFrame().uploadedQuadVertices, labelVertices) << "another batch after it";
    RunFrames(1);
    renderer->DrawQuads(panel);
    // The panel itself is unchanged, but only the batch sent last can be reused, and that was the
    // label.
    EXPECT_EQ(renderer->lastFrame().uploadedQuadVertices, panelVertices) << "the buffer held the label";
    RunFrames(1);
    // Rebuilds the same rectangle, so the vertex count stays the same and only the colour can
    // reveal the change.
    panel.Clear();
    panel.AddQuad({10, 10, 20, 20}, {}, Color(1, 0, 0), nullptr);
    renderer->DrawQuads(panel);
    EXPECT_EQ(renderer->lastFrame().uploadedQuadVertices, panelVertices) << "a new colour is sent";
    RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().uploadedQuadVertices, 0) << "a frame drawing no batch sends none";
}

// The draw list holds what the frame drew, in order: the 2D batches drawn over the 3D pass as well.
TEST_F(RenderSystemTest, TheDrawListHoldsTheFramesMeshesLinesAndBatches) {
    MakeMesh("cube", {0, 0, 0}, 1, Color::white());
    MakeMesh("cube", {2, 0, 0}, 1, Color::white())->SetEnabled(false);
    LineRenderer* line = MakeObject("Liner", Vector3::zero())->AddComponent<LineRenderer>();
    line->positions = {{-2, -4, 0}, {2, -4, 0}};
    QuadBatch batch;
    batch.AddQuad({10, 10, 20, 20}, {}, Color::white(), nullptr);
    RunFrames(1);
    // Batches are drawn after the frame has run and join that frame's draw list.
    renderer->DrawQuads(batch);
    const DrawList& drawn = renderer->lastDrawList();
    EXPECT_TRUE(drawn.hasCamera);
    EXPECT_EQ(drawn.clearColor, camera->clearColor);
    EXPECT_EQ(drawn.meshes[static_cast<size_t>(BuiltinMesh::Cube)].size(), 1u) << "the disabled one is left out";
    // One line segment, two triangles.
    EXPECT_EQ(drawn.blended.size(), 6u);
    ASSERT_EQ(drawn.quads.size(), 1u);
    EXPECT_EQ(drawn.quads[0].vertices().size(), batch.vertices().size());
    RunFrames(1);
    EXPECT_TRUE(renderer->lastDrawList().quads.empty()) << "last frame's batches go with the next frame";
}

TEST_F(RenderSystemTest, SunLightsFacesByTheirAngleAndBackFacesAreCulled) {
    Light* sun = MakeObject("Sun", Vector3::zero())->AddComponent<Light>();  // shines along +z
    // Without ambient light the brightness comes from the sun's angle alone.
    sun->ambientColor = Color::black();
    MakeMesh("quad", {-1.5f, 0, 0}, 1.5f, Color::white());  // faces the camera and the sun's source
    // Diffuse light falls with the cosine of the angle: cos 60° = 0.5, so white is expected as 0.5
    // grey.
    MakeMesh("quad", {1.5f, 0, 0}, 1.5f, Color::white())->transform().SetEulerAngles({0, 60, 0});
    // Turned half way round, it shows the camera its back, so the background must appear where it
    // stands.
    MakeMesh("quad", {0, 3, 0}, 1.5f, Color::white())->transform().SetEulerAngles({0, 180, 0});
    const std::string path = folder.File("light.png");
    // No frame has run yet in this test, so the next one is number 1.
    renderer->RequestScreenshot(path, 1);
    RunFrames(1);

    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    ExpectColour(picture.At(camera->WorldToScreenPoint({-1.5f, 0, 0})), Color::white(), "facing quad");
    ExpectColour(picture.At(camera->WorldToScreenPoint({1.5f, 0, 0})), Color(0.5f, 0.5f, 0.5f), "quad at 60 degrees");
    ExpectColour(picture.At(camera->WorldToScreenPoint({0, 3, 0})), camera->clearColor, "quad facing away");
}

TEST_F(RenderSystemTest, WithoutAMainCameraTheFrameIsBlack) {
    camera->gameObject().SetTag("Untagged");
    // Large enough to cover the middle of the picture if it were drawn, so a black centre means
    // that the mesh was left out.
    MakeMesh("cube", Vector3::zero(), 2, Color::white());
    const std::string path = folder.File("black.png");
    renderer->RequestScreenshot(path, 1);
    RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().meshDrawCalls, 0);
    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    // Half of the default 540 x 960 window. Black also differs from the camera's clear colour,
    // which must not be used here.
    ExpectColour(picture.At({270, 480, 0}), Color::black(), "centre");
}

TEST_F(RenderSystemTest, ParticlesAreDrawnAsBillboards) {
    FlatLight();
    ParticleSystem* smoke = MakeObject("Effects_smoke", Vector3::zero())->AddComponent<ParticleSystem>();
    // Three particles of two triangles each give 3 x 6 = 18 vertices. The system starts without
    // being told to play.
    smoke->burstCount = 3;
    smoke->startSpeed = 0;
    RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().blendedVertices, 18);
    smoke->gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().blendedVertices, 0);
}

TEST_F(RenderSystemTest, ScreenshotToAnUnwritablePlaceFailsWithTheSystemsReason) {
    // The reasons are the system's own texts for a missing folder and a full device.
    struct Case {
        std::string path;
        std::string reason;
    };
    // A full disk shows only when the written bytes are flushed, after the file opened fine.
    for (const Case& unwritable : {Case{folder.File("missing/folder/shot.png"), "No such file or directory"},
                                   Case{"/dev/full", "No space left on device"}}) {
        // A new capture for each case, so the count of 1 below cannot include the previous case's
        // error.
        LogCapture log;
        renderer->RequestScreenshot(unwritable.path, Time::frameCount() + 1);
        RunFrames(1);
        // A failed request is finished, not kept for another try on the next frame.
        EXPECT_FALSE(renderer->isScreenshotPending());
        EXPECT_TRUE(renderer->screenshotFailed()) << unwritable.path;
        EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot could not be written to " + unwritable.path + ": " +
                                                 unwritable.reason),
                  1)
            << unwritable.path;
    }
}

TEST_F(RenderSystemTest, WindowForwardsEveryEventToTheCallback) {
    SDL_Event pushed{};
    pushed.type = SDL_USEREVENT;
    pushed.user.code = 42;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error.
    ASSERT_EQ(SDL_PushEvent(&pushed), 1);
    int seen = 0;
    window->PollEvents([&](const SDL_Event& event) {
        // SDL may queue events of its own, so only the one with this type and code is counted.
        if (event.type == SDL_USEREVENT && event.user.code == 42) ++seen;
    });
    EXPECT_EQ(seen, 1);
}

TEST(RenderSystemHeadlessTest, DrawsNothingAndDropsScreenshotRequests) {
    TemporaryFolder folder;
    Application app(ApplicationSettings{.renderHeadless = true});
    // A null window makes the renderer headless.
    RenderSystem& renderer = RenderSystem::Install(nullptr);
    EXPECT_EQ(RenderSystem::Current(), &renderer);
    // Only one renderer can be installed at a time; a second try throws and leaves the first in
    // place.
    EXPECT_THROW(RenderSystem::Install(nullptr), std::logic_error);
    GameObject::Create("box")->AddComponent<MeshRenderer>();
    LogCapture log;
    renderer.RequestScreenshot(folder.File("shot.png"), 1);
    // Runs past the requested frame 1, so that a request still waiting, or an error logged again
    // in frame 2, would show.
    app.RunFrames(2);
    QuadBatch quads;
    quads.AddQuad({0, 0, 10, 10}, {}, Color::white(), nullptr);
    // Drawing quads and presenting must also be harmless calls without a window, since callers
    // make them in the same way.
    renderer.DrawQuads(quads);
    renderer.Present();
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot needs a window"), 1);
    EXPECT_FALSE(renderer.isScreenshotPending());
    EXPECT_EQ(renderer.lastFrame().meshDrawCalls, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
}

TEST(RenderSystemHeadlessTest, IsRemovedWithTheApplication) {
    {
        // The inner scope ends the application, and the renderer has to go with it.
        Application app;
        RenderSystem::Install(nullptr);
    }
    EXPECT_EQ(RenderSystem::Current(), nullptr);
    EXPECT_THROW(RenderSystem::Install(nullptr), std::logic_error) << "no application is running";
}

/// Whether one of Mesa's OpenGL drivers is loaded in this process.
bool IsMesaDriverLoaded() {
    bool loaded = false;
    // Walks the shared libraries loaded in this process. The callback is a plain C function
    // pointer, so the lambda cannot capture and gets `loaded` through the void pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            if (library->dlpi_name && std::string_view(library->dlpi_name).ends_with("_dri.so"))
                *static_cast<bool*>(found) = true;
            // Zero continues the walk; any other value would end it.
            return 0;
        },
        &loaded);
    return loaded;
}

TEST(WindowTest, WithoutADisplayOpeningFailsClearlyUnlessOffscreenIsAllowed) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a driver that can show nothing
    // An earlier test in the same process may have loaded the driver already; its presence
    // afterwards would then prove nothing, and the check is left out.
    const bool driverWasLoaded = IsMesaDriverLoaded();
    WindowError error;
    // Default settings do not allow offscreen, so a driver that shows nothing counts as no
    // display.
    EXPECT_EQ(Window::Open({}, error), nullptr);
    EXPECT_TRUE(error.noDisplay);
    EXPECT_NE(error.text.find("No display available"), std::string::npos) << error.text;
    // The tests' processes open windows on the dummy driver by the hundred: none may pay for
    // loading a driver that can draw nothing there.
    if (!driverWasLoaded) {
        EXPECT_FALSE(IsMesaDriverLoaded());
    }
    // Whether this succeeds depends on SDL having an offscreen driver on this machine, so both
    // outcomes are accepted, each with its own conditions.
    std::unique_ptr<Window> offscreen = Window::Open({.allowOffscreen = true}, error);
    if (offscreen) {
        EXPECT_EQ(offscreen->videoDriver(), "offscreen");
    } else {
        EXPECT_TRUE(error.noDisplay);
        EXPECT_NE(error.text.find("No display available"), std::string::npos) << error.text;
    }
    // The window closes before the driver variable is put back.
    offscreen.reset();
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

/// The game takes no typed text, so the X input method SDL opens gets no compose table to read
/// (a fifth of SDL's video start); a compose file the user names stays theirs.
TEST(WindowTest, AWindowThatMayShowLeavesOutTheComposeTableUnlessTheUserNamesOne) {
    const char* before = std::getenv("XCOMPOSEFILE");
    const std::string named = before ? before : "";
    WindowError error;
    // The result is not checked: the test is about the environment variable that opening leaves
    // behind, not about the window.
    std::unique_ptr<Window> offscreen = Window::Open({.allowOffscreen = true}, error);
    offscreen.reset();
    const char* after = std::getenv("XCOMPOSEFILE");
    ASSERT_NE(after, nullptr);
    // A name the user set must survive; otherwise the variable points to /dev/null, which reads as
    // an empty file.
    EXPECT_EQ(std::string(after), before ? named : "/dev/null");
}

/// A display that cannot make a window of the size asked for is not a missing display: the
/// caller must hear SDL's reason and the size, not be sent into a headless run.
TEST(WindowTest, AWindowTheDisplayRefusesIsReportedWithItsSizeNotAsNoDisplay) {
    WindowError error;
    // One pixel beyond SDL's limit of 16384 in width, while the height is valid, so only the width
    // can be the cause.
    std::unique_ptr<Window> window = Window::Open({.width = 16385, .height = 10, .allowOffscreen = true}, error);
    ASSERT_EQ(window, nullptr) << "SDL refuses windows wider than 16384";
    // With nowhere to open a window, the size is never put to the test, so the case is skipped
    // rather than failed.
    if (error.noDisplay) GTEST_SKIP() << "no display and no offscreen driver: " << error.text;
    EXPECT_NE(error.text.find("16385 x 10"), std::string::npos) << error.text;
    EXPECT_NE(error.text.find("too large"), std::string::npos) << error.text;
}

}  // namespace
