/*
 * Plays one property at a time given by its timeline, going from waiting to started to finished
 * and never back. It keeps no clock: the timeline passes the seconds since the tween's start.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Timeline.h"

namespace engine {

TweenCore::TweenCore(Object& target, float duration_, Property property)
    : duration(duration_ < 0 ? 0 : duration_), target_(&target), property_(std::move(property)) {}

bool TweenCore::Animates(const Object& object) const {
    const Object* target = target_.get();
    if (target == &object) return true;
    // A Component target also matches through its GameObject; a lost target is null here and
    // matches nothing.
    auto* component = dynamic_cast<const Component*>(target);
    return component && &component->gameObject() == &object;
}

void TweenCore::PlayAt(double seconds) {
    if (finished_) return;
    if (!started_) {
        if (seconds < -Timeline::Tolerance) return;
        property_.begin();
        started_ = true;
    }
    bool done = seconds >= duration - Timeline::Tolerance;
    bool atStart = seconds < Timeline::Tolerance;
    // Snapping both ends gives exact 0 and 1. It also keeps a zero duration out of the division,
    // since such a tween is done at once; 0.25 s of 0.5 s gives 0.5.
    float fraction = done ? 1.0f : atStart ? 0.0f : static_cast<float>(seconds / duration);
    property_.apply(Easing::Evaluate(ease, fraction));
    if (!done) return;
    // Set before the callback, so playing this tween again from inside it does nothing.
    finished_ = true;
    if (onComplete) onComplete();
}

}  // namespace engine
