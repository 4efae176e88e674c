// Presses through the engine's real event system on panels the UI manager opened: a press on a
// button over the 3D view reaches the button and counts as over the UI, so the game's aiming
// ignores it; a press beside the panels reaches the 3D view. The event relay hears its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/TestViews.h"
#include "framework/ui/UiRootTest.h"

using engine::GameObject;
using engine::PointerAction;
using rkFW::EUIArrange;
using rkFW::EUIDestroy;
using rkFW::EUILayer;
using rkFW::UIManager;

namespace {

/// Stands for the game's aiming input: counts the presses that are not over the UI.
class WorldPressCounter : public engine::Behaviour {
public:
    // Counts presses beside the UI, the ones the game would aim with.
    int presses = 0;
    // Gets one entry per press, over the UI or not, so a test can tell a press on the UI from one
    // that never arrived.
    std::vector<bool> overUiAtPress;

    void Update() override {
        // True just in the frame the button goes down, so a held press is recorded once.
        if (!engine::Input::GetMouseButtonDown(0)) return;
        const bool overUi = engine::ui::EventSystem::IsPointerOverGameObject();
        overUiAtPress.push_back(overUi);
        if (!overUi) ++presses;
    }
};

// Sets up a small scene with a main camera, a mesh object and the press counter, then the UI root.
// Tests open the button panel through the UI manager, send pointer events at screen positions, and
// compare what the panel's objects hear with what the counter records in its Update.
class PointerTest : public UiRootTest {
protected:
    PointerTest() {
        GameObject* camera = GameObject::Create("Main Camera");
        // The tag marks this camera as the scene's main one.
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 10, -10});
        camera->transform().LookAt({0, 0, 0});
        GameObject::Create("Lawn")->AddComponent<engine::MeshRenderer>();
        world = GameObject::Create("Input")->AddComponent<WorldPressCounter>();
        MakeUiRoot();
    }

    /// The button panel, open and started.
    rkFW::PanelBase& OpenButtonPanel() {
        UIManager::Instance().ShowPanel<JournalPanel>(ButtonPath, EUILayer::Normal, EUIDestroy::Close,
                                                      EUIArrange::Stack);
        // The panel's prefab arrives on a later frame, so it cannot be looked up right after
        // ShowPanel; the line below dereferences the result.
        Frames(2);
        return *UIManager::Instance().GetExistPanel(ButtonPath);
    }

    // Not owned: the component belongs to its game object.
    WorldPressCounter* world = nullptr;
};

TEST_F(PointerTest, AClickOnAButtonOverTheViewReachesTheButtonAndCountsAsOverTheUi) {
    rkFW::PanelBase& panel = OpenButtonPanel();
    int clicks = 0;
    // Finds the button and hooks the callback to its click in one call.
    panel.FindButton("PlayBtn", [&] { ++clicks; });
    const engine::Vector2 button = CentreOf(panel.FindObject("PlayBtn"));

    Pointer(PointerAction::Down, button);
    // Asked between down and up, while the pointer rests on the button.
    EXPECT_TRUE(engine::ui::EventSystem::IsPointerOverGameObject());
    Pointer(PointerAction::Up, button);

    EXPECT_EQ(clicks, 1);
    // Exactly one press was seen, and it was over the UI, so the zero below does not come from a
    // lost press.
    EXPECT_EQ(world->overUiAtPress, std::vector<bool>{true});
    EXPECT_EQ(world->presses, 0);
}

TEST_F(PointerTest, APressBesideThePanelsReachesTheView) {
    rkFW::PanelBase& panel = OpenButtonPanel();
    int clicks = 0;
    panel.FindButton("PlayBtn", [&] { ++clicks; });

    // A point that none of the open panel's graphics cover.
    Tap({540, 2000});
    EXPECT_FALSE(engine::ui::EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(world->presses, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, AParkedPanelIsNeitherDrawnNorHit) {
    // Opened here instead of through OpenButtonPanel, which passes EUIDestroy::Close. With
    // SceneChange the closed panel is parked and kept.
    UIManager::Instance().ShowPanel<JournalPanel>(ButtonPath, EUILayer::Normal, EUIDestroy::SceneChange,
                                                  EUIArrange::Stack);
    Frames(2);
    rkFW::PanelBase& panel = *UIManager::Instance().GetExistPanel(ButtonPath);
    int clicks = 0;
    panel.FindButton("PlayBtn", [&] { ++clicks; });
    // Taken while the panel is open, so the tap lands where the button was shown.
    const engine::Vector2 button = CentreOf(panel.FindObject("PlayBtn"));
    panel.Close();
    Frames(1);

    Tap(button);
    EXPECT_EQ(clicks, 0);
    // The same spot now counts as the view, so the parked panel blocks nothing.
    EXPECT_EQ(world->presses, 1);
}

TEST_F(PointerTest, TheRelayCallsEachEventsCallbackWithItsObject) {
    rkFW::PanelBase& panel = OpenButtonPanel();
    GameObject& badge = panel.FindObject("Badge");
    // The badge must be a raycast target, or the pointer would pass it by and the relay would hear
    // nothing.
    badge.GetComponent<engine::ui::Image>()->raycastTarget = true;
    rkFW::EventTriggerListener& relay = rkFW::EventTriggerListener::Get(badge);
    // A second Get returns the relay already on the object, so callbacks set through either
    // reference end up in the same place.
    EXPECT_EQ(&rkFW::EventTriggerListener::Get(badge), &relay);
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        // The text pointer is captured by value because the outer lambda's parameter is gone when
        // the callback runs; the list outlives the callbacks' use and is captured by reference.
        return [&heard, what](GameObject& object) { heard.push_back(std::string(what) + " " + object.name()); };
    };
    relay.onEnter = note("enter");
    relay.onDown = note("down");
    // Set to show that a tap on the badge does not select it: no "select" appears in the expected
    // list.
    relay.onSelect = note("select");
    relay.onUp = note("up");
    relay.onClick = note("click");
    relay.onExit = note("exit");

    Tap(CentreOf(badge));
    // Moving off the badge is what brings the exit; the tap alone ends with the click.
    Pointer(PointerAction::Move, {540, 2000});
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Badge", "down Badge", "up Badge", "click Badge", "exit Badge"}));
    EXPECT_EQ(world->presses, 0);
}

}  // namespace
