// Feeds arbitrary bytes to the map asset reader (Resources/MapData/*.json). Beyond "no crash, no
// sanitizer report" it checks what the level builder relies on for any accepted map: at most the
// largest number of positions per list, and every coordinate finite. A document the quick plain-form
// reading accepts must read the same, to the bit, through the general reader (given one member more,
// which only the general reader takes).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "game/play/BitmapMapGrid.h"
#include "game/play/PlainMapScanner.h"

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

bool SameBits(const std::vector<engine::Vector3>& a, const std::vector<engine::Vector3>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

void CheckPlainReading(const std::string& bytes) {
    const std::optional<BitmapMapGrid> plain = PlainMapScanner(bytes).Scan();
    if (!plain) return;
    const std::string general = "{\"other\": 0, " + bytes.substr(bytes.find('{') + 1);
    const std::optional<BitmapMapGrid> read = BitmapMapGrid::Parse(general, "MapData/Fuzz.json");
    Require(read && read->BitMapHash == plain->BitMapHash && SameBits(read->grid, plain->grid) &&
            SameBits(read->wall, plain->wall));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<BitmapMapGrid> map = BitmapMapGrid::Load({"MapData/Fuzz.json", "", bytes});
    CheckPlainReading(bytes);
    if (!map) return 0;
    CheckPositions(map->grid);
    CheckPositions(map->wall);
    return 0;
}
