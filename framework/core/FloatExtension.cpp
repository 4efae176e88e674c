/*
 * Compares the absolute difference of two floats with an inclusive tolerance.
 */
#include "framework/core/FloatExtension.h"

#include <cmath>

namespace rkFW {

bool FloatExtension::IsEqual(float val, float targetVal, float val1) { return std::fabs(val - targetVal) <= val1; }

}  // namespace rkFW
