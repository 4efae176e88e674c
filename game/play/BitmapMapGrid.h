#pragma once
// A level's map asset: where its grass cells and wall blocks stand, in the level's local
// coordinates (y up, one unit per cell on x-z). A cell's place in `grid` is its cell index, by
// which the level table's blank lists name it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourceFile.h"
#include "engine/core/Vector3.h"

struct BitmapMapGrid {
    /// Most positions each of `grid` and `wall` may list. Every position becomes an object with a
    /// collider, so a damaged asset listing millions would exhaust the memory and the physics
    /// library; the shipped maps list under a thousand (a lawn of 20 x 32 cells).
    static constexpr size_t MaxPositions = 16384;
    /// Largest distance of a position from the level's origin on any axis. The physics library
    /// loses precision, and its broadphase overflows, far beyond any lawn (the shipped ones span
    /// under 40 units).
    static constexpr double MaxCoordinate = 10000;

    /// Identifier of the bitmap the asset was generated from; the game does not read it.
    std::string BitMapHash;
    /// Grass cell positions, in cell index order.
    std::vector<engine::Vector3> grid;
    /// Wall block positions.
    std::vector<engine::Vector3> wall;

    /// Reads a map asset: a JSON object with the text "BitMapHash" and the lists "grid" and "wall"
    /// of [x, y, z] number triples (each within MaxCoordinate), each list at most MaxPositions long. Anything else gives nullopt
    /// and an error line naming `assetName`.
    static std::optional<BitmapMapGrid> Parse(std::string_view json, std::string_view assetName);
    /// The resource store's loader of map assets; null for a file Parse rejects.
    static std::shared_ptr<BitmapMapGrid> Load(const engine::ResourceFile& file);
};
