#pragma once
// The clock of one playing unit, a lone tween or a sequence: tweens placed at times on it advance
// together, in the order they start, on scaled or unscaled time. Internal to the tween module.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TweenCore;

class Timeline : public std::enable_shared_from_this<Timeline> {
public:
    /// Starts and ends closer than this (seconds) count as reached exactly, so that sums of float
    /// frame steps land on the frame, and the value, a caller expects.
    static constexpr double Tolerance = 1e-5;

    enum class Kind { SingleTween, Sequence };

    /// Timelines are shared: the runner and the handles hold them (create with make_shared).
    explicit Timeline(Kind kind);

    Kind kind() const { return kind_; }
    /// Playing from creation until it completes or is killed.
    bool IsPlaying() const { return state_ == State::Playing; }
    /// True once the timeline has advanced: from then on nothing more can be placed on it.
    bool HasStarted() const { return started_; }

    /// Puts `tween` at `seconds` on this clock (its own delay comes on top) and makes this its
    /// owner. Throws std::logic_error once the timeline has started.
    void Place(std::shared_ptr<TweenCore> tween, double seconds);
    /// Puts a pause of `length` seconds at `seconds`: the clock runs at least until its end.
    /// Throws std::logic_error once the timeline has started.
    void PlaceInterval(double seconds, double length);
    /// Where the latest tween or interval was placed; joined tweens start there.
    double LastPlacement() const { return lastPlacement_; }
    /// Seconds from the end of the delay until every tween and interval has finished.
    double Duration() const;

    /// Called once per frame by the runner: from the frame after creation on, moves the clock by
    /// the frame's (scaled or unscaled) step and plays every tween up to it. A destroyed target
    /// stops the whole timeline silently.
    void Advance();
    /// Stops the timeline where it is; with `complete` it first jumps every unfinished tween to its
    /// end and calls the completion callbacks. Does nothing when it is no longer playing.
    void Kill(bool complete);
    bool Animates(const Object& object) const;

    float delay = 0;
    bool unscaledTime = false;
    std::function<void()> onComplete;

private:
    enum class State { Playing, Completed, Killed };

    void RequireNotStarted() const;
    /// The placed tweens ordered by the moment they begin (ties keep placement order).
    std::vector<std::pair<double, TweenCore*>> InStartOrder() const;

    struct Placement {
        double at;
        std::shared_ptr<TweenCore> tween;
    };

    Kind kind_;
    State state_ = State::Playing;
    int64_t createdFrame_;
    bool started_ = false;
    double elapsed_ = 0;
    double lastPlacement_ = 0;
    double intervalEnd_ = 0;
    std::vector<Placement> placements_;
};

}  // namespace engine
