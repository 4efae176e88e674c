// The UI drawn for real: a window on SDL's offscreen driver (or an X display), the demo panel on a
// canvas over the 3D view, an immediate label from OnGUI, and screenshots whose pixels are checked
// where the rectangles say things are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIComponents.h"
#include "support/DrawingTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Each channel may differ by 3 of 255, which leaves room for rounding in blending and conversion.
void ExpectColour(Rgb actual, Rgb expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 3) << what;
    EXPECT_NEAR(actual.g, expected.g, 3) << what;
    EXPECT_NEAR(actual.b, expected.b, 3) << what;
}

constexpr Rgb Black{0, 0, 0}, White{255, 255, 255}, PanelBlue{0x20, 0x30, 0x40}, Swatch{0xE0, 0x40, 0x30},
    Fill{0x30, 0xC0, 0x40}, Track{0x50, 0x50, 0x50}, Mark{0x20, 0x50, 0xE0}, Red{255, 0, 0};

/// Draws a frame-rate-like label in red at the top left, as the diagnostics overlay does.
class LabelDrawer : public Behaviour {
public:
    // The rectangle is measured from the top of the screen, while the tests read pictures from the
    // bottom: a top of 5 is y 955 on a screen 960 high.
    void OnGUI() override {
        GUIStyle style;
        style.normal.textColor = {1, 0, 0, 1};
        style.fontSize = 40;
        GUI::Label({100, 5, 300, 100}, "88.88 Fps", style);
    }
};

class UIRenderTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Skipping in the base SetUp returns from that function only. Without this check the lines
        // below would go on without a renderer.
        if (IsSkipped()) return;
        RegisterUiComponents();
        RunFrames(1);  // the renderer learns the drawable size
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
        // At a drawable size of 540 × 960 this gives a scale of 1, so canvas units and picture
        // pixels agree.
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {540, 960};
    }
    /// Runs one frame and returns its screenshot.
    std::unique_ptr<Picture> Shoot(const std::string& name) {
        const std::string path = folder.File(name);
        // The request names the coming frame, so it has to be made before RunFrames draws that
        // frame. The file is then read back after it.
        renderer->RequestScreenshot(path, Time::frameCount() + 1);
        RunFrames(1);
        return std::make_unique<Picture>(path);
    }
    // The result of the lookup is dereferenced at once, so the path must name an existing child; a
    // slash goes one level down, as in "Toggle/Label".
    GameObject* Find(GameObject& panel, const char* path) { return &panel.transform().Find(path)->gameObject(); }
    static Rect ScreenRectOf(GameObject* object) { return object->GetComponent<RectTransform>()->screenRect(); }

    Canvas* canvas = nullptr;
};

TEST_F(UIRenderTest, TheDemoPanelShowsItsPartsWhereTheirRectanglesAre) {
    std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("UI/Demo/DemoPanel");
    ASSERT_NE(prefab, nullptr);
    GameObject* panel = Instantiate(*prefab, &canvas->transform());
    std::unique_ptr<Picture> picture = Shoot("panel.png");
    ASSERT_TRUE(picture->loaded());

    const Rect panelRect = ScreenRectOf(panel);
    // Half way up the left edge, the rounding of the corners does not reach, so even 3 pixels
    // inside shows the panel's colour.
    ExpectColour(picture->At({panelRect.x + 3, panelRect.center().y}), PanelBlue, "panel edge");
    // This close to the corner the point lies outside the curve, and the black background shows
    // because this test creates no camera.
    ExpectColour(picture->At({panelRect.x + 2, panelRect.y + 2}), Black, "rounded corner");
    ExpectColour(picture->At({panelRect.x + 40, panelRect.y + 40}), PanelBlue, "inside the corner's curve");
    ExpectColour(picture->At(ScreenRectOf(Find(*panel, "Swatch")).center()), Swatch, "image");

    const Rect slider = ScreenRectOf(Find(*panel, "Slider"));
    // The two samples, at a quarter and three quarters of the width, lie on either side of the end
    // of the fill, clear of the middle.
    ExpectColour(picture->At({slider.x + slider.width * 0.25f, slider.center().y}), Fill, "filled half");
    ExpectColour(picture->At({slider.x + slider.width * 0.75f, slider.center().y}), Track, "empty half");

    const Rect toggle = ScreenRectOf(Find(*panel, "Toggle"));
    ExpectColour(picture->At(toggle.center()), Mark, "check mark of a toggle that is on");
    ExpectColour(picture->At({toggle.x + 3, toggle.center().y}), White, "toggle background");

    const Rect title = ScreenRectOf(Find(*panel, "Title"));
    EXPECT_GT(picture->Count(title, White), 200) << "the title's letters";
    // Counting white alone would also pass for a solid white rectangle. Requiring more background
    // than white shows that there are gaps between strokes.
    EXPECT_GT(picture->Count(title, PanelBlue, 10), picture->Count(title, White)) << "letters, not a block";
    const Rect label = ScreenRectOf(Find(*panel, "Toggle/Label"));
    EXPECT_GT(picture->Count(label, White), 50) << "the toggle's label";
    EXPECT_EQ(picture->Count({panelRect.x + 20, panelRect.yMax() - 20, 40, 12}, White), 0) << "no text where there is none";

    // A click turns the toggle off; a value fills the slider.
    InputSystem::Queue({.action = PointerAction::Down, .position = Vector2{toggle.x + 4, toggle.y + 4}});
    RunFrames(1);
    // Press and release are queued for separate frames, so the toggle sees first one and then the
    // other. The press was 4 pixels inside the toggle's corner, away from the check mark at its
    // centre.
    InputSystem::Queue({.action = PointerAction::Up, .position = std::nullopt});
    RunFrames(1);
    EXPECT_FALSE(Find(*panel, "Toggle")->GetComponent<Toggle>()->isOn());
    Find(*panel, "Slider")->GetComponent<Slider>()->SetValue(1);
    // The first picture is a still of an earlier frame, so the changed state needs a new one. The
    // rectangles are reused because neither change moves anything.
    std::unique_ptr<Picture> after = Shoot("after.png");
    ASSERT_TRUE(after->loaded());
    ExpectColour(after->At(toggle.center()), White, "check mark hidden");
    ExpectColour(after->At({slider.x + slider.width * 0.75f, slider.center().y}), Fill, "full slider");
}

TEST_F(UIRenderTest, CanvasesDrawOverTheSceneInSortingOrderAndLabelsOverThem) {
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject().SetTag("MainCamera");
    // As 8-bit values this is 51, 102, 153, the colour expected where no canvas covers the scene.
    camera->clearColor = {0.2f, 0.4f, 0.6f, 1};
    GameObject* upper = GameObject::Create("Upper");
    upper->AddComponent<RectTransform>();
    // This canvas must end up above the fixture's one, which keeps its default order; the overlap
    // at the screen's centre shows which was drawn last.
    upper->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* cover = GameObject::Create("Cover", &upper->transform());
    RectTransform* coverRect = cover->AddComponent<RectTransform>();
    coverRect->sizeDelta = {200, 200};
    cover->AddComponent<Image>()->color = {0, 1, 0, 1};
    GameObject* under = GameObject::Create("Under", &canvas->transform());
    RectTransform* underRect = under->AddComponent<RectTransform>();
    underRect->anchorMin = {0, 0};
    underRect->anchorMax = {1, 1};
    // Stretched over the screen but 400 shorter, the image covers y 200 to 760. That leaves the
    // bottom corner free for the clear colour and the top free for the label.
    underRect->sizeDelta = {0, -400};
    under->AddComponent<Image>()->color = {0, 0, 1, 0.5f};
    GameObject::Create("Overlay")->AddComponent<LabelDrawer>();

    std::unique_ptr<Picture> picture = Shoot("layers.png");
    ASSERT_TRUE(picture->loaded());
    ExpectColour(picture->At({5, 5}), {51, 102, 153}, "the 3D view's clear colour");
    // Half of the scene plus half of pure blue: 51 / 2 and 102 / 2 give about 25 and 51, and 153 /
    // 2 + 255 / 2 gives 204.
    ExpectColour(picture->At({10, 480}), {25, 51, 204}, "half-transparent blue over it");
    // The 200 × 200 cover is centred on this point, where it lies over the blue image as well. Its
    // opaque green has to hide both layers.
    ExpectColour(picture->At({270, 480}), {0, 255, 0}, "the canvas of higher order on top");
    // The label sits 5 pixels below the top edge, 100 from the left, over the scene.
    EXPECT_GT(picture->Count({100, 900, 250, 55}, Red, 60), 150) << "the OnGUI label";
    EXPECT_EQ(picture->Count({0, 900, 90, 55}, Red, 60), 0) << "nothing left of the label";
}

}  // namespace
