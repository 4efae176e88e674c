#pragma once
// Easing curves: how much of its way a tween has covered at a given fraction of its duration.
namespace engine {

/// The curves tweens can follow. Every curve starts at 0 and ends at 1 and never overshoots.
enum class Ease {
    Linear,      ///< t
    InQuad,      ///< t²
    OutQuad,     ///< 1 − (1 − t)²
    InSine,      ///< 1 − cos(t·π/2)
    OutQuint,    ///< 1 − (1 − t)⁵
    InOutCubic,  ///< 4t³ below t = 0.5, else 1 − (2 − 2t)³ / 2
};

class Easing {
public:
    /// Fraction of the way covered at elapsed fraction `t`; `t` is clamped to [0, 1] first.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
