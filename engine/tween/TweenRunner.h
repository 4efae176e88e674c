#pragma once
// Plays the tweens of the running Application: made in its context on first use, advanced in the
// frame's Tweens stage, and dropped with everything it plays (killed, unreported) with the context.
// Internal to the tween module; users go through Tween and Sequence.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Timeline;

class TweenRunner {
public:
    /// The runner of the running Application, made (and given the Tweens stage) on first use.
    /// Throws std::logic_error when no Application runs.
    static TweenRunner& Current();
    /// The runner of the running Application if one was created, else null.
    static TweenRunner* Existing();

    /// Starts playing `timeline` (it advances from the next frame on).
    void Add(std::shared_ptr<Timeline> timeline);
    /// Kills every playing timeline that animates `target` (or one of its components); returns how many.
    int Kill(const Object& target, bool complete);

    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

private:
    friend class EngineContext;
    TweenRunner();
    ~TweenRunner();
    void Advance();

    std::vector<std::shared_ptr<Timeline>> timelines_;
};

}  // namespace engine
