/*
 * Fills a dictionary with the map assets, keyed by file name, and answers lookups from it, so a
 * lookup made before LoadLevelMap logs an error and returns null.
 */
#include "game/play/MapLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

MapLoader::MapLoader() { engine::Resources::RegisterLoader<BitmapMapGrid>({".json"}, &BitmapMapGrid::Load); }

void MapLoader::LoadLevelMap() {
    for (std::shared_ptr<BitmapMapGrid>& map : engine::Resources::LoadAll<BitmapMapGrid>(mapDataPath)) {
        const std::string& path = *engine::Resources::PathOf(map.get());
        // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
        // becomes the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        mapDict_[std::move(name)] = std::move(map);
    }
}

const BitmapMapGrid* MapLoader::GetMapGrid(const std::string& name) const {
    const auto found = mapDict_.find(name);
    if (found != mapDict_.end()) return found->second.get();
    engine::Log::Error("MapLoader: no map asset named '" + name + "' in " + std::string(mapDataPath));
    return nullptr;
}
