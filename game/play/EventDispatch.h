#pragma once
// Raises the level events on rkFW::EventManager; one operation per event of EventDefine.
class EventDispatch {
public:
    /// "LevelNewGameEvent": the level controller clears the last level and builds the current one.
    static void LevelNewGame();
    /// "LevelGamePlayEvent": the level controller enables aiming and starts the level.
    static void LevelGamePlay();
    /// "LevelShotStartEvent": raised by LevelModel::Shot() after a shot was spent.
    static void LevelShot();
    /// "LevelHitRoleEvent": raised by a bystander when a mower first knocks it over.
    static void LevelHitRole();
    /// "LevelShotEndEvent": raised by the level controller once every mower of a shot reported.
    static void LevelShotEnd();
};
