#pragma once
// One play of one level through the real game, headless: a fresh store, the game brought up as
// the executable brings it up, and the shots fired through an input script in the executable's
// --input format, each as soon as the level waits for its aim. What the trial fed the game is the
// script that plays the same run again in `lawnshot --headless --level N --input`.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LevelTrial {
public:
    struct Settings {
        int32_t level = 1;
        uint32_t seed = 0;
        /// A folder of the trial's own; it is emptied before the game starts.
        std::string dataFolder;
        /// Stop as soon as the last shot is evaluated, without waiting for the mower's return.
        bool stopAtLastEvaluation = false;
        /// Hardest: play for the highest target the tuning can draw, LevelPassMax, instead of a
        /// drawn one; Unreachable: for a target above the whole lawn, so that every shot is fired.
        /// The draw still happens, so the run stays the one a replay with any target plays, up to
        /// the shot that wins it there.
        enum class Target { Drawn, Hardest, Unreachable } target = Target::Hardest;
    };

    struct Shot {
        float yaw = 0;
        /// Cut share once the shot was evaluated, 0 to 1.
        float share = 0;
        /// A bystander had been hit by the time the shot was evaluated.
        bool bystanderHit = false;
    };

    struct Outcome {
        std::vector<Shot> shots;
        /// The target the level was played for.
        float target = 0;
        bool won = false;
        bool lost = false;
        /// Every tuft of the lawn, in grass cell order, cut or not after the last shot.
        std::vector<bool> cut;
        /// The input script that fired the shots.
        nlohmann::json script = nlohmann::json::array();
    };

    /// Fires `yaws` (degrees, + turns right) one shot each; the trial ends when the level is won or
    /// lost, the shots are spent or a shot does not end within a minute of game time.
    static Outcome Play(const Settings& settings, const std::vector<float>& yaws);

    /// The drag pointer events that turn the mower to `yaw` from straight ahead, pressing in
    /// simulation step `firstFrame`.
    static nlohmann::json DragScript(float yaw, int64_t firstFrame);
};
