#pragma once
// Proves one level winnable in the real game: tries every aim of a fan across the yaw range as a
// first shot on a fresh lawn (each a real headless run), and a finer fan around the aims of the
// best plans, lets AimPlanner's beam search put the measured aims together into plans of up to the
// level's shots, and replays the best plans whole through the real game, at the highest target the
// tuning draws, until one wins without hitting a bystander.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LevelSearch {
public:
    struct Settings {
        uint32_t seed = 0;
        /// Degrees between neighbouring aims of the fan, which spans -44 to +44 degrees.
        float yawStep = 2;
        size_t beamWidth = 6;
        /// Best plans whose aims are tried again at a quarter and half a step to either side.
        size_t refinedPlans = 1;
        /// Plans replayed whole before the level is given up.
        size_t replays = 10;
        /// A folder of the search's own for the trials' stores.
        std::string dataFolder;
    };

    struct Result {
        int32_t level = 0;
        int shots = 0;
        bool won = false;
        /// Cut share the winning replay reached (or the best one seen), and the target it was
        /// played for.
        float share = 0;
        float target = 0;
        /// Cut share once every aim of the winning plan is fired, the last ones after the win
        /// (played again for a target no lawn reaches): what the player has to spare.
        float fullShare = 0;
        std::vector<float> yaws;
        /// The input script of the winning replay.
        nlohmann::json script = nlohmann::json::array();
        int trials = 0;
    };

    static Result Prove(int32_t level, int shots, const Settings& settings);

    static nlohmann::json ToJson(const Result& result);
    static Result FromJson(const nlohmann::json& json);
};
