// Camera: projection to pixels and back, the main camera's choice, and the screen size.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

// Turns world points into pixels and pixels back into rays, then checks which camera counts as the
// main one and what the shared screen size accepts. The fixture gives each test its own
// Application, and MakeCamera builds cameras inside it. Expected values rest on a 540 x 960 screen
// and a near plane at 0.3. Screen z is the distance along the camera's forward axis, not a depth
// from 0 to 1.
class CameraTest : public ::testing::Test {
protected:
    static Camera* MakeCamera(const char* tag = "MainCamera") {
        GameObject* object = GameObject::Create("Camera");
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }

    Application app;
};


// Reads the main camera from its Awake, as a scene's driver does when its object is created.
class MainCameraReader : public Behaviour {
public:
    Camera* seen = nullptr;
    void Awake() override { seen = Camera::main(); }
};

struct ProjectionCase {
    const char* label;
    bool orthographic;
    Vector3 world;
    Vector3 screen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProjectionCase; failures then show the label.
void PrintTo(const ProjectionCase& value, std::ostream* out) { *out << value.label; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from CameraTest.
class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjectionTest, WorldPointsLandOnTheExpectedPixels) {
    // A camera at the origin facing +z; 60 degrees tall, ortho half height 5, 540 x 960 pixels.
    Camera* camera = MakeCamera();
    camera->orthographic = GetParam().orthographic;
    ExpectNear(camera->WorldToScreenPoint(GetParam().world), GetParam().screen, 1e-3f);
}

const float Tan30 = 0.57735027f;
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjectionTest,
    ::testing::Values(ProjectionCase{"centre", false, {0, 0, 10}, {270, 480, 10}},
                      ProjectionCase{"topEdge", false, {0, 10 * Tan30, 10}, {270, 960, 10}},
                      ProjectionCase{"rightEdge", false, {10 * Tan30 * 0.5625f, 0, 10}, {540, 480, 10}},
                      ProjectionCase{"lowerLeft", false, {-5 * Tan30 * 0.5625f, -5 * Tan30, 5}, {0, 0, 5}},
                      ProjectionCase{"behind", false, {0, 0, -4}, {270, 480, -4}},
                      ProjectionCase{"orthoCentre", true, {0, 0, 7}, {270, 480, 7}},
                      ProjectionCase{"orthoCorner", true, {2.8125f, 5, 3}, {540, 960, 3}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraTest, WiderFieldOfViewBringsAPointTowardTheCentre) {
    Camera* camera = MakeCamera();
    const Vector3 point(0, 10 * Tan30, 10);
    // The tangent of 45 degrees is 1, so the view reaches 10 up at depth 10, and the point at 5.77
    // drops from the top edge to about 757.
    camera->fieldOfView = 90;
    EXPECT_NEAR(camera->WorldToScreenPoint(point).y, 480 + 480 * Tan30, 1e-2f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneThroughThePixel) {
    Camera* camera = MakeCamera();
    Ray centre = camera->ScreenPointToRay({270, 480});
    ExpectNear(centre.origin, {0, 0, 0.3f}, 1e-3f);
    ExpectNear(centre.direction, {0, 0, 1}, 1e-3f);
    camera->orthographic = true;
    Ray corner = camera->ScreenPointToRay({540, 960});
    ExpectNear(corner.origin, {2.8125f, 5, 0.3f}, 1e-3f);
    ExpectNear(corner.direction, {0, 0, 1}, 1e-3f);
}

TEST_F(CameraTest, RayThroughAProjectedPointPassesThroughIt) {
    for (bool orthographic : {false, true}) {
        Camera* camera = MakeCamera();
        camera->orthographic = orthographic;
        camera->transform().SetPosition({1, 2, -3});
        camera->transform().SetEulerAngles({30, 45, 10});
        for (Vector3 world : {Vector3(2, 1, 4), Vector3(-3, 0, 6), Vector3(0.5f, -2, 2)}) {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            const Vector3 toPoint = world - ray.origin;
            // The direction has unit length, so this is the distance to the spot on the ray
            // nearest the point. That spot equals the point only if the ray passes through it.
            const float along = Vector3::Dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f);
            EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
        }
    }
}

TEST_F(CameraTest, TopDownRayFindsTheLawnPointUnderThePointer) {
    // Looking straight down from 20 units: the lawn point (3, 0, 5) is under its own pixel.
    Camera* camera = MakeCamera();
    camera->transform().SetPosition({0, 20, 0});
    camera->transform().SetEulerAngles({90, 0, 0});
    const Vector3 lawn(3, 0, 5);
    const Vector3 screen = camera->WorldToScreenPoint(lawn);
    EXPECT_GT(screen.x, 270);  // +x is to the right
    EXPECT_GT(screen.y, 480);  // +z is up on the screen
    EXPECT_NEAR(screen.z, 20, 1e-3f);
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    // Solves origin.y + t * direction.y = 0 for the ground. The origin is near y 19.7, on the near
    // plane, and direction.y is negative, so t is positive.
    ExpectNear(ray.GetPoint(-ray.origin.y / ray.direction.y), lawn, 1e-3f);
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    Camera* camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    // The size belongs to the class, so a camera made earlier sees the change. The next test
    // expects 540 x 960 again, so the size must not carry over.
    Camera::SetScreenSize(1080, 2340);
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 2340);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 2340.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 540, 1e-3f);
}

TEST_F(CameraTest, EmptyScreenSizesAreRefused) {
    LogCapture log;
    Camera::SetScreenSize(0, 100);
    Camera::SetScreenSize(100, -1);
    EXPECT_EQ(Camera::screenWidth(), 540);
    EXPECT_EQ(Camera::screenHeight(), 960);
    EXPECT_EQ(log.Count(LogLevel::Error, "Screen size refused"), 2);
}

TEST_F(CameraTest, MainIsTheOldestEnabledActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // Destroying the first leaves the list consistent for the others.
    Object::Destroy(&first->gameObject());
    // Lets the destruction finish while second is still inactive; turning second on afterwards
    // shows that it can still be found.
    app.Frame();
    second->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_NE(untagged, nullptr);
}

TEST_F(CameraTest, MainIsFoundFromTheAwakeOfAnObjectBuiltBeforeTheCameraInTheSameScene) {
    // A scene is built in one batch: every object exists before the first Awake, and the Awakes
    // run in the order the scene lists the objects.
    MainCameraReader* reader = nullptr;
    Camera* camera = nullptr;
    {
        // Awakes wait until the batch goes out of scope, so seen is read after the block. Driver
        // is created first, and an Awake run at creation would find no camera.
        ActivationBatch batch;
        reader = GameObject::Create("Driver")->AddComponent<MainCameraReader>();
        camera = MakeCamera();
    }
    EXPECT_EQ(reader->seen, camera);
}

}  // namespace
