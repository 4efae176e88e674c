#pragma once
// Loads every map asset of the packaged resources once at start-up and hands the maps out by
// asset name (the level record's `mapRes`).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "game/play/BitmapMapGrid.h"

class MapLoader : public rkFW::Singleton<MapLoader> {
public:
    /// The resource folder that holds the map assets.
    static constexpr std::string_view mapDataPath = "MapData/";

    /// Registers the resource store's loader for map assets.
    MapLoader();

    /// Loads every map asset under mapDataPath (sub-folders included, in path order) into mapDict
    /// under its file name without extension; a later asset of a name replaces an earlier one. An
    /// asset that does not parse is skipped with one error line naming it. The boot sequence calls
    /// it once, after which the maps stay for the process.
    void LoadLevelMap();
    /// The map loaded under asset name `name`, or null with an error line when there is none.
    const BitmapMapGrid* GetMapGrid(const std::string& name) const;
    /// The loaded maps by asset name.
    const std::map<std::string, std::shared_ptr<const BitmapMapGrid>>& mapDict() const { return mapDict_; }

private:
    std::map<std::string, std::shared_ptr<const BitmapMapGrid>> mapDict_;
};
