// The UI root of the boot scene drawn for real (SDL's offscreen driver, or a display) over a 3D
// view: the demo panel and the button panel opened through the UI manager appear on their layers,
// scaled from the 750 × 1334 design size, with the data the demo view gave them. The picture goes
// to a temporary folder, or to the file named by LAWNSHOT_UI_SCREENSHOT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/UIManager.h"
#include "support/DrawingTest.h"

using namespace engine;
using rkFW::EUIArrange;
using rkFW::EUIDestroy;
using rkFW::EUILayer;
using rkFW::UIManager;

namespace {

/// The demo panel's view: a title, the slider at seven tenths and the toggle on.
class DemoPanelView : public rkFW::PanelBase {
public:
    // Writes through the pointers that Init stored, so Init must have run before this. The
    // argument is ignored: the three values are fixed here for the picture to check.
    void OnData(rkFW::PanelOpenEventArgs*) override {
        title->text = "Lawnshot UI";
        slider->SetValue(0.7f);
        toggle->SetIsOn(true);
    }

protected:
    void Init() override {
        // Find returns a reference and throws when a part is missing, so none of these pointers is
        // null once Init has finished.
        title = &Find<ui::Text>("Title");
        slider = &Find<ui::Slider>("Slider");
        toggle = &Find<ui::Toggle>("Toggle");
    }

private:
    ui::Text* title = nullptr;
    ui::Slider* slider = nullptr;
    ui::Toggle* toggle = nullptr;
};

class ButtonPanelView : public rkFW::PanelBase {};

// Each channel may differ by up to 6 steps: an expected 0x20 (32) accepts 26 to 38. `what` names
// the sampled spot when a channel fails.
void ExpectColour(Rgb actual, Rgb expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 6) << what;
    EXPECT_NEAR(actual.g, expected.g, 6) << what;
    EXPECT_NEAR(actual.b, expected.b, 6) << what;
}

// The path is relative to the panel, and the result is in the screen pixels that the picture is
// sampled in.
Rect ScreenRectOf(rkFW::PanelBase& panel, const std::string& path) { return panel.FindRect(path).screenRect(); }

class UiScreenshotTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be checked
        // here before anything relies on a window.
        if (IsSkipped()) return;
        RegisterRenderComponents();
        rkFW::RegisterFrameworkUiComponents();
        RunFrames(1);  // the screen takes the window's size
    }

};

// Single pixels are compared rather than a stored picture. All points but the sky corner are taken
// from the parts' current rectangles, so they follow a part that moves.
TEST_F(UiScreenshotTest, PanelsOpenedByTheUiManagerAreDrawnOnTheirLayersOverTheView) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    Camera* view = camera->AddComponent<Camera>();
    view->clearColor = {0.55f, 0.78f, 0.95f, 1};
    camera->transform().SetPosition({0, 12, -14});
    camera->transform().LookAt({0, 0, 0});
    // The lawn and the mower only fill the view behind the UI; no sample below reads their
    // colours.
    GameObject* lawn = GameObject::Create("Lawn");
    lawn->transform().SetLocalScale({2, 1, 2});
    auto* grass = lawn->AddComponent<MeshRenderer>();
    grass->SetMesh("plane");
    grass->SetColor({0.35f, 0.7f, 0.3f, 1});
    GameObject* mower = GameObject::Create("Mower");
    mower->transform().SetPosition({0, 0.5f, -6});
    mower->AddComponent<MeshRenderer>()->SetColor({0.85f, 0.2f, 0.17f, 1});

    std::ifstream bootFile(Paths::DataPath() + "/Scenes/Boot.json");
    const nlohmann::json boot = nlohmann::json::parse(bootFile);
    for (const auto& tree : boot.at("objects"))
        if (tree.at("name") == "UIRoot") Instantiate(Prefab("Scenes/Boot.json", tree))->SetName("UIRoot");
    // The object must already carry this name, since the result of Find is used at once, and the
    // manager must be attached before Instance() is asked for.
    GameObject::Find("UIRoot")->AddComponent<UIManager>();
    UIManager& manager = UIManager::Instance();
    // The two panels go to different layers and have to be open together, because both are fetched
    // again by these paths and sampled below.
    manager.ShowPanel<DemoPanelView>("UI/Demo/DemoPanel", EUILayer::Normal, EUIDestroy::Close, EUIArrange::Stack);
    manager.ShowPanel<ButtonPanelView>("UI/Demo/DemoButtonPanel", EUILayer::Up, EUIDestroy::Close, EUIArrange::Stack);
    RunFrames(9);

    const char* requested = std::getenv("LAWNSHOT_UI_SCREENSHOT");
    // A variable that is set but empty counts as not set. The null test comes first, so the first
    // character is read only when there is one.
    const std::string path = requested && requested[0] ? requested : folder.File("ui-demo-panel.png");
    // The request names the next frame, which is the one RunFrames(1) then draws; the file has to
    // be written before Picture opens it.
    renderer->RequestScreenshot(path, Time::frameCount() + 1);
    RunFrames(1);
    Picture picture(path);
    ASSERT_TRUE(picture.loaded()) << path;

    rkFW::PanelBase& demo = *manager.GetExistPanel("UI/Demo/DemoPanel");
    rkFW::PanelBase& buttons = *manager.GetExistPanel("UI/Demo/DemoButtonPanel");
    const Rect panel = demo.UIRect()->screenRect();
    // 400 design units × 540 / 750 gives 288 pixels.
    EXPECT_NEAR(panel.width, 400 * 540.0f / 750.0f, 0.5f) << "design units scaled to the 540-pixel screen";
    ExpectColour(picture.At({panel.x + 6, panel.center().y}), {0x20, 0x30, 0x40}, "demo panel");
    ExpectColour(picture.At(ScreenRectOf(demo, "Swatch").center()), {0xE0, 0x40, 0x30}, "image");
    const Rect slider = ScreenRectOf(demo, "Slider");
    // The value 0.7 fills the first 70% of the width, so a sample at 60% must show the fill and
    // one at 80% the bare track. Together they place the value between the two.
    ExpectColour(picture.At({slider.x + slider.width * 0.6f, slider.center().y}), {0x30, 0xC0, 0x40}, "slider at 0.7");
    ExpectColour(picture.At({slider.x + slider.width * 0.8f, slider.center().y}), {0x50, 0x50, 0x50}, "slider beyond");
    ExpectColour(picture.At(ScreenRectOf(demo, "Toggle").center()), {0x20, 0x50, 0xE0}, "toggle on");
    const Rect badge = ScreenRectOf(buttons, "Badge");
    // Screen y grows upwards, as the top-corner sample at y 956 shows, so yMax() - 3 lies three
    // pixels below the badge's top edge.
    ExpectColour(picture.At({badge.center().x, badge.yMax() - 3}), {255, 255, 255}, "the badge sprite's rim");
    const Rect play = ScreenRectOf(buttons, "PlayBtn");
    ExpectColour(picture.At({play.x + 6, play.center().y}), {0xF0, 0xA0, 0x20}, "play button");
    // The camera's clear colour times 255: 0.55 gives 140 (0x8C), 0.78 gives 199 (0xC7) and 0.95
    // gives 242 (0xF2). Neither panel may cover this corner.
    ExpectColour(picture.At({4, 956}), {0x8C, 0xC7, 0xF2}, "the 3D view's sky in the top corner");
}

}  // namespace
