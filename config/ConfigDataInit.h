#pragma once
// Turns the rows of the loaded level table into the level registry; boot calls it once the table
// loader has finished.
class ConfigDataInit {
public:
    /// Rebuilds LevelConfigDataMgr from every stored row of LevelConfigMgr's table, in row order.
    static void InitConfigData();
};
