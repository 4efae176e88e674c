// Camera fit: screens narrower than the 750 x 1334 design screen get a wider vertical field of
// view; the design aspect and wider screens keep 60 degrees; orthographic cameras are left alone.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "game/play/CameraAdjust.h"

namespace {
struct ScreenCase {
    int width;
    int height;
    float fieldOfView;
};
}  // namespace

TEST(CameraAdjustTest, FitsThePerspectiveCameraToTheScreensAspect) {
    engine::Application app;
    const ScreenCase cases[] = {{1080, 2340, 73.0885f}, {1080, 1920, 60}, {1536, 2048, 60}, {750, 1334, 60}};
    for (const ScreenCase& testCase : cases) {
        engine::ui::Screen::SetResolution(testCase.width, testCase.height);
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        CameraAdjust::AdjustCamera(*camera);
        EXPECT_NEAR(camera->fieldOfView, testCase.fieldOfView, 1e-3f) << testCase.width << " x " << testCase.height;
        EXPECT_NEAR(CameraAdjust::AdjustFovValue(30), testCase.fieldOfView / 2, 1e-3f);
    }
}

TEST(CameraAdjustTest, LeavesAnOrthographicCameraAsItIs) {
    engine::Application app;
    engine::ui::Screen::SetResolution(1080, 2340);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->fieldOfView = 40;
    CameraAdjust::AdjustCamera(*camera);
    EXPECT_EQ(camera->fieldOfView, 40);
}
