#pragma once
// The whole game, headless, from the level table to the game scene "Main": a fresh store and
// event log in a temporary folder, the sound manager, the level table and the maps brought up as
// the boot scene brings them up, and the scene started. Tests press play, drag on the lawn through the real input path
// and step frames until a shot has been evaluated.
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

class LevelSceneMgr;
class MowerItem;

class GameWorld {
public:
    struct Settings {
        uint32_t seed = 1;
        /// The stored level number the player has reached (nothing stored when 0).
        int32_t levelIndex = 0;
        /// Runs before the scene loads (tests that change the level table or the maps).
        std::function<void()> beforeScene;
    };

    explicit GameWorld(Settings settings);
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

    void Step(int frames = 1);
    /// Runs one display frame of `seconds`: the simulation steps it holds, as a display of that
    /// rate would.
    void DisplayFrame(double seconds);
    /// Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 60);

    /// The start screen's play button.
    void Play();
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
