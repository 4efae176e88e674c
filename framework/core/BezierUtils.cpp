/*
 * Samples a quadratic curve at even steps of t; the overload taking a height and offset only
 * derives a control point and passes it to the other.
 */
#include "framework/core/BezierUtils.h"

namespace rkFW {

using engine::Vector3;

std::vector<Vector3> BezierUtils::GetBeizerList(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint,
                                                int segmentNum) {
    std::vector<Vector3> points;
    if (segmentNum < 1) return points;
    points.reserve(static_cast<size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        // Four segments give t = 0.25, 0.5, 0.75 and 1. Even steps in t are not even distances
        // along a bent curve.
        float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

std::vector<Vector3> BezierUtils::GetBeizerList(Vector3 startPos, Vector3 endPos, float controlHeight,
                                                float controlOffset, int segmentNum) {
    Vector3 controlPoint = startPos +
                           (endPos - startPos).normalized() * Vector3::Distance(startPos, endPos) * controlOffset +
                           Vector3::up() * controlHeight;
    return GetBeizerList(startPos, controlPoint, endPos, segmentNum);
}

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    // The weights sum to 1 for any t; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

}  // namespace rkFW
