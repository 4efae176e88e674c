#pragma once
// Rasterises a sprite described as vector shapes (rounded rectangles, circles, rings, polygons,
// thick lines) into RGBA pixels, each shape antialiased by its signed distance and composited over
// the ones before it, or cutting them away.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SpriteImage {
    int width = 0;
    int height = 0;
    /// Row-major RGBA, top row first, straight (not premultiplied) alpha.
    std::vector<uint8_t> pixels;
};

class SpriteRaster {
public:
    /// Draws `sprite` ({"size": [w, h], "shapes": [...]}, coordinates in pixels from the top-left);
    /// std::invalid_argument names the first shape or field that is wrong.
    static SpriteImage Draw(const nlohmann::json& sprite);
    /// "#RRGGBB" or "#RRGGBBAA" as 0 … 1 channels; std::invalid_argument otherwise.
    static std::array<float, 4> ParseColor(const std::string& text);
};
