#include "levelcheck/LevelSearch.h"

#include <algorithm>

#include "game/play/AimPlanner.h"
#include "levelcheck/LevelTrial.h"

namespace {
constexpr float widestYaw = 44;
}

LevelSearch::Result LevelSearch::Prove(int32_t level, int shots, const Settings& settings) {
    Result result;
    result.level = level;
    result.shots = shots;
    LevelTrial::Settings trial;
    trial.level = level;
    trial.seed = settings.seed;
    trial.dataFolder = settings.dataFolder;

    std::vector<AimPlanner::Aim> aims;
    trial.stopAtLastEvaluation = true;
    for (float yaw = -widestYaw; yaw <= widestYaw + 1e-3f; yaw += settings.yawStep) {
        const LevelTrial::Outcome outcome = LevelTrial::Play(trial, {yaw});
        ++result.trials;
        if (outcome.shots.empty()) continue;
        result.target = outcome.target;
        aims.push_back({.yaw = yaw, .cuts = outcome.cut, .hitsBystander = outcome.shots.back().bystanderHit});
    }

    const std::vector<AimPlanner::Plan> plans = AimPlanner::Search(aims, shots, settings.beamWidth);
    std::vector<AimPlanner::Plan> candidates = AimPlanner::Reaching(plans, result.target);
    // Plans the estimate puts short of the target may still reach it when played: the aims of a
    // later shot are bent at random near head-on bounces.
    for (const AimPlanner::Plan& plan : plans)
        if (plan.share < result.target) candidates.push_back(plan);

    trial.stopAtLastEvaluation = false;
    for (size_t i = 0; i < candidates.size() && i < settings.replays; ++i) {
        const LevelTrial::Outcome outcome = LevelTrial::Play(trial, candidates[i].yaws);
        ++result.trials;
        if (outcome.shots.empty()) continue;
        const bool hit = std::any_of(outcome.shots.begin(), outcome.shots.end(), [](const auto& s) { return s.bystanderHit; });
        const float share = outcome.shots.back().share;
        if (outcome.won && !hit) {
            result.won = true;
            result.share = share;
            result.yaws.clear();
            for (const auto& shot : outcome.shots) result.yaws.push_back(shot.yaw);
            result.script = outcome.script;
            return result;
        }
        if (!hit && share > result.share) {
            result.share = share;
            result.yaws = candidates[i].yaws;
        }
    }
    return result;
}

nlohmann::json LevelSearch::ToJson(const Result& result) {
    return {{"level", result.level}, {"shots", result.shots},   {"won", result.won},       {"share", result.share},
            {"target", result.target}, {"yaws", result.yaws}, {"script", result.script}, {"trials", result.trials}};
}

LevelSearch::Result LevelSearch::FromJson(const nlohmann::json& json) {
    return {.level = json.at("level"),
            .shots = json.at("shots"),
            .won = json.at("won"),
            .share = json.at("share"),
            .target = json.at("target"),
            .yaws = json.at("yaws").get<std::vector<float>>(),
            .script = json.at("script"),
            .trials = json.at("trials")};
}
