#pragma once
// Tweens: one property of one object (position, rotation, scale, or any float, 2D vector, 3D
// vector or colour reached through a getter and a setter) moved from its value at the start to a
// target value over some seconds along an easing curve, in the frame's tween phase.
//
//     Tween::Move(transform, to, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete(done);
//
// A tween plays at once: it counts from the frame time at which it was created and first moves in
// the next frame's tween phase. It reads its start value when it begins (after its delay), so it
// picks up whatever earlier tweens or code left there. A killed tween stays where it is. A tween
// whose target object is destroyed stops silently, without calling back. Eases default to linear.
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Easing.h"

namespace engine {

class Timeline;
class Transform;
class TweenCore;

/// A handle to a playing (or finished) tween; copies refer to the same tween. Once a tween is put
/// into a Sequence, SetUnscaledTime, Kill and IsActive act on that sequence.
class Tween {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    /// Moves the transform's world position to `to` over `seconds`.
    static Tween Move(Transform& transform, Vector3 to, float seconds);
    /// Moves the transform's local position (relative to its parent) to `to` over `seconds`.
    static Tween MoveLocal(Transform& transform, Vector3 to, float seconds);
    /// Turns the transform's world rotation to `to` over `seconds`, the short way round.
    static Tween Rotate(Transform& transform, Quaternion to, float seconds);
    /// Turns the transform so that its forward axis faces the world point `point`, with world up
    /// as up; the facing is worked out when the tween begins. A point at the transform's own
    /// position keeps the rotation it has.
    static Tween LookAt(Transform& transform, Vector3 point, float seconds);
    /// Scales the transform's local scale to `to` over `seconds`.
    static Tween Scale(Transform& transform, Vector3 to, float seconds);

    /// Moves any value of `target` (a slider's value, a rectangle's size, a colour) to `to`; Kill
    /// and the destroyed-target check go by `target`.
    static Tween To(Object& target, Getter<float> get, Setter<float> set, float to, float seconds);
    static Tween To(Object& target, Getter<Vector2> get, Setter<Vector2> set, Vector2 to, float seconds);
    static Tween To(Object& target, Getter<Vector3> get, Setter<Vector3> set, Vector3 to, float seconds);
    static Tween To(Object& target, Getter<Color> get, Setter<Color> set, Color to, float seconds);
    /// Moves only the alpha of a colour to `alpha`; the other channels are read anew each frame, so
    /// code may change them while the fade runs.
    static Tween Fade(Object& target, Getter<Color> get, Setter<Color> set, float alpha, float seconds);

    /// Kills every tween and every sequence that animates `target` (a GameObject also covers the
    /// tweens of its components). With `complete` each jumps to its end and calls its completion
    /// callbacks; without, values stay where they are and nothing is called. Returns how many
    /// tweens and sequences were killed.
    static int Kill(const Object& target, bool complete = false);

    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting; inside a sequence, the offset from where it was placed.
    Tween& SetDelay(float seconds);
    /// Plays on unscaled time, so it goes on while the game's time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    /// Called once, when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween where it is, or with `complete` jumps it to its end first.
    void Kill(bool complete = false);
    /// True until the tween has completed or was killed.
    bool IsActive() const;

private:
    friend class Sequence;
    explicit Tween(std::shared_ptr<TweenCore> core);
    /// The clock the tween plays on now: its own, or its sequence's.
    std::shared_ptr<Timeline> Owner() const;
    static Tween Start(Object& target, float seconds, std::function<void()> begin, std::function<void(float)> apply);

    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
