/*
 * Turns a tween's elapsed fraction into its eased fraction, with one closed formula per curve.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutQuint: {
            float rest = 1 - t;
            return 1 - rest * rest * rest * rest * rest;
        }
        // The halves meet at t = 0.5, where both formulas give 0.5; at t = 0.75, rest is 0.5 and
        // the result is 1 − 0.125 / 2 = 0.9375.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float rest = 2 - 2 * t;
            return 1 - rest * rest * rest / 2;
        }
    }
    return t;
}

}  // namespace engine
