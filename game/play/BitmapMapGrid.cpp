#include "game/play/BitmapMapGrid.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"

namespace {

/// The triples of list `key`, or nullopt with `problem` saying why not.
std::optional<std::vector<engine::Vector3>> ReadPositions(const nlohmann::json& document, const std::string& key,
                                                          std::string& problem) {
    const auto list = document.find(key);
    if (list == document.end() || !list->is_array()) {
        problem = "\"" + key + "\" is missing or not a list";
        return std::nullopt;
    }
    if (list->size() > BitmapMapGrid::MaxPositions) {
        problem = "\"" + key + "\" lists " + std::to_string(list->size()) + " positions, more than the " +
                  std::to_string(BitmapMapGrid::MaxPositions) + " a map may have";
        return std::nullopt;
    }
    std::vector<engine::Vector3> positions;
    positions.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        engine::Vector3 position;
        bool valid = entry.is_array() && entry.size() == 3;
        for (int axis = 0; valid && axis < 3; ++axis) {
            valid = entry[axis].is_number();
            const double coordinate = valid ? entry[axis].get<double>() : 0;
            valid = valid && std::abs(coordinate) <= BitmapMapGrid::MaxCoordinate;
            if (valid) position[axis] = static_cast<float>(coordinate);
        }
        if (!valid) {
            problem = key + "[" + std::to_string(i) + "] is not a list of three numbers from -" +
                      std::to_string(static_cast<int>(BitmapMapGrid::MaxCoordinate)) + " to " +
                      std::to_string(static_cast<int>(BitmapMapGrid::MaxCoordinate));
            return std::nullopt;
        }
        positions.push_back(position);
    }
    return positions;
}

std::optional<BitmapMapGrid> Reject(std::string_view assetName, const std::string& problem) {
    engine::Log::Error("BitmapMapGrid: bad map asset '" + std::string(assetName) + "': " + problem);
    return std::nullopt;
}

}  // namespace

std::optional<BitmapMapGrid> BitmapMapGrid::Parse(std::string_view json, std::string_view assetName) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) return Reject(assetName, "it is not JSON");
    if (!document.is_object()) return Reject(assetName, "it is not a JSON object");
    const auto hash = document.find("BitMapHash");
    if (hash == document.end() || !hash->is_string()) {
        return Reject(assetName, "\"BitMapHash\" is missing or not a text");
    }

    std::string problem;
    std::optional<std::vector<engine::Vector3>> grid = ReadPositions(document, "grid", problem);
    if (!grid) return Reject(assetName, problem);
    std::optional<std::vector<engine::Vector3>> wall = ReadPositions(document, "wall", problem);
    if (!wall) return Reject(assetName, problem);
    return BitmapMapGrid{.BitMapHash = hash->get<std::string>(), .grid = std::move(*grid), .wall = std::move(*wall)};
}

std::shared_ptr<BitmapMapGrid> BitmapMapGrid::Load(const engine::ResourceFile& file) {
    std::optional<BitmapMapGrid> map = Parse(file.bytes, file.path);
    return map ? std::make_shared<BitmapMapGrid>(std::move(*map)) : nullptr;
}
