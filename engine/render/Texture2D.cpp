/*
 * Holds RGBA pixels in one tightly packed block. Each texture takes a fresh id, and each edit
 * raises its version so that a reader can tell its copy is old.
 */
#include "engine/render/Texture2D.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Widened before multiplying, since 32768 x 32768 x 4 does not fit an int.
size_t ByteCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

}  // namespace

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, std::vector<uint8_t>(ByteCount(width, height))) {}

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(NextId()) {
    if (width <= 0 || height <= 0 || pixels_.size() != ByteCount(width, height))
        throw std::invalid_argument("Texture2D: pixel data does not match its size");
}

void Texture2D::WriteCoverage(int x, int y, int width, int height, const uint8_t* coverage) {
    if (x < 0 || y < 0 || x + width > width_ || y + height > height_)
        throw std::out_of_range("Texture2D: block outside the picture");
    for (int row = 0; row < height; ++row) {
        // The bytes of all rows above, plus four per pixel to the left: in a picture 8 wide, (2,
        // 3) starts at 96 + 8 = 104.
        uint8_t* out = pixels_.data() + ByteCount(width_, y + row) + static_cast<size_t>(x) * 4;
        for (int column = 0; column < width; ++column) {
            out[0] = out[1] = out[2] = 255;
            out[3] = coverage[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
            out += 4;
        }
    }
    ++version_;
}

void Texture2D::SetHeight(int height) {
    if (height <= 0) throw std::invalid_argument("Texture2D: height must be positive");
    // The width is fixed, so kept rows stay at their offsets and added bytes are zero.
    pixels_.resize(ByteCount(width_, height));
    height_ = height;
    ++version_;
}

}  // namespace engine
