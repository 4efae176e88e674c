// A player's whole session, from process start, through the screens' buttons and the lawn alone,
// all pressed at their positions on the screen: the loading bar, the start screen, the settings
// menu, a won level and the next one's start screen, an abandon, a loss and a retry; then a second
// run on the same data, in this process and then as a separate process of the game, that finds the
// level reached and the settings made.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/support/GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/play/LevelModel.h"
#include "game/screens/UIMaker.h"
#include "support/LawnshotRun.h"

namespace {

using Phase = GameMain::Phase;

rkFW::PanelBase* OpenPanel(EUIName uiName) {
    rkFW::PanelBase* panel = nullptr;
    return UIMaker::Instance().TryGetExistPanel(uiName, panel) ? panel : nullptr;
}

/// The middle of the open panel's child at `path`, in screen pixels.
engine::Vector2 Centre(EUIName uiName, const std::string& path) {
    return OpenPanel(uiName)->Find<engine::ui::RectTransform>(path).screenRect().center();
}

std::string Words(EUIName uiName, const std::string& path) { return OpenPanel(uiName)->Find<engine::ui::Text>(path).text; }

float Yaw(float degrees) { return GameWorld::PixelsForYaw(degrees); }

TEST(PlayerJourneyTest, APlayerWinsLosesRetriesAndASecondRunFindsTheLevelAndTheSettings) {
    TemporaryFolder data;
    {
        GameWorld world({.seed = 1, .levelIndex = 0, .beforeScene = {}}, data.File("data"));

        // The loading bar is filling to full as the start screen appears under it, then goes.
        rkFW::PanelBase* load = OpenPanel(EUIName::Load);
        ASSERT_NE(load, nullptr);
        const engine::Ref<engine::ui::Slider> bar = &load->Find<engine::ui::Slider>("Slider");
        EXPECT_GT(bar->value(), 0);
        float fullest = 0;
        ASSERT_TRUE(world.StepUntil(
            [&] {
                if (bar) fullest = std::max(fullest, bar->value());
                return !UIMaker::Instance().IsExistPanel(EUIName::Load);
            },
            1));
        EXPECT_EQ(fullest, 1) << "the bar runs to full before the panel goes";
        EXPECT_EQ(Words(EUIName::Start, "LevelText"), "Level 1");

        // A press while the play button fades in does nothing.
        world.Tap(Centre(EUIName::Start, "PlayBtn"));
        EXPECT_EQ(world.phase(), Phase::Start);
        ASSERT_NE(OpenPanel(EUIName::Start), nullptr);

        // The settings menu unfolds; sound and vibration go off.
        ASSERT_TRUE(world.PressButton(EUIName::Start, "Settings/SettingBtn"));
        world.Step(20);
        world.Tap(Centre(EUIName::Start, "Settings/SoundToggle"));
        world.Tap(Centre(EUIName::Start, "Settings/VibrationToggle"));
        rkFW::SoundVibrationManager& settings = rkFW::SoundVibrationManager::Instance();
        EXPECT_TRUE(settings.MusicMute());
        EXPECT_TRUE(settings.SoundMute());
        EXPECT_TRUE(settings.VibrationMute());
        ASSERT_TRUE(world.PressButton(EUIName::Start, "Settings/SettingBtn"));

        // Level 1, won with its last shot; each shot empties an icon and moves the bar.
        ASSERT_TRUE(world.Play());
        ASSERT_EQ(world.phase(), Phase::Aiming);
        world.Step();
        EXPECT_EQ(Words(EUIName::Level, "LevelText"), "Level 1");
        ASSERT_TRUE(world.Shoot(Yaw(34)));
        rkFW::PanelBase* level = OpenPanel(EUIName::Level);
        ASSERT_NE(level, nullptr);
        world.Step(30);
        EXPECT_EQ(level->Find<engine::ui::Image>("Bullet/Grid/Item_2/enable").color.a, 0);
        EXPECT_EQ(level->Find<engine::ui::Image>("Bullet/Grid/Item_1/enable").color.a, 1);
        EXPECT_NEAR(level->Find<engine::ui::Slider>("progress").value(), LevelModel::Instance().LevelProgress(), 1e-4f);
        EXPECT_GT(level->Find<engine::ui::Slider>("progress").value(), 0);
        ASSERT_TRUE(world.Shoot(Yaw(-44)));
        ASSERT_TRUE(world.Shoot(Yaw(-26)));
        ASSERT_EQ(world.phase(), Phase::Won);

        // The win button ignores a press during the entrance, then goes on to level 2.
        ASSERT_TRUE(world.StepUntil([] { return OpenPanel(EUIName::Win) != nullptr; }, 1));
        world.Step(10);
        world.Tap(Centre(EUIName::Win, "NextBtn"));
        EXPECT_EQ(world.phase(), Phase::Won);
        EXPECT_NE(OpenPanel(EUIName::Win), nullptr);
        ASSERT_TRUE(world.Next());
        EXPECT_EQ(world.phase(), Phase::Start);
        ASSERT_TRUE(world.StepUntil([] { return OpenPanel(EUIName::Start) != nullptr; }, 1));
        EXPECT_EQ(OpenPanel(EUIName::Win), nullptr);
        EXPECT_EQ(Words(EUIName::Start, "LevelText"), "Level 2");

        // Abandoning through the return button counts as a failure and offers level 2 again.
        ASSERT_TRUE(world.Play());
        ASSERT_TRUE(world.Abandon());
        EXPECT_EQ(world.phase(), Phase::Start);
        EXPECT_TRUE(LevelModel::Instance().isFailLevel());
        EXPECT_EQ(LevelModel::Instance().LevelIndex(), 2);

        // A lost level 2 and a retry.
        ASSERT_TRUE(world.Play());
        while (world.phase() == Phase::Aiming) ASSERT_TRUE(world.Shoot(Yaw(30)));
        ASSERT_EQ(world.phase(), Phase::Lost);
        ASSERT_TRUE(world.Next());
        EXPECT_EQ(world.phase(), Phase::Start);
        ASSERT_TRUE(world.StepUntil([] { return OpenPanel(EUIName::Start) != nullptr; }, 1));
        EXPECT_EQ(Words(EUIName::Start, "LevelText"), "Level 2");
    }

    {
        GameWorld second({.seed = 1, .levelIndex = 0, .beforeScene = {}}, data.File("data"));
        EXPECT_EQ(LevelModel::Instance().LevelIndex(), 2);
        EXPECT_TRUE(rkFW::SoundVibrationManager::Instance().MusicMute());
        EXPECT_TRUE(rkFW::SoundVibrationManager::Instance().VibrationMute());
        EXPECT_TRUE(OpenPanel(EUIName::Start)->Find<engine::ui::Toggle>("Settings/SoundToggle").isOn());
        EXPECT_TRUE(OpenPanel(EUIName::Start)->Find<engine::ui::Toggle>("Settings/VibrationToggle").isOn());
    }

    // A separate process of the game on the same folder: its bot starts level 2, and its shots
    // play no clip and no haptic.
    const ChildRun run = RunLawnshot(
        {"--headless", "--autoplay", "--seed", "1", "--frames", "900", "--log-level", "debug"}, data.File("data"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Exsit: "), std::string::npos) << "the bot's shot ran: " << run.output;
    EXPECT_EQ(run.output.find("SoundVibrationManager: plays '"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Haptic "), std::string::npos) << run.output;
    std::ifstream events(data.File("data") + "/events.jsonl");
    const std::string log((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.rfind(R"("level_id":"2")"), std::string::npos) << "the second run starts level 2";
}

}  // namespace
