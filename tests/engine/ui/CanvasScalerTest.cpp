// How many pixels a canvas unit covers on different screens, and the canvas rectangle that follows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;
using Mode = CanvasScaler::ScreenMatchMode;

namespace {

// One row of the table below: the screen is measured in pixels, the reference in canvas units, and
// the expected factor is pixels per unit.
struct ScaleCase {
    const char* what;
    Vector2 screen;
    Vector2 reference;
    Mode mode;
    // Weight between the fit to the width at 0 and the fit to the height at 1. The Expand and
    // Shrink rows leave it at 0.
    float match;
    float expected;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

class CanvasScalerFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerFactor, FollowsTheScreenMatchMode) {
    const ScaleCase& c = GetParam();
    // The scaler stands alone here, without a game object or canvas: the factor follows from its
    // fields and the screen size passed in.
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = c.reference;
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.what;
}

// On the phone the width fits at 1080 / 750 = 1.44 and the height at about 1.754, so Expand takes
// the width and Shrink the height. On the tablet the fits are 2.048 and about 1.535, and the two
// modes swap sides. The cases are named by index because GoogleTest allows no spaces or commas in
// test names.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerFactor,
    ::testing::Values(
        ScaleCase{"tall phone, width fits", {1080, 2340}, {750, 1334}, Mode::MatchWidthOrHeight, 0, 1.44f},
        ScaleCase{"tall phone, height fits", {1080, 2340}, {750, 1334}, Mode::MatchWidthOrHeight, 1, 2340.0f / 1334},
        // Halfway on a logarithmic scale is the geometric mean of the two fits.
        ScaleCase{"tall phone, halfway", {1080, 2340}, {750, 1334}, Mode::MatchWidthOrHeight, 0.5f,
                  std::sqrt(1.44f * 2340.0f / 1334)},
        ScaleCase{"weight above 1 is clamped", {1080, 2340}, {750, 1334}, Mode::MatchWidthOrHeight, 3, 2340.0f / 1334},
        ScaleCase{"same as reference", {750, 1334}, {750, 1334}, Mode::MatchWidthOrHeight, 0.3f, 1},
        ScaleCase{"expand keeps the reference visible", {1080, 2340}, {750, 1334}, Mode::Expand, 0, 1.44f},
        ScaleCase{"shrink fills the screen", {1080, 2340}, {750, 1334}, Mode::Shrink, 0, 2340.0f / 1334},
        ScaleCase{"expand on a tablet", {1536, 2048}, {750, 1334}, Mode::Expand, 0, 2048.0f / 1334},
        ScaleCase{"shrink on a tablet", {1536, 2048}, {750, 1334}, Mode::Shrink, 0, 1536.0f / 750},
        ScaleCase{"landscape window, half size", {480, 270}, {960, 540}, Mode::MatchWidthOrHeight, 0, 0.5f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsFactor) {
    CanvasScaler scaler;
    // The scale mode is left at its default, under which the screen size plays no part.
    scaler.scaleFactor = 2.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({100, 100}), 2.5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({2000, 3000}), 2.5f);
}

using CanvasTest = engine::ui::testing::UiScene;

TEST_F(CanvasTest, AReferenceResolutionOfZeroIsLoggedOnceAndScalesByOne) {
    LogCapture log;
    Canvas* canvas = MakeCanvas("Root");
    CanvasScaler* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A width of 0 cannot be divided into the screen width, so the factor falls back to 1. One
    // side that is not positive is enough for this, although the height is usable.
    scaler->referenceResolution = {0, 1334};
    // The factor is asked for twice on purpose: the single log entry counted below shows that
    // repeated queries do not repeat the error.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "CanvasScaler on 'Root' has a reference resolution that is not positive"), 1);
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenInCanvasUnits) {
    Screen::SetResolution(1080, 2340);
    Canvas* canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {750, 1334};

    // The match weight is left at its default, and the result is the fit to the width, 1080 / 750.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.44f);
    EXPECT_EQ(canvas->pixelRect(), Rect(0, 0, 1080, 2340));
    // The rectangle is the screen divided by the factor: 1080 / 1.44 = 750 and 2340 / 1.44 = 1625.
    // The width meets the reference, while the height exceeds its 1334 because the screen is
    // taller in proportion.
    const Rect rect = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(rect.width, 750);
    EXPECT_FLOAT_EQ(rect.height, 1625);
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->screenRect(), Rect(0, 0, 1080, 2340));

    // The factor follows the screen: a disabled scaler leaves one pixel per unit.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(CanvasTest, RootCanvasesAreOrderedCameraCanvasesFirstThenBySortingOrder) {
    // The canvases are made out of order, so that creation order cannot produce the expected list
    // by chance.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", -3);
    Canvas* middle = MakeCanvas("Middle", 0);
    // With 100 this canvas would come last if it counted as a root. Once it is parented to Middle
    // it is left out of the list altogether.
    Canvas* nested = MakeCanvas("Nested", 100);
    nested->transform().SetParent(&middle->transform());
    Canvas* hidden = MakeCanvas("Hidden", 1);
    hidden->gameObject().SetActive(false);
    // The 50 is higher than that of the overlay canvases, yet this one is drawn first: the kind of
    // canvas is compared before the sorting order.
    Canvas* throughCamera = MakeCanvas("UI", 50);
    throughCamera->renderMode = RenderMode::ScreenSpaceCamera;
    throughCamera->worldCamera = GameObject::Create("UICamera")->AddComponent<Camera>();

    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(Canvas::RootCanvasesInDrawingOrder(), (std::vector<Canvas*>{throughCamera, bottom, middle, top}));

    // A camera canvas whose camera is gone draws as an overlay.
    Object::Destroy(&throughCamera->worldCamera->gameObject());
    // The canvas is judged again after a frame has carried out the destruction. Its 50 now counts
    // among the overlays and moves it from the first place to the last, behind Top with 5.
    app.Frame();
    EXPECT_EQ(Canvas::RootCanvasesInDrawingOrder(), (std::vector<Canvas*>{bottom, middle, top, throughCamera}));
}

}  // namespace
