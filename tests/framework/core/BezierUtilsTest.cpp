/*
 * Checks quadratic curves that are sampled into a list of points, given either by a control point
 * or by a height and an offset along the line. For n segments the list holds n points, at t = 1/n,
 * 2/n and so on up to 1, so the start is left out.
 */
#include "framework/core/BezierUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using rkFW::BezierUtils;

// The size check ends this helper on a mismatch, which keeps the loop from indexing past the
// shorter list.
void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << "point " << i;
    }
}

TEST(BezierUtilsTest, ControlPointFormGivesThePointsAfterTheStart) {
    // At t = 0.25 the control point weighs 2 × 0.75 × 0.25 = 0.375 and the end 0.0625, giving
    // (0.375 + 0.125, 0.75) = (0.5, 0.75).
    ExpectPoints(BezierUtils::GetBeizerList({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 4),
                 {{0.5f, 0.75f, 0}, {1, 1, 0}, {1.5f, 0.75f, 0}, {2, 0, 0}});
    ExpectPoints(BezierUtils::GetBeizerList({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1), {{2, 0, 0}});
}

TEST(BezierUtilsTest, LastPointIsExactlyTheEndPoint) {
    Vector3 end{3.3f, -7.1f, 0.7f};
    for (int segments : {1, 3, 7, 100}) {
        EXPECT_EQ(BezierUtils::GetBeizerList({1.1f, 2.2f, 3.3f}, {-4.4f, 9.9f, 0.1f}, end, segments).back(), end);
    }
}

TEST(BezierUtilsTest, FewerThanOneSegmentGivesNoPoints) {
    for (int segments : {0, -1, -50}) {
        EXPECT_TRUE(BezierUtils::GetBeizerList({0, 0, 0}, {1, 1, 1}, {2, 0, 0}, segments).empty());
        EXPECT_TRUE(BezierUtils::GetBeizerList({0, 0, 0}, {2, 0, 0}, 1, 0.5f, segments).empty());
    }
}

TEST(BezierUtilsTest, HeightFormRaisesAControlPointPartWayAlongTheLine) {
    struct Case {
        const char* name;
        Vector3 start, end;
        float height, offset;
        int segments;
        std::vector<Vector3> points;
    };
    // The control point is start + (end - start) × offset, raised by height along y. For "offset
    // start" that is (1, 3, 1), and the midpoint is 0.25 × start + 0.5 × control + 0.25 × end =
    // (1.5, 2, 1).
    const Case cases[] = {
        {"halfway, raised by one", {0, 0, 0}, {2, 0, 0}, 1, 0.5f, 2, {{1, 0.5f, 0}, {2, 0, 0}}},
        {"along z", {0, 0, 0}, {0, 0, 4}, 2, 0.5f, 2, {{0, 1, 2}, {0, 0, 4}}},
        {"flat, a quarter along", {0, 0, 0}, {4, 0, 0}, 0, 0.25f, 2, {{1.5f, 0, 0}, {4, 0, 0}}},
        {"offset start", {1, 1, 1}, {3, 1, 1}, 2, 0, 2, {{1.5f, 2, 1}, {3, 1, 1}}},
        {"start equals end", {1, 1, 1}, {1, 1, 1}, 2, 0.5f, 2, {{1, 2, 1}, {1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(BezierUtils::GetBeizerList(c.start, c.end, c.height, c.offset, c.segments), c.points);
    }
}

}  // namespace
