// The screens on the real panel objects and the headless clock: the loading bar's fill and close,
// the end screens' button gating, the row of shot icons and the diamond counter's background.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/res/EffectObject.h"
#include "framework/ui/UiRootTest.h"
#include "game/GameComponents.h"
#include "game/play/GameEffects.h"
#include "game/screens/DiamondView.h"
#include "game/screens/LevelBulletView.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/UIMaker.h"
#include "game/screens/WinPanel.h"

namespace {

// Drives the screens through simulated frames and measures their animations in game time. The
// fixture sets up a UI root; a test then either opens a panel through UIMaker or copies a panel
// object and adds a single view to it. Timed tests step one frame at a time until a condition
// holds and compare the elapsed time with a tolerance of half of this frame length, so an
// animation that is one frame early or late fails.
constexpr float frameSeconds = 1.0f / 60.0f;

class ScreensTest : public UiRootTest {
protected:
    ScreensTest() {
        RegisterGameComponents();
        MakeUiRoot();
    }

    /// Opens the panel and runs frames until its object has loaded; the panel, or null.
    template <class T>
    T* Open(EUIName uiName) {
        UIMaker::Instance().ShowPanel<T>(uiName);
        rkFW::PanelBase* panel = nullptr;
        // Looks before stepping, so a panel that is already there costs no frame, and the last
        // look comes after nine frames. Stopping at the first sight matters: the tests measure
        // their delays from the moment Open returns.
        for (int frame = 0; frame < 10 && !UIMaker::Instance().TryGetExistPanel(uiName, panel); ++frame) Frames(1);
        // Gives null both for a panel that never appeared and for one of another class, so callers
        // assert on the result before using it.
        return dynamic_cast<T*>(panel);
    }

    /// A copy of the panel object at `path` under the UI root's Normal layer, without its panel class.
    engine::GameObject& PanelObject(const std::string& path) {
        const auto prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        return *engine::Instantiate(*prefab, Layer("Normal"));
    }

    /// Seconds from now until `ready` holds, stepping frames; negative when it never did in 5 s.
    float SecondsUntil(const std::function<bool()>& ready) {
        const float start = engine::Time::time();
        // 300 frames of 1/60 s make the 5 s limit. The condition is checked before each step, so
        // something already true gives 0.
        for (int frame = 0; frame < 300; ++frame) {
            if (ready()) return engine::Time::time() - start;
            Frames(1);
        }
        // No expected delay is negative, so a timeout fails the caller's EXPECT_NEAR instead of
        // passing for a short wait.
        return -1;
    }
};

TEST_F(ScreensTest, TheLoadingBarStopsWhereItIsThenFillsAndThePanelClosesOneFrameAfterTheBarIsFull) {
    LoadPanel* panel = Open<LoadPanel>(EUIName::Load);
    ASSERT_NE(panel, nullptr);
    // Ten frames are about 0.17 s, which leaves the first tween of 0.5 s still running when the
    // bar is told to fill.
    Frames(10);
    auto& slider = panel->Find<engine::ui::Slider>("Slider");
    const float midway = slider.value();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 0.7f) << "the first tween runs to 0.7 over 0.5 s";

    panel->SetFullAndClose();
    Frames(1);
    EXPECT_GT(slider.value(), midway);
    // A fill of 0.3 s takes 18 frames, so an even step is 1/18 of what remains, below the 1/10
    // allowed here. From 0.25, for example, the bar may reach at most 0.325 after this frame; a
    // jump to 0.7 would be far beyond that.
    EXPECT_LT(slider.value(), midway + (1 - midway) / 10) << "the bar went on from where it was, not from 0.7";
    const float seconds = SecondsUntil([] { return !UIMaker::Instance().IsExistPanel(EUIName::Load); });
    // 0.3 s of fill and one frame more; the frame already run counts.
    EXPECT_NEAR(seconds + frameSeconds, 0.3f + frameSeconds, frameSeconds / 2);
}

TEST_F(ScreensTest, TheWinButtonAnswersOneFramePlusOneSecondAfterTheWinScreenOpens) {
    WinPanel* panel = Open<WinPanel>(EUIName::Win);
    ASSERT_NE(panel, nullptr);
    engine::GameObject& title = panel->FindObject("Title");
    EXPECT_FALSE(title.activeSelf()) << "the title is hidden for the first frame";
    EXPECT_EQ(title.transform().localScale(), engine::Vector3::one() * 4);
    auto& button = panel->Find<engine::ui::Button>("NextBtn");
    const float seconds = SecondsUntil([&] { return button.IsInteractable(); });
    // That is 61 frames in all: one with the title hidden, then 60 until the button can be
    // pressed.
    EXPECT_NEAR(seconds, frameSeconds + 1.0f, frameSeconds / 2);
    EXPECT_TRUE(title.activeSelf());
    // The title starts at four times its size and must be back at exactly its normal size by the
    // time the button answers.
    EXPECT_EQ(title.transform().localScale(), engine::Vector3::one());
}

TEST_F(ScreensTest, TheWinConfettiStartsAtTheTopMiddleOfTheGameCamerasView) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The game scene's camera: high over the lawn's near end, looking down it.
    cameraObject->transform().SetPosition({0, 39, -10.5f});
    cameraObject->transform().SetEulerAngles({74, 0, 0});
    const engine::Camera& camera = *cameraObject->AddComponent<engine::Camera>();
    // The camera and the effects are set up before the panel opens, because the confetti is
    // expected as soon as Open returns and its place is judged against this camera.
    GameEffects::Load();
    Frames(3);
    ASSERT_NE(Open<WinPanel>(EUIName::Win), nullptr);

    std::vector<rkFW::EffectObject*> shown;
    for (rkFW::EffectObject* effect : engine::FindObjectsOfType<rkFW::EffectObject>())
        if (effect->gameObject().name() == "Confetti(Clone)") shown.push_back(effect);
    // Exactly one is required, which also makes shown[0] below valid.
    ASSERT_EQ(shown.size(), 1u);
    const engine::Vector3 onScreen = camera.WorldToScreenPoint(shown[0]->transform().position());
    EXPECT_NEAR(onScreen.x, static_cast<float>(camera.pixelWidth()) / 2, 1);
    // Screen y grows upwards here, so the top edge is at pixelHeight, not at 0.
    EXPECT_NEAR(onScreen.y, static_cast<float>(camera.pixelHeight()), 1);
    // A point behind the camera can also project onto the screen's middle, so the depth is checked
    // too.
    EXPECT_GT(onScreen.z, camera.nearClipPlane);
}

TEST_F(ScreensTest, TheLoseButtonAnswersOnePointFourSecondsAfterTheLoseScreenOpens) {
    LosePanel* panel = Open<LosePanel>(EUIName::Lose);
    ASSERT_NE(panel, nullptr);
    auto& button = panel->Find<engine::ui::Button>("NextBtn");
    EXPECT_EQ(panel->Find<engine::ui::Image>("Title").color.a, 0);
    const float seconds = SecondsUntil([&] { return button.IsInteractable(); });
    EXPECT_NEAR(seconds, 1.4f, frameSeconds / 2);
    EXPECT_EQ(panel->Find<engine::ui::Image>("NextBtn").color.a, 1);
}

TEST_F(ScreensTest, ThreeShotsEmptyTheIconsFromTheLastToTheFirst) {
    engine::GameObject& bullet = PanelObject("UI/Level/LevelPanel").transform().Find("Bullet")->gameObject();
    auto& view = *bullet.AddComponent<LevelBulletView>();
    view.SetCount(3);
    ASSERT_EQ(view.items().size(), 3u);
    const auto& grid = *bullet.transform().Find("Grid")->gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    // Three icons have two gaps between them; the remaining 66 is the margin.
    EXPECT_FLOAT_EQ(view.Find<engine::ui::RectTransform>("Bg").sizeDelta.y,
                    grid.cellSize.y * 3 + grid.spacing.y * 2 + 66);
    const auto enableAlpha = [&](int item) {
        return view.items()[item]->transform().Find("enable")->gameObject().GetComponent<engine::ui::Image>()->color.a;
    };
    std::vector<std::string> emptied;
    for (int shot = 0; shot < 3; ++shot) {
        view.Shot();
        // 61 frames are just over a second, time for the icon's fade to end before its alpha is
        // compared with exactly 0.
        Frames(61);
        // Icons are scanned from first to last and each is noted only once, so the list keeps the
        // order in which they emptied. If one shot emptied two icons, the lower one would be noted
        // first and the order expected below would not match.
        for (int item = 0; item < 3; ++item)
            if (enableAlpha(item) == 0 &&
                std::find(emptied.begin(), emptied.end(), view.items()[item]->name()) == emptied.end())
                emptied.push_back(view.items()[item]->name());
    }
    EXPECT_EQ(emptied, (std::vector<std::string>{"Item_2", "Item_1", "Item_0"}));
    // The three shots have brought the count to 0, so this fourth one takes it to -1.
    view.Shot();
    EXPECT_EQ(view.count(), -1) << "a shot with no icon left lowers the count and changes nothing";
}

TEST_F(ScreensTest, NoShotsGiveABackgroundOfTheMarginLessOneSpacingAndNoIcons) {
    engine::GameObject& bullet = PanelObject("UI/Level/LevelPanel").transform().Find("Bullet")->gameObject();
    auto& view = *bullet.AddComponent<LevelBulletView>();
    view.SetCount(0);
    EXPECT_TRUE(view.items().empty());
    const auto& grid = *bullet.transform().Find("Grid")->gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    // The height formula for three icons, taken with none: no cells and 0 - 1 = -1 gaps, which
    // leaves 66 less one spacing.
    EXPECT_FLOAT_EQ(view.Find<engine::ui::RectTransform>("Bg").sizeDelta.y, 66 - grid.spacing.y);
}

TEST_F(ScreensTest, AThousandWidensTheDiamondBackgroundByExactlyTheTextsGrowth) {
    engine::GameObject& diamond = PanelObject("UI/Start/StartPanel").transform().Find("Diamond")->gameObject();
    auto& view = *diamond.AddComponent<DiamondView>();
    const auto& text = view.Find<engine::ui::Text>("Num");
    const auto& background = view.Find<engine::ui::RectTransform>("Bg");
    view.SetNum(5);
    // Copied as plain numbers, because `text` and `background` are references and show the new
    // state after the next SetNum.
    const float fiveText = text.preferredWidth();
    const float fiveBackground = background.sizeDelta.x;
    view.SetNum(1000);
    EXPECT_EQ(text.text, "1000");
    EXPECT_GT(text.preferredWidth(), fiveText);
    EXPECT_FLOAT_EQ(background.sizeDelta.x - fiveBackground, text.preferredWidth() - fiveText);
}

TEST_F(ScreensTest, APanelObjectWithoutAChildLogsTheChildAndTheRestOfTheGameGoesOn) {
    engine::LogCapture log;
    engine::GameObject& panel = PanelObject("UI/Level/LevelPanel");
    engine::Object::Destroy(&panel.transform().Find("Bullet/Grid")->gameObject());
    // Lets the destruction take effect, so that the view added next no longer finds the grid.
    Frames(1);
    auto& view = *panel.transform().Find("Bullet")->gameObject().AddComponent<LevelBulletView>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Grid - Transform is not exsit!"), 1);
    // With the grid gone, setting a count and shooting must both be harmless and create no icons.
    view.SetCount(3);
    view.Shot();
    Frames(2);
    EXPECT_TRUE(view.items().empty());
}

}  // namespace
