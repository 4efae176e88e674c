/*
 * Turns each shape of a sprite description into a function that measures how far a point lies from
 * the shape's edge, then evaluates it at every pixel centre to decide how strongly the shape
 * covers that pixel. Shapes are applied in array order to one canvas of float colours, so a later
 * shape covers or erases what earlier ones left. Rounding to bytes happens once, after the last
 * shape, so blending errors do not build up. A faulty shape ends the drawing with an exception
 * that carries its index.
 */
#include "SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

using Color = std::array<float, 4>;
struct Point {
    float x;
    float y;
};
/// Signed distance from a pixel centre to a shape's edge: negative inside.
using Distance = std::function<float(Point)>;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

Point ReadPoint(const nlohmann::json& value) { return {value.at(0).get<float>(), value.at(1).get<float>()}; }

// Projects p onto the line through a and b and clamps the result to the segment. For a = (0,0), b
// = (10,0) and p = (13,4), t is 1.3 clamped to 1, so the nearest point is b and the distance is 5.
float SegmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // A segment whose ends coincide has no direction. t = 0 then measures the distance to a and
    // avoids dividing by zero.
    const float t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
    return Length(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Distance RoundedRect(const nlohmann::json& shape) {
    const float x = shape.at("x"), y = shape.at("y"), w = shape.at("w"), h = shape.at("h");
    // The radius is capped at half the shorter side, so the half extents less r used below never
    // go negative for a real rectangle: 10 by 4 with radius 5 is drawn with radius 2.
    const float r = std::min({shape.value("radius", 0.0f), w / 2, h / 2});
    const Point centre{x + w / 2, y + h / 2};
    return [=](Point p) {
        const float qx = std::abs(p.x - centre.x) - (w / 2 - r);
        const float qy = std::abs(p.y - centre.y) - (h / 2 - r);
        // The first term is the distance outside the box shrunk by r, the second the depth inside
        // it; at least one of them is zero. At the centre of a 10 by 10 rectangle with radius 2,
        // qx and qy are -3, giving 0 - 3 - 2 = -5.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Distance Circle(const nlohmann::json& shape) {
    const Point c = ReadPoint(shape.at("centre"));
    const float r = shape.at("radius");
    return [=](Point p) { return Length(p.x - c.x, p.y - c.y) - r; };
}

Distance Ring(const nlohmann::json& shape) {
    const Point c = ReadPoint(shape.at("centre"));
    const float r = shape.at("radius"), half = shape.at("width").get<float>() / 2;
    // The width straddles the radius: radius 10 with width 4 fills distances 8 to 12 from the
    // centre, and a point at 9 yields |9 - 10| - 2 = -1.
    return [=](Point p) { return std::abs(Length(p.x - c.x, p.y - c.y) - r) - half; };
}

Distance Line(const nlohmann::json& shape) {
    const Point a = ReadPoint(shape.at("from")), b = ReadPoint(shape.at("to"));
    const float half = shape.at("width").get<float>() / 2;
    // Since the distance is to the segment and not to the endless line, both ends come out as
    // round caps that reach half the width past the end points.
    return [=](Point p) { return SegmentDistance(p, a, b) - half; };
}

Distance Polygon(const nlohmann::json& shape) {
    std::vector<Point> points;
    for (const auto& point : shape.at("points")) points.push_back(ReadPoint(point));
    if (points.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
    return [points](Point p) {
        float nearest = INFINITY;
        bool inside = false;
        // j trails i by one and starts at the last point, so the edge that closes the polygon is
        // visited too and the points need not repeat the first.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[i], b = points[j];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Counts the edges crossed by a ray going right from p; an odd count means inside.
            // Comparing both ends with the same strict test counts a shared vertex consistently
            // and skips horizontal edges, whose b.y - a.y would be a zero divisor.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Distance ShapeDistance(const nlohmann::json& shape) {
    const std::string kind = shape.at("shape");
    if (kind == "rect") return RoundedRect(shape);
    if (kind == "circle") return Circle(shape);
    if (kind == "ring") return Ring(shape);
    if (kind == "line") return Line(shape);
    if (kind == "polygon") return Polygon(shape);
    throw std::invalid_argument("unknown shape \"" + kind + "\"");
}

}  // namespace

std::array<float, 4> SpriteRaster::ParseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) throw std::invalid_argument("colour \"" + text + "\" is not #RRGGBB[AA]");
    // Digits are checked first because std::stoi alone would accept a sign, leading blanks or a
    // valid digit followed by junk.
    if (text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("colour \"" + text + "\" is not #RRGGBB[AA]");
    Color color{0, 0, 0, 1};
    // Seven characters fill three channels and leave alpha at 1; nine fill all four. "#FF8000"
    // gives 1, 128/255 (about 0.502), 0 and 1.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel)
        color[channel] = static_cast<float>(std::stoi(text.substr(1 + channel * 2, 2), nullptr, 16)) / 255.0f;
    return color;
}

SpriteImage SpriteRaster::Draw(const nlohmann::json& sprite) {
    SpriteImage image;
    image.width = sprite.at("size").at(0);
    image.height = sprite.at("size").at(1);
    // Must precede the casts to size_t below, which would turn a negative size into a huge one.
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("a sprite's size must be positive");
    std::vector<Color> canvas(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), Color{0, 0, 0, 0});
    size_t index = 0;
    for (const auto& shape : sprite.at("shapes")) {
        try {
            const Distance distance = ShapeDistance(shape);
            // Read for erasing shapes as well, so these need a valid "color" even though it does
            // not affect the result.
            const Color top = ParseColor(shape.at("color"));
            const Color bottom = shape.contains("color2") ? ParseColor(shape.at("color2")) : top;
            const bool erase = shape.value("erase", false);
            for (int y = 0; y < image.height; ++y) {
                // The gradient runs over the sprite's whole height, not the shape's: with height 4
                // the rows take 0.125, 0.375, 0.625 and 0.875 of the way from top to bottom
                // colour.
                const float along = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
                for (int x = 0; x < image.width; ++x) {
                    // One pixel of antialiasing across the edge.
                    const float coverage =
                        std::clamp(0.5f - distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
                    // A centre exactly on the edge has coverage 0.5; from half a pixel outside
                    // there is none, and from half a pixel inside it is full.
                    if (coverage <= 0) continue;
                    Color& pixel = canvas[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
                    if (erase) {
                        // Only alpha shrinks. The colour channels stay, which straight alpha
                        // allows.
                        pixel[3] *= 1 - coverage;
                        continue;
                    }
                    Color source;
                    for (int c = 0; c < 4; ++c) source[c] = top[c] + (bottom[c] - top[c]) * along;
                    const float alpha = source[3] * coverage;
                    // Source-over blending: alpha 0.5 drawn over alpha 0.5 gives 0.5 + 0.5 * 0.5 =
                    // 0.75. Colours are weighted by their alphas and divided by this sum to remain
                    // straight, with 0 used where the sum is 0.
                    const float outAlpha = alpha + pixel[3] * (1 - alpha);
                    for (int c = 0; c < 3; ++c)
                        pixel[c] = outAlpha > 0 ? (source[c] * alpha + pixel[c] * pixel[3] * (1 - alpha)) / outAlpha : 0;
                    // Stored last, because the colour loop above still needs the old alpha.
                    pixel[3] = outAlpha;
                }
            }
        } catch (const nlohmann::json::exception& error) {
            // JSON errors are rethrown as the exception type that Draw promises. The index counts
            // from 0.
            throw std::invalid_argument("shape " + std::to_string(index) + ": " + error.what());
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("shape " + std::to_string(index) + ": " + error.what());
        }
        ++index;
    }
    image.pixels.reserve(canvas.size() * 4);
    for (const Color& pixel : canvas)
        for (float channel : pixel) image.pixels.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
    return image;
}
