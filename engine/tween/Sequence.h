#pragma once
// Sequences: several tweens on one clock, each placed after the previous one (Append), alongside
// it (Join), at a given time (Insert) or after a pause (AppendInterval), with one completion
// callback at the end. A tween's own delay shifts it from where it was placed.
//
//     Sequence::Create().Append(Tween::Move(t, p1, 0.5f).SetEase(Ease::OutQuad))
//                       .Append(Tween::Move(t, p2, 0.4f).SetEase(Ease::InQuad))
//                       .OnComplete(landed);
//
// A sequence plays at once, like a tween: it counts from the frame time at which it was created,
// and it can be filled only until its first step. Its tweens begin in time order and each reads
// its start value when it begins. A sequence is one unit: killing the tweens of any object it
// animates, or destroying such an object, ends the whole sequence.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Timeline;

/// A handle to a sequence; copies refer to the same sequence.
class Sequence {
public:
    /// An empty sequence that starts playing with the next frame.
    static Sequence Create();

    /// Places the tween at the current end of the sequence. The tween must not have started
    /// playing on its own or belong to another sequence (std::logic_error otherwise); the same
    /// holds for Join and Insert, and nothing can be added once the sequence has started.
    Sequence& Append(Tween tween);
    /// Places the tween where the latest tween or interval was placed, so they run together.
    Sequence& Join(Tween tween);
    /// Places the tween at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    /// Adds a pause of `seconds` at the current end.
    Sequence& AppendInterval(float seconds);

    /// Seconds to wait before the sequence's clock starts.
    Sequence& SetDelay(float seconds);
    /// Plays on unscaled time, so it goes on while the game's time scale is 0.
    Sequence& SetUnscaledTime(bool unscaled = true);
    /// Called once, after every tween and interval of the sequence has ended.
    Sequence& OnComplete(std::function<void()> callback);

    /// Stops every tween of the sequence where it is, or with `complete` jumps each to its end
    /// (calling the tweens' and the sequence's completion callbacks) first.
    void Kill(bool complete = false);
    /// True until the sequence has completed or was killed.
    bool IsActive() const;
    /// Seconds from the end of the sequence's delay to its end.
    float Duration() const;

private:
    explicit Sequence(std::shared_ptr<Timeline> timeline);
    void Adopt(const Tween& tween, double seconds);

    std::shared_ptr<Timeline> timeline_;
};

}  // namespace engine
