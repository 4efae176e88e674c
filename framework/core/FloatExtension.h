#pragma once
// Comparison of floats with a tolerance (the screen-size checks of the ad configuration).
namespace rkFW {

class FloatExtension {
public:
    /// True when `val` and `targetVal` differ by at most `val1`; a difference equal to the
    /// tolerance counts as equal. Never true when either value is not a number.
    static bool IsEqual(float val, float targetVal, float val1);
};

}  // namespace rkFW
