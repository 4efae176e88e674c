// Feeds arbitrary bytes to the map asset reader (Resources/MapData/*.json). Beyond "no crash, no
// sanitizer report" it checks what the level builder relies on for any accepted map: at most the
// largest number of positions per list, and every coordinate finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/play/BitmapMapGrid.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckPositions(const std::vector<engine::Vector3>& positions) {
    Require(positions.size() <= BitmapMapGrid::MaxPositions);
    for (const engine::Vector3& position : positions) {
        Require(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<BitmapMapGrid> map = BitmapMapGrid::Load({"MapData/Fuzz.json", "", bytes});
    if (!map) return 0;
    CheckPositions(map->grid);
    CheckPositions(map->wall);
    return 0;
}
