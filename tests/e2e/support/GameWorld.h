#pragma once
// The whole game, headless, from the boot scene to the start screen of the game scene "Main": a
// fresh store and event log in a temporary folder, the boot scene's load of the level table and
// the maps, and the scene switch. Tests press the screens' buttons and drag on the lawn through
// the real input path, at screen positions, and step frames until a shot has been evaluated.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Vector2.h"
#include "engine/storage/TemporaryFolder.h"
#include "game/GameMain.h"
#include "game/screens/EUIName.h"

class LevelSceneMgr;
namespace engine::ui {
class Button;
}
class MowerItem;

class GameWorld {
public:
    struct Settings {
        uint32_t seed = 1;
        /// The stored level number the player has reached (nothing stored when 0).
        int32_t levelIndex = 0;
        /// Runs once the boot scene has loaded the level table and the maps, before the game scene
        /// starts (tests that change them).
        std::function<void()> beforeScene;
    };

    /// The game of `settings`, keeping progress and settings in `dataFolder` (a fresh folder of the
    /// world's own when empty), so that a second world can read what a first one stored.
    explicit GameWorld(Settings settings, const std::string& dataFolder = {});
    /// The game at the stored level number `levelIndex` (nothing stored when 0).
    explicit GameWorld(int32_t levelIndex = 0, uint32_t seed = 1)
        : GameWorld(Settings{.seed = seed, .levelIndex = levelIndex, .beforeScene = {}}) {}
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    /// Headless frames are this long.
    static constexpr float frameSeconds = 1.0f / 60.0f;
    /// Screen size of the run, pixels.
    static constexpr int screenWidth = 540;
    static constexpr int screenHeight = 960;
    /// The open panel's button at `path`, or null.
    static engine::ui::Button* PanelButton(EUIName uiName, const std::string& path);

    void Step(int frames = 1);
    /// Runs one display frame of `seconds`: the simulation steps it holds, as a display of that
    /// rate would.
    void DisplayFrame(double seconds);
    /// Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 60);

    /// Presses the start screen's play button as soon as it answers; false when it never did.
    bool Play();
    /// Presses the button of the win or lose screen as soon as it answers; false when it never did.
    bool Next();
    /// Unfolds the in-level settings menu and presses its return button; false when either never
    /// answered.
    bool Abandon();
    /// Steps until the button at `path` under the open panel `uiName` answers presses, then taps
    /// its middle; false when it never answered within `seconds`.
    bool PressButton(EUIName uiName, const std::string& path, float seconds = 10);
    /// A press and a release at `pixels` (origin bottom-left), one frame each.
    void Tap(engine::Vector2 pixels);
    /// Presses on the lawn, drags sideways by `pixels` (positive: right) over a few frames and
    /// releases, all through queued pointer events.
    void Drag(float pixels);
    /// The first half of Drag: presses and drags, still holding; the aim line and the door's fan
    /// show this aim.
    void Aim(float pixels);
    /// The second half of Drag: lets go where Aim left the pointer, which fires the shot.
    void Release();
    /// The same drag as an input script (the `--input` format) whose press comes in simulation
    /// step `firstStep`.
    static nlohmann::json DragScript(float pixels, int64_t firstStep);
    /// Drags, then steps until the shot has been evaluated: aiming again, won or lost. False when
    /// that did not happen within a minute of game time.
    bool Shoot(float pixels);
    /// The drag distance that turns the mower from straight ahead to `degrees` of yaw.
    static float PixelsForYaw(float degrees);

    GameMain& driver() const;
    GameMain::Phase phase() const { return driver().phase(); }
    LevelSceneMgr& level() const;
    MowerItem& mower() const;

    /// The event log's game-analytics events as "<eventId> <custom fields as JSON>".
    std::vector<std::string> AnalyticsEvents() const;

private:
    TemporaryFolder folder;
    std::unique_ptr<engine::Application> app;
    float heldAt = 0;
};
