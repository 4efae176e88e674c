// The sprite generator's rasteriser: shapes cover the pixels inside them, antialias their edges,
// cut away what lies under an erasing shape, and name the shape of a bad description.
#include <gtest/gtest.h>

#include <stdexcept>

#include "spritegen/SpriteRaster.h"

namespace {

/// The RGBA of pixel (x, y), top row first.
std::array<int, 4> Pixel(const SpriteImage& image, int x, int y) {
    // Four values per pixel, rows stored one after another: in an image 20 wide, pixel (10, 5)
    // starts at (5 * 20 + 10) * 4 = 440. Nothing checks the range, so x and y must lie inside the
    // image.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

TEST(SpriteRasterTest, ARoundedRectangleCoversItsInsideLeavesItsCornersClearAndSoftensItsEdges) {
    const SpriteImage image = SpriteRaster::Draw(nlohmann::json::parse(R"({"size": [20, 10], "shapes": [
        {"shape": "rect", "x": 0, "y": 0, "w": 20, "h": 10, "radius": 5, "color": "#FF8000"}]})"));
    ASSERT_EQ(image.pixels.size(), 20u * 10u * 4u);
    EXPECT_EQ(Pixel(image, 10, 5), (std::array<int, 4>{255, 128, 0, 255}));
    // The corner's arc has its centre at (5, 5) and radius 5. The nearest point of pixel (0, 0) is
    // (1, 1), about 5.66 away, so the whole pixel lies outside.
    EXPECT_EQ(Pixel(image, 0, 0)[3], 0) << "the rounded corner leaves the corner pixel clear";
    // Pixel (1, 1) reaches from about 5.66 to 4.24 from that centre, so the arc of radius 5 passes
    // through it.
    const int edge = Pixel(image, 1, 1)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255) << "a pixel the edge crosses is partly covered";
}

TEST(SpriteRasterTest, AnErasingShapeCutsAHoleAndAGradientRunsFromTopToBottom) {
    const SpriteImage image = SpriteRaster::Draw(nlohmann::json::parse(R"({"size": [10, 10], "shapes": [
        {"shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10, "color": "#000000", "color2": "#FFFFFF"},
        {"shape": "circle", "centre": [5, 5], "radius": 2, "color": "#FFFFFF", "erase": true}]})"));
    // The farthest corner of this pixel, (6, 6), is about 1.41 from the circle's centre, well
    // within the radius of 2, so nothing of the rectangle may remain.
    EXPECT_EQ(Pixel(image, 5, 5)[3], 0);
    EXPECT_LT(Pixel(image, 0, 0)[0], Pixel(image, 0, 9)[0]);
    EXPECT_EQ(Pixel(image, 0, 9)[3], 255);
}

TEST(SpriteRasterTest, ABadShapeIsNamedByItsIndex) {
    // In turn: an unknown shape after a good one, a colour that is not in # form, a polygon of
    // only two points, and a circle with neither centre nor radius.
    const char* const bad[] = {
        R"({"size": [4, 4], "shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "color": "#FFFFFF"},
            {"shape": "star", "color": "#FFFFFF"}]})",
        R"({"size": [4, 4], "shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "color": "red"}]})",
        R"({"size": [4, 4], "shapes": [{"shape": "polygon", "points": [[0, 0], [1, 1]], "color": "#FFFFFF"}]})",
        R"({"size": [4, 4], "shapes": [{"shape": "circle", "color": "#FFFFFF"}]})",
    };
    for (const char* description : bad) {
        SCOPED_TRACE(description);
        EXPECT_THROW(
            {
                try {
                    SpriteRaster::Draw(nlohmann::json::parse(description));
                } catch (const std::invalid_argument& error) {
                    // rfind from position 0 can match only at the very start, so this tests the
                    // message's prefix. The rethrow then lets EXPECT_THROW see the exception;
                    // without it the statement would count as not throwing. The JSON library's own
                    // exceptions are not invalid_argument, so one of those escaping from Draw
                    // fails the test.
                    EXPECT_EQ(std::string(error.what()).rfind("shape ", 0), 0u) << error.what();
                    throw;
                }
            },
            std::invalid_argument);
    }
}

}  // namespace
