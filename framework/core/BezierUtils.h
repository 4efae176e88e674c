#pragma once
// Points along a quadratic Bézier curve between two points: an arc bent toward a control point.
#include <vector>

#include "engine/core/Vector3.h"

namespace rkFW {

class BezierUtils {
public:
    /// `segmentNum` points of the curve from `startPoint` to `endPoint` bent toward `controlPoint`:
    /// element i - 1 is the point at t = i / segmentNum, so the start point is left out and the
    /// last element is the end point. Empty when `segmentNum` is below 1.
    static std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPoint, engine::Vector3 controlPoint,
                                                      engine::Vector3 endPoint, int segmentNum);
    /// As above, with the control point `controlOffset` of the way along the straight line from
    /// `startPos` to `endPos` (0 = start, 1 = end), raised by `controlHeight` world units.
    static std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPos, engine::Vector3 endPos,
                                                      float controlHeight, float controlOffset, int segmentNum);

private:
    /// The point at `t` (0..1) of the quadratic curve with end points `p0`, `p2` and control `p1`.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2);
};

}  // namespace rkFW
