#pragma once
// Foresees, in the live level, what an aim of the main mower would do: the bouncing path the aim
// line shows and, through the split door, the fan of paths the split mowers would run, both from
// the game's own path code; the tufts within a mower's reach of them and whether one passes near a
// bystander. The --autoplay bot plans its shots on it.
#include <vector>

#include "game/play/AimPlanner.h"

class LevelSceneMgr;

class AimForecast {
public:
    /// The aim `yaw` (degrees, + turns right) of the main mower where it stands, as AimPlanner
    /// reads it. The mower keeps its facing and aim line.
    static AimPlanner::Aim Predict(LevelSceneMgr& level, float yaw);
    /// Every tuft of the lawn, in the order Predict uses: whether it is cut already.
    static std::vector<bool> CutTufts(const LevelSceneMgr& level);
};
