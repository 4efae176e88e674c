/*
 * Scans the level numbers from 1 up, passing over those without a config or map.
 */
#include "support/LargestLevel.h"

#include <cstddef>

#include "config/LevelConfigDataMgr.h"
#include "game/play/MapLoader.h"

int32_t LargestLevel() {
    int32_t largest = 1;
    size_t cells = 0;
    for (int32_t id = 1; id <= LevelConfigDataMgr::Count(); ++id) {
        const LevelConfigData* level = LevelConfigDataMgr::GetLevelConfig(id);
        const BitmapMapGrid* map = level ? MapLoader::Instance().GetMapGrid(level->mapRes()) : nullptr;
        // Strictly greater, so a tie keeps the lower number; if no grid has cells, 1 stands.
        if (map && map->grid.size() > cells) {
            cells = map->grid.size();
            largest = id;
        }
    }
    return largest;
}
