/*
 * Compares x, y and z in separate non-fatal expectations, so one call can report up to three
 * failures and the test still goes on.
 */
#pragma once
// Component-wise comparison of vectors for tests, with both vectors in the failure message.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Vector3.h"

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f,
                       const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ": " << actual << " vs " << expected;
}

// Lets a caller label the comparison while keeping the default tolerance of 1e-4.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    ExpectNear(actual, expected, 1e-4f, what);
}
