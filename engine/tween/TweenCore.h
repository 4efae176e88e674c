#pragma once
// One animated property of one target: where it lies on its clock, its curve, and how it reads its
// start value and writes the value in between. Internal to the tween module; users hold a Tween.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {

class Timeline;

class TweenCore {
public:
    /// How a tween touches its property: `begin` reads the start value (once, when the tween
    /// begins), `apply` writes the value at an eased fraction of the way.
    struct Property {
        std::function<void()> begin;
        std::function<void(float)> apply;
    };

    TweenCore(Object& target, float duration, Property property);

    /// True once the target object has been destroyed.
    bool TargetLost() const { return !target_; }
    /// Whether this tween animates `object`, or a component of it when `object` is a GameObject.
    bool Animates(const Object& object) const;

    /// Plays the tween at `seconds` since its own start (its delay already counted): begins it when
    /// that moment has come, writes the eased value, and finishes it (calling its completion
    /// callback) once the whole duration has passed. Does nothing after it finished.
    void PlayAt(double seconds);
    /// Seconds on the enclosing clock from where the tween is placed to where it ends.
    double Span() const { return delay + duration; }
    bool finished() const { return finished_; }

    float duration;
    float delay = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    /// The clock the tween plays on: its own, or the sequence that adopted it.
    std::weak_ptr<Timeline> owner;

private:
    Ref<Object> target_;
    Property property_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace engine
