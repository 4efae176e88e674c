// Line ribbons: shape, width, colour along the length, alignment and local space.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

// Builds ribbons from lists of points and checks the vertices that AppendRibbon adds to the
// caller's list, without drawing anything. The viewer's position is passed by hand, because it
// steers a View ribbon but not a Ground one. Each segment gives six vertices, unless the whole
// line has no length.
class LineRendererTest : public ::testing::Test {
protected:
    LineRenderer* MakeLine(std::vector<Vector3> points) {
        LineRenderer* line = GameObject::Create("Liner")->AddComponent<LineRenderer>();
        line->positions = std::move(points);
        return line;
    }

    Application app;
};

TEST_F(LineRendererTest, EachSegmentBecomesTwoTriangles) {
    for (size_t count : {0u, 1u, 2u, 5u}) {
        std::vector<Vector3> points;
        for (size_t i = 0; i < count; ++i) points.push_back({static_cast<float>(i), 1.5f, static_cast<float>(i * i)});
        std::vector<ColoredVertex> out;
        MakeLine(points)->AppendRibbon(out, {0, 30, 0});
        EXPECT_EQ(out.size(), count < 2 ? 0u : (count - 1) * 6) << count << " points";
    }
}

TEST_F(LineRendererTest, GroundRibbonLiesFlatAtTheLineHeightWithItsWidthAcross) {
    LineRenderer* line = MakeLine({{0, 1.5f, 0}, {0, 1.5f, 10}});
    line->alignment = LineAlignment::Ground;
    line->width = 0.4f;
    std::vector<ColoredVertex> out;
    line->AppendRibbon(out, {5, 3, -5});  // the viewer's place does not tilt a ground ribbon
    for (const ColoredVertex& vertex : out) {
        EXPECT_FLOAT_EQ(vertex.position.y, 1.5f);
        EXPECT_NEAR(std::fabs(vertex.position.x), 0.2f, 1e-6f);
    }
}

TEST_F(LineRendererTest, ViewRibbonTurnsItsFaceTowardTheViewer) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {10, 0, 0}});
    line->width = 1;
    std::vector<ColoredVertex> fromAbove, fromFront;
    // Width runs at right angles to both the line and the direction to the viewer. With the line
    // along x, a viewer above spreads it along z and a viewer in front spreads it along y.
    line->AppendRibbon(fromAbove, {5, 20, 0});
    line->AppendRibbon(fromFront, {5, 0, -20});
    for (const ColoredVertex& vertex : fromAbove) EXPECT_NEAR(std::fabs(vertex.position.z), 0.5f, 1e-3f);
    for (const ColoredVertex& vertex : fromFront) EXPECT_NEAR(std::fabs(vertex.position.y), 0.5f, 1e-3f);
}

TEST_F(LineRendererTest, ColourRunsFromStartToEndByLength) {
    // The middle point sits a quarter of the way along: 1 unit of 4.
    LineRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}});
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0};
    std::vector<ColoredVertex> out;
    line->AppendRibbon(out, {0, 10, 0});
    ASSERT_EQ(out.size(), 12u);
    // The viewer is straight above the line, so the width goes along x and z alone tells which
    // point a vertex belongs to.
    auto colourAt = [&](float z) {
        for (const ColoredVertex& vertex : out)
            if (std::fabs(vertex.position.z - z) < 1e-4f) return vertex.color;
        // ASSERT macros return void and cannot be used in a lambda that returns a colour, so the
        // failure is added by hand.
        ADD_FAILURE() << "no vertex at z " << z;
        return Color();
    };
    EXPECT_EQ(colourAt(0), Color(1, 0, 0, 1));
    // A quarter of the way leaves 0.75 red, adds 0.25 blue and lowers alpha to 0.75. Blending by
    // point index would give one half instead.
    EXPECT_EQ(colourAt(1), Color(0.75f, 0, 0.25f, 0.75f));
    EXPECT_EQ(colourAt(4), Color(0, 0, 1, 0));
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 2}});
    line->useWorldSpace = false;
    line->alignment = LineAlignment::Ground;
    line->transform().SetPosition({10, 1, 0});
    line->transform().SetEulerAngles({0, 90, 0});  // local +z becomes world +x
    std::vector<ColoredVertex> out;
    line->AppendRibbon(out, {0, 10, 0});
    float farthest = 0;
    for (const ColoredVertex& vertex : out) {
        EXPECT_NEAR(vertex.position.y, 1, 1e-5f);
        farthest = std::max(farthest, vertex.position.x);
    }
    // The far end, 2 along local z, lands at 10 + 2 = 12. The width lies along world z here and
    // adds nothing to x.
    EXPECT_NEAR(farthest, 12, 1e-4f);
}

TEST_F(LineRendererTest, RepeatedAndReversingPointsStayFinite) {
    // A head-on bounce doubles back; a repeated point has no direction of its own.
    for (LineAlignment alignment : {LineAlignment::View, LineAlignment::Ground}) {
        LineRenderer* line = MakeLine({{0, 1.5f, 0}, {0, 1.5f, 5}, {0, 1.5f, 5}, {0, 1.5f, 0}, {0, 1.5f, 0}});
        line->alignment = alignment;
        std::vector<ColoredVertex> out;
        line->AppendRibbon(out, {0, 1.5f, 20});  // the viewer looks along the line itself
        // Repeated points keep their six vertices, so four segments give 24. Two segments have no
        // length, and a viewer on the line's own axis leaves no sideways direction, so a plain
        // normalise would divide by zero.
        ASSERT_EQ(out.size(), 24u);
        for (const ColoredVertex& vertex : out) {
            EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                        std::isfinite(vertex.position.z));
            EXPECT_TRUE(std::isfinite(vertex.color.a));
        }
    }
}

// Here the total length is zero, so unlike a repeat inside a longer line no vertices are added.
TEST_F(LineRendererTest, ALineOfOnePlaceDrawsNothing) {
    std::vector<ColoredVertex> out;
    MakeLine({{1, 1, 1}, {1, 1, 1}})->AppendRibbon(out, {0, 10, 0});
    EXPECT_TRUE(out.empty());
}

}  // namespace
