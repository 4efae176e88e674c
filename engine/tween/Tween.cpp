/*
 * Turns a request such as Move or Fade into two closures, one that reads the start value and one
 * that writes an eased value. Start wraps them in a TweenCore, places it on a Timeline of its own
 * and gives that to the runner, which drives it from then on. The handle holds only the core and
 * reaches the clock through the core's weak owner link. Settings of the tween itself therefore go
 * to the core, while time scale, killing and activity go to whichever timeline owns it now.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// One overload per value type lets Between stay generic. The unclamped forms suffice because
// Easing::Evaluate clamps its input and its curves stay within 0 and 1.
float Interpolate(float from, float to, float fraction) { return Mathf::LerpUnclamped(from, to, fraction); }
Vector2 Interpolate(Vector2 from, Vector2 to, float fraction) { return from + (to - from) * fraction; }
Vector3 Interpolate(Vector3 from, Vector3 to, float fraction) { return Vector3::LerpUnclamped(from, to, fraction); }
Color Interpolate(Color from, Color to, float fraction) { return Color::LerpUnclamped(from, to, fraction); }
Quaternion Interpolate(Quaternion from, Quaternion to, float fraction) {
    return Quaternion::SlerpUnclamped(from, to, fraction);
}

/// The start and end of one tween's way, filled in when it begins.
template <class T>
struct Range {
    T from{};
    T to{};
};

/// A tween from the value `get` reads at the start to the value `end` derives from it.
template <class T>
std::pair<std::function<void()>, std::function<void(float)>> Between(Tween::Getter<T> get, Tween::Setter<T> set,
                                                                     std::function<T(const T&)> end) {
    // Shared by both closures, since the first fills it and the second reads it on later frames;
    // TweenCore must therefore call begin before apply.
    auto range = std::make_shared<Range<T>>();
    return {[range, get, end] {
                // Read only when the tween begins, not when it is created, so a delayed or
                // sequenced tween continues from the value it finds then.
                range->from = get();
                range->to = end(range->from);
            },
            [range, set](float fraction) { set(Interpolate(range->from, range->to, fraction)); }};
}

// The common case of a fixed end value: the function given to Between ignores the start value.
template <class T>
std::pair<std::function<void()>, std::function<void(float)>> Toward(Tween::Getter<T> get, Tween::Setter<T> set, T to) {
    return Between<T>(std::move(get), std::move(set), [to](const T&) { return to; });
}

}  // namespace

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

Tween Tween::Start(Object& target, float seconds, std::function<void()> begin, std::function<void(float)> apply) {
    // Fetched first, so that without an Application this throws before anything has been built.
    TweenRunner& runner = TweenRunner::Current();
    auto core = std::make_shared<TweenCore>(target, seconds, TweenCore::Property{std::move(begin), std::move(apply)});
    auto timeline = std::make_shared<Timeline>(Timeline::Kind::SingleTween);
    // Place also sets the core's owner, which needs a timeline already held by a shared pointer.
    // From here the timeline owns the core and the core refers back only weakly.
    timeline->Place(core, 0);
    runner.Add(std::move(timeline));
    return Tween(std::move(core));
}

Tween Tween::Move(Transform& transform, Vector3 to, float seconds) {
    // The closures hold a plain pointer and check nothing themselves. They rely on the same
    // transform being the target passed to Start, whose loss the Timeline looks for before it
    // plays its tweens.
    Transform* moved = &transform;
    auto [begin, apply] = Toward<Vector3>([moved] { return moved->position(); },
                                          [moved](Vector3 value) { moved->SetPosition(value); }, to);
    return Start(transform, seconds, std::move(begin), std::move(apply));
}

Tween Tween::MoveLocal(Transform& transform, Vector3 to, float seconds) {
    Transform* moved = &transform;
    auto [begin, apply] = Toward<Vector3>([moved] { return moved->localPosition(); },
                                          [moved](Vector3 value) { moved->SetLocalPosition(value); }, to);
    return Start(transform, seconds, std::move(begin), std::move(apply));
}

Tween Tween::Rotate(Transform& transform, Quaternion to, float seconds) {
    Transform* turned = &transform;
    auto [begin, apply] = Toward<Quaternion>([turned] { return turned->rotation(); },
                                             [turned](Quaternion value) { turned->SetRotation(value); }, to);
    return Start(transform, seconds, std::move(begin), std::move(apply));
}

Tween Tween::LookAt(Transform& transform, Vector3 point, float seconds) {
    Transform* turned = &transform;
    // Runs once, as the `end` step of Between, so the direction is taken from where the transform
    // stands when the turn begins; moving it during the turn does not change the final rotation.
    auto facing = [turned, point](const Quaternion& from) {
        Vector3 direction = point - turned->position();
        // The squared length is compared with the squared epsilon, which avoids a square root. For
        // a point that close there is no usable direction, so start and end are the same rotation
        // and the tween runs its time without turning.
        return direction.sqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon ? from : Quaternion::LookRotation(direction);
    };
    auto [begin, apply] = Between<Quaternion>([turned] { return turned->rotation(); },
                                              [turned](Quaternion value) { turned->SetRotation(value); }, facing);
    return Start(transform, seconds, std::move(begin), std::move(apply));
}

Tween Tween::Scale(Transform& transform, Vector3 to, float seconds) {
    Transform* scaled = &transform;
    auto [begin, apply] = Toward<Vector3>([scaled] { return scaled->localScale(); },
                                          [scaled](Vector3 value) { scaled->SetLocalScale(value); }, to);
    return Start(transform, seconds, std::move(begin), std::move(apply));
}

// The getter is called once, at the beginning, and the setter at each step. `target` is not
// touched by either on its own account: it only tells the timeline whose destruction ends the
// tween and which Kill calls match it.
Tween Tween::To(Object& target, Getter<float> get, Setter<float> set, float to, float seconds) {
    auto [begin, apply] = Toward<float>(std::move(get), std::move(set), to);
    return Start(target, seconds, std::move(begin), std::move(apply));
}

Tween Tween::To(Object& target, Getter<Vector2> get, Setter<Vector2> set, Vector2 to, float seconds) {
    auto [begin, apply] = Toward<Vector2>(std::move(get), std::move(set), to);
    return Start(target, seconds, std::move(begin), std::move(apply));
}

Tween Tween::To(Object& target, Getter<Vector3> get, Setter<Vector3> set, Vector3 to, float seconds) {
    auto [begin, apply] = Toward<Vector3>(std::move(get), std::move(set), to);
    return Start(target, seconds, std::move(begin), std::move(apply));
}

Tween Tween::To(Object& target, Getter<Color> get, Setter<Color> set, Color to, float seconds) {
    auto [begin, apply] = Toward<Color>(std::move(get), std::move(set), to);
    return Start(target, seconds, std::move(begin), std::move(apply));
}

Tween Tween::Fade(Object& target, Getter<Color> get, Setter<Color> set, float alpha, float seconds) {
    Getter<float> getAlpha = [get] { return get().a; };
    // Reads the whole colour again before writing, so only alpha is overwritten. Halfway through a
    // linear fade from 1 to 0 it writes alpha 0.5 beside whatever red, green and blue are current.
    Setter<float> setAlpha = [get, set](float value) {
        Color color = get();
        color.a = value;
        set(color);
    };
    return To(target, std::move(getAlpha), std::move(setAlpha), alpha, seconds);
}

int Tween::Kill(const Object& target, bool complete) {
    // Existing rather than Current: with no runner there is nothing to kill, and the call returns
    // 0 without creating one or throwing when no Application runs.
    TweenRunner* runner = TweenRunner::Existing();
    return runner ? runner->Kill(target, complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
    // Read at each step, so a change during play takes effect from the next step on.
    core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays count as 0, so a tween cannot begin before the place it was given on its
    // clock.
    core_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    // Set on the clock, not the tween, so in a sequence it switches all its tweens. Once the
    // timeline is gone, this does nothing.
    if (auto owner = Owner()) owner->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback. It belongs to the core, so it moves along when a sequence
    // adopts the tween.
    core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto owner = Owner()) owner->Kill(complete);
}

bool Tween::IsActive() const {
    // A finished tween can still have an owner until the runner drops the timeline, so both the
    // link and the state are tested.
    auto owner = Owner();
    return owner && owner->IsPlaying();
}

// Null once nobody holds the timeline any more; callers have to check. The returned pointer keeps
// it alive while they use it.
std::shared_ptr<Timeline> Tween::Owner() const { return core_->owner.lock(); }

}  // namespace engine
