/*
 * Each Update advances the clocks, finds the playing clip and, during a fade, the one before it,
 * and moves every target by the change from its last offset. CrossFade sets state names and
 * clocks; the transforms follow at the next Update. Apply refreshes the targets' channel lists
 * through Bind when a clip or its paths differ from those bound. Targets join the list when their
 * transform is first found and stay there, each remembering the offset it was given.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Animator::Fields(FieldVisitor& visitor, Animator& animator) {
    visitor.Field("controller", animator.controller);
    visitor.Field("defaultState", animator.defaultState);
    visitor.Field("speed", animator.speed);
}

const AnimationClip* Animator::FindState(const std::string& name) {
    for (const AnimationClip& state : states)
        if (state.name == name) return &state;
    return controller ? controller->FindState(name) : nullptr;
}

void Animator::CrossFade(const std::string& state, float fadeSeconds) {
    if (state == current_) return;
    if (!FindState(state)) {
        Log::Error("Animator state not found: '" + state + "' on '" + name() + "'");
        return;
    }
    // Zero or negative seconds switch at once and also end a fade under way. A fade therefore runs
    // only with a positive duration, which ApplyTo divides by.
    isFading_ = fadeSeconds > 0;
    if (isFading_) {
        // At most two states blend: a fade begun during another starts from the state being faded
        // into, and the older one drops out.
        previous_ = current_;
        previousTime_ = currentTime_;
        fadeTime_ = 0;
        fadeDuration_ = fadeSeconds;
    }
    current_ = state;
    currentTime_ = 0;
}

void Animator::Start() {
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const float step = Time::deltaTime() * speed;
    currentTime_ += step;
    if (isFading_) {
        previousTime_ += step;
        // Speed does not scale the fade: at speed 2, a fade of 0.5 seconds still takes 0.5 while
        // both clips advance by 1.
        fadeTime_ += Time::deltaTime();
        if (fadeTime_ >= fadeDuration_) isFading_ = false;
    }
    Apply();
}

bool Animator::ClipBinding::Holds(const AnimationClip* playing) const {
    if (playing != clip) return false;
    if (!playing) return true;
    // The clip's address can stay the same while its channels are edited, so the paths are
    // compared as well, length included. Changes to amplitude or frequency need no new binding,
    // since Sample reads them from the channel itself.
    return std::equal(playing->channels.begin(), playing->channels.end(), paths.begin(), paths.end(),
                      [](const AnimationChannel& channel, const std::string& path) { return channel.path == path; });
}

void Animator::ClipBinding::Take(const AnimationClip* playing) {
    clip = playing;
    paths.clear();
    if (playing)
        for (const AnimationChannel& channel : playing->channels) paths.push_back(channel.path);
}

Animator::Target* Animator::AddTarget(const std::string& path) {
    Transform* found = path.empty() ? &transform() : transform().Find(path);
    if (!found) {
        if (std::find(missingPaths_.begin(), missingPaths_.end(), path) == missingPaths_.end()) {
            missingPaths_.push_back(path);
            Log::Error("Animator target not found: '" + path + "' under '" + name() + "'");
        }
        return nullptr;
    }
    // The empty offset means the first ApplyTo has nothing to take back. The returned pointer
    // holds only until the next target is added, as the vector may then move its elements.
    targets_.push_back({path, Ref<Transform>(found), PoseOffset{}, {}, {}});
    return &targets_.back();
}

void Animator::Bind(const AnimationClip* now, const AnimationClip* before) {
    boundNow_.Take(now);
    boundBefore_.Take(before);
    for (Target& target : targets_) BindTarget(target, now, before);
    unmetPaths_.clear();
    for (const AnimationClip* clip : {now, before}) {
        if (!clip) continue;
        for (const AnimationChannel& channel : clip->channels) {
            const bool met = std::any_of(targets_.begin(), targets_.end(),
                                         [&](const Target& target) { return target.path == channel.path; });
            // A path named by several channels or by both clips is listed once, so Apply adds one
            // target for it.
            if (!met && std::find(unmetPaths_.begin(), unmetPaths_.end(), channel.path) == unmetPaths_.end())
                unmetPaths_.push_back(channel.path);
        }
    }
}

void Animator::BindTarget(Target& target, const AnimationClip* now, const AnimationClip* before) const {
    // A target that neither clip names gets empty lists; Sample then returns the rest pose, and
    // ApplyTo takes its old offset away.
    target.nowChannels = now ? now->ChannelsOf(target.path) : std::vector<size_t>{};
    target.beforeChannels = before ? before->ChannelsOf(target.path) : std::vector<size_t>{};
}

void Animator::Apply() {
    const AnimationClip* now = current_.empty() ? nullptr : FindState(current_);
    const AnimationClip* before = isFading_ && !previous_.empty() ? FindState(previous_) : nullptr;
    if (!boundNow_.Holds(now) || !boundBefore_.Holds(before)) Bind(now, before);
    // Every transform moved so far takes part too, so one the new state leaves alone returns
    // to where it would be without the animator; then the channels' targets not met yet.
    for (Target& target : targets_) ApplyTo(target, now, before);
    // Runs after the loop over the targets because AddTarget grows that list. A path found now is
    // bound and moved in this same frame and leaves the unmet list; one still missing stays for
    // the next frame.
    std::erase_if(unmetPaths_, [&](const std::string& path) {
        Target* target = AddTarget(path);
        if (!target) return false;
        BindTarget(*target, now, before);
        ApplyTo(*target, now, before);
        return true;
    });
}

void Animator::ApplyTo(Target& target, const AnimationClip* now, const AnimationClip* before) {
    if (!target.transform) return;
    PoseOffset pose = now ? now->Sample(target.nowChannels, currentTime_) : PoseOffset{};
    if (isFading_) {
        // With no earlier clip, as when the first state fades in, the blend starts from rest.
        const PoseOffset from = before ? before->Sample(target.beforeChannels, previousTime_) : PoseOffset{};
        // At 0.2 seconds into a fade of 0.5, t is 0.4: the pose is 60% old and 40% new.
        pose = PoseOffset::Lerp(from, pose, fadeTime_ / fadeDuration_);
    }
    Transform& placement = *target.transform;
    const PoseOffset& last = target.applied;
    // If the local x is 5 with 2 of it from the last frame, and the new offset is 3, the result is
    // 6; the 3 set by others is kept.
    placement.SetLocalPosition(placement.localPosition() - last.position + pose.position);
    // The offset sits on the right of the product, so its inverse must be applied on the right,
    // before the new one. Normalizing stops rounding errors from building up over the frames.
    placement.SetLocalRotation(
        (placement.localRotation() * Quaternion::Inverse(last.rotation) * pose.rotation).normalized());
    Vector3 scale = placement.localScale();
    // Scale is undone by division, which needs the last offset to have no zero part; the lower
    // limit on stretch in AnimationClip::Sample provides that.
    for (int i = 0; i < 3; ++i) scale[i] = scale[i] / last.scale[i] * pose.scale[i];
    placement.SetLocalScale(scale);
    target.applied = pose;
}

}  // namespace engine
