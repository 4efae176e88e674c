/*
 * Pins down FloatExtension::IsEqual: two floats are equal when their distance is at most the
 * tolerance, limit included, in either order.
 */
#include "framework/core/FloatExtension.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using rkFW::FloatExtension;

TEST(FloatExtensionTest, IsEqualAcceptsDifferencesUpToTheTolerance) {
    struct Case {
        float val, targetVal, tolerance;
        bool equal;
    };
    // Comparisons with NaN are false, so a NaN equals nothing here, itself included, however large
    // the tolerance.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, 1.05f, 0.1f, true},
        {1.0f, 1.2f, 0.1f, false},
        {1.0f, 1.5f, 0.5f, true},  // exactly the tolerance (all three values exact in binary)
        {1.5f, 1.0f, 0.5f, true},  // order does not matter
        {1.0f, 1.5f, 0.25f, false},
        {-1.0f, 1.0f, 2.0f, true},
        {-1.0f, 1.0f, 1.5f, false},
        {3.0f, 3.0f, 0.0f, true},
        {nan, nan, 1.0f, false},
        {1.0f, nan, 1.0f, false},
    };
    // For example, 1.0 and 1.5 differ by 0.5: equal within 0.5, not within 0.25.
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtension::IsEqual(c.val, c.targetVal, c.tolerance), c.equal)
            << c.val << " vs " << c.targetVal << " within " << c.tolerance;
    }
}

}  // namespace
