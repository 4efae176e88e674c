#pragma once
// Names of the five payload-free level events on the event bus; listeners read what they need
// from LevelModel.
#include <string_view>

class EventDefine {
public:
    /// A level is to be built (the game driver at scene start, after a win and after a loss).
    static constexpr std::string_view LevelNewGameEvent = "LevelNewGameEvent";
    /// The player pressed play; aiming begins.
    static constexpr std::string_view LevelGamePlayEvent = "LevelGamePlayEvent";
    /// A shot was fired; the shot count has already gone down.
    static constexpr std::string_view LevelShotStartEvent = "LevelShotStartEvent";
    /// A standing bystander was hit by a mower.
    static constexpr std::string_view LevelHitRoleEvent = "LevelHitRoleEvent";
    /// Every mower of a shot has finished and LevelModel's progress is up to date.
    static constexpr std::string_view LevelShotEndEvent = "LevelShotEndEvent";
};
