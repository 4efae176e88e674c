/*
 * Keeps the clock of a set of placed tweens and decides when the set is over. Advance adds the
 * frame's step to the elapsed time, subtracts the delay and gives each tween its time relative to
 * its own start. The state leaves Playing once and never returns, and the other methods test it to
 * refuse or skip work. Placing is possible only before the first step.
 */
#include "engine/tween/Timeline.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

Timeline::Timeline(Kind kind) : kind_(kind), createdFrame_(Time::frameCount()) {}

void Timeline::RequireNotStarted() const {
    if (started_ || !IsPlaying()) throw std::logic_error("a tween sequence cannot change once it has started or ended");
}

void Timeline::Place(std::shared_ptr<TweenCore> tween, double seconds) {
    RequireNotStarted();
    // Weak, because placements_ already owns the tween; a shared pointer back would keep both
    // alive for good.
    tween->owner = weak_from_this();
    placements_.push_back({seconds, tween});
    lastPlacement_ = seconds;
}

void Timeline::PlaceInterval(double seconds, double length) {
    RequireNotStarted();
    intervalEnd_ = std::max(intervalEnd_, seconds + length);
    lastPlacement_ = seconds;
}

double Timeline::Duration() const {
    double end = intervalEnd_;
    // Span includes the tween's delay: placed at 0.5 with delay 0.2 and duration 0.4, it ends at
    // 1.1.
    for (const Placement& placement : placements_) end = std::max(end, placement.at + placement.tween->Span());
    return end;
}

std::vector<std::pair<double, TweenCore*>> Timeline::InStartOrder() const {
    std::vector<std::pair<double, TweenCore*>> order;
    order.reserve(placements_.size());
    for (const Placement& placement : placements_)
        order.emplace_back(placement.at + placement.tween->delay, placement.tween.get());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return order;
}

void Timeline::Advance() {
    // A timeline begins counting at the frame time it was created at, so its first step is the
    // next frame's.
    if (!IsPlaying() || Time::frameCount() <= createdFrame_) return;
    started_ = true;
    elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Checked for the whole set before anything moves, so one lost target leaves no tween a step
    // ahead of the others.
    for (const Placement& placement : placements_) {
        if (placement.tween->TargetLost()) {
            state_ = State::Killed;
            return;
        }
    }
    double local = elapsed_ - delay;
    // Times before a tween's start come out negative and PlayAt ignores them: with delay 1 and 0.4
    // elapsed, a tween at 0 gets −0.6. The raw pointers stay valid because placements_ cannot
    // change once started_ is set.
    for (auto [start, tween] : InStartOrder()) {
        tween->PlayAt(local - start);
        if (!IsPlaying()) return;  // a completion callback killed this timeline
    }
    // Holds the clock open for a pause that outlasts the last tween.
    if (local < intervalEnd_ - Tolerance) return;
    for (const Placement& placement : placements_)
        if (!placement.tween->finished()) return;
    state_ = State::Completed;
    if (onComplete) onComplete();
}

void Timeline::Kill(bool complete) {
    if (!IsPlaying()) return;
    // Set before any callback runs, so a callback that kills this timeline again returns at the
    // check above instead of recursing.
    state_ = complete ? State::Completed : State::Killed;
    if (!complete) return;
    // Infinity makes even a tween that has not begun read its start value and finish in one call.
    // Start order matters: a later tween on the same property reads what the earlier one left.
    for (const auto& [start, tween] : InStartOrder())
        if (!tween->TargetLost()) tween->PlayAt(std::numeric_limits<double>::infinity());
    if (onComplete) onComplete();
}

bool Timeline::Animates(const Object& object) const {
    return std::any_of(placements_.begin(), placements_.end(),
                       [&](const Placement& placement) { return placement.tween->Animates(object); });
}

}  // namespace engine
