/*
 * Looks for a row of aims that wins one level and confirms it by playing. Prove plays single shots
 * across the yaw range, lets AimPlanner combine what they cut into plans, measures more aims
 * around the best plans, and then replays whole plans. A single shot on a fresh lawn only
 * estimates what the same aim does later in a plan, so nothing but a full replay can set the level
 * as won. Bystanders met in a replay are marked on the aims, which changes the next round's plans.
 */
#include "levelcheck/LevelSearch.h"

#include <algorithm>
#include <cmath>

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
    // A measuring run is wanted for its cut alone, so it may stop as soon as its one shot has been
    // evaluated.
    trial.stopAtLastEvaluation = true;
    const auto measure = [&](float yaw) {
        // The slack lets the fan's last aim through despite rounding. Finer aims beyond the range
        // are dropped: around 44 with a step of 2, 43 and 43.5 are played while 44.5 and 45 are
        // not.
        if (yaw < -widestYaw - 1e-3f || yaw > widestYaw + 1e-3f) return;
        // An aim already measured is not played again, which saves a whole run of the game.
        if (std::any_of(aims.begin(), aims.end(), [&](const AimPlanner::Aim& aim) { return std::abs(aim.yaw - yaw) < 1e-3f; }))
            return;
        const LevelTrial::Outcome outcome = LevelTrial::Play(trial, {yaw});
        ++result.trials;
        // A run that never got as far as an evaluated shot tells nothing about its aim, so none is
        // recorded.
        if (outcome.shots.empty()) return;
        result.target = outcome.target;
        aims.push_back({.yaw = yaw, .cuts = outcome.cut, .hitsBystander = outcome.shots.back().bystanderHit});
    };
    // A step of 2 plays -44, -42 and so on up to 44, which makes 45 runs.
    for (float yaw = -widestYaw; yaw <= widestYaw + 1e-3f; yaw += settings.yawStep) measure(yaw);
    // A path turns fast with the aim near a corner, a door post or a bystander, so the aims of the
    // best plans are tried again a little to either side.
    std::vector<AimPlanner::Plan> plans = AimPlanner::Search(aims, shots, settings.beamWidth);
    std::vector<float> promising;
    for (size_t i = 0; i < plans.size() && i < settings.refinedPlans; ++i)
        for (float yaw : plans[i].yaws)
            if (std::find(promising.begin(), promising.end(), yaw) == promising.end()) promising.push_back(yaw);
    for (float yaw : promising)
        for (float offset : {-0.5f, -0.25f, 0.25f, 0.5f}) measure(yaw + offset * settings.yawStep);

    // Replays are about winning, so from here on a trial has to wait for the game's own verdict on
    // the last shot.
    trial.stopAtLastEvaluation = false;
    std::vector<std::vector<float>> replayed;
    for (size_t replay = 0; replay < settings.replays; ++replay) {
        // Searched anew each round, because the round before may have marked an aim as hitting a
        // bystander.
        plans = AimPlanner::Search(aims, shots, settings.beamWidth);
        // Plans expected to reach the target go first, and the others are tried only after them.
        std::vector<AimPlanner::Plan> candidates = AimPlanner::Reaching(plans, result.target);
        // Plans the estimate puts short of the target may still reach it when played: the aims of a
        // later shot are bent at random near head-on bounces.
        for (const AimPlanner::Plan& plan : plans)
            if (plan.share < result.target) candidates.push_back(plan);
        // Takes the first plan not replayed yet. Once all candidates have been played the search
        // ends, even with replays left.
        const auto fresh = std::find_if(candidates.begin(), candidates.end(), [&](const AimPlanner::Plan& plan) {
            return std::find(replayed.begin(), replayed.end(), plan.yaws) == replayed.end();
        });
        if (fresh == candidates.end()) break;
        const std::vector<float> yaws = fresh->yaws;
        replayed.push_back(yaws);
        const LevelTrial::Outcome outcome = LevelTrial::Play(trial, yaws);
        ++result.trials;
        if (outcome.shots.empty()) continue;
        const auto firstHit = std::find_if(outcome.shots.begin(), outcome.shots.end(), [](const auto& s) { return s.bystanderHit; });
        const float share = outcome.shots.back().share;
        // A win in the game is not enough: the plan is turned down if any of its shots met a
        // bystander.
        if (outcome.won && firstHit == outcome.shots.end()) {
            result.won = true;
            result.share = share;
            result.yaws.clear();
            for (const auto& shot : outcome.shots) result.yaws.push_back(shot.yaw);
            result.script = outcome.script;
            result.fullShare = share;
            // A win can come before the plan is used up. If three aims were planned and two
            // sufficed, the plan is played again with a target out of reach so that the third is
            // fired too; should that run yield no shot, the winning share stands.
            if (outcome.shots.size() < yaws.size()) {
                LevelTrial::Settings unwinnable = trial;
                unwinnable.target = LevelTrial::Settings::Target::Unreachable;
                const LevelTrial::Outcome full = LevelTrial::Play(unwinnable, yaws);
                ++result.trials;
                if (!full.shots.empty()) result.fullShare = full.shots.back().share;
            }
            return result;
        }
        if (firstHit != outcome.shots.end()) {
            // The aim missed the bystanders as a first shot, yet met one later (its figure moves
            // as it exercises): a near miss the plans leave alone from now on.
            for (AimPlanner::Aim& aim : aims)
                if (aim.yaw == firstHit->yaw) aim.hitsBystander = true;
        } else if (share > result.share) {
            // Keeps the best replay without a bystander hit for the report; the level still counts
            // as not won.
            result.share = share;
            result.yaws = yaws;
        }
    }
    return result;
}

nlohmann::json LevelSearch::ToJson(const Result& result) {
    return {{"level", result.level}, {"shots", result.shots},   {"won", result.won},       {"share", result.share},
            {"target", result.target}, {"fullShare", result.fullShare}, {"yaws", result.yaws}, {"script", result.script}, {"trials", result.trials}};
}

// Reads the keys that ToJson writes, and a missing one throws, so a new field has to be added to
// both.
LevelSearch::Result LevelSearch::FromJson(const nlohmann::json& json) {
    return {.level = json.at("level"),
            .shots = json.at("shots"),
            .won = json.at("won"),
            .share = json.at("share"),
            .target = json.at("target"),
            .fullShare = json.at("fullShare"),
            .yaws = json.at("yaws").get<std::vector<float>>(),
            .script = json.at("script"),
            .trials = json.at("trials")};
}
