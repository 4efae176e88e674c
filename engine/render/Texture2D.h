#pragma once
// A picture in memory, 8-bit RGBA, top row first: what sprites and font atlases hand to the 2D
// batches the renderer draws. The renderer uploads it on first use and again whenever its version
// changes.
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D {
public:
    /// A transparent picture of `width` × `height` pixels.
    Texture2D(int width, int height);
    /// A picture from `rgba` (width × height × 4 bytes, top row first).
    Texture2D(int width, int height, std::vector<uint8_t> rgba);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Unique among the textures of the process; the renderer keys its uploads by it.
    uint64_t id() const { return id_; }
    /// Changes whenever the pixels or the size change.
    uint64_t version() const { return version_; }

    /// Writes a block of white pixels whose alpha is `coverage` (`width` × `height` bytes, top row
    /// first) with its top-left corner at (x, y); the block must lie inside the picture.
    void WriteCoverage(int x, int y, int width, int height, const uint8_t* coverage);
    /// Makes the picture `height` rows tall, keeping the rows it had; new rows are transparent.
    void SetHeight(int height);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
